// The data file stays attached to the program while other desks come and go. Linux drops every
// lock a process holds on a file as soon as any descriptor of that file is closed; a dialog or a
// folder view that opened the data file to look at it would leave SQLite without its locks, the
// next desk to close the file would take itself for the last one and delete the journal this
// program goes on writing into. Each of the program's file dialogs and folder views is shown on
// the program folder until it has read it; then another desk opens and closes the file, and a row
// saved here afterwards must reach that desk and the journal on disk.
#include "apptestutil.h"
#include "formtest.h"
#include "modalanswers.h"
#include "testdb.h"

#include "admin/backupservice.h"
#include "admin/forms/backupfolderpanel.h"
#include "admin/forms/tbackupform.h"
#include "admin/forms/trestorform.h"
#include "basedata/forms/tfrm_transfer_to_customer.h"
#include "common/database.h"
#include "common/forms/filechooser.h"
#include "common/forms/formconventions.h"
#include "common/globals.h"
#include "platform/forms/printpreviewdialog.h"
#include "platform/forms/savefile.h"
#include "platform/output/excelreader.h"
#include "platform/output/savedfile.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QtTest>
#include <functional>

namespace {

// Runs the other desk on the data file; its first answer, or a null string when it failed.
QString otherDesk(const QString &path, const QString &sql = QString())
{
    QProcess p;
    QStringList args{path};
    if (!sql.isEmpty())
        args << sql;
    p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/otherdesk"), args);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        qWarning("other desk: %s", p.readAllStandardError().constData());
        return QString();
    }
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// The files of `folder` this process holds open although they are no longer on disk.
QStringList deletedButOpen(const QString &folder)
{
    QStringList out;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString &fd : fds.entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
        const QString target = QFile::symLinkTarget(fds.filePath(fd));
        if (target.startsWith(folder) && target.endsWith(QLatin1String(" (deleted)")))
            out << target;
    }
    return out;
}

// Closes `dialog` once `model` has read `folder` (or after a while, with `*read` left false);
// `list` makes the model read it.
void closeOnceRead(QDialog *dialog, QFileSystemModel *model, const QString &folder, bool *read,
                   const std::function<void()> &list)
{
    auto *spy = new QSignalSpy(model, &QFileSystemModel::directoryLoaded);
    list();
    auto *timer = new QTimer(dialog);
    const QDeadlineTimer deadline(20000);
    QObject::connect(timer, &QTimer::timeout, dialog, [=] {
        bool loaded = false;
        for (const QList<QVariant> &call : *spy)
            loaded = loaded || QDir(call.value(0).toString()) == QDir(folder);
        if (!loaded && !deadline.hasExpired())
            return;
        *read = loaded;
        timer->stop();
        delete spy;
        dialog->reject();
    });
    timer->start(20);
}

// Shows `folder` in a file dialog that is up, in its detail view, and closes the dialog once the
// dialog has read the folder.
void readInDialog(QWidget *w, const QString &folder, bool *read)
{
    auto *d = qobject_cast<QFileDialog *>(w);
    auto *model = d ? d->findChild<QFileSystemModel *>() : nullptr;
    if (!model) {
        if (d)
            d->reject();
        return;
    }
    closeOnceRead(d, model, folder, read, [d, folder] {
        d->setViewMode(QFileDialog::Detail);
        d->setDirectory(folder);
    });
}

// Runs `step` on the next file dialog that comes up, whatever its name.
void whenFileDialog(std::function<void(QWidget *)> step)
{
    auto *timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, step] {
        auto *d = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!d || !d->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        step(d);
    });
    timer->start(10);
}

// Opens `folder` in a backup window's folder view, as a double click does, and waits until the view
// has read it.
bool readInPanel(BackupFolderPanel *panel, const QString &folder)
{
    auto *model = qobject_cast<QFileSystemModel *>(panel->DirectoryListBox1->model());
    if (!model)
        return false;
    QSignalSpy loaded(model, &QFileSystemModel::directoryLoaded);
    panel->setFolder(folder);
    panel->DirectoryListBox1->expand(model->index(folder));
    const QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired()) {
        for (const QList<QVariant> &call : loaded)
            if (QDir(call.value(0).toString()) == QDir(folder))
                return true;
        QTest::qWait(20);
    }
    return false;
}

