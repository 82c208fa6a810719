// Backup and restore of an office on a server: the backup restores into a file and into a server
// row for row; a restore is refused while another desk is connected, and one that fails leaves the
// server's office as it was. And the administrator's window that moves an office there and back.
#include "admin/admintexts.h"
#include "admin/backupservice.h"
#include "admin/forms/backupfolderpanel.h"
#include "admin/forms/tbackupform.h"
#include "admin/forms/tfrm_officemove.h"
#include "admin/forms/trestorform.h"
#include "common/database.h"
#include "common/globals.h"
#include "common/serverconnection.h"
#include "common/sideconnection.h"
#include "gen/officegen.h"
#include "msganswers.h"
#include "schema/officemove.h"
#include "schema/schemabuilder.h"
#include "schema/serverschema.h"
#include "testserver.h"

#include <QDir>
#include <QFile>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

QVariant value(QSqlDatabase db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql) || !q.next()) {
        qWarning().noquote() << "query failed:" << sql << q.lastError().text();
        return QVariant();
    }
    return q.value(0);
}

// Every table of the office, row by row, in the keys' order of the data file `keys`.
QHash<QString, QStringList> office(QSqlDatabase db, QSqlDatabase keys)
{
    QHash<QString, QStringList> out;
    for (const QString &table : SchemaBuilder::tableNames())
        out.insert(table, rowsOf(db, table, keyOf(keys, table)));
    return out;
}

} // namespace

class TstServerBackup : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup() { Db::closeAll(); }

    void backupRestoresIntoFileAndServer();
    void restoreRefusedWhileAnotherDeskIsConnected();
    void anotherDeskSavesDuringABackup();
    void failedRestoreLeavesTheOffice_data();
    void failedRestoreLeavesTheOffice();
    void windowsBackUpAndRestoreTheServerOffice();
    void moveWindowRefusesWhatIsMissing_data();
    void moveWindowRefusesWhatIsMissing();
    void moveWindowMovesThereAndBack();

private:
    // A fresh database holding the tiny office; nothing (the test skipped or failed) without a server.
    std::optional<ServerAddress> serverOffice();
    std::unique_ptr<TestServer> m_server;
    QTemporaryDir m_dir;
    QString m_office;
};

void TstServerBackup::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_office = m_dir.filePath(QStringLiteral("office.mData"));
    QString error;
    QVERIFY2(generateOffice(m_office, OfficeSize::tiny(), &error), qPrintable(error));
    m_server = std::make_unique<TestServer>();
}

std::optional<ServerAddress> TstServerBackup::serverOffice()
{
    QString error;
    const auto a = m_server->freshDatabase(&error);
    if (!a)
        return std::nullopt;
    ServerConnection c(*a);
    if (!c.ok() || !OfficeMove::toServer(m_office, c.db(), nullptr, &error)) {
        qWarning().noquote() << "no server office:" << c.error() << error;
        return std::nullopt;
    }
    return a;
}

// Skips only when the machine has no PostgreSQL at all; a server that is there and fails, fails.
#define SERVER_OFFICE(name)                                                                                  \
    if (!m_server->ok() && m_server->skip())                                                                 \
        QSKIP(qPrintable(QStringLiteral("no PostgreSQL on this machine: ") + m_server->error()));            \
    const auto name = serverOffice();                                                                        \
    QVERIFY2(name, qPrintable(m_server->error()))

