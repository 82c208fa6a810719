// The policy lists by insurer and by marketer through their forms, on a small office with
// endorsements and terminated policies: the rows and totals per choice, the sort kept between
// runs, the printout read back from its PDF, the marketer code box and the Excel export.
#include "ui/uitexts.h"
#include "basedata/forms/tfrm_company_statistics.h"
#include "basedata/forms/tfrm_visitors_statistics.h"
#include "basedata/instxt.h"
#include "common/database.h"
#include "common/forms/formregistry.h"
#include "common/forms/messages.h"
#include "common/globals.h"
#include "formtest.h"
#include "insurerfixture.h"
#include "modalanswers.h"
#include "msganswers.h"
#include "zipentry.h"
#include "pdftext.h"
#include "platform/forms/datagrid.h"
#include "platform/output/reportrenderer.h"
#include "platform/output/reporttext.h"
#include "platform/sqllistmodel.h"
#include "testdb.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The field's values in the grid's row order, as plain texts without digit grouping: a premium
// reads "1000000". The model is drained first because rowCount() covers only the rows already
// loaded.
QStringList column(DataGrid *grid, const QString &field)
{
    QStringList out;
    SqlListModel *m = grid->listModel();
    while (m->canFetchMore())
        m->fetchMore();
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->value(r, field).toString();
    return out;
}

// Clicks the middle of a column's title as a user would. The position comes from the header's
// layout, so the form must be shown first and the column must be in view.
void clickTitle(DataGrid *grid, const QString &field)
{
    const int c = grid->listModel()->columnIndex(field);
    QHeaderView *h = grid->horizontalHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                      QPoint(h->sectionViewportPosition(c) + h->sectionSize(c) / 2, h->height() / 2));
}

// Alborz sells motor (group 1) and life (group 5), Dana motor only. P-100 has an increasing and a
// decreasing endorsement, P-300 is cancelled, P-400 surrendered.
struct Office
{
    // Creating an Office fills the database, so a TestDb has to be declared before it. The idle
    // marketer has no policy, which gives marketerCodes() a valid code with an empty list.
    int alborz = 0, dana = 0, karimi = 0, rahimi = 0, idle = 0;
    Office()
    {
        alborz = fx::company(QStringLiteral("Alborz"));
        dana = fx::company(QStringLiteral("Dana"));
        const int motorA = fx::line(alborz, 1, QStringLiteral("Third party"));
        const int lifeA = fx::line(alborz, 5, QStringLiteral("Life"), true);
        const int motorD = fx::line(dana, 1, QStringLiteral("Third party"));
        karimi = fx::visitor(1, QStringLiteral("Karimi"), QStringLiteral("Ali"));
        rahimi = fx::visitor(2, QStringLiteral("Rahimi"), QStringLiteral("Sara"));
        idle = fx::visitor(3, QStringLiteral("Idle"));
        const int c1 =
            fx::customer(QStringLiteral("Ahmadi"), QStringLiteral("Reza"), QStringLiteral("09120000001"));
        const int c2 = fx::customer(QStringLiteral("Bahrami"), QStringLiteral("Mina"));
        // The base premiums are 1, 12, 3 and 7 million. Their sums per choice differ (23, 20, 19
        // and 4 million), so a wrong selection shows in the footer.
        const int p100 = fx::policy(motorA, c1, karimi, QStringLiteral("P-100"), 1'000'000);
        // The two endorsements must not count: if they were included, the total of all insurers
        // would no longer be exactly 23,000,000.
        fx::endorsement(p100, QStringLiteral("1"), 1, 200'000);
        fx::endorsement(p100, QStringLiteral("2"), 2, 50'000);
        fx::policy(lifeA, c2, rahimi, QStringLiteral("P-200"), 12'000'000);
        // The last argument is the policy's state: 1 is cancelled here, and the 2 of P-400 below
        // is surrendered. Both are expected to stay in the lists.
        fx::policy(motorD, c2, karimi, QStringLiteral("P-300"), 3'000'000, QStringLiteral("1402/05/01"), 1);
        fx::policy(lifeA, c1, karimi, QStringLiteral("P-400"), 7'000'000, QStringLiteral("1401/02/02"), 2);
        // Both policies get a subject number, though the printout shows it for motor alone;
        // insurerPrintout() checks that 777 is left out.
        execSql(QStringLiteral("UPDATE tbl_Ins SET Subject_No = '12-345' WHERE InsNo = 'P-100'"));
        execSql(QStringLiteral("UPDATE tbl_Ins SET Subject_No = '777' WHERE InsNo = 'P-200'"));
    }
};

} // namespace

class TstPolicyListForms : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The folder is set once before the first test, since the printout needs its fonts when
        // the PDF is written.
        ReportText::setFontFolder(qEnvironmentVariable("AGENCY_DIST_DIR") + QStringLiteral("/Fonts/"));
    }
    void init()
    {
        // These globals are shared by the whole program and some tests change them. Without the
        // reset, a form in a later test would behave as if it had been opened from the marketer
        // form.
        Vars().OpenedFromVisitorsForm = false;
        Vars().FormTitle = QStringLiteral("ليست بيمه نامه ها");
        Vars().SelectedVisitorCode = 0;
    }
    // marketerCodes() registers a form maker that refers to one of its local variables, so the
    // entry must be gone before another test could call it.
    void cleanup() { FormRegistry::clear(); }

    void insurerList_data();
    void insurerList();
    void insurerListKeepsTheSortOfTheTitleClick();
    void insurerPrintout();
    void marketerListFromMarketerForm();
    void marketerCodes_data();
    void marketerCodes();
    void marketerExport();
};

