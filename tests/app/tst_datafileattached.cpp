// The data file stays attached to the program while other desks come and go. Linux drops every
// lock a process holds on a file as soon as any descriptor of that file is closed; a dialog or a
// folder view that opened the data file to look at it would leave SQLite without its locks, the
// next desk to close the file would take itself for the last one and delete the journal this
// program goes on writing into. Each of the program's file dialogs and folder views is shown on
// the program folder until it has read it; then another desk opens and closes the file, and a row
// saved here afterwards must reach that desk and the journal on disk.
#include "apptestutil.h"
#include "fakehttpserver.h"
#include "formtest.h"
#include "modalanswers.h"
#include "planoffice.h"
#include "testdb.h"

#include "admin/backupservice.h"
#include "app/versionchecker.h"
#include "admin/forms/backupfolderpanel.h"
#include "admin/forms/tbackupform.h"
#include "admin/forms/trestorform.h"
#include "basedata/forms/tfrm_transfer_to_customer.h"
#include "common/database.h"
#include "common/datafile.h"
#include "common/sideconnection.h"
#include "common/commontexts.h"
#include "common/forms/filechooser.h"
#include "common/forms/formconventions.h"
#include "common/forms/messages.h"
#include "common/globals.h"
#include "finance/forms/tfrm_rp_payments_list.h"
#include "platform/forms/printpreviewdialog.h"
#include "platform/forms/savefile.h"
#include "platform/output/excelreader.h"
#include "platform/output/reportrenderer.h"
#include "platform/output/reporttext.h"
#include "platform/output/savedfile.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCompleter>
#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QtTest>
#include <functional>
#include <sqlite3.h>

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