ReportDocument smallReport()
{
    ReportDocument doc;
    doc.setField(ReportDocument::Title, QStringLiteral("فهرست"));
    return doc;
}

// Another desk opens the file and closes it again; a save of this desk afterwards reaches the file
// on disk and the other desk at once, and the journal it went into is the one on disk.
void stillAttached(const TestDb &db)
{
    const QString folder = QDir(db.dir()).canonicalPath();
    QVERIFY(!otherDesk(db.path()).isNull());
    QVERIFY(execSql(QStringLiteral("INSERT INTO tbl_Company (Company_Name) VALUES ('after')")));
    QCOMPARE(otherDesk(db.path(), QStringLiteral("SELECT count(*) FROM tbl_Company WHERE Company_Name IN "
                                                 "('before', 'after')")),
             QStringLiteral("2"));
    QCOMPARE(deletedButOpen(folder), QStringList());
    QVERIFY(QFileInfo::exists(db.path() + QStringLiteral("-wal")));
}

} // namespace

class TstDataFileAttached : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        startFormTests();
        installInputConventions(); // as at start-up
    }
    void init()
    {
        ResetVars();
        InitGlobals();
    }

    void anotherDeskLeavesTheJournalInPlace_data()
    {
        QTest::addColumn<QString>("view");
        QTest::newRow("save dialog") << "save";
        QTest::newRow("folder dialog") << "folder";
        QTest::newRow("import's open dialog") << "import";
        QTest::newRow("print dialog's file name") << "print";
        QTest::newRow("print dialog's browse dialog") << "print browse";
        QTest::newRow("backup window") << "backup";
        QTest::newRow("restore window") << "restore";
    }
    void anotherDeskLeavesTheJournalInPlace()
    {
        QFETCH(QString, view);
        TestDb db;
        const QString folder = QDir(db.dir()).canonicalPath();
        // A committed change in the journal, as on any working day.
        QVERIFY(execSql(QStringLiteral("INSERT INTO tbl_Company (Company_Name) VALUES ('before')")));
        QVERIFY(QFileInfo::exists(db.path() + QStringLiteral("-wal")));
        MessageLog log;

        bool read = false;
        if (view == QLatin1String("save")) {
            whenModal(QStringLiteral("dlg_SaveFile"), [&](QWidget *w) { readInDialog(w, folder, &read); });
            SaveFile::ask(nullptr, QStringLiteral("ذخیره"), QStringLiteral("فایل اکسل (*.xlsx)"), QStringLiteral("xlsx"));
        } else if (view == QLatin1String("folder")) {
            whenModal(QStringLiteral("dlg_SaveFolder"), [&](QWidget *w) { readInDialog(w, folder, &read); });
            SaveFile::askFolder(nullptr, QStringLiteral("انتخاب پوشه"));
        } else if (view == QLatin1String("import")) {
            Tfrm_Transfer_To_Customer form;
            form.show();
            whenModal(QStringLiteral("dlg_OpenFile"), [&](QWidget *w) { readInDialog(w, folder, &read); });
            form.cmd_ExcelOpenFileName->click();
        } else if (view == QLatin1String("print")) {
            // The print dialog's file name box completes names from a folder as they are typed.
            PrintPreviewDialog preview(smallReport());
            whenModal(QStringLiteral("dlg_Print"), [&](QWidget *w) {
                auto *model = w->findChild<QFileSystemModel *>();
                if (!model) {
                    static_cast<QDialog *>(w)->reject();
                    return;
                }
                closeOnceRead(static_cast<QDialog *>(w), model, folder, &read, [model, folder] { model->setRootPath(folder); });
            });
            preview.print();
        } else if (view == QLatin1String("print browse")) {
            // The print dialog's own file dialog, for the name of a file to print into.
            PrintPreviewDialog preview(smallReport());
            whenModal(QStringLiteral("dlg_Print"), [&](QWidget *w) {
                auto *printers = w->findChild<QComboBox *>(QStringLiteral("printers"));
                auto *browse = w->findChild<QAbstractButton *>(QStringLiteral("fileBrowser"));
                if (printers && browse) {
                    printers->setCurrentIndex(printers->count() - 1); // printing into a file
                    whenFileDialog([&](QWidget *d) { readInDialog(d, folder, &read); });
                    browse->click();
                }
                static_cast<QDialog *>(w)->reject();
            });
            preview.print();
        } else if (view == QLatin1String("backup")) {
            TBackUpForm form;
            form.show();
            read = readInPanel(form.folders, folder);
        } else {
            TRestorForm form;
            form.show();
            read = readInPanel(form.folders, folder);
        }
        QVERIFY2(read, "the view did not read the program folder");
        stillAttached(db);
    }

    // The data file (or its journal, or another name of it) chosen where a file is read or written
    // is refused without being opened, and the file stays attached.
    void theDataFileChosenIsRefusedUnopened_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::newRow("restore from the data file") << "restore";
        QTest::newRow("restore from a link to it") << "restore link";
        QTest::newRow("restore from another spelling of it") << "restore spelling";
        QTest::newRow("restore from its journal") << "restore journal";
        QTest::newRow("check of the data file as a backup") << "check";
        QTest::newRow("backup under its journal's name") << "backup";
        QTest::newRow("workbook import of the data file") << "workbook";
        QTest::newRow("import dialog choosing the data file") << "import dialog";
        QTest::newRow("export moved over the data file") << "export";
    }
    void theDataFileChosenIsRefusedUnopened()
    {
        QFETCH(QString, choice);
        TestDb db;
        QVERIFY(execSql(QStringLiteral("INSERT INTO tbl_Company (Company_Name) VALUES ('before')")));
        const QString live = db.path();
        QTemporaryDir other;
        MessageLog log;
        const QStringList besideBefore = QDir(db.dir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        auto refusedRestore = [&](const QString &from) {
            const BackupService::Result r = BackupService::restore(from, other.filePath(QStringLiteral("safety")));
            QCOMPARE(r.outcome, BackupService::Outcome::DataFileChosen);
            QCOMPARE(r.message, BackupService::messageFor(BackupService::Outcome::DataFileChosen));
            QVERIFY(!QFileInfo::exists(other.filePath(QStringLiteral("safety"))));
        };
        if (choice == QLatin1String("restore")) {
            refusedRestore(live);
        } else if (choice == QLatin1String("restore link")) {
            QVERIFY(QFile::link(live, other.filePath(QStringLiteral("KR link"))));
            refusedRestore(other.filePath(QStringLiteral("KR link")));
        } else if (choice == QLatin1String("restore spelling")) {
            refusedRestore(db.dir() + QStringLiteral("/./../") + QDir(db.dir()).dirName() + QStringLiteral("/mData"));
        } else if (choice == QLatin1String("restore journal")) {
            refusedRestore(live + QStringLiteral("-wal"));
        } else if (choice == QLatin1String("check")) {
            QCOMPARE(BackupService::checkBackupFile(live).outcome, BackupService::Outcome::DataFileChosen);
        } else if (choice == QLatin1String("backup")) {
            QCOMPARE(BackupService::makeBackup(db.dir(), QStringLiteral("mData-journal")).outcome,
                     BackupService::Outcome::DataFileChosen);
        } else if (choice == QLatin1String("workbook")) {
            ExcelReader reader;
            QVERIFY(!reader.open(live));
        } else if (choice == QLatin1String("import dialog")) {
            Tfrm_Transfer_To_Customer form;
            ModalAnswers a({ModalAnswers::file(live)});
            form.chooseFile();
            QVERIFY(a.done());
            QCOMPARE(log.texts(), QStringList{FileChooser::DataFileRefused});
            QVERIFY(form.ExeclFileNameEdit->text().isEmpty());
        } else {
            const QString temp = other.filePath(QStringLiteral("export.tmp"));
            QFile f(temp);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("not a database");
            f.close();
            QString error;
            QVERIFY(!SavedFile::moveIntoPlace(temp, live, &error));
            QVERIFY(!error.isEmpty());
        }
        QCOMPARE(QDir(db.dir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), besideBefore);
        stillAttached(db);
    }
};

QTEST_MAIN(TstDataFileAttached)
#include "tst_datafileattached.moc"