void TstServerBackup::backupRestoresIntoFileAndServer()
{
    SERVER_OFFICE(address);
    ServerConnection server(*address);
    QVERIFY(server.ok());
    SideConnection keys(m_office, true, QStringLiteral("keys"));
    QVERIFY(keys.ok());
    const auto before = office(server.db(), keys.db());

    // The backup: a data file of the same rows, checked, named, private.
    int lastGauge = -1;
    const BackupService::Result made = BackupService::makeServerBackup(
        *address, m_dir.path(), QStringLiteral("KR server"), [&](int p) { lastGauge = p; });
    QVERIFY2(made.ok(), qPrintable(made.message));
    QCOMPARE(lastGauge, 100);
    const QString backup = m_dir.filePath(QStringLiteral("KR server"));
    QCOMPARE(made.path, backup);
    QCOMPARE(QFile::permissions(backup) & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
             QFileDevice::Permissions());
    QVERIFY(BackupService::checkBackupFile(backup).ok());
    {
        SideConnection file(backup, true, QStringLiteral("backup"));
        QVERIFY(file.ok());
        QCOMPARE(office(file.db(), keys.db()), before);
    }
    QCOMPARE(QDir(m_dir.path())
                 .entryList(QStringList{QStringLiteral(".restore-*"), QStringLiteral(".copy-*")},
                            QDir::Hidden | QDir::AllEntries),
             QStringList());
    // A second backup under the same name is refused and the first stays.
    QCOMPARE(BackupService::makeServerBackup(*address, m_dir.path(), QStringLiteral("KR server")).outcome,
             BackupService::Outcome::Exists);

    // Into an empty database: nothing there to keep.
    const auto empty = m_server->freshDatabase();
    QVERIFY(empty);
    const QString unusedSafety = m_dir.filePath(QStringLiteral("safety-empty"));
    const BackupService::Result intoEmpty = BackupService::restoreToServer(*empty, backup, unusedSafety);
    QVERIFY2(intoEmpty.ok(), qPrintable(intoEmpty.message));
    QVERIFY(intoEmpty.path.isEmpty());
    QVERIFY(!QFile::exists(unusedSafety));
    {
        ServerConnection other(*empty);
        QVERIFY(other.ok());
        QCOMPARE(office(other.db(), keys.db()), before);
    }

    // Over the office it was made from, after a day's work there: the safety copy holds that day.
    QVERIFY(QSqlQuery(server.db())
                .exec(QStringLiteral("INSERT INTO tbl_Customer (Cust_Family) VALUES ('پس از پشتیبان')")));
    const qint64 customersAfter =
        value(server.db(), QStringLiteral("SELECT count(*) FROM tbl_Customer")).toLongLong();
    server.close();
    const QString safety = m_dir.filePath(QStringLiteral("safety-office"));
    const BackupService::Result restored = BackupService::restoreToServer(*address, backup, safety);
    QVERIFY2(restored.ok(), qPrintable(restored.message));
    QCOMPARE(restored.path, safety);
    ServerConnection again(*address);
    QVERIFY(again.ok());
    QCOMPARE(office(again.db(), keys.db()), before);
    QCOMPARE(ServerSchema::version(again.db()), SchemaBuilder::currentVersion());
    SideConnection kept(safety, true, QStringLiteral("safety"));
    QVERIFY(kept.ok());
    QCOMPARE(value(kept.db(), QStringLiteral("SELECT count(*) FROM tbl_Customer")).toLongLong(),
             customersAfter);
    // The ids go on past every id the office handed out.
    QVERIFY(value(again.db(),
                  QStringLiteral("INSERT INTO tbl_Customer (Cust_Family) VALUES ('تازه') RETURNING idCust"))
                .toLongLong() > 0);
}