void TstPolicyListForms::insurerList_data()
{
    // The insurer is chosen by the text in the box and the group by the data behind its entry,
    // where -1 is the entry for all groups.
    QTest::addColumn<QString>("company"); // the box's text
    QTest::addColumn<int>("group");       // -1 all
    QTest::addColumn<QStringList>("policies");
    QTest::addColumn<QString>("premium"); // the footer's total
    // The newest policy number comes first. 1 + 12 + 3 + 7 million make 23,000,000.
    QTest::newRow("all insurers, all groups")
        << InsTexts::AllInsurers << -1 << QStringList{"P-400", "P-300", "P-200", "P-100"} << "23,000,000";
    QTest::newRow("one insurer") << "Alborz" << -1 << QStringList{"P-400", "P-200", "P-100"} << "20,000,000";
    QTest::newRow("one insurer, life") << "Alborz" << 5 << QStringList{"P-400", "P-200"} << "19,000,000";
    QTest::newRow("all insurers, motor")
        << InsTexts::AllInsurers << 1 << QStringList{"P-300", "P-100"} << "4,000,000";
    // Dana sells no life insurance. The premium is left empty because the footer isn't checked for
    // an empty list.
    QTest::newRow("insurer without the group") << "Dana" << 5 << QStringList{} << "";
}

void TstPolicyListForms::insurerList()
{
    QFETCH(QString, company);
    QFETCH(int, group);
    QFETCH(QStringList, policies);
    QFETCH(QString, premium);
    TestDb db;
    // The order of these declarations matters: the database must exist before the office is filled
    // and before the form reads its boxes, and it is destroyed last.
    Office o;
    MsgAnswers boxes;
    Tfrm_Company_Statistics f;
    QCOMPARE(f.windowTitle(), Vars().FormTitle);
    QCOMPARE(f.tablo->title(), Vars().FormTitle);
    QCOMPARE(f.txt_Company_Name->itemText(0), InsTexts::AllInsurers);
    QCOMPARE(f.txt_Ins_Group->itemText(0), InsTexts::AllGroups);
    QVERIFY(column(f.grd_Detail, QStringLiteral("InsNo")).isEmpty()); // closed until run
    f.txt_Company_Name->setCurrentText(company);
    f.txt_Ins_Group->setCurrentIndex(f.txt_Ins_Group->findData(group));
    // The picture is missing for the choice of all groups and present for a single one.
    QCOMPARE(f.Image1->pixmap().isNull(), group == -1);
    f.cmd_Report->click();
    QCOMPARE(column(f.grd_Detail, QStringLiteral("InsNo")), policies);
    // The count may arrive after the click has returned, so the macro keeps the event loop running
    // and tries again until the value fits or the time is up.
    QTRY_COMPARE(f.txt_Total->text(), QString::number(policies.size()));
    if (!policies.isEmpty()) {
        // The footer shows a sum once the totals have been worked out, so this wait has to come
        // before the text is read.
        QTRY_VERIFY(f.grd_Detail->listModel()->totalsKnown());
        QTRY_VERIFY(
            f.grd_Detail->footerText(f.grd_Detail->listModel()->columnIndex(QStringLiteral("pay_Ins_Cost")))
                .contains(premium));
    }
    // Neither choosing nor running may bring up a message, not even for the empty list.
    QVERIFY(boxes.shown.isEmpty());
    // One picture is enough, so just the row with all insurers and all groups takes it.
    if (company == InsTexts::AllInsurers && group == -1)
        snapshot(&f, QStringLiteral("company_statistics"));
}

