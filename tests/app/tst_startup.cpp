// The program's start: second copy, missing data file, login cancelled, logged in (caption, labels,
// database version warning), and the login check over a table of names and passwords.
#include "apptestutil.h"
#include "testdb.h"

#include "app/apptexts.h"
#include "app/forms/startup.h"
#include "app/forms/tfrm_main.h"
#include "app/forms/tloginform.h"
#include "app/logincheck.h"
#include "admin/userstore.h"
#include "app/singleinstance.h"
#include "app/startupdata.h"
#include "common/commontexts.h"
#include "common/database.h"
#include "common/datafile.h"
#include "common/globals.h"
#include "schema/passwordhash.h"
#include "schema/schemabuilder.h"
#include "olderoffice.h"

#include <QDir>
#include <QRegularExpression>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <sqlite3.h>

// Notes the first painting of the main window (of any of its widgets).
class PaintWatch : public QObject
{
public:
    // The flag belongs to the caller and must outlive the watch. The dashboard case declares it
    // before the watch, so it is destroyed after it.
    explicit PaintWatch(bool *painted) : m_painted(painted) {}
    // Installed on the application object, it sees each event before the receiver does. Returning
    // false lets the event go on, so the program behaves as if nobody watched.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        const auto *w = qobject_cast<QWidget *>(o);
        // window() gives the top-level widget, so the painting of a child label or button counts
        // as well as that of the window itself. The flag is only raised here, never lowered.
        if (e->type() == QEvent::Paint && w && qobject_cast<Tfrm_main *>(w->window()))
            *m_painted = true;
        return false;
    }

private:
    bool *m_painted;
};

// Most cases follow one order: prepare a data file in a temporary folder, open a MessageLog, say
// how the login dialog will be answered, then call start() and compare its outcome, the boxes and
// Vars(). The answer has to be arranged beforehand, because start() returns only when the login is
// over.
class TstStartup : public QObject
{
    Q_OBJECT

private:
    // One folder for the whole class, so the starts made through options() meet at the same lock
    // path. A lock still held from one case would turn the next start into a second copy.
    QTemporaryDir m_locks;
    // The lock lies outside the data folder, so a listing of that folder shows only what was done
    // beside the data file. The splash is on because the upgrade case reads its text while start()
    // runs.
    StartupOptions options(const QString &dir)
    {
        StartupOptions o;
        o.appPath = dir + QLatin1Char('/');
        o.lockPath = m_locks.filePath(QStringLiteral("agency.lock"));
        o.splash = true;
        return o;
    }
    // The program folder of a desk of `db`'s office (a server office named in its settings there).
    StartupOptions options(const TestDb &db)
    {
        // Has to be done before a start reads the folder. A failure ends the whole run through
        // qFatal, as the QtTest check macros return without a value and cannot stand in a function
        // that returns options.
        if (!db.settleProgramIn(db.dir()))
            qFatal("the program's settings not written in %s", qPrintable(db.dir()));
        return options(db.dir());
    }
    // Call it before start(), which would otherwise wait at a dialog nobody answers. Name and
    // password are captured by value, since the lambda runs later, when the caller's temporary
    // strings are gone.
    static void login(const QString &name, const QString &password)
    {
        whenShown<TLoginForm>([name, password](TLoginForm *f) {
            f->Edit1->setText(name);
            f->Edit2->setText(password);
            f->cmd_Enter->click();
        });
    }

private slots:
    // QtTest calls this before each case and each data row. Vars() is global, so without the reset
    // a LoggedIn or CurrentUserName of the case before could make a later check pass or fail.
    void init() { ResetVars(); }

    void secondCopyEndsSilently()
    {
        TestDb db;
        QLockFile held(m_locks.filePath(QStringLiteral("agency.lock")));
        // A timeout of 0 tries once without waiting. The lock is tied to the QLockFile object, so
        // this one plays the running copy although both live in one process; it is released when
        // the case ends.
        QVERIFY(held.tryLock(0));
        MessageLog log;
        ProgramStart start(options(db));
        QCOMPARE(start.start(), ProgramStart::Outcome::SecondCopy);
        // A second copy stops before a main window is made. This differs from a cancelled login,
        // where the window exists and is merely hidden.
        QVERIFY(!start.mainWindow());
        QVERIFY(log.boxes.isEmpty());
        // Looks at each top-level widget and not just the main window, so a splash or a login
        // dialog left on the screen fails the case too.
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
    }

    void staleLockOfACrashedCopyIsTakenOver()
    {
        TestDb db;
        // A lock file whose process no longer exists.
        const QString path = m_locks.filePath(QStringLiteral("agency.lock"));
        // QLockFile writes the process id, the program name and the host name on separate lines.
        // The host must be this machine, because a process id can be checked only on the machine
        // it belongs to.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("999999\nagency\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        // Closed before the start, so that the program finds the full text on the disk and not an
        // empty file with the lines still in a buffer.
        f.close();
        MessageLog log;
        login(QStringLiteral("master"), QStringLiteral("master123"));
        ProgramStart start(options(db));
        QCOMPARE(start.start(), ProgramStart::Outcome::Running);
    }