void TstServerBackup::restoreRefusedWhileAnotherDeskIsConnected()
{
    SERVER_OFFICE(address);
    const QString backup = m_dir.filePath(QStringLiteral("KR desks"));
    QVERIFY(BackupService::makeServerBackup(*address, m_dir.path(), QStringLiteral("KR desks")).ok());

    ServerConnection desk(*address, QStringLiteral("desk"));
    QVERIFY(desk.ok());
    const QString count = QStringLiteral("SELECT count(*) FROM tbl_Customer");
    const qint64 inBackup = value(desk.db(), count).toLongLong();
    QVERIFY(QSqlQuery(desk.db()).exec(
        QStringLiteral("INSERT INTO tbl_Customer (Cust_Family) VALUES ('میز دیگر')")));
    const QString safety = m_dir.filePath(QStringLiteral("safety-desks"));
    const BackupService::Result refused = BackupService::restoreToServer(*address, backup, safety);
    QCOMPARE(refused.outcome, BackupService::Outcome::InUse);
    QVERIFY2(refused.message.contains(QStringLiteral("بازیابی انجام نشد")), qPrintable(refused.message));
    QVERIFY(refused.message.contains(QStringLiteral("1 رایانه")));
    QVERIFY(!QFile::exists(safety));
    QCOMPARE(value(desk.db(), count).toLongLong(), inBackup + 1);

    // The run's own connection is no other desk.
    const qint64 own = value(desk.db(), QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
    const BackupService::Result done = BackupService::restoreToServer(*address, backup, safety, {}, {own});
    QVERIFY2(done.ok(), qPrintable(done.message));
    QCOMPARE(value(desk.db(), count).toLongLong(), inBackup);
}

// Another desk in the middle of a save (the office's write lock held, its row not yet committed)
// while the backup is made: the backup neither waits for it nor stops it, and holds the office
// without the row; the save then commits as if no backup had run. A backup made after holds it.
void TstServerBackup::anotherDeskSavesDuringABackup()
{
    SERVER_OFFICE(address);
    ServerConnection desk(*address, QStringLiteral("desk"));
    QVERIFY(desk.ok());
    const QString count = QStringLiteral("SELECT count(*) FROM tbl_Customer");
    const qint64 before = value(desk.db(), count).toLongLong();
    QSqlQuery save(desk.db());
    QVERIFY(save.exec(QStringLiteral("BEGIN")));
    QVERIFY(save.exec(QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(Db::OfficeWriteLock)));
    QVERIFY(save.exec(QStringLiteral("INSERT INTO tbl_Customer (Cust_Family) VALUES ('در میانه پشتیبان')")));

    const BackupService::Result during = BackupService::makeServerBackup(*address, m_dir.path(), QStringLiteral("KR during"));
    QVERIFY2(during.ok(), qPrintable(during.message));
    QVERIFY(save.exec(QStringLiteral("COMMIT")));
    QCOMPARE(value(desk.db(), count).toLongLong(), before + 1);
    {
        SideConnection file(during.path, true, QStringLiteral("during"));
        QVERIFY(file.ok());
        QCOMPARE(value(file.db(), count).toLongLong(), before);
    }
    const BackupService::Result after = BackupService::makeServerBackup(*address, m_dir.path(), QStringLiteral("KR after"));
    QVERIFY2(after.ok(), qPrintable(after.message));
    SideConnection file(after.path, true, QStringLiteral("after"));
    QVERIFY(file.ok());
    QCOMPARE(value(file.db(), count).toLongLong(), before + 1);
}

void TstServerBackup::failedRestoreLeavesTheOffice_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("outcome");
    QTest::newRow("a damaged backup") << "damaged" << int(BackupService::Outcome::Damaged);
    QTest::newRow("not a backup at all") << "text" << int(BackupService::Outcome::NotDatabase);
    QTest::newRow("a desk of this run keeps a table busy")
        << "lock" << int(BackupService::Outcome::ReplaceFailed);
}