// A run starts with descending numbers, the first click turns them to ascending and the second
// back to descending. The report is run again after each click, and the order must survive that.
void TstPolicyListForms::insurerListKeepsTheSortOfTheTitleClick()
{
    TestDb db;
    Office o;
    Tfrm_Company_Statistics f;
    f.show();
    // The header has no reliable geometry until the window is on the screen, and clickTitle()
    // depends on it.
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    f.cmd_Report->click();
    clickTitle(f.grd_Detail, QStringLiteral("InsNo"));
    const QStringList ascending{"P-100", "P-200", "P-300", "P-400"};
    QCOMPARE(column(f.grd_Detail, QStringLiteral("InsNo")), ascending);
    f.cmd_Report->click();
    QCOMPARE(column(f.grd_Detail, QStringLiteral("InsNo")), ascending);
    clickTitle(f.grd_Detail, QStringLiteral("InsNo"));
    f.cmd_Report->click();
    QCOMPARE(column(f.grd_Detail, QStringLiteral("InsNo")),
             (QStringList{"P-400", "P-300", "P-200", "P-100"}));
}

void TstPolicyListForms::insurerPrintout()
{
    TestDb db;
    Office o;
    Vars().TodayJalali = QStringLiteral("1403/02/15");
    Vars().OfficeTitle = QStringLiteral("Office 12");
    Tfrm_Company_Statistics f;
    f.txt_Company_Name->setCurrentText(QStringLiteral("Alborz"));
    // Runs the list without the button, because report() below prints what the last run has found.
    QVERIFY(f.runReport());
    const ReportDocument doc = f.report();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("list.pdf"));
    ReportRenderer renderer(doc);
    QVERIFY(renderer.writePdf(pdf));
    // Keeps a copy for looking at, since the temporary folder is deleted at the end of the test.
    if (qEnvironmentVariableIsSet("AGENCY_SHOT_DIR"))
        QFile::copy(pdf, qEnvironmentVariable("AGENCY_SHOT_DIR") + QStringLiteral("/company_list.pdf"));
    // Text read back from a PDF can differ from the source in spacing and order, so the expected
    // texts go through FlatText as well before they are looked up.
    const QString text = PdfFlatText(pdf);
    QVERIFY2(!text.isEmpty(), "pdftotext read nothing");
    const QString group = f.txt_Ins_Group->currentText();
    // Alborz has P-100, P-200 and P-400, which gives the count of 3 and the sum of 1 + 12 + 7
    // million.
    for (const QString &expected : {Vars().FormTitle, InsTexts::RpInsurer + QStringLiteral("Alborz"),
                                    InsTexts::RpGroup + group, UiTexts::ReportDate + QStringLiteral("1403/02/15"),
                                    QStringLiteral("Office 12"), InsTexts::RpLine, InsTexts::RpVisitor,
                                    // motor prints its subject number, life does not
                                    QStringLiteral("subject P-100 12-345"), QStringLiteral("Ahmadi , Reza"),
                                    QStringLiteral("09120000001"), QStringLiteral("Karimi , Ali"),
                                    QStringLiteral("20,000,000"), InsTexts::RpTotal + QStringLiteral("3")})
        QVERIFY2(text.contains(FlatText(expected)), qPrintable(expected));
    // P-200 does have the subject number 777 in the database, so its absence comes from the life
    // line and not from missing data.
    QVERIFY(!text.contains(FlatText(QStringLiteral("subject P-200 777"))));
    QVERIFY(!text.contains(QStringLiteral("P-300")));  // another insurer's
    QVERIFY(!text.contains(QStringLiteral("P-100("))); // no endorsement lines
    snapshot(&f, QStringLiteral("company_statistics_alborz"));

    // The print command runs the list again and shows the printout in the preview.
    execSql(QStringLiteral("DELETE FROM tbl_Rev WHERE idIns = (SELECT idIns FROM tbl_Ins WHERE InsNo = 'P-200')"));
    // The answer has to be ready before the click, because the preview is modal and the click
    // doesn't return until it is closed.
    ModalAnswers preview({ModalAnswers::cancel()});
    f.cmd_Print->click();
    QCOMPARE(preview.seen(), QStringList{QStringLiteral("frm_PrintPreview")});
    QTRY_COMPARE(f.txt_Total->text(), QStringLiteral("2"));
}

