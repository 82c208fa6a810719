// The administration forms driven by their widget names: the settings forms' view-and-edit cycle
// with their checks, the logo choice, the backup and restore windows and the back-fill page.
// With AGENCY_SCREENSHOTS set to a folder, each form is also saved there as a picture.
#include "admin/admintexts.h"
#include "admin/backupservice.h"
#include "admin/forms/adminforms.h"
#include "admin/forms/backupfolderpanel.h"
#include "admin/forms/tbackupform.h"
#include "admin/forms/tfrm_krdatabase_update.h"
#include "admin/forms/tfrm_pictures.h"
#include "admin/forms/tfrm_setting_alarm.h"
#include "admin/forms/tfrm_setting_personel.h"
#include "admin/forms/tfrm_setting_tax_rate.h"
#include "admin/forms/trestorform.h"
#include "admin/insurerlogo.h"
#include "common/database.h"
#include "common/forms/filechooser.h"
#include "common/forms/formconventions.h"
#include "common/forms/formregistry.h"
#include "common/forms/messages.h"
#include "common/globals.h"
#include "fakehttpserver.h"
#include "formtest.h"
#include "msganswers.h"
#include "testdb.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QScreen>
#include <QtTest>
#include <sqlite3.h>

// Drives the administration forms as a clerk would, finding widgets by object name, clicking them,
// and then comparing the database, the program-wide values and the message boxes with what is
// expected. The slots that touch data or open a form make their own TestDb before the form, so
// each starts from a fresh database. MsgAnswers collects the texts of the boxes, which lets a test
// count them as well as read them. Qt Test runs init() before each slot and each data row, and
// feeds a slot from the function of the same name ending in _data.
class TestAdminForms : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Runs once, before the first init(); the forms have to be registered before registered()
        // looks them up.
        startFormTests();
        registerAdminForms();
    }
    void init()
    {
        // The forms write saved settings into the program-wide values, so without this a day count
        // or office code from one test would still stand in the next.
        ResetVars();
        InitGlobals();
    }

    void registered()
    {
        for (const char *name : {"Tfrm_Setting_Alarm", "Tfrm_Setting_Tax_Rate", "Tfrm_Setting_Personel", "Tfrm_Pictures",
                                 "TBackUpForm", "TRestorForm", "Tfrm_krDatabase_Update", "Tfrm_Users"})
            QVERIFY2(FormRegistry::has(QString::fromLatin1(name)), name);
        // Number 0 has no picture and must give a null one, while 3 stands for a number that has
        // one.
        QVERIFY(!InsurerLogos::picture(3).isNull());
        QVERIFY(InsurerLogos::picture(0).isNull());
    }

    // Goes through one refused save, one accepted save and one cancelled edit on the same form, so
    // each step starts from the state the step before it left.
    void alarmFormChecksThenSaves()
    {
        TestDb db;
        MsgAnswers boxes;
        Tfrm_Setting_Alarm form;
        form.show();
        auto *edit = child<QPushButton>(&form, "cmd_Edit");
        auto *accept = child<QPushButton>(&form, "cmd_Accept");
        auto *before = child<QLineEdit>(&form, "txt_nDayBefor_Check");
        auto *afterLife = child<QLineEdit>(&form, "txt_nDayAfter_Life");
        QVERIFY(!child<QWidget>(&form, "pnl_View")->isEnabled());
        QVERIFY(accept->isHidden());
        QCOMPARE(child<QLabel>(&form, "Tablo")->text(), AdminTexts::AlarmViewTitle);

        edit->click();
        QCOMPARE(form.mode(), SettingsRowForm::Editing);
        QCOMPARE(child<QLabel>(&form, "Tablo")->text(), AdminTexts::AlarmEditTitle);
        // Without an active window the application may have no focus widget at all; the form still
        // remembers which child would get the focus, so any of the three conditions will do.
        QVERIFY(before->hasFocus() || !QApplication::focusWidget() || form.focusWidget() == before);
        QCOMPARE(before->maxLength(), 3);
        before->setText(QStringLiteral("30"));
        // One good value and one bad value go into the same save. The 30 must not reach the table
        // when the -1 is refused, which the two queries below check.
        afterLife->setText(QStringLiteral("-1"));
        snapshot(&form);
        accept->click();
        QCOMPARE(boxes.texts().size(), 1);
        // Only the beginning is compared, so the message may go on after the common text.
        QVERIFY(boxes.texts().first().startsWith(AdminTexts::NegativeDayCount));
        QCOMPARE(form.mode(), SettingsRowForm::Editing);
        QCOMPARE(scalar(QStringLiteral("SELECT nDayAfter_Life FROM tbl_Setting")).value().toInt() >= 0, true);
        QVERIFY(scalar(QStringLiteral("SELECT nDayBefor_Check FROM tbl_Setting")).value().toInt() != 30);

        afterLife->setText(QStringLiteral("999"));
        accept->click();
        // Still one box in all: the second save brought no message of its own.
        QCOMPARE(boxes.texts().size(), 1);
        QCOMPARE(form.mode(), SettingsRowForm::Viewing);
        QCOMPARE(scalar(QStringLiteral("SELECT nDayBefor_Check FROM tbl_Setting")).value().toInt(), 30);
        QCOMPARE(scalar(QStringLiteral("SELECT nDayAfter_Life FROM tbl_Setting")).value().toInt(), 999);
        // A save must also refresh the program-wide day counts and the dates worked out from them,
        // not just the table.
        QCOMPARE(Vars().days.nDayBefor_Check, 30);
        QVERIFY(!Vars().win.DateBefor_Check.isEmpty());

        // Cancel shows the stored values again.
        edit->click();
        before->setText(QStringLiteral("1"));
        child<QPushButton>(&form, "cmd_Cancel")->click();
        QCOMPARE(before->text(), QStringLiteral("30"));
        QCOMPARE(form.mode(), SettingsRowForm::Viewing);
    }

    void taxFormChecksThenSaves()
    {
        TestDb db;
        MsgAnswers boxes;
        Tfrm_Setting_Tax_Rate form;
        form.show();
        child<QPushButton>(&form, "cmd_Edit")->click();
        auto *vat = child<QLineEdit>(&form, "txt_Maliat_Afzoode");
        auto *wht = child<QLineEdit>(&form, "txt_Maliat_Taklifi");
        vat->setText(QStringLiteral("9.5"));
        // Just over the limit of 100, beside a valid 9.5, so the refusal can only come from this
        // box.
        wht->setText(QStringLiteral("100.01"));
        snapshot(&form);
        child<QPushButton>(&form, "cmd_Accept")->click();
        // Comparing the whole list also proves that no second message appeared.
        QCOMPARE(boxes.texts(), QStringList{AdminTexts::TaxAboveMax});
        QCOMPARE(form.mode(), SettingsRowForm::Editing);
        wht->setText(QStringLiteral("3"));
        child<QPushButton>(&form, "cmd_Accept")->click();
        QCOMPARE(form.mode(), SettingsRowForm::Viewing);
        QCOMPARE(scalar(QStringLiteral("SELECT Maliat_Afzoode FROM tbl_Setting")).value().toDouble(), 9.5);
        // The boxes show the shortest form of the stored number: 9.5 and 3, without trailing
        // zeros.
        QCOMPARE(vat->text(), QStringLiteral("9.5"));
        QCOMPARE(wht->text(), QStringLiteral("3"));
    }

    // A typed negative count reads "-1" in a right-to-left form, with the program's text mapping on.
    void numberBoxesReadLeftToRight()
    {
        TestDb db;
        installInputConventions();
        Tfrm_Setting_Alarm alarm;
        Tfrm_Setting_Tax_Rate tax;
        for (SettingsRowForm *form : std::initializer_list<SettingsRowForm *>{&alarm, &tax}) {
            form->show();
            // Key events and focus need a window that is really on the screen, so the test waits
            // for it.
            QVERIFY(QTest::qWaitForWindowExposed(form));
            child<QPushButton>(form, "cmd_Edit")->click();
            for (const char *name : {"txt_nDayAfter_Life", "txt_nDayBefor_Check", "txt_Maliat_Afzoode"}) {
                // Neither form has all three boxes, so a name that is not found is passed over.
                auto *box = form->findChild<QLineEdit *>(QLatin1String(name));
                if (!box)
                    continue;
                box->activateWindow();
                box->setFocus(Qt::OtherFocusReason);
                // The typed text has to replace the stored value; without the selection the keys
                // would be added to it.
                box->selectAll();
                QTest::keyClicks(box, QStringLiteral("-1"));
                QCOMPARE(box->text(), QStringLiteral("-1"));
                snapshot(form, QString::fromLatin1(name));
                // The caret before the minus stands left of the caret after the digit.
                box->setCursorPosition(0);
                // In a right-to-left box the minus could be drawn on the far side of the digit
                // while text() still answers "-1", so the caret's place on the screen is compared.
                // Position 0 lies before the minus, 2 after the digit.
                const int start = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().x();
                box->setCursorPosition(2);
                const int end = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().x();
                QVERIFY2(start < end, name);
            }
        }
    }

    void officeFormStoresAsTyped()
    {
        TestDb db;
        Tfrm_Setting_Personel form;
        form.show();
        child<QPushButton>(&form, "cmd_Edit")->click();
        // The leading, trailing and doubled spaces are the point here: the query below expects
        // them back unchanged, so a save that trims or simplifies the text fails.
        child<QLineEdit>(&form, "txt_Office_Title")->setText(QStringLiteral(" نمایندگی  نمونه "));
        child<QLineEdit>(&form, "txt_Office_Code")->setText(QStringLiteral("4521"));
        child<QLineEdit>(&form, "txt_Manager_Name")->setText(QStringLiteral("مدیر"));
        child<QLineEdit>(&form, "txt_Accountant_Name")->clear();
        snapshot(&form);
        child<QPushButton>(&form, "cmd_Accept")->click();
        QCOMPARE(form.mode(), SettingsRowForm::Viewing);
        QCOMPARE(scalar(QStringLiteral("SELECT Office_Title FROM tbl_Setting")).value().toString(), QStringLiteral(" نمایندگی  نمونه "));
        QCOMPARE(Vars().OfficeCode, QStringLiteral("4521"));
        // QCOMPARE takes a null and an empty QString as equal, so either passes for the cleared
        // box.
        QCOMPARE(Vars().AccountantName, QString());
        QVERIFY(child<QPushButton>(&form, "cmd_Arm_Setting")->isVisible());
    }

    void logoChoiceIsStoredAtOnce()
    {
        TestDb db;
        // A stored number that none of the form's buttons stands for. Opening the form must leave
        // every button unchecked and must not write a number of its own over the 28.
        QVERIFY(execSql(QStringLiteral("UPDATE tbl_Alarm SET Logo = 28")));
        Tfrm_Pictures form;
        form.show();
        for (int n = 1; n <= InsurerLogo::Count; ++n)
            QVERIFY(!form.radio(n)->isChecked());
        QCOMPARE(scalar(QStringLiteral("SELECT Logo FROM tbl_Alarm")).value().toInt(), 28);
        snapshot(&form);

        // There is no accept step in this form: the stored number is read straight after the
        // click.
        child<QRadioButton>(&form, "rdio_Parsian")->click();
        QCOMPARE(InsurerLogo::storedNumber().value(), 6);
        // A click on the picture counts as a click on its button, so both the stored number and
        // the checked button have to follow.
        QTest::mouseClick(child<QLabel>(&form, "img_Markazi"), Qt::LeftButton);
        QCOMPARE(InsurerLogo::storedNumber().value(), 24);
        QVERIFY(child<QRadioButton>(&form, "rdio_Markazi")->isChecked());
        QCOMPARE(child<QRadioButton>(&form, "rdio_Markazi")->text(), AdminTexts::Insurer24);
        form.close();

        // A second form has nothing but the stored number to go by, which shows that the choice
        // outlives the first one.
        Tfrm_Pictures again;
        again.show();
        QVERIFY(again.radio(24)->isChecked());
        QCOMPARE(InsurerLogo::storedNumber().value(), 24);
    }

    void backupThenRestoreThroughTheWindows()
    {
        TestDb db;
        MsgAnswers boxes;
        QTemporaryDir folder;
        // This row goes into the backup, and the row 'after' is added once the backup is made. A
        // true restore therefore brings back the first and loses the second.
        QVERIFY(execSql(QStringLiteral("INSERT INTO tbl_Company (Company_Name) VALUES ('before')")));

        TBackUpForm backup;
        backup.folders->setFolder(folder.path());
        backup.show();
        const QString name = child<QLineEdit>(&backup, "txt_FileName")->text();
        QVERIFY(name.startsWith(AdminTexts::BackupPrefix));
        // The form makes up the file name itself, so the box is disabled and the test reads the
        // name from it to find the file.
        QVERIFY(!child<QLineEdit>(&backup, "txt_FileName")->isEnabled());
        QVERIFY(!child<QListWidget>(&backup, "FileListBox1")->isEnabled());
        child<QPushButton>(&backup, "cmd_Back_Up")->click();
        QCOMPARE(boxes.texts(), QStringList{AdminTexts::BackupDone});
        QVERIFY(QFileInfo::exists(folder.filePath(name)));
        // The list must show the new file without the folder being chosen again.
        QCOMPARE(child<QListWidget>(&backup, "FileListBox1")->count(), 1);
        snapshot(&backup);
        backup.close();

        QVERIFY(execSql(QStringLiteral("INSERT INTO tbl_Company (Company_Name) VALUES ('after')")));

        TRestorForm restore;
        restore.show();
        restore.folders->setFolder(folder.path());
        auto *edit1 = child<QLineEdit>(&restore, "Edit1");
        QCOMPARE(edit1->text(), AdminTexts::NoFileMask);
        // Pressed while the box still shows the file mask: the form has to ask for a file and
        // restore nothing.
        child<QPushButton>(&restore, "Button1")->click();
        QCOMPARE(boxes.texts().last(), AdminTexts::ChooseBackupFile);

        auto *list = child<QListWidget>(&restore, "FileListBox1");
        // Choosing a row puts the file's name in the box, in place of the mask.
        list->setCurrentRow(0);
        QCOMPARE(edit1->text(), name);
        snapshot(&restore);
        child<QPushButton>(&restore, "Button1")->click();
        QCOMPARE(boxes.texts().last(), AdminTexts::RestoreDone);
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM tbl_Company WHERE Company_Name = 'after'")).value().toInt(), 0);
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM tbl_Company WHERE Company_Name = 'before'")).value().toInt(), 1);
        // The safety copy shows in the list at once and the box asks for a new choice.
        QCOMPARE(list->count(), 2);
        QCOMPARE(edit1->text(), AdminTexts::NoFileMask);
        QVERIFY(!child<QWidget>(&restore, "Gauge1")->isVisible());
    }

    // A refused restore keeps the chosen backup chosen: the clerk tries again once the reason is gone
    // (the other desk has closed the program) without looking for the file again.
    void restoreRefusalIsShownAndKeepsTheChoice_data()
    {
        // The outcome travels as an int, since a column of the enum's own type would have to be
        // known to Qt's meta-type system; it is cast back where the message is compared.
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<int>("outcome");
        QTest::newRow("not a backup") << "text" << int(BackupService::Outcome::NotDatabase);
        QTest::newRow("another desk holds the data file") << "lock" << int(BackupService::Outcome::InUse);
    }
    void restoreRefusalIsShownAndKeepsTheChoice()
    {
        QFETCH(QString, refusal);
        QFETCH(int, outcome);
        if (TestDb::onServer() && refusal == QLatin1String("lock"))
            QSKIP("the data file's lock held by another desk; on a server the desks connected refuse it");
        TestDb db;
        MsgAnswers boxes;
        QTemporaryDir folder;
        QString chosen = QStringLiteral("notes");
        if (refusal == QLatin1String("text")) {
            QFile f(folder.filePath(chosen));
            QVERIFY(f.open(QIODevice::WriteOnly));
            // 24 bytes a hundred times make 2400, well past the 100 bytes of an SQLite header, so
            // the file is refused for what it holds and not for being too short.
            f.write(QByteArray("just text, not a backup\n").repeated(100));
            f.close();
        } else {
            chosen = QStringLiteral("KR backup");
            // A good backup, so in this row the lock is the only thing that can refuse the
            // restore.
            QVERIFY(BackupService::makeBackup(folder.path(), chosen).ok());
        }
        sqlite3 *desk = nullptr;
        if (refusal == QLatin1String("lock")) {
            desk = Db::openDirect(db.path(), false);
            QVERIFY(desk);
            // BEGIN IMMEDIATE takes SQLite's write lock at once, without a change being made. This
            // second connection plays the other desk and holds the lock until its ROLLBACK.
            QCOMPARE(sqlite3_exec(desk, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        }
        TRestorForm restore;
        restore.show();
        restore.folders->setFolder(folder.path());
        auto *list = child<QListWidget>(&restore, "FileListBox1");
        list->setCurrentRow(0);
        auto *edit1 = child<QLineEdit>(&restore, "Edit1");
        QCOMPARE(edit1->text(), chosen);
        // Called directly instead of through the button, because the test needs the returned
        // result as well as the message.
        QVERIFY(!restore.restore());
        QCOMPARE(boxes.texts().last(), BackupService::messageFor(BackupService::Outcome(outcome)));
        QCOMPARE(list->count(), 1); // no safety copy was made
        QCOMPARE(edit1->text(), chosen);
        QCOMPARE(restore.folders->selectedFile(), chosen);
        // The lock has to be given up before the second try; the rollback ends the transaction and
        // the close lets go of the file.
        if (desk) {
            sqlite3_exec(desk, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(desk);
            // The same choice, once the desk has let go, goes through.
            QVERIFY(restore.restore());
            QCOMPARE(boxes.texts().last(), AdminTexts::RestoreDone);
            QCOMPARE(edit1->text(), AdminTexts::NoFileMask);
        }
    }

    // The folder views start in the folder of the last backup, or in the documents folder: never in
    // the program's folder, where the data file lies.
    void folderViewsStartAtTheLastBackupOrTheDocuments()
    {
        TestDb db;
        MsgAnswers boxes;
        // The last folder outlives the forms, so a backup made by an earlier test would otherwise
        // decide where these start.
        BackupFolderPanel::forgetLastFolder();
        // A view that simply opened in the current directory would now show the data file's
        // folder, and the comparisons below would fail.
        QVERIFY(QDir::setCurrent(db.dir())); // the program's folder, as when it was started from there
        {
            TRestorForm restore;
            QCOMPARE(restore.folders->folder(), QDir::cleanPath(FileChooser::documentsFolder()));
            TBackUpForm backup;
            QCOMPARE(backup.folders->folder(), QDir::cleanPath(FileChooser::documentsFolder()));
        }
        QTemporaryDir folder;
        {
            // The block destroys this form before the next ones are built, so they can learn the
            // folder only from what was remembered.
            TBackUpForm backup;
            backup.folders->setFolder(folder.path());
            backup.show();
            child<QPushButton>(&backup, "cmd_Back_Up")->click();
            QCOMPARE(boxes.texts().last(), AdminTexts::BackupDone);
        }
        // The second round shows that opening and closing the windows without a backup leaves the
        // remembered folder alone.
        for (int i = 0; i < 2; ++i) {
            TRestorForm restore;
            QCOMPARE(restore.folders->folder(), QDir::cleanPath(folder.path()));
            TBackUpForm backup;
            QCOMPARE(backup.folders->folder(), QDir::cleanPath(folder.path()));
        }
        // Clears the memory again, as the temporary folder is deleted when the test ends.
        BackupFolderPanel::forgetLastFolder();
    }

    void backfillPageShowsVersionAndRuns_data()
    {
        QTest::addColumn<bool>("serverUp");
        QTest::addColumn<QString>("shown");
        QTest::newRow("server answers") << true << "16.3";
        QTest::newRow("server away") << false << "-";
    }
    void backfillPageShowsVersionAndRuns()
    {
        QFETCH(bool, serverUp);
        QFETCH(QString, shown);
        TestDb db;
        MsgAnswers boxes;
        FakeHttpServer server;
        QVERIFY(server.start());
        // The answer ends in a line break, yet the label is expected to read "16.3", so the page
        // has to strip it.
        server.setRoute(AdminTexts::DbVersionPath, FakeHttpServer::text("16.3\r\n"));
        // The fake server runs in both rows; in the second the page is pointed at a port where
        // nothing listens, so the connection fails without leaving the machine.
        const QString base = serverUp ? server.baseUrl() : QStringLiteral("http://127.0.0.1:%1").arg(FakeHttpServer::closedPort());
        QVERIFY(execSql(QStringLiteral("UPDATE tbl_Config SET ConfigValue = ? WHERE ConfigKey = 'UpdateServerUrl'"), {base}));
        // Below 16.3, so the first click has work to do and the second finds none.
        QVERIFY(execSql(QStringLiteral("UPDATE tbl_dbVer SET dbVer = 16.0")));

        Tfrm_krDatabase_Update page;
        // Has to exist before the page is shown, as a spy records only what is sent after it is
        // made. wait() in turn needs a signal that arrives once it has started, and gives up after
        // 5000 ms.
        QSignalSpy shownSpy(&page, &Tfrm_krDatabase_Update::versionShown);
        page.show();
        QVERIFY(shownSpy.wait(5000));
        QCOMPARE(child<QLabel>(&page, "lbl_Version")->text(), shown);
        snapshot(&page);

        child<QPushButton>(&page, "cmd_Update")->click();
        QCOMPARE(boxes.texts().last(), AdminTexts::BackfillDone);
        // Both rows expect 16.3, also the one in which the server was not reached, so the update
        // must not depend on the version that was fetched.
        QCOMPARE(scalar(QStringLiteral("SELECT dbVer FROM tbl_dbVer")).value().toDouble(), 16.3);
        child<QPushButton>(&page, "cmd_Update")->click();
        QCOMPARE(boxes.texts().last(), AdminTexts::DatabaseUpToDate);
        QVERIFY(!child<QWidget>(&page, "Gauge1")->isVisible());
    }
};

// Supplies main() with a QApplication, which widgets need. The moc file is included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestAdminForms)
#include "tst_adminforms.moc"