void TstServerBackup::failedRestoreLeavesTheOffice()
{
    QFETCH(QString, fault);
    QFETCH(int, outcome);
    SERVER_OFFICE(address);
    const QString name = QStringLiteral("KR fault ") + fault;
    const QString backup = m_dir.filePath(name);
    QFile::remove(backup);
    QVERIFY(BackupService::makeServerBackup(*address, m_dir.path(), name).ok());

    ServerConnection server(*address, QStringLiteral("desk"));
    QVERIFY(server.ok());
    // The office differs from the backup, so that a restore that did anything would show.
    QVERIFY(
        QSqlQuery(server.db()).exec(QStringLiteral("INSERT INTO tbl_Customer (Cust_Family) VALUES ('بعد')")));
    SideConnection keys(m_office, true, QStringLiteral("keys"));
    QVERIFY(keys.ok());
    const auto before = office(server.db(), keys.db());

    // The window's own connection is no other desk.
    const QList<qint64> own{value(server.db(), QStringLiteral("SELECT pg_backend_pid()")).toLongLong()};
    if (fault == QLatin1String("damaged")) {
        // A page in the middle overwritten, as a failing disk leaves it.
        QFile f(backup);
        QVERIFY(f.open(QIODevice::ReadWrite));
        const qint64 size = f.size();
        QVERIFY(f.seek(size / 2 - (size / 2) % 4096));
        QVERIFY(f.write(QByteArray(4096, '\x5a')) == 4096);
    } else if (fault == QLatin1String("text")) {
        QFile f(backup);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray("not a data file\n").repeated(400));
    } else {
        // The desk reads inside a transaction that it keeps open: the emptying cannot have the
        // table, gives up after the save's wait, and the whole replacement goes back.
        QVERIFY(QSqlQuery(server.db()).exec(QStringLiteral("BEGIN")));
        QVERIFY(QSqlQuery(server.db()).exec(QStringLiteral("SELECT count(*) FROM tbl_Customer")));
    }
    const QString safety = m_dir.filePath(QStringLiteral("safety-") + fault);
    const BackupService::Result r = BackupService::restoreToServer(*address, backup, safety, {}, own);
    QCOMPARE(int(r.outcome), outcome);
    QVERIFY2(r.message.contains(QStringLiteral("انجام نشد")), qPrintable(r.message));
    if (fault == QLatin1String("lock")) {
        QVERIFY(r.message.contains(QStringLiteral("بدون تغییر")));
        QVERIFY(QSqlQuery(server.db()).exec(QStringLiteral("COMMIT")));
        // The safety copy stays for whoever tries again; it holds the office as it still is.
        QVERIFY(QFile::exists(safety));
    }
    QCOMPARE(office(server.db(), keys.db()), before);
    QCOMPARE(ServerSchema::version(server.db()), SchemaBuilder::currentVersion());
}

namespace {

// Why a window does not fit a 1366 x 768 screen (less a window manager's frame and a desktop
// panel); empty when it fits.
QString misfit(QWidget *w, const QString &state)
{
    if (w->layout())
        w->layout()->activate();
    const QSize least = w->minimumSize().expandedTo(w->minimumSizeHint());
    const QSize room(1366 - 8, 768 - 30 - 8 - 40);
    if (least.width() > room.width() || least.height() > room.height() || w->width() > room.width() ||
        w->height() > room.height())
        return w->objectName() + QStringLiteral(" ") + state + QStringLiteral(": needs ") +
               QString::number(least.width()) + u'x' + QString::number(least.height()) +
               QStringLiteral(", is ") + QString::number(w->width()) + u'x' + QString::number(w->height());
    return QString();
}

// Whether `db`'s session holds the office's restore lock shared, as every desk's connection does.
bool holdsRestoreLock(QSqlDatabase db)
{
    return value(db, QStringLiteral("SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' AND granted AND "
                                    "pid = pg_backend_pid() AND mode = 'ShareLock'"))
               .toInt() == 1;
}

} // namespace