void TstPolicyListForms::marketerListFromMarketerForm()
{
    TestDb db;
    Office o;
    MsgAnswers boxes;
    // The form reads these values while it is being created, so they must be set before it is
    // declared.
    Vars().OpenedFromVisitorsForm = true;
    Vars().SelectedVisitorCode = 1;
    Vars().SelectedVisitorId = o.karimi;
    Tfrm_Visitors_Statistics f;
    snapshot(&f, QStringLiteral("visitors_statistics"));
    QVERIFY(f.visitorFound());
    QCOMPARE(f.txt_Visitor_Name->text(), QStringLiteral("Karimi , Ali"));
    // Filled at once, number ascending, endorsements left out, terminated policies kept.
    QCOMPARE(column(f.grd_Detail, QStringLiteral("InsNo")), (QStringList{"P-100", "P-300", "P-400"}));
    QCOMPARE(column(f.grd_Detail, QStringLiteral("Cust_Family")),
             (QStringList{"Ahmadi", "Bahrami", "Ahmadi"}));
    // The premium of P-100 is that of its base: the endorsements of 200,000 and 50,000 neither
    // change it nor add rows.
    QCOMPARE(column(f.grd_Detail, QStringLiteral("pay_Ins_Cost")),
             (QStringList{"1000000", "3000000", "7000000"}));
    QTRY_COMPARE(f.txt_Total->text(), QStringLiteral("3"));
    QVERIFY(boxes.shown.isEmpty());
}

void TstPolicyListForms::marketerCodes_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("name");    // the name box after leaving the code box
    QTest::addColumn<QString>("message"); // after leaving, then running
    QTest::addColumn<QStringList>("policies");
    // The message box joins the text and its hint with two carriage returns, so the expected text
    // has to be built in the same way.
    const QString specify = InsTexts::SpecifyVisitor + QStringLiteral("\r\r") + InsTexts::SpecifyVisitorHint;
    QTest::newRow("a marketer") << "2"
                                << "Rahimi , Sara" << QString() << QStringList{"P-200"};
    // A number with blanks before it and other characters behind it is still read as 3. The name
    // ends in the separator because this marketer has no first name.
    QTest::newRow("a marketer without policies") << " 3 x"
                                                 << "Idle , " << QString() << QStringList{};
    // An unknown code is reported in two steps: the name box says so on leaving, and the message
    // comes when the report is run.
    QTest::newRow("no such marketer") << "99" << InsTexts::VisitorNotFound << specify << QStringList{};
    QTest::newRow("empty") << "" << InsTexts::VisitorNotFound << specify << QStringList{};
    // A text that starts with a letter has no number to read, so the message already comes on
    // leaving the code box.
    QTest::newRow("not a number") << "x2"
                                  << "" << InsTexts::VisitorCodeNotNumber << QStringList{};
}