// Another desk that goes on working (saving, or keeping the write lock) until it is let go.
class RunningDesk
{
public:
    // Starts it with `mode` ("--saves", "--hold") and waits for its first word ("ready", "held").
    bool start(const QString &path, const QStringList &mode)
    {
        m_p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/otherdesk"), QStringList{path} + mode);
        return m_p.waitForReadyRead(30000) && !m_p.readLine().trimmed().isEmpty();
    }
    // Lets it go; its last answer.
    QString finish()
    {
        m_p.closeWriteChannel();
        if (!m_p.waitForFinished(30000))
            return QString();
        return QString::fromUtf8(m_p.readAllStandardOutput()).trimmed();
    }
    ~RunningDesk()
    {
        if (m_p.state() != QProcess::NotRunning) {
            m_p.closeWriteChannel();
            m_p.waitForFinished(30000);
        }
    }

private:
    QProcess m_p;
};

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
        Msg::installQtTranslations(); // Qt's own dialogs in Persian, as at start-up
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
        QTest::newRow("backup window") << "backup";
        QTest::newRow("restore window") << "restore";
    }
    void anotherDeskLeavesTheJournalInPlace()
    {
        if (TestDb::onServer())
            QSKIP("the data file's journal and its locks: a server office has no file beside the program");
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
            PrintPreviewDialog::choosePrinter(preview.printer(), preview.pageCount(), &preview);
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
        if (TestDb::onServer())
            QSKIP("the live data file offered to a file chooser: a server office has no file beside the program");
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
            QCOMPARE(log.texts(), QStringList{CommonTexts::DataFileRefused});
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
    // Qt's print dialog offers printers only: no file output, no browse button, no name of a file
    // proposed. A name put into its hidden file box (typed, or taken from its completer over the
    // program folder) is never opened: the data file keeps its bytes and stays attached, and
    // printing without a printer ends in the program's message, not in a file.
    void printDialogNeverReachesTheDataFile_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("typed") << "typed";
        QTest::newRow("from its completer") << "completer";
    }
    void printDialogNeverReachesTheDataFile()
    {
        if (TestDb::onServer())
            QSKIP("the live data file named to the print dialog: a server office has no file beside the program");
        QFETCH(QString, way);
        if (!QPrinterInfo::availablePrinterNames().isEmpty())
            QSKIP("a printer is set up here: the dialog would print on it");
        TestDb db;
        const QString folder = QDir(db.dir()).canonicalPath();
        QVERIFY(execSql(QStringLiteral("INSERT INTO tbl_Company (Company_Name) VALUES ('before')")));
        const QString digest = otherDesk(db.path(), QStringLiteral("--digest"));
        QVERIFY(!digest.isEmpty());

        PrintPreviewDialog preview(smallReport());
        QStringList printers, boxes;
        bool nameShown = true, nameEnabled = true, browseShown = true;
        QString proposed, put;
        whenModal(QStringLiteral("dlg_Print"), [&](QWidget *w) {
            auto *d = static_cast<QPrintDialog *>(w);
            auto *combo = d->findChild<QComboBox *>(QStringLiteral("printers"));
            auto *name = d->findChild<QLineEdit *>(QStringLiteral("filename"));
            auto *browse = d->findChild<QAbstractButton *>(QStringLiteral("fileBrowser"));
            auto *buttons = d->findChild<QDialogButtonBox *>();
            if (!combo || !name || !browse || !buttons) {
                d->reject();
                return;
            }
            for (int i = 0; i < combo->count(); ++i)
                printers << combo->itemText(i);
            nameShown = name->isVisibleTo(d);
            nameEnabled = name->isEnabled();
            browseShown = browse->isVisibleTo(d);
            proposed = name->text();
            snapshot(d, QStringLiteral("print_dialog"));
            put = db.path();
            if (way == QLatin1String("completer")) {
                // The completer's model over the program folder, as typing "mD" there would show it.
                auto *model = d->findChild<QFileSystemModel *>();
                QCompleter *c = name->completer();
                if (model && c) {
                    QSignalSpy loaded(model, &QFileSystemModel::directoryLoaded);
                    model->setRootPath(folder);
                    if (!QTest::qWaitFor([&] { return !loaded.isEmpty(); }, 20000))
                        qWarning("the completer's model did not read the folder");
                    c->setCompletionPrefix(folder + QStringLiteral("/mD"));
                    if (!c->currentCompletion().isEmpty())
                        put = c->currentCompletion();
                }
            }
            name->setText(put);
            whenModal(QStringLiteral("msg_NoPrinter"), [&](QWidget *box) {
                boxes << box->objectName();
                static_cast<QDialog *>(box)->accept();
            });
            buttons->button(QDialogButtonBox::Ok)->click();
        });
        QVERIFY(!PrintPreviewDialog::choosePrinter(preview.printer(), preview.pageCount(), &preview));

        const QString pdfEntry = QCoreApplication::translate("QPrintDialog", "Print to File (PDF)");
        QVERIFY2(!printers.contains(pdfEntry) && !printers.contains(QStringLiteral("Print to File (PDF)")),
                 qPrintable(printers.join(u'|')));
        QVERIFY(!nameShown);
        QVERIFY(!nameEnabled);
        QVERIFY(!browseShown);
        QCOMPARE(proposed, QString());
        QVERIFY(DataFile::isLive(put));
        QCOMPARE(boxes, QStringList{QStringLiteral("msg_NoPrinter")});
        QVERIFY(preview.printer()->outputFileName().isEmpty());
        QCOMPARE(otherDesk(db.path(), QStringLiteral("--digest")), digest);
        stillAttached(db);
    }

    // Without a printer the print command says so (and where a file is made) and shows no dialog.
    void printWithoutAPrinterSaysSo()
    {
        if (!QPrinterInfo::availablePrinterNames().isEmpty())
            QSKIP("a printer is set up here");
        PrintPreviewDialog preview(smallReport());
        QStringList seen;
        auto *watch = new QTimer(&preview);
        QObject::connect(watch, &QTimer::timeout, watch, [&seen] {
            QWidget *w = QApplication::activeModalWidget();
            if (!w || !w->isVisible() || (!seen.isEmpty() && seen.last() == w->objectName()))
                return;
            seen << w->objectName();
            if (auto *d = qobject_cast<QDialog *>(w))
                d->reject();
        });
        watch->start(10);
        preview.print();
        watch->stop();
        QCOMPARE(seen, QStringList{QStringLiteral("msg_NoPrinter")});
    }

    // Another desk saves a row every 50 ms, waiting at most a fifth of a second for the write lock,
    // while this desk prepares a long list for print (its run, totals and every page): none of its
    // saves is refused, and the print reads one moment (the rows saved meanwhile are not in it).
    // The version check's answer arrives in the middle of the print (its wait box lets the reply
    // through): the number it keeps is written after the print, not inside its snapshot, where the
    // write would hold the write lock, and every save of the other desk, until the print's end.
    void anotherDeskSavesWhileAListIsPreparedForPrint()
    {
        if (TestDb::onServer())
            QSKIP("the other desk is a program on the data file and the write lock is SQLite's; on a server the desks' saves during a read have their own tests");
        PlanOffice office;
        QString error;
        QVERIFY2(office.make(&error, 300, 1500), qPrintable(error));
        QVERIFY(office.openCopy(false));
        const QString path = Db::filePath();
        ReportText::setFontFolder(qEnvironmentVariable("AGENCY_DIST_DIR") + QStringLiteral("/Fonts/"));
        Vars().TodayJalali = PlanOffice::today();
        Vars().FormTitle = QStringLiteral("لیست پرداختهای انجام شده");
        MessageLog log;
        Tfrm_rp_Payments_List form;
        form.txt_From_Date->setText(QStringLiteral("1300/01/01"));

        RunningDesk desk;
        QVERIFY(desk.start(path, {QStringLiteral("--saves"), QStringLiteral("200")}));
        auto deskRows = [] {
            return scalar(QStringLiteral("SELECT count(*) FROM tbl_Config WHERE ConfigKey LIKE 'desk %'")).value_or(-1).toInt();
        };
        QVERIFY(QTest::qWaitFor([&] { return deskRows() > 0; }, 20000));

        FakeHttpServer server;
        QVERIFY(server.start());
        server.setRoute(QStringLiteral("/LatestVersion/LatestVersion.txt"), FakeHttpServer::text("21.05"));
        VersionChecker checker;
        QSignalSpy announced(&checker, &VersionChecker::finished);
        // Once the print's snapshot is open, the check is started and its answer let in, as the
        // wait box lets it in; then the write lock is looked at, while the print still reads.
        bool answeredInside = false;
        int txnAfterAnswer = -1;
        QTimer inThePrint;
        connect(&inThePrint, &QTimer::timeout, &inThePrint, [&] {
            if (!Db::inReadSnapshot())
                return;
            inThePrint.stop();
            checker.start(server.baseUrl());
            answeredInside = server.witness() && server.requestCount(QStringLiteral("/LatestVersion/LatestVersion.txt")) == 1 &&
                             Db::inReadSnapshot();
            txnAfterAnswer = sqlite3_txn_state(Db::handleOf(Db::connection()), "main");
        });
        inThePrint.start(0);
        // The wait box from the print's first step, so that its events are let in however fast
        // this machine prepares the list.
        const int waitAfter = std::exchange(PrintPreviewDialog::waitBoxAfterMs, 0);

        const int before = deskRows();
        const std::unique_ptr<ReportRenderer> report = form.preparePrint();
        const int after = deskRows();
        inThePrint.stop();
        PrintPreviewDialog::waitBoxAfterMs = waitAfter;
        QVERIFY(answeredInside);
        QVERIFY2(txnAfterAnswer != SQLITE_TXN_WRITE, "the answer took the write lock inside the print's snapshot");
        // After the print, the answer is applied: kept and announced.
        QVERIFY(announced.wait(10000));
        QVERIFY(announced.at(0).at(0).value<VersionCheck::Announcement>().visible);
        QCOMPARE(scalar(QStringLiteral("SELECT version FROM tbl_Version")).value_or(0).toDouble(), 21.05);
        const QString answer = desk.finish();
        QVERIFY2(report, qPrintable(log.texts().join(u'|')));
        QVERIFY2(report->pageCount() > 20, qPrintable(QString::number(report->pageCount())));
        QVERIFY2(after > before, "the other desk saved nothing while the list was prepared");
        QVERIFY2(answer.endsWith(QLatin1String(" refused 0")), qPrintable(answer));
        QCOMPARE(log.texts(), QStringList());
        Db::closeAll();
    }

    // A restore while another desk keeps the data file locked is refused at once, before any copy:
    // no safety copy is left, the data stays, and once the desk lets go the same restore goes
    // through with one safety copy.
    void aRestoreRefusedForALockMakesNoSafetyCopy()
    {
        if (TestDb::onServer())
            QSKIP("the other desk holds the data file's lock; a restore refused while desks are connected to a server has its own test");
        TestDb db;
        QVERIFY(execSql(QStringLiteral("INSERT INTO tbl_Company (Company_Name) VALUES ('before')")));
        QTemporaryDir folder;
        QVERIFY(BackupService::makeBackup(folder.path(), QStringLiteral("KR backup")).ok());
        QVERIFY(execSql(QStringLiteral("INSERT INTO tbl_Company (Company_Name) VALUES ('after the backup')")));
        const QStringList backups = QDir(folder.path()).entryList(QDir::Files);

        {
            RunningDesk desk;
            QVERIFY(desk.start(db.path(), {QStringLiteral("--hold")}));
            const BackupService::Result refused = BackupService::restore(
                QDir(folder.path()).filePath(QStringLiteral("KR backup")), QDir(folder.path()).filePath(QStringLiteral("safety 1")));
            QCOMPARE(refused.outcome, BackupService::Outcome::InUse);
            QCOMPARE(refused.message, BackupService::messageFor(BackupService::Outcome::InUse));
            QCOMPARE(QDir(folder.path()).entryList(QDir::Files), backups);
            desk.finish();
        }
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM tbl_Company WHERE Company_Name = 'after the backup'")).value_or(-1).toInt(), 1);
        const BackupService::Result done = BackupService::restore(
            QDir(folder.path()).filePath(QStringLiteral("KR backup")), QDir(folder.path()).filePath(QStringLiteral("safety 2")));
        QVERIFY2(done.ok(), qPrintable(done.message));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList(backups) << QStringLiteral("safety 2"));
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM tbl_Company WHERE Company_Name = 'after the backup'")).value_or(-1).toInt(), 0);
        stillAttached(db);
    }
};

QTEST_MAIN(TstDataFileAttached)
#include "tst_datafileattached.moc"