// The office on a server, backed up from the backup window and brought back from the restore
// window over a day's changes: refused while another desk is connected (nothing changed, no safety
// copy, the choice kept), done once it has gone, with the run's own connection no obstacle and back
// afterwards, and the office's values read again.
void TstServerBackup::windowsBackUpAndRestoreTheServerOffice()
{
    SERVER_OFFICE(address);
    InitGlobals();
    QCOMPARE(Db::openServer(*address), Db::OpenResult::Ok);
    QVERIFY(execSql(QStringLiteral("UPDATE tbl_Setting SET Office_Title = ?"), {QStringLiteral("دفتر پشتیبان")}));
    SideConnection keys(m_office, true, QStringLiteral("keys"));
    QVERIFY(keys.ok());
    const auto backedUp = office(Db::connection(), keys.db());
    QTemporaryDir folder;
    MsgAnswers boxes;
    QStringList misfits;

    TBackUpForm backup;
    backup.folders->setFolder(folder.path());
    backup.show();
    misfits << misfit(&backup, QStringLiteral("shown"));
    const QString name = backup.txt_FileName->text();
    backup.cmd_Back_Up->click();
    QCOMPARE(boxes.texts(), QStringList{AdminTexts::BackupDone});
    QVERIFY(BackupService::checkBackupFile(folder.filePath(name)).ok());
    misfits << misfit(&backup, QStringLiteral("after the backup"));
    backup.close();

    // A day's work after the backup.
    QVERIFY(execSql(QStringLiteral("UPDATE tbl_Setting SET Office_Title = ?"), {QStringLiteral("دفتر بعد")}));
    QVERIFY(execSql(QStringLiteral("INSERT INTO tbl_Customer (Cust_Family) VALUES ('پس از پشتیبان')")));
    Vars().OfficeTitle = QStringLiteral("دفتر بعد");
    const auto changed = office(Db::connection(), keys.db());
    QVERIFY(changed != backedUp);

    TRestorForm restore;
    restore.show();
    restore.folders->setFolder(folder.path());
    misfits << misfit(&restore, QStringLiteral("shown"));
    auto *list = restore.folders->FileListBox1;
    list->setCurrentRow(0);
    QCOMPARE(restore.Edit1->text(), name);

    // Another desk: a connection that holds the restore lock shared, as the program on another
    // computer does.
    {
        ServerConnection desk(*address, QStringLiteral("desk"));
        QVERIFY(desk.ok());
        QCOMPARE(value(desk.db(), QStringLiteral("SELECT pg_try_advisory_lock_shared(%1)").arg(Db::OfficeRestoreLock)),
                 QVariant(true));
        QVERIFY(!restore.restore());
        QVERIFY2(boxes.last().startsWith(AdminTexts::RestoreServerInUse.arg(1)), qPrintable(boxes.last()));
        QCOMPARE(list->count(), 1); // no safety copy
        QCOMPARE(restore.Edit1->text(), name);
        QVERIFY(!restore.Gauge1->isVisible());
        misfits << misfit(&restore, QStringLiteral("after a refusal"));
        // The run's own connection is back, and the office is as it was.
        QVERIFY(Db::isOpen());
        QVERIFY(holdsRestoreLock(Db::connection()));
        QVERIFY(office(Db::connection(), keys.db()) == changed);
        QCOMPARE(Vars().OfficeTitle, QStringLiteral("دفتر بعد"));
    }

    // The other desk gone, the same choice goes through; the window's state while it works fits too.
    bool gaugeSeen = false;
    QTimer::singleShot(0, &restore, [&] {
        gaugeSeen = restore.Gauge1->isVisible();
        misfits << misfit(&restore, QStringLiteral("while restoring"));
    });
    QVERIFY(restore.restore());
    QCOMPARE(boxes.last(), AdminTexts::RestoreDone);
    QVERIFY(gaugeSeen);
    QVERIFY(!restore.Gauge1->isVisible());
    misfits << misfit(&restore, QStringLiteral("after the restore"));
    QVERIFY(Db::isOpen());
    QVERIFY(holdsRestoreLock(Db::connection()));
    QVERIFY(office(Db::connection(), keys.db()) == backedUp);
    QCOMPARE(Vars().OfficeTitle, QStringLiteral("دفتر پشتیبان"));
    // The safety copy beside the backup holds the day's work.
    QCOMPARE(list->count(), 2);
    QString safety;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text() != name)
            safety = folder.filePath(list->item(i)->text());
    SideConnection kept(safety, true, QStringLiteral("kept"));
    QVERIFY2(kept.ok(), qPrintable(safety));
    QVERIFY(office(kept.db(), keys.db()) == changed);

    misfits.removeAll(QString());
    QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join(QStringLiteral("; "))));
}

namespace {

void fill(Tfrm_OfficeMove &w, const ServerAddress &a, const QString &file)
{
    w.txt_Host->setText(a.host);
    w.txt_Port->setText(QString::number(a.port));
    w.txt_Database->setText(a.database);
    w.txt_User->setText(a.user);
    w.txt_Password->setText(a.password);
    w.txt_File->setText(file);
}

} // namespace