void TstPolicyListForms::marketerCodes()
{
    QFETCH(QString, typed);
    QFETCH(QString, name);
    QFETCH(QString, message);
    QFETCH(QStringList, policies);
    TestDb db;
    Office o;
    MsgAnswers boxes;
    int pickerOpened = 0;
    // Takes the place of the marketer picker: it counts the calls and gives no window, so nothing
    // modal can block the test.
    FormRegistry::add(QStringLiteral("Tfrm_visitors_QuickView"), [&pickerOpened]() -> QWidget * {
        ++pickerOpened;
        return nullptr;
    });
    Tfrm_Visitors_Statistics f;
    f.show();
    // Moving the focus sends the leaving event only in an active window; being visible is not
    // enough.
    QVERIFY(QTest::qWaitForWindowActive(&f));
    f.txt_VisitorCode->setFocus();
    f.txt_VisitorCode->setText(typed);
    // The code is looked up when its box loses the focus, not while it is being typed.
    f.TXT_SearchName->setFocus(); // leaving the code box
    QCOMPARE(f.txt_Visitor_Name->text(), name);
    if (message == InsTexts::VisitorCodeNotNumber) {
        QCOMPARE(boxes.last(), message);
        QCOMPARE(boxes.shown.last().buttons, QMessageBox::Ok | QMessageBox::Cancel);
        // The picker and F4 give the same question and open nothing.
        f.cmd_Visitor_Select->click();
        QTest::keyClick(f.grd_Detail, Qt::Key_F4);
        // One message from leaving the box, one from the button and one from F4.
        QCOMPARE(boxes.shown.size(), 3);
        QCOMPARE(boxes.last(), message);
        QCOMPARE(pickerOpened, 0);
        // The rest doesn't apply to this row: it expects that leaving the box has shown no
        // message.
        return;
    }
    QVERIFY(boxes.shown.isEmpty());
    f.cmd_Report->click();
    // For a valid marketer the expected message is empty, so this line also checks that the run
    // went through without one.
    QCOMPARE(boxes.last(), message);
    QCOMPARE(column(f.grd_Detail, QStringLiteral("InsNo")), policies);
    // A refused run leaves the total empty, while the marketer without policies gets "0".
    QTRY_COMPARE(f.txt_Total->text(), message.isEmpty() ? QString::number(policies.size()) : QString());
}

void TstPolicyListForms::marketerExport()
{
    TestDb db;
    Office o;
    Vars().OpenedFromVisitorsForm = true;
    Vars().SelectedVisitorCode = 1;
    Tfrm_Visitors_Statistics f;
    f.show();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("marketer.xlsx"));
    {
        // Cancelling the question or the save dialog writes nothing and says nothing.
        ModalAnswers a({ModalAnswers::button(QMessageBox::Cancel)});
        QVERIFY(!f.exportList());
        ModalAnswers b({ModalAnswers::button(QMessageBox::Ok), ModalAnswers::cancel()});
        QVERIFY(!f.exportList());
        QCOMPARE(b.seen(),
                 (QStringList{QStringLiteral("msg_ExportQuestion"), QStringLiteral("dlg_SaveFile")}));
        // The name had been asked for in neither case or was cancelled, so the folder must still
        // be empty.
        QVERIFY(QDir(dir.path()).isEmpty());
    }
    QString proposed;
    // The answers are used in the order of the dialogs: yes to the question, the path for the save
    // dialog, and OK to the closing message. The name that the save dialog proposes is stored in
    // proposed.
    ModalAnswers a({ModalAnswers::button(QMessageBox::Ok), ModalAnswers::file(file, &proposed),
                    ModalAnswers::button(QMessageBox::Ok)});
    QVERIFY(f.exportList());
    QCOMPARE(a.seen(), (QStringList{QStringLiteral("msg_ExportQuestion"), QStringLiteral("dlg_SaveFile"),
                                    QStringLiteral("msg_ExportDone")}));
    QVERIFY(QFileInfo(file).size() > 0);
    // The save dialog proposes "the list"; the sheet reads left to right like the report lists'.
    QCOMPARE(proposed, InsTexts::ExportFileName);
    // An .xlsx file is a zip archive, so the direction can be read from the first sheet inside it
    // without a spreadsheet program.
    QVERIFY(!ZipParts::firstSheetRightToLeft(file));
}

QTEST_MAIN(TstPolicyListForms)
#include "tst_policylistforms.moc"