    void missingDataFileEndsAfterItsMessage()
    {
        QTemporaryDir empty;
        MessageLog log;
        ProgramStart start(options(empty.path()));
        QCOMPARE(start.start(), ProgramStart::Outcome::NotConnected);
        // Exactly two boxes in this order: first the reason, then the notice that the login was
        // given up. No answer to a login dialog is arranged, so a start that went on to it would
        // hang here.
        QCOMPARE(log.boxes.size(), 2);
        QCOMPARE(log.boxes.at(0).icon, QMessageBox::Critical);
        QCOMPARE(log.boxes.at(0).caption, QStringLiteral("خطا "));
        QCOMPARE(log.boxes.at(0).text, QStringLiteral("   بانک اطلاعاتی برنامه کرول پیدا نشد   "));
        QCOMPARE(log.boxes.at(1).text, QStringLiteral("      لغو عملیات ورود به سیستم      "));
        // SQLite creates an empty file when it opens a missing one with its default flags. A later
        // start would then meet a zero length file and report a different fault.
        QVERIFY(!QFile::exists(empty.filePath(QStringLiteral("mData")))); // never created
    }

    void unreadableDataFileShowsTheWarningBox()
    {
        QTemporaryDir dir;
        QFile f(dir.filePath(QStringLiteral("mData")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The file exists and is not empty, but its first bytes are not the SQLite header. That is
        // another branch than the missing file, and the icon below tells them apart: Warning here,
        // Critical there.
        f.write(QByteArray(4096, 'x'));
        f.close();
        MessageLog log;
        ProgramStart start(options(dir.path()));
        QCOMPARE(start.start(), ProgramStart::Outcome::NotConnected);
        QVERIFY(!log.boxes.isEmpty());
        QCOMPARE(log.boxes.at(0).icon, QMessageBox::Warning);
        QVERIFY(log.boxes.at(0).text.startsWith(QStringLiteral("خطای تنظیمات سیستم - نوع دوم\r\r")));
        // Taken as the last box and not as the second, because this case does not fix how many
        // boxes come before it.
        QCOMPARE(log.boxes.last().text, AppTexts::LoginCancelled());
    }

    void loginLeftWithEscEndsTheProgram()
    {
        TestDb db;
        QVERIFY(execSql(QStringLiteral("UPDATE tbl_Setting SET Office_Title = ?, Office_Code = ?"),
                        {QStringLiteral("نمایندگی نمونه"), QStringLiteral("1234")}));
        MessageLog log;
        // A right name is typed but no password, and Escape leaves the dialog. The name alone must
        // not count as a login.
        whenShown<TLoginForm>([](TLoginForm *f) {
            f->Edit1->setText(QStringLiteral("master"));
            QTest::keyClick(f->Edit1, Qt::Key_Escape);
        });
        ProgramStart start(options(db));
        QCOMPARE(start.start(), ProgramStart::Outcome::LoginCancelled);
        QCOMPARE(log.texts(), QStringList{QStringLiteral("      لغو عملیات ورود به سیستم      ")});
        QVERIFY(!Vars().LoggedIn);
        // The office data are read whether or not a user logged in.
        QCOMPARE(Vars().OfficeTitle, QStringLiteral("نمایندگی نمونه"));
        // The window is dereferenced, so a cancelled login must leave one behind, built but not
        // shown.
        QVERIFY(!start.mainWindow()->isVisible());
    }

    void loginExitPictureEndsTheProgramToo()
    {
        TestDb db;
        MessageLog log;
        // The picture is a second way out of the dialog and has to give the same outcome as
        // Escape.
        whenShown<TLoginForm>([](TLoginForm *f) { f->Image1->click(); });
        ProgramStart start(options(db));
        QCOMPARE(start.start(), ProgramStart::Outcome::LoginCancelled);
    }

    void wrongLoginKeepsTheDialogOpenUntilARightOne()
    {
        TestDb db;
        MessageLog log;
        int attempts = 0;
        // The counter is captured by reference, which works because the lambda runs inside
        // start(), while the variable is still alive.
        whenShown<TLoginForm>([&attempts](TLoginForm *f) {
            for (const char *pw : {"bad", "worse"}) {
                f->Edit1->setText(QStringLiteral("master"));
                f->Edit2->setText(QString::fromLatin1(pw));
                f->cmd_Enter->click();
                ++attempts;
                QVERIFY(f->isVisible());
                QCOMPARE(f->Edit2->text(), QString::fromLatin1(pw)); // texts stay as typed
            }
            // Only the password is replaced. The name typed in the loop is still in its box, so
            // this also shows that a refusal does not clear it.
            f->Edit2->setText(QStringLiteral("master123"));
            QTest::keyClick(f->Edit2, Qt::Key_Return); // Enter in the password box logs in
        });
        ProgramStart start(options(db));
        QCOMPARE(start.start(), ProgramStart::Outcome::Running);
        QCOMPARE(attempts, 2);
        // One message for each of the two refusals and none for the login that succeeds.
        QCOMPARE(log.texts(), QStringList(2, QStringLiteral("    نام کاربری یا كلمه عبور وارد شده اشتباه است    ")));
        QCOMPARE(Vars().CurrentUserName, QStringLiteral("master"));
    }

    void firstShowingSetsCaptionLabelsAndMaximises()
    {
        TestDb db;
        QVERIFY(execSql(QStringLiteral("UPDATE tbl_Setting SET Office_Title = ?, Office_Code = ?"),
                        {QStringLiteral("نمایندگی نمونه"), QStringLiteral("1234")}));
        MessageLog log;
        // The name is typed in capitals while the caption below is expected to say "master": the
        // name shown is the stored one, not the typed one.
        login(QStringLiteral("MASTER"), QStringLiteral("master123"));
        ProgramStart start(options(db));
        QCOMPARE(start.start(), ProgramStart::Outcome::Running);
        Tfrm_main *m = start.mainWindow();
        QVERIFY(m->isVisible());
        QVERIFY(m->windowState() & Qt::WindowMaximized);
        // The caption is the office title, 14 blanks, the user, 16 blanks and today's date,
        // compared as one string, so a single blank more or less fails.
        QCOMPARE(m->windowTitle(), QStringLiteral("نمایندگی نمونه") + QString(14, QLatin1Char(' ')) +
                                        QStringLiteral("كاربر  : master") + QString(16, QLatin1Char(' ')) +
                                        Vars().TodayJalali);
        QCOMPARE(m->lbl_Code->text(), QStringLiteral("كد: 1234"));
        QCOMPARE(m->lbl_Name_Namayande->text(), QStringLiteral("نمایندگی نمونه"));
        QVERIFY(log.boxes.isEmpty()); // version 16.3: no warning
        QVERIFY(!m->pgc_Main->isVisible());
        QVERIFY(Vars().win.DateBefor_Ghest >= Vars().TodayJalali);
    }

    // The window comes first: the dashboard is counted once it has been painted, not before.
    void dashboardCountedAfterTheWindowIsPainted()
    {
        TestDb db;
        MessageLog log;
        login(QStringLiteral("master"), QStringLiteral("master123"));
        ProgramStart start(options(db));
        bool painted = false;
        PaintWatch watch(&painted);
        // Installed before start(), since the window may be painted while start() is still running
        // and that painting must not be missed.
        qApp->installEventFilter(&watch);
        QCOMPARE(start.start(), ProgramStart::Outcome::Running);
        Tfrm_main *m = start.mainWindow();
        QSignalSpy recounted(m, &Tfrm_main::dashboardRecounted);
        bool paintedWhenCounted = false;
        // The flag is copied at the moment the signal comes. Reading it after the wait would prove
        // nothing, because by then the window has been painted in either order.
        connect(m, &Tfrm_main::dashboardRecounted, m, [&] { paintedWhenCounted = painted; });
        QCOMPARE(recounted.count(), 0); // not while starting
        // The macro runs the event loop until the count is 1 or its time is up. The count that was
        // still 0 above has to arrive during this wait.
        QTRY_COMPARE(recounted.count(), 1);
        QVERIFY(paintedWhenCounted);
        qApp->removeEventFilter(&watch);
        QVERIFY(log.boxes.isEmpty());
    }

    // The limit is 16.1 and belongs to the accepted side: 16.0999 lies just below and warns, 16.1
    // itself does not. The row of 15 tries a version without a fraction.
    void databaseVersionWarning_data()
    {
        QTest::addColumn<double>("version");
        QTest::addColumn<bool>("warns");
        QTest::newRow("16.0999") << 16.0999 << true;
        QTest::newRow("16.1") << 16.1 << false;
        QTest::newRow("16.3") << 16.3 << false;
        QTest::newRow("15") << 15.0 << true;
    }
    void databaseVersionWarning()
    {
        QFETCH(double, version);
        QFETCH(bool, warns);
        TestDb db;
        QVERIFY(execSql(QStringLiteral("UPDATE tbl_dbVer SET dbVer = ?"), {version}));
        MessageLog log;
        login(QStringLiteral("master"), QStringLiteral("master123"));
        ProgramStart start(options(db));
        QCOMPARE(start.start(), ProgramStart::Outcome::Running);
        // Compared with the expected flag in both directions, so a warning for 16.1 fails just as
        // a missing one for 15 does. The program runs in either case: an old version warns but
        // does not stop it.
        QCOMPARE(log.texts().contains(Startup::DatabaseVersionWarning()), warns);
        if (warns)
            QVERIFY(log.boxes.first().text.contains(QStringLiteral("ندارد. \r\rدر حقیقت")));
    }

    void aFailingStepOfTheFirstShowingDoesNotStopTheOthers()
    {
        TestDb db;
        QVERIFY(execSql(QStringLiteral("UPDATE tbl_Setting SET Office_Code = '77'")));
        // Without its table the version cannot be read, so one step of the first showing is bound
        // to fail. The office code is set above so that a step after it has something visible to
        // show.
        QVERIFY(execSql(QStringLiteral("DROP TABLE tbl_dbVer")));
        MessageLog log;
        login(QStringLiteral("master"), QStringLiteral("master123"));
        ProgramStart start(options(db));
        QCOMPARE(start.start(), ProgramStart::Outcome::Running);
        // One failure gives one critical box and the outcome stays Running. The office code and
        // the maximised state below show that the remaining steps were not skipped.
        QCOMPARE(log.boxes.size(), 1);
        QCOMPARE(log.boxes.first().icon, QMessageBox::Critical);
        // The steps after the failing one still ran.
        QCOMPARE(start.mainWindow()->lbl_Code->text(), QStringLiteral("كد: 77"));
        QVERIFY(start.mainWindow()->windowState() & Qt::WindowMaximized);
    }

    void settingsRowMissingShowsTheSetupBoxAndEnds()
    {
        TestDb db;
        // The table stays and only its row goes, so reading the settings finds nothing instead of
        // failing on a missing table.
        QVERIFY(execSql(QStringLiteral("DELETE FROM tbl_Setting")));
        MessageLog log;
        ProgramStart start(options(db));
        // The outcome is that of a cancelled login although no answer to the dialog was arranged.
        // A start that waited for the user here would not return.
        QCOMPARE(start.start(), ProgramStart::Outcome::LoginCancelled);
        QCOMPARE(log.boxes.size(), 2);
        QCOMPARE(log.boxes.at(0).caption, QStringLiteral("خطا "));
        QCOMPARE(log.boxes.at(0).text, QStringLiteral("خطای تنظیمات سیستم\r\rرا از داخل فولدر کرول اجرا کنید Setup Korvel برنامه"));
        QCOMPARE(log.boxes.at(1).text, AppTexts::LoginCancelled());
    }

    // The office installs this release over the one before: its data file, of schema version 3, is
    // upgraded as the program opens it, behind a copy of itself, and nothing of its data changes.
    void anOlderDataFileIsUpgradedWhenOpened()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("mData"));
        QString error;
        QVERIFY2(OlderOffice::make(path, &error), qPrintable(error));
        QStringList before;
        {
            // The connection object lives only in this block. Qt wants no QSqlDatabase copy left
            // when removeDatabase() is called, which happens right after the closing brace.
            QSqlDatabase old = Db::openSideConnection(path, QStringLiteral("before"), true);
            QCOMPARE(SchemaBuilder::fileVersion(old), 3);
            before = OlderOffice::figures(old);
            // There must be some before the upgrade, or the check for 0 after it would pass
            // without the upgrade having done anything.
            QVERIFY(OlderOffice::openInstalmentsOfNothing(old) > 0);
            old.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("before"));

        MessageLog log;
        login(QStringLiteral("master"), QStringLiteral("master123"));
        // What the splash says while it is on the screen: the upgrade, which holds the program a
        // while on a large file, is told before it starts.
        QStringList splashLines;
        QTimer watch;
        // With an interval of 0 the timer fires whenever the event loop has nothing else to do, so
        // it samples the splash each time start() lets events through.
        watch.setInterval(0);
        // The splash is found by its object name among the top-level windows, and each different
        // text is kept once. The list is declared before the timer, so it outlives the last call.
        connect(&watch, &QTimer::timeout, [&splashLines] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String("TSplashForm") && w->isVisible())
                    if (auto *line = w->findChild<QLabel *>(QStringLiteral("lbl_Loading")); line &&
                        !splashLines.contains(line->text()))
                        splashLines << line->text();
        });
        watch.start();
        ProgramStart start(options(dir.path()));
        QCOMPARE(start.start(), ProgramStart::Outcome::Running);
        watch.stop();
        // Only the presence of the upgrade line is asked for, as the splash may show other lines
        // too. The lines seen are joined into the failure text.
        QVERIFY2(splashLines.contains(AppTexts::UpgradingDataFile()), qPrintable(splashLines.join(u'|')));
        QCOMPARE(SchemaBuilder::fileVersion(Db::connection()), SchemaBuilder::currentVersion());
        QCOMPARE(OlderOffice::indexesPresent(OlderOffice::AddedIndexes), OlderOffice::AddedIndexes);
        QVERIFY(SchemaBuilder::missingParts(Db::connection()).isEmpty());
        // The figures were taken from the old file before the start. Equal figures mean that the
        // upgrade changed the structure and left the office's data alone.
        QCOMPARE(OlderOffice::figures(), before);
        QCOMPARE(OlderOffice::openInstalmentsOfNothing(), 0);
        // The pattern carries the old version number, 3, so it finds the copy made before the
        // upgrade and not the data file itself. One start must leave exactly one.
        const QStringList copies = QDir(dir.path()).entryList({QStringLiteral("mData-v3 *")}, QDir::Files);
        QCOMPARE(copies.size(), 1);
    }

    // A file of a newer release is refused with a message, as the restore refuses it, and left as it
    // was; the program does not start on it.
    void aNewerDataFileIsRefused()
    {
        if (TestDb::onServer())
            QSKIP("the version in the data file's header; a server office of a newer release is refused by its own test");
        TestDb db;
        QVERIFY(execSql(QStringLiteral("PRAGMA user_version = %1").arg(SchemaBuilder::currentVersion() + 1)));
        // The program has to open the file afresh, as after a normal launch, and not go on with
        // the connection that has just changed it.
        Db::closeAll(false);
        MessageLog log;
        ProgramStart start(options(db));
        QCOMPARE(start.start(), ProgramStart::Outcome::NotConnected);
        QVERIFY(!log.boxes.isEmpty());
        QVERIFY(log.boxes.first().text.contains(QStringLiteral("نگارش جدیدتری")));
        QCOMPARE(log.boxes.last().text, AppTexts::LoginCancelled());
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
        QCOMPARE(SchemaBuilder::fileVersion(Db::connection()), SchemaBuilder::currentVersion() + 1);
        // The pattern fits a copy of whatever version. None may exist, because a refused file must
        // not even enter the upgrade.
        QVERIFY(QDir(db.dir()).entryList({QStringLiteral("mData-v*")}, QDir::Files).isEmpty());
    }

    // A data file the program must not open is refused before SQLite opens it, with a message
    // that names what is wrong, and is left byte for byte as it was with nothing made beside it.
    void refusedDataFilesAreLeftAsTheyWere_data()
    {
        // The kind is a small language read by the test: the beginnings "newer" and "read-only"
        // choose a step, and the number after "cut " is how many bytes to take off the end.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("named");
        // The icon travels as an int, so its enum value is cast here and cast again where the box
        // is compared.
        const int warning = int(QMessageBox::Warning);
        QTest::newRow("zero length") << "empty" << warning << QStringLiteral("خالی");
        QTest::newRow("newer, rollback journal") << "newer delete" << int(QMessageBox::Critical)
                                                 << QStringLiteral("نگارش جدیدتری");
        QTest::newRow("newer, write-ahead journal") << "newer wal" << int(QMessageBox::Critical)
                                                    << QStringLiteral("نگارش جدیدتری");
        QTest::newRow("cut by one byte") << "cut 1" << warning << QStringLiteral("ناقص");
        QTest::newRow("cut by a page") << "cut 4096" << warning << QStringLiteral("ناقص");
        QTest::newRow("cut in half") << "half" << warning << QStringLiteral("ناقص");
        QTest::newRow("not a database") << "text" << warning << QStringLiteral("بانک اطلاعاتی نیست");
        QTest::newRow("damaged pages") << "damaged" << warning << CommonTexts::DataFileDamaged;
        QTest::newRow("read-only, current") << "read-only" << warning << QStringLiteral("فقط خواندنی");
        QTest::newRow("read-only, older") << "read-only older" << warning << QStringLiteral("فقط خواندنی");
    }
    void refusedDataFilesAreLeftAsTheyWere()
    {
        QFETCH(QString, kind);
        QFETCH(int, icon);
        QFETCH(QString, named);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("mData"));
        // Works on the file through SQLite directly, past the program's own connections. The flags
        // lack the create flag, so a wrong path fails instead of making a new file. Closing must
        // succeed as well, so that no handle stays on the file.
        auto onFile = [&path](const char *sql) {
            sqlite3 *h = nullptr;
            QCOMPARE(sqlite3_open_v2(QFile::encodeName(path).constData(), &h, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
            QCOMPARE(sqlite3_exec(h, sql, nullptr, nullptr, nullptr), SQLITE_OK);
            QCOMPARE(sqlite3_close(h), SQLITE_OK);
        };
        if (kind == QLatin1String("read-only older")) {
            QString error;
            QVERIFY2(OlderOffice::make(path, &error), qPrintable(error));
        } else if (kind == QLatin1String("text")) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // 15 bytes repeated 300 times give 4500, well over the 100 bytes of an SQLite header.
            // The file is therefore refused for its content and not for being too short.
            f.write(QByteArray("not a database\n").repeated(300));
        } else {
            if (TestDb::onServer())
                QSKIP("a copy of the case's data file, which a server office has not");
            TestDb db;
            // Closed before the copy, because only the main file is copied. Anything still waiting
            // in a journal beside it would be lost.
            Db::closeAll(false);
            QVERIFY(QFile::copy(db.path(), path));
        }
        if (kind.startsWith(QLatin1String("newer")))
            onFile(QStringLiteral("PRAGMA user_version = %1").arg(SchemaBuilder::currentVersion() + 1).toUtf8().constData());
        // The journal mode is stored in the file itself, so it reaches the program with the file.
        // This has to come before the cutting and overwriting below, while SQLite can still open
        // the file. The text file is left out because it is no database.
        if (kind != QLatin1String("newer wal") && kind != QLatin1String("text"))
            onFile("PRAGMA journal_mode = DELETE");
        // From here on the file is changed as plain bytes. For "cut 4096", mid(4) leaves "4096",
        // so a file of 40960 bytes becomes 36864 long; "cut 1" takes off a single byte.
        QFile file(path);
        if (kind == QLatin1String("empty"))
            QVERIFY(file.resize(0));
        else if (kind.startsWith(QLatin1String("cut ")))
            QVERIFY(file.resize(file.size() - kind.mid(4).toInt()));
        else if (kind == QLatin1String("half"))
            QVERIFY(file.resize(file.size() / 2));
        if (kind == QLatin1String("damaged")) {
            // Its header whole, the pages after the first overwritten: no page of any kind begins so.
            const int pageSize = DataFile::readHeader(path).pageSize;
            // The file must have more than eight pages, so that real content is overwritten. A
            // page size of 0 would mean that the header could not be read.
            QVERIFY(pageSize > 0 && file.size() > 8 * pageSize);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.seek(pageSize));
            // The length stays the same: with pages of 4096 bytes and a file of 40960, 36864 bytes
            // are written from offset 4096. The file thus counts as damaged and not as cut short.
            file.write(QByteArray(int(file.size()) - pageSize, '\xA5'));
            file.close();
        }
        // Comes last, because the steps before it write to the file.
        if (kind.startsWith(QLatin1String("read-only")))
            QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::ReadGroup));
        // A file that cannot be opened gives a marker text, not an empty array, so it cannot be
        // taken for the zero length case, whose content really is empty.
        auto bytes = [&path] {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("unreadable");
        };
        const QByteArray before = bytes();
        const QFileDevice::Permissions permissions = file.permissions();
        const QStringList listing = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        // Checks the preparation itself: a journal left by the steps above would become part of
        // the listing and hide one that the program leaves.
        QCOMPARE(listing, QStringList{QStringLiteral("mData")});

        MessageLog log;
        {
            // The inner block destroys the start before the file is compared, so whatever it does
            // while closing down is checked too.
            ProgramStart start(options(dir.path()));
            QCOMPARE(start.start(), ProgramStart::Outcome::NotConnected);
        }
        QCOMPARE(log.boxes.size(), 2);
        QCOMPARE(int(log.boxes.first().icon), icon);
        QVERIFY2(log.boxes.first().text.contains(named), qPrintable(log.boxes.first().text));
        // Three Latin letters in a row would mean that a raw English error text has reached the
        // user. The one permitted name is removed first, from a copy, since remove() changes the
        // string in place.
        static const QRegularExpression latin(QStringLiteral("[A-Za-z]{3,}"));
        QString text = log.boxes.first().text;
        QVERIFY2(!text.remove(QStringLiteral("KREngine")).contains(latin), qPrintable(log.boxes.first().text));
        QCOMPARE(log.boxes.last().text, AppTexts::LoginCancelled());
        QCOMPARE(bytes(), before);
        // Content, permissions and folder listing are compared separately: a file could keep its
        // bytes and still be made writable or gain a journal beside it.
        QCOMPARE(file.permissions(), permissions);
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), listing);
    }

    // The lock that keeps a second copy out is never the data file: a lock file found there would be
    // read (dropping SQLite's locks) and might be removed as stale.
    void lockFileIsNeverTheDataFile_data()
    {
        QTest::addColumn<QString>("lock");
        // The names are joined to the data folder below. The last two point to the data file
        // without being spelled like it, so comparing the path texts alone would let them through.
        QTest::newRow("the data file") << "mData";
        QTest::newRow("its journal") << "mData-wal";
        QTest::newRow("a link to it") << "link";
        QTest::newRow("another spelling of it") << "./mData";
    }
    void lockFileIsNeverTheDataFile()
    {
        QFETCH(QString, lock);
        if (TestDb::onServer())
            QSKIP("the lock beside the data file, which a server office has not");
        TestDb db;
        QVERIFY(QFile::link(db.path(), db.dir() + QStringLiteral("/link")));
        SingleInstance copy(QDir(db.dir()).filePath(lock), db.path());
        // A refused path is replaced by the default one, so the program still has a lock. Only the
        // chosen path is compared; acquire() is not called.
        QCOMPARE(copy.lockPath(), SingleInstance::defaultLockPath());
        const QString beside = QDir(db.dir()).filePath(QStringLiteral("agency.lock"));
        // The counterpart: an ordinary name in the same folder is kept, so the refusal concerns
        // the data file and its companions, not the folder.
        QCOMPARE(SingleInstance(beside, db.path()).lockPath(), beside);
    }

    void withoutFontsTheProgramStillStarts()
    {
        QTemporaryDir dir;
        // A folder without fonts gives an empty result and no error. The full start below then
        // uses its own program folder.
        QCOMPARE(ProgramStart::registerFonts(dir.path() + QLatin1Char('/')), QString());
        TestDb db;
        MessageLog log;
        login(QStringLiteral("master"), QStringLiteral("master123"));
        ProgramStart start(options(db));
        QCOMPARE(start.start(), ProgramStart::Outcome::Running);
    }

    void loginTable_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("emptyUsers");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("user");
        // This name is in no row of the users table that the test fills, yet it can log in. The
        // rows below try it with and without users.
        const QString master = QStringLiteral("ژپخ");
        QTest::newRow("right") << "master" << "master123" << false << true << "master";
        // The name is compared without regard to letter case and the stored spelling is returned.
        // The password is stricter: capitals in it are refused two rows after the next.
        QTest::newRow("letter case of the name") << "MaStEr" << "master123" << false << true << "master";
        QTest::newRow("blanks around both") << "  master " << " master123  " << false << true << "master";
        QTest::newRow("wrong password") << "master" << "master12" << false << false << "";
        QTest::newRow("password letter case") << "master" << "MASTER123" << false << false << "";
        QTest::newRow("unknown name") << "nobody" << "master123" << false << false << "";
        QTest::newRow("empty name") << "" << "" << false << false << "";
        // The master password opens an existing user's account, and the login then counts as that
        // user, not as the master name.
        QTest::newRow("user with the master password") << "master" << "918273" << false << true << "master";
        QTest::newRow("master name and password") << master << "918273" << false << true << master;
        // It does not work the other way: a user's own password does not open the master name.
        QTest::newRow("master name, a user's password") << master << "master123" << false << false << "";
        QTest::newRow("master name, empty password") << master << "" << false << false << "";
        // With an empty users table the master name is the only way in, and it still needs its
        // password: the wrong and the blank one below are refused.
        QTest::newRow("no users: master name and password") << master << "918273" << true << true << master;
        QTest::newRow("no users: master name, wrong password") << master << "x" << true << false << "";
        QTest::newRow("no users: master name, blank password") << master << "" << true << false << "";
        QTest::newRow("no users: former user") << "master" << "master123" << true << false << "";
        // The two letters look alike but are different characters: keheh is typed and the Arabic
        // kaf is stored. The login must find the user and return the stored form.
        QTest::newRow("kaf typed as keheh") << QStringLiteral("کاربر") << "pw1" << false << true
                                            << QStringLiteral("كاربر");
    }
    void loginTable()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(bool, emptyUsers);
        QFETCH(bool, ok);
        QFETCH(QString, user);
        TestDb db;
        QVERIFY(execSql(QStringLiteral("INSERT INTO users (UserName, UserPass) VALUES (?, ?)"),
                        {QStringLiteral("كاربر"), PasswordHash::hash(QStringLiteral("pw1"))}));
        // The deletion follows the insertion, so these rows really have no users at all, not even
        // the one just added.
        if (emptyUsers)
            QVERIFY(execSql(QStringLiteral("DELETE FROM users")));
        const LoginResult r = CheckLogin(Db::connection(), name, password);
        QCOMPARE(r.ok, ok);
        // On a refusal the name must be empty, so a caller cannot take over a user from a failed
        // login.
        QCOMPARE(r.userName, user);

        // The dialog agrees, and answers a refusal with the message only.
        MessageLog log;
        TLoginForm form;
        QVERIFY(form.ready());
        form.Edit1->setText(name);
        form.Edit2->setText(password);
        form.cmd_Enter->click();
        QCOMPARE(Vars().LoggedIn, ok);
        // The dialog is never shown, only clicked. Rejected is also the result a new dialog starts
        // with, so for a refusal this means that it was not accepted.
        QCOMPARE(form.result(), ok ? int(QDialog::Accepted) : int(QDialog::Rejected));
        if (ok)
            QCOMPARE(Vars().CurrentUserName, user);
        else
            QCOMPARE(log.texts(), QStringList{AppTexts::LoginWrong()});
    }

    // Users that cannot be read are no wrong password: the dialog says the data were not read
    // and why, and stays open.
    void aLoginThatCannotReadTheUsersSaysSo()
    {
        TestDb db;
        QVERIFY(execSql(QStringLiteral("ALTER TABLE users RENAME TO users_away")));
        const LoginResult r = CheckLogin(Db::connection(), QStringLiteral("master"), QStringLiteral("master123"));
        QVERIFY(!r.ok);
        // The error is what separates this from a wrong password: ok is false in both, and only
        // its kind shows that the table was missing.
        QCOMPARE(classifyError(r.error), DbErrorKind::Missing);
        MessageLog log;
        TLoginForm form;
        form.Edit1->setText(QStringLiteral("master"));
        form.Edit2->setText(QStringLiteral("master123"));
        form.cmd_Enter->click();
        QVERIFY(!Vars().LoggedIn);
        QCOMPARE(form.result(), int(QDialog::Rejected));
        QCOMPARE(log.texts(), QStringList{dbReadErrorMessage(r.error)});
        // The message has to end with the name of the missing table, so that the user can report
        // the cause and not just the failure.
        QVERIFY(log.texts().constFirst().endsWith(CommonTexts::TableMissing.arg(QStringLiteral("users"))));
        QVERIFY(execSql(QStringLiteral("ALTER TABLE users_away RENAME TO users")));
    }

    // A name longer than the column is cut the same way when the user is saved and at login.
    void longNamesAreCutAlikeAtSaveAndLogin()
    {
        TestDb db;
        const QString typed = QStringLiteral("  Mohammad  Rezaei-Far ");
        QVERIFY(UserStore::addUser(typed, QStringLiteral("pw"), QStringLiteral("pw")).ok());
        const QString kept = UserStore::normalizeName(typed);
        QCOMPARE(kept.size(), 10);
        // Four spellings lead to the same user: as typed, already cut, in capitals, and with
        // letters added behind the cut, which no longer matter.
        for (const QString &name : {typed, kept, kept.toUpper(), typed + QStringLiteral("xyz")}) {
            const LoginResult r = CheckLogin(Db::connection(), name, QStringLiteral("pw"));
            QVERIFY2(r.ok, qPrintable(name));
            QCOMPARE(r.userName, kept);
        }
        // A shorter name is refused although the stored one begins with it: the whole cut name is
        // compared, not just its beginning.
        QVERIFY(!CheckLogin(Db::connection(), QStringLiteral("Mohammad"), QStringLiteral("pw")).ok);
    }

    // The master password is kept in the program only as a hash.
    void masterPasswordIsNotInTheProgram()
    {
        const QString dist = qEnvironmentVariable("AGENCY_DIST_DIR");
        QFile exe(dist + QStringLiteral("/agency"));
        // Without the variable the path would be "/agency" in the root folder, so an unset one is
        // tested separately and skips the case.
        if (dist.isEmpty() || !exe.open(QIODevice::ReadOnly))
            QSKIP("the program is not built beside the tests");
        const QByteArray bytes = exe.readAll();
        const QString secret = QStringLiteral("918273");
        QVERIFY(!bytes.contains(secret.toLatin1()));
        // QStringLiteral keeps its text in the program as UTF-16, two bytes for each character,
        // which the Latin-1 search above would not find. Hence the length times two.
        QVERIFY(!bytes.contains(QByteArray(reinterpret_cast<const char *>(secret.utf16()), secret.size() * 2)));
    }

    // A refusal takes as long for a name that is no user as for one that is: both check a hash.
    // Medians of several tries, and a generous factor, so that a busy machine does not decide.
    void unknownNameTakesAsLongAsAKnownOne()
    {
        TestDb db;
        QVERIFY(UserStore::addUser(QStringLiteral("known"), QStringLiteral("right"), QStringLiteral("right")).ok());
        // Of seven sorted times the one at index 3 is returned, so up to three slow tries do not
        // move it. A login that succeeds returns -1, which fails the check for positive times
        // below.
        auto median = [](const QString &name) {
            QList<qint64> times;
            for (int i = 0; i < 7; ++i) {
                QElapsedTimer t;
                t.start();
                const bool ok = CheckLogin(Db::connection(), name, QStringLiteral("wrong")).ok;
                times << t.nsecsElapsed();
                if (ok)
                    return qint64(-1);
            }
            std::sort(times.begin(), times.end());
            return times.at(times.size() / 2);
        };
        const qint64 known = median(QStringLiteral("known"));
        const qint64 unknown = median(QStringLiteral("nobody"));
        const qint64 master = median(QStringLiteral("ژپخ"));
        QVERIFY(known > 0 && unknown > 0 && master > 0);
        for (const qint64 other : {unknown, master}) {
            // The factor works in both directions: with 90 ms for the known name, the others must
            // lie between 30 and 270 ms. A name answered without checking a hash would fall far
            // below.
            QVERIFY2(other * 3 > known && other < known * 3,
                     qPrintable(QStringLiteral("known %1 ns, other %2 ns").arg(known).arg(other)));
        }
    }

    // A lock file that names no running owner is stale and taken over; one held by a running copy
    // is not.
    void lockFiles_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("taken");
        QTest::newRow("empty file") << QByteArray() << true;
        QTest::newRow("garbage") << QByteArray("\x01\xff\xfe not a lock \n\n\n") << true;
        QTest::newRow("a number only") << QByteArray("12") << true;
        QTest::newRow("dead owner") << QByteArray("999999\nagency\n") + QSysInfo::machineHostName().toUtf8() + "\n"
                                    << true;
        // The content is not used in this row: the test takes a real lock on the path instead of
        // writing a file.
        QTest::newRow("held by a running copy") << QByteArray() << false;
    }
    void lockFiles()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, taken);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("agency.lock"));
        // Creating the object locks nothing yet. It stands outside the branches so that a lock
        // taken in the second one lasts until the end of the case.
        QLockFile held(path);
        if (taken) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        } else {
            QVERIFY(held.tryLock(0));
        }
        SingleInstance copy(path);
        // Acquiring has to succeed exactly for the stale files, so the same comparison also covers
        // the refusal in the row of the running copy.
        QCOMPARE(copy.acquire(), taken);
        if (taken) {
            // Now held: the next copy is refused.
            SingleInstance second(path);
            QVERIFY(!second.acquire());
        }
    }
};

// The cases need widgets, so the main function made here creates a QApplication. The moc file is
// included below because the class with Q_OBJECT is declared in this source file and not in a
// header.
QTEST_MAIN(TstStartup)
#include "tst_startup.moc"