void TstServerBackup::moveWindowRefusesWhatIsMissing_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("no host") << "txt_Host"
                             << "  " << AdminTexts::MoveNoHost;
    QTest::newRow("port zero") << "txt_Port"
                               << "0" << AdminTexts::MoveBadPort;
    QTest::newRow("port too large, Persian digits") << "txt_Port"
                                                    << "۷۰۰۰۰" << AdminTexts::MoveBadPort;
    QTest::newRow("port not a number") << "txt_Port"
                                       << "54a" << AdminTexts::MoveBadPort;
    QTest::newRow("no database") << "txt_Database"
                                 << "" << AdminTexts::MoveNoDatabase;
    QTest::newRow("no user") << "txt_User"
                             << "" << AdminTexts::MoveNoUser;
    QTest::newRow("no file") << "txt_File"
                             << " " << AdminTexts::MoveNoFile;
}

void TstServerBackup::moveWindowRefusesWhatIsMissing()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    // Refused before any connection: the address leads nowhere.
    ServerAddress nowhere;
    nowhere.host = QStringLiteral("127.0.0.1");
    nowhere.port = 1;
    nowhere.database = QStringLiteral("office");
    nowhere.user = QStringLiteral("agency");
    Tfrm_OfficeMove w;
    fill(w, nowhere, m_office);
    w.findChild<QLineEdit *>(box)->setText(typed);
    MsgAnswers answers;
    QVERIFY(!w.move());
    QCOMPARE(answers.texts(), QStringList{message});
    QVERIFY(w.txt_Report->toPlainText().isEmpty());
}

void TstServerBackup::moveWindowMovesThereAndBack()
{
    if (!m_server->ok() && m_server->skip())
        QSKIP("no PostgreSQL on this machine");
    const auto empty = m_server->freshDatabase();
    QVERIFY2(empty, qPrintable(m_server->error()));
    Tfrm_OfficeMove w;
    MsgAnswers answers;

    // A database the server does not have: the server's refusal in Persian, nothing moved.
    ServerAddress wrong = *empty;
    wrong.database += QStringLiteral("_none");
    fill(w, wrong, m_office);
    QVERIFY(!w.move());
    QCOMPARE(answers.shown.size(), 1);
    QVERIFY(w.txt_Report->toPlainText().isEmpty());

    fill(w, *empty, m_office);
    QVERIFY(w.move());
    QCOMPARE(answers.last(), AdminTexts::MoveDone);
    const QString checks = w.txt_Report->toPlainText();
    QVERIFY2(checks.contains(
                 QStringLiteral("همه %1 جدول در دو سو برابرند.").arg(SchemaBuilder::tableNames().size())),
             qPrintable(checks));
    QVERIFY(checks.contains(QStringLiteral("tbl_Customer")));
    // The database holds an office now: a second move into it is refused and says why.
    QVERIFY(!w.move());
    QVERIFY(answers.last().contains(QStringLiteral("انتقال انجام نشد")));

    // Back: the other direction starts with no file and no checks.
    w.opt_ToFile->setChecked(true);
    QVERIFY(w.txt_File->text().isEmpty());
    QVERIFY(w.txt_Report->toPlainText().isEmpty());
    const QString back = m_dir.filePath(QStringLiteral("moved-back.mData"));
    QFile::remove(back);
    w.txt_File->setText(back);
    QVERIFY(w.move());
    QCOMPARE(answers.last(), AdminTexts::MoveDone);
    SideConnection a(m_office, true, QStringLiteral("a"));
    SideConnection b(back, true, QStringLiteral("b"));
    QVERIFY(a.ok() && b.ok());
    QCOMPARE(office(b.db(), a.db()), office(a.db(), a.db()));
    // An existing file is never written over.
    QVERIFY(!w.move());
    QVERIFY(answers.last().contains(QStringLiteral("وجود دارد")));
}

QTEST_MAIN(TstServerBackup)
#include "tst_serverbackup.moc"
