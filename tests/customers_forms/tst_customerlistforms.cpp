// The customer import window on small workbooks, and the two lists of customers with their
// policies on a small office.
#include "ui/uitexts.h"
#include "basedata/basedatatexts.h"
#include "basedata/customer.h"
#include "basedata/forms/basedataforms.h"
#include "basedata/forms/bdformtexts.h"
#include "basedata/forms/customerlistcolumns.h"
#include "basedata/forms/tfrm_customers.h"
#include "basedata/forms/tfrm_customers_ins_subdetail.h"
#include "basedata/forms/tfrm_customers_statistics.h"
#include "basedata/forms/tfrm_transfer_to_customer.h"
#include "common/database.h"
#include "common/globals.h"
#include "modalanswers.h"
#include "msganswers.h"
#include "partyfixtures.h"
#include "platform/output/excelexport.h"
#include "platform/output/excelreader.h"
#include "pdftext.h"
#include "platform/forms/datagrid.h"
#include "platform/output/reportrenderer.h"
#include "platform/output/reporttext.h"
#include "platform/platformtexts.h"
#include "platform/sqllistmodel.h"
#include "testdb.h"
#include "zipentry.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <zip.h>

using namespace fx;

namespace {

// AGENCY_TEST_DATA must expand to a string literal, since QStringLiteral accepts nothing else. The
// import tests read customers.xls and broken.xlsx from this folder.
const QString Dir = QStringLiteral(AGENCY_TEST_DATA);

// A small office: Ahmadi with a motor policy (endorsed once) and a fire policy, Bahrami with one
// policy, Karimi with none.
struct Office
{
    // Row ids for the tests to refer to. F-2, Bahrami's policy, has no field: the tests find it by
    // its number.
    int ahmadi = 0, bahrami = 0, karimi = 0, motor = 0, fire = 0;
    // Rows go in parents first, because the id of one is an argument of the next: company, then
    // lines, then visitor and customers, then policies. The tests open a TestDb before they build
    // an Office, as these inserts need a database to go to.
    Office()
    {
        const int com = company(QStringLiteral("Iran"));
        const int motorLine = line(com, 1, QStringLiteral("Third party"));
        const int fireLine = line(com, 3, QStringLiteral("Home fire"));
        const int vs = visitor(10, QStringLiteral("Nadi"), QStringLiteral("Hasan"));
        ahmadi = customer(QStringLiteral("Ahmadi"), QStringLiteral("Sara"), QStringLiteral("09120000001"));
        bahrami = customer(QStringLiteral("Bahrami"), QString());
        karimi = customer(QStringLiteral("Karimi"), QStringLiteral("Omid"));
        motor = policy(motorLine, ahmadi, vs, QStringLiteral("M-1"), 2500000, QStringLiteral("1402/01/10"));
        // The motor policy is the one policy here given a subject number, so the report test can
        // tell a subject with a number from one without.
        execSql(QStringLiteral("UPDATE tbl_Ins SET Subject_No = '12ب345' WHERE idIns = ?"), {motor});
        // The endorsement adds a second M-1 revision. Lists of base revisions show M-1 once, and
        // lists of all revisions show it twice. Its 300,000 must stay out of totals taken over
        // base revisions.
        endorsement(motor, QStringLiteral("1"), 1, 300000);
        // Dated 1402/06/01 so that a window over the first month of 1402 holds M-1 (1402/01/10)
        // and leaves F-1 out.
        fire = policy(fireLine, ahmadi, vs, QStringLiteral("F-1"), 700000, QStringLiteral("1402/06/01"), 1);
        // With this row the office has four policy revisions in all: M-1 twice, F-1 and F-2.
        policy(fireLine, bahrami, vs, QStringLiteral("F-2"), 900000);
    }
};

// Collects one field over all rows of the list as text, in list order, so a test can compare
// content and order in a single QCOMPARE. An empty list gives an empty result.
QStringList column(SqlListModel *m, const QString &field)
{
    QStringList out;
    for (int r = 0; r < m->totalRows(); ++r) {
        // The model loads its rows in pages, so totalRows() can be larger than rowCount(). Pages
        // are fetched until row r is loaded. The canFetchMore() test ends the loop when nothing
        // more can be read, where waiting for r alone could spin forever.
        while (r >= m->rowCount() && m->canFetchMore())
            m->fetchMore();
        out << m->value(r, field).toString();
    }
    return out;
}

} // namespace

// Each test opens its own TestDb and builds its forms on it, so rows written by one test are not
// seen by the next. What the tests do share is the program-wide Vars(), through which callers and
// forms pass the customer, the title and the mode; init() puts that back before each test.
class TstCustomerListForms : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void policyListOfACallersCustomer();
    void printedNumbersStayOnOneLine();
    void policyListFromTheMenu();
    void customersWithTheirPolicies();
    void customersWithPoliciesWorkbook();
    void importFromAWorkbook();
    void importOfAnotherLayoutAsksFirst();
    void importRefusesADamagedWorkbook();
};

// QtTest calls this once before the first test, so the forms are registered once for the whole
// run.
void TstCustomerListForms::initTestCase() { registerBasedataForms(); }

// Runs before each test. The forms take their mode and customer from Vars(), so a value left by an
// earlier test, such as CustomerListFromMenu set to false, would otherwise change how the next
// form opens.
void TstCustomerListForms::init()
{
    ResetVars();
    InitGlobals();
}

// Opens the policy list as another form would: the customer and title are put in Vars() first, and
// the form shows that customer's policies with nothing to choose. Closing it must clear the
// selection again.
void TstCustomerListForms::policyListOfACallersCustomer()
{
    // Declared before the fixture and the form. Locals are destroyed in reverse order, so the form
    // and its models are gone before the database closes.
    TestDb db;
    Office o;
    // Has to exist before a form can show a message, and to outlive the form: its responder
    // captures this object, and its destructor takes the responder away.
    MsgAnswers answers;
    ProgramVars &v = Vars();
    // False means the customer comes from the Selected... values set below, so these have to be in
    // place before the form is constructed.
    v.CustomerListFromMenu = false;
    v.FormTitle = QStringLiteral("Policies of the customer");
    v.SelectedCustomerId = o.ahmadi;
    v.SelectedCustName = QStringLiteral("Sara");
    v.SelectedCustFamily = QStringLiteral("Ahmadi");
    {
        // The form lives in a block of its own, so both its closing and its destruction are over
        // when the values it leaves in Vars() are checked.
        Tfrm_Customers_Statistics f;
        f.show();
        // A child widget reports isVisible() as false until its window is shown, so this check
        // says something only after show().
        QVERIFY(!f.cmd_Cust_Select->isVisible() && !f.cmd_Report->isVisible() && !f.txt_From_Date->isVisible());
        QCOMPARE(f.windowTitle(), v.FormTitle);
        QCOMPARE(f.txt_Cust_Family->text(), QStringLiteral("Sara Ahmadi"));
        // Base revisions only, the cancelled policy too, whatever the issue date.
        QCOMPARE(column(f.qry_Show, QStringLiteral("InsNo")), (QStringList{"M-1", "F-1"}));
        // The total is waited for: QTRY_COMPARE keeps the event loop running until the text
        // arrives or the time runs out.
        QTRY_COMPARE(f.txt_Total->text(), QStringLiteral("2"));
        QCOMPARE(column(f.qry_Show, QStringLiteral("Cust_FN")).first(), QStringLiteral("Ahmadi، Sara"));
        // 2,500,000 for M-1 plus 700,000 for F-1 makes 3,200,000; the endorsement's 300,000 is not
        // added. The column is looked up by its field name, so the check survives a change in
        // column order.
        QTRY_COMPARE(f.grd_Master_View->footerText(ColumnIndex(f.qry_Show->columns(), QStringLiteral("pay_Ins_Cost"))),
                     QStringLiteral("3,200,000"));

        const ReportDocument doc = f.report();
        // Without date boxes the report still prints a window, from the fixed early date
        // 1111/11/11 to today, which tells the reader that no policy was left out by its date.
        QCOMPARE(doc.field(ReportDocument::DateWindow),
                 UiTexts::WindowFrom + QStringLiteral("1111/11/11") + UiTexts::WindowTo + v.TodayJalali);
        QCOMPARE(doc.field(ReportDocument::SubTitle), QStringLiteral("Sara Ahmadi"));
        const ReportTable &t = doc.blocks().constLast().tables.constFirst();
        // Checked before the rows are indexed: QCOMPARE leaves the test on a mismatch, so at(0)
        // and at(1) below are never out of range.
        QCOMPARE(t.rowCount(), 2);
        // The motor policy's subject carries its number.
        QCOMPARE(t.rows().at(0).at(5).toString(), QStringLiteral("subject M-1 12ب345"));
        // A policy without a subject number prints its subject name alone, with no blank or
        // separator left hanging behind it.
        QCOMPARE(t.rows().at(1).at(5).toString(), QStringLiteral("subject F-1"));
        f.reject();
    }
    // The form hands the selection back empty: the id is -1 and nothing counts as selected, so a
    // later reader of Vars() does not take Ahmadi for a fresh choice.
    QCOMPARE(v.SelectedCustomerId, -1);
    QVERIFY(!v.CustomerSelected);
    QVERIFY(answers.shown.isEmpty());
}

// A long policy number, the dates and the mobile number print each on one line of its cell: the
// columns are sized to hold them (read back from the PDF with pdftotext).
void TstCustomerListForms::printedNumbersStayOnOneLine()
{
    const QString dist = qEnvironmentVariable("AGENCY_DIST_DIR");
    // The fonts of a built distribution are used when the environment names one. Without the
    // variable the font folder is left as it was.
    if (!dist.isEmpty())
        ReportText::setFontFolder(dist + QStringLiteral("/Fonts/"));
    TestDb db;
    Office o;
    // Office keeps no ids for the line and the visitor, so they are read back from the motor
    // policy, and the new policy hangs on the same two.
    const int motorLine = scalar(QStringLiteral("SELECT idInSbGr FROM tbl_Ins WHERE idIns = ?"), {o.motor}).value().toInt();
    const int vs = scalar(QStringLiteral("SELECT idVs FROM tbl_Ins WHERE idIns = ?"), {o.motor}).value().toInt();
    const QString longNumber = QStringLiteral("1402/2274/800001");
    // Wide values on purpose: a number of sixteen characters and a cost that prints as
    // 1,234,567,890, thirteen characters with its separators.
    const int ins = policy(motorLine, o.ahmadi, vs, longNumber, 1234567890, QStringLiteral("1402/11/28"));
    // A long subject with spaces stands in the same row, so the number columns are tested beside a
    // text that competes with them for width.
    execSql(QStringLiteral("UPDATE tbl_Ins SET Subject_Name = ? WHERE idIns = ?"),
            {QStringLiteral("خودروی سواری پژو ۲۰۶ تیپ پنج سفید رنگ مدل ۱۳۹۸"), ins});
    execSql(QStringLiteral("UPDATE tbl_Customer SET Cust_Mobile_1 = '09121234567' WHERE idCust = ?"), {o.ahmadi});
    ProgramVars &v = Vars();
    v.CustomerListFromMenu = false;
    v.FormTitle = QStringLiteral("Policies of the customer");
    v.SelectedCustomerId = o.ahmadi;
    v.SelectedCustName = QStringLiteral("Sara");
    v.SelectedCustFamily = QStringLiteral("Ahmadi");
    Tfrm_Customers_Statistics f;
    f.show();
    // The folder and the PDF in it are removed when this goes out of scope, also when a check
    // fails and leaves the test early.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("policies.pdf"));
    ReportRenderer r(f.report());
    QString error;
    QVERIFY2(r.writePdf(pdf, &error), qPrintable(error));
    QStringList lines;
    for (QString line : PdfText(pdf).split(u'\n')) {
        // Direction marks (U+200E, U+200F, U+202A to U+202E) can stand among the extracted
        // characters of right-to-left text. One mark inside a number would make contains() miss it
        // although it prints unbroken, so they are taken out first.
        line.remove(QRegularExpression(QStringLiteral("[\\x{200E}\\x{200F}\\x{202A}-\\x{202E}]")));
        lines << line.trimmed();
    }
    // A number counts as unbroken when a single extracted line holds it whole. Broken as
    // "1402/2274/" and "800001" it would be in no line, and the check would fail.
    const auto onOneLine = [&](const QString &text) {
        return std::any_of(lines.cbegin(), lines.cend(), [&](const QString &l) { return l.contains(text); });
    };
    for (const QString &number : {longNumber, QStringLiteral("1402/11/28"), QStringLiteral("1403/01/10"),
                                  QStringLiteral("09121234567"), QStringLiteral("1,234,567,890")})
        QVERIFY2(onOneLine(number), qPrintable(number + QStringLiteral(" is broken: ") + lines.join(u'|')));
    f.reject();
}

// Opens the same form from the menu, with no customer given: a customer has to be picked first,
// then the dates decide what is listed. The steps build on each other, since the customer picked
// and the dates typed stay in the form.
void TstCustomerListForms::policyListFromTheMenu()
{
    TestDb db;
    Office o;
    MsgAnswers answers;
    Vars().CustomerListFromMenu = true;
    // With no title given by a caller the form falls back on its default one, which is checked
    // below.
    Vars().FormTitle.clear();
    Tfrm_Customers_Statistics f;
    f.show();
    QCOMPARE(f.lbl_Title->text(), BdFormTexts::StatDefaultTitle);
    QVERIFY(!f.listOpen());
    QCOMPARE(f.qry_Show->totalRows(), 0);

    // Print and report before a customer is chosen: the choose-a-customer message, nothing listed.
    f.printList();
    QCOMPARE(answers.texts(), QStringList{BdTexts::NoCustomerChosen + Party::CrCr + BdTexts::NoCustomerChosenHelp});
    QVERIFY(!f.listOpen());

    // The customer is chosen in the picker.
    ModalAnswers steps({[&](QWidget *w) {
        // The checks in this step return from the step alone, not from the test around it. The
        // test goes on with the comparisons after chooseCustomer().
        auto *picker = qobject_cast<Tfrm_Customers *>(w);
        QVERIFY(picker && picker->pickMode());
        QVERIFY(picker->grd_Master_View->moveToValue(QStringLiteral("idCust"), o.ahmadi));
        // Choosing closes the picker, which lets chooseCustomer() carry on with the customer.
        picker->choose();
    }});
    // The step above has to be waiting before this call, because the picker comes up during it and
    // needs someone to answer it.
    f.chooseCustomer();
    QTRY_VERIFY(steps.done());
    QCOMPARE(f.customerId(), o.ahmadi);
    QCOMPARE(f.txt_Cust_Family->text(), QStringLiteral("Sara Ahmadi"));
    // The picker flag must be down again, or the register opened next would come up as a picker.
    QVERIFY(!Vars().CustomerPickerMode);

    // A window that holds the first policy only.
    answers.shown.clear();
    f.txt_From_Date->setText(QStringLiteral("1402/01/01"));
    // Typed without the zero on purpose. runReport() writes the date back as 1402/01/31; as plain
    // text "1402/1/31" would sort after "1402/06/01".
    f.txt_To_Date->setText(QStringLiteral("1402/1/31"));
    QVERIFY(f.runReport());
    QCOMPARE(f.txt_To_Date->text(), QStringLiteral("1402/01/31"));
    QCOMPARE(column(f.qry_Show, QStringLiteral("InsNo")), QStringList{"M-1"});
    QTRY_COMPARE(f.txt_Total->text(), QStringLiteral("1"));

    // A window that ends before it starts is refused before the list is read.
    f.txt_From_Date->setText(QStringLiteral("1402/02/01"));
    // The end is still 1402/01/31 from the run before, one day ahead of the new start. The refusal
    // also empties the list, so M-1 does not stay on show under dates it was not read for.
    QVERIFY(!f.runReport());
    QCOMPARE(answers.last(), BdTexts::ReportToBeforeFrom + Party::CrCr + Vars().MsgPleaseCheck);
    QVERIFY(!f.listOpen());
    QCOMPARE(f.qry_Show->totalRows(), 0);
    f.txt_From_Date->setText(QStringLiteral("1402/13/01"));
    // Month 13 is no date. The start also lies after the end, but the wrong date is what gets
    // reported, so the date itself is checked ahead of the order of the two.
    QVERIFY(!f.runReport());
    QCOMPARE(answers.last(), BdTexts::ReportFromWrong + Party::CrCr + Vars().MsgPleaseCheck);
}

// Checks the two linked lists: the customers on top, and below them the policies of the customer
// the cursor stands on, which must follow each move.
void TstCustomerListForms::customersWithTheirPolicies()
{
    TestDb db;
    Office o;
    // Karimi is marked as a bad customer to show that the mark does not take a customer off this
    // list.
    execSql(QStringLiteral("UPDATE tbl_Customer SET Cust_Type = ? WHERE idCust = ?"), {BdTexts::TypeBad, o.karimi});
    Vars().FormTitle = QStringLiteral("Customers and policies");
    Tfrm_Customers_Ins_SubDetail f;
    f.show();
    QCOMPARE(f.lbl_Title->text(), QStringLiteral("Customers and policies"));
    QCOMPARE(column(f.qry_Show, QStringLiteral("Cust_Family")), (QStringList{"Ahmadi", "Bahrami", "Karimi"}));
    // Every revision of the first customer's policies, the endorsement and the cancelled one included.
    QCOMPARE(column(f.qry_Detail_Small, QStringLiteral("InsNo")), (QStringList{"M-1", "M-1", "F-1"}));
    QCOMPARE(f.lbl_Policies->text(), BdFormTexts::SubPoliciesOf + QStringLiteral("Ahmadi , Sara"));
    QCOMPARE(f.lbl_PolicyCount->text(), BdFormTexts::SubPolicyCount + QStringLiteral("3"));
    QCOMPARE(f.lbl_TotalCustomers->text(), BdFormTexts::SubTotalCustomers + QStringLiteral(" 3"));
    // The total runs over all customers and counts revisions: three for Ahmadi, one for Bahrami
    // and none for Karimi.
    QCOMPARE(f.lbl_TotalPolicies->text(), BdFormTexts::SubTotalPolicies + QStringLiteral(" 4"));

    // Moving to another customer (here by the search box) follows with its policies.
    f.TXT_SearchName->setText(QStringLiteral("Kar"));
    // Read straight after the text is set, with no waiting: the search moves the cursor, and the
    // policies follow, within the setText() call.
    QCOMPARE(f.grd_Master->currentValue(QStringLiteral("idCust")).toInt(), o.karimi);
    // A customer without policies must empty the lower list. Rows left from Ahmadi would look like
    // Karimi's.
    QCOMPARE(f.qry_Detail_Small->totalRows(), 0);
    QCOMPARE(f.lbl_PolicyCount->text(), BdFormTexts::SubPolicyCount + QStringLiteral("0"));
    f.TXT_SearchName->setText(QStringLiteral("Bah"));
    QCOMPARE(column(f.qry_Detail_Small, QStringLiteral("InsNo")), QStringList{"F-2"});

    // Pictures are saved just when the environment names a folder; the result of the test does not
    // depend on them.
    const QString shots = qEnvironmentVariable("AGENCY_SHOT_DIR");
    if (!shots.isEmpty())
        f.grab().save(shots + QStringLiteral("/Tfrm_Customers_Ins_SubDetail.png"));
}

void TstCustomerListForms::customersWithPoliciesWorkbook()
{
    TestDb db;
    Office o;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("all.xlsx"));
    QString error;
    // A static method, so the workbook is written from the database with no form open and no
    // cursor or search that could limit it.
    QVERIFY2(Tfrm_Customers_Ins_SubDetail::writeWorkbook(path, &error), qPrintable(error));
    QVERIFY(!ZipParts::firstSheetRightToLeft(path)); // left to right, as the other lists' sheets
    ExcelReader r;
    QVERIFY(r.open(path));
    QStringList lines;
    // Row 0 holds the titles and is skipped. value() gives an empty value past the end of a short
    // row, so the cells can be tested without checking the row's length.
    r.forEachRow(r.sheetNames().value(0), [&](int row, const QVariantList &cells) {
        if (row == 0)
            return true;
        // A customer row starts with the family; a policy row has its columns after the customer's.
        lines << (cells.value(0).toString().isEmpty() ? QStringLiteral("  ") + cells.value(24).toString()
                                                      : cells.value(0).toString());
        // True asks the reader for the next row; false would stop it there.
        return true;
    });
    // Policies stand directly below their customer, and Karimi has a row although no policy
    // follows. The two blanks are this test's own mark for a policy row, not part of the sheet.
    QCOMPARE(lines, (QStringList{"Ahmadi", "  M-1", "  M-1", "  F-1", "Bahrami", "  F-2", "Karimi"}));
}

// Imports a small sheet twice. The first run adds what is new and reports the rest, and the second
// adds nothing, so a clerk who repeats an import does no harm.
void TstCustomerListForms::importFromAWorkbook()
{
    TestDb db;
    // One customer is there from the start, so the totals below show that the import adds to the
    // register and does not replace it.
    customer(QStringLiteral("Existing"));
    MsgAnswers answers;
    Tfrm_Transfer_To_Customer f;
    f.show();
    QTRY_COMPARE(f.txt_Total->text(), QStringLiteral("1"));
    QVERIFY(f.openWorkbook(Dir + QStringLiteral("/customers.xls")));
    QCOMPARE(f.ComboBox1->count(), 1);
    QCOMPARE(f.txt_Total_ExcelFile->text(), QStringLiteral("5"));
    // Each column is titled with what the import makes of it, the sheet's own title as its tip; the
    // rows show as the import reads them.
    QCOMPARE(f.DBGrid1->model()->headerData(1, Qt::Horizontal).toString(), BdTexts::IColFamilyCompany);
    QVERIFY(f.DBGrid1->model()->headerData(1, Qt::Horizontal, Qt::ToolTipRole).toString().contains(QStringLiteral("نام خانوادگی")));
    QCOMPARE(f.DBGrid1->model()->index(0, 6).data().toString(), QStringLiteral("09121234567"));

    // The sheet's titles are not those the import reads: the user is asked first.
    const ImportReport r = f.transfer();
    // Two messages: the question about the titles, answered Yes by default in MsgAnswers, and the
    // report at the end.
    QCOMPARE(answers.shown.size(), 2);
    QVERIFY(answers.shown.first().buttons & QMessageBox::No);
    QVERIFY(answers.shown.first().text.contains(QStringLiteral("نام خانوادگی")));
    QVERIFY(!r.failed);
    // Three copied and two skipped account for the five rows of the sheet. With the customer
    // already there the register then holds four.
    QCOMPARE(r.copied, 3);
    QCOMPARE(r.skipped(), 2);
    QCOMPARE(r.wrongBirthDate, 0); // the eight digits of a birth date read as its date
    QCOMPARE(answers.last(), r.text());
    QVERIFY(answers.last().startsWith(BdTexts::ImportReportCopied1 + QStringLiteral("3") + BdTexts::ImportReportCopied2));
    QTRY_COMPARE(f.txt_Total->text(), QStringLiteral("4"));
    QCOMPARE(f.qry_Show->totalRows(), 4);
    // Each imported customer gets its account under parent 02. The count is three and not four
    // because the fixture's own customer has no such account.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tbl_Accounts WHERE acc_Parrent = '02'")), 3);

    // The same sheet again: every row is now a repeat or has no family.
    const ImportReport again = f.transfer();
    // The workbook is still open in the form, so transfer() can run again without choosing the
    // file anew.
    QCOMPARE(again.copied, 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tbl_Customer")), 4);

    const QString shots = qEnvironmentVariable("AGENCY_SHOT_DIR");
    if (!shots.isEmpty())
        f.grab().save(shots + QStringLiteral("/Tfrm_Transfer_To_Customer.png"));
}

// The register's own export read back: its columns stand in another order, so the user is shown
// what was found against what is expected, and No writes nothing.
void TstCustomerListForms::importOfAnotherLayoutAsksFirst()
{
    // Declared outside the blocks below, because the exported file has to outlive the database it
    // was written from.
    QTemporaryDir dir;
    const QString exported = dir.filePath(QStringLiteral("register.xlsx"));
    {
        TestDb db;
        // The last two digits are padded, which gives codes of ten digits such as 0000000001,
        // different for each customer.
        for (int i = 1; i <= 3; ++i)
            insert(QStringLiteral("INSERT INTO tbl_Customer (Cust_Family, Cust_Name, Cust_MeliCode, Cust_Sex) "
                                  "VALUES (?, ?, ?, ?)"),
                   {QStringLiteral("Family %1").arg(i), QStringLiteral("Name"), QStringLiteral("00000000%1").arg(i, 2, 10, QLatin1Char('0')),
                    BdTexts::SexMale});
        // The register is never shown: its list is already usable for the export once the form is
        // constructed.
        Tfrm_Customers reg;
        QString error;
        QVERIFY2(ExcelExport::writeList(exported, *reg.qry_Show, &error), qPrintable(error));
    }
    // A second, empty database. The exported customers are not in it, so the zero counts below
    // prove that No wrote nothing.
    TestDb db;
    MsgAnswers answers;
    answers.answer = QMessageBox::No;
    Tfrm_Transfer_To_Customer f;
    QVERIFY(f.openWorkbook(exported));
    QCOMPARE(f.txt_Total_ExcelFile->text(), QStringLiteral("3"));
    const ImportReport no = f.transfer();
    // After a No there is no report to show, so the question stays the one message.
    QCOMPARE(answers.shown.size(), 1);
    // A reference into the recorded list; it must not be used after answers.shown is cleared
    // further down.
    const Msg::Record &asked = answers.shown.first();
    QVERIFY(asked.buttons & QMessageBox::No);
    // Position 1 holds the sex in the register's export, the family in the import.
    QVERIFY2(asked.text.contains(QStringLiteral(u"ستون B\u200F :  «") + BdFormTexts::ColSex + QStringLiteral("» به جای «") +
                                 BdTexts::IColFamilyCompany + QStringLiteral("»")),
             qPrintable(asked.text));
    QCOMPARE(no.copied, 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tbl_Customer")), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tbl_Accounts")), 0);

    // A title row above the header: the customers below it are read once the user agrees.
    const QString titled = dir.filePath(QStringLiteral("titled.xlsx"));
    {
        // The sheet is built with the same title text over every column, and the expected titles
        // follow as its first ordinary row. This copies a sheet with a heading line above its real
        // header.
        QList<ListColumn> columns;
        for (const QString &t : CustomerImport::expectedTitles())
            columns << ListColumn::text(t, QStringLiteral("لیست مشتریان"));
        ExcelExport out(titled);
        QVERIFY(out.begin(columns));
        QVariantList header;
        for (const QString &t : CustomerImport::expectedTitles())
            header << t;
        QVERIFY(out.addRow(header));
        QVERIFY(out.addRow({QStringLiteral("1"), QStringLiteral("Ahmadi"), QStringLiteral("Sara"), QStringLiteral("0011111111")}));
        QVERIFY(out.addRow({QStringLiteral("2"), QStringLiteral("Bahrami"), QString(), QStringLiteral("0022222222")}));
        // The file is complete only after finish(), so the block ends here, before the form opens
        // it.
        QVERIFY(out.finish());
    }
    answers.shown.clear();
    answers.answer = QMessageBox::Yes;
    QVERIFY(f.openWorkbook(titled));
    // Two, not three: the row with the real titles is recognised as a header and not counted as a
    // customer.
    QCOMPARE(f.txt_Total_ExcelFile->text(), QStringLiteral("2"));
    QCOMPARE(f.DBGrid1->model()->index(0, 1).data().toString(), QStringLiteral("Ahmadi"));
    const ImportReport yes = f.transfer();
    // The top row still differs from the expected titles, so the question comes here too, and the
    // report follows it.
    QCOMPARE(answers.shown.size(), 2);
    QVERIFY(answers.shown.first().text.contains(QStringLiteral("لیست مشتریان")));
    QCOMPARE(yes.copied, 2);
    QCOMPARE(yes.skipped(), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tbl_Customer")), 2);
}

// Goes through the ways a file can fail to open. In each the form must say so once, keep no sheet
// to transfer, and write nothing.
void TstCustomerListForms::importRefusesADamagedWorkbook()
{
    TestDb db;
    MsgAnswers answers;
    Tfrm_Transfer_To_Customer f;
    // Nothing chosen yet.
    f.transfer();
    QCOMPARE(answers.texts(), QStringList{BdTexts::ImportNoSheet});

    // A workbook whose sheet breaks off: it cannot be shown, so it cannot be transferred.
    answers.shown.clear();
    QVERIFY(!f.openWorkbook(Dir + QStringLiteral("/broken.xlsx")));
    QCOMPARE(answers.last(), PlatformTexts::ExcelOpenError);
    QCOMPARE(answers.shown.size(), 1);
    QCOMPARE(answers.shown.last().icon, QMessageBox::Critical);
    // A failed open leaves no sheet behind, so a transfer afterwards is answered as if no file had
    // been chosen.
    f.transfer();
    QCOMPARE(answers.last(), BdTexts::ImportNoSheet);

    // A file that is no workbook at all.
    QTemporaryDir dir;
    // The name ends in .xlsx but the content is plain text, so the extension alone must not be
    // enough to accept it.
    QFile text(dir.filePath(QStringLiteral("notes.xlsx")));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("just some text");
    text.close();
    // Files of other kinds: one message, which names the kinds that are read.
    const QString ods = dir.filePath(QStringLiteral("customers.ods"));
    {
        // Builds a genuine zip archive with the one entry that names an OpenDocument spreadsheet.
        // It opens as a zip, as an .xlsx does, yet has no workbook inside.
        zipFile zf = zipOpen64(QFile::encodeName(ods).constData(), APPEND_STATUS_CREATE);
        QVERIFY(zf);
        const QByteArray mime("application/vnd.oasis.opendocument.spreadsheet");
        // Method 0 stores the entry uncompressed, as the OpenDocument format asks for its mimetype
        // entry.
        QCOMPARE(zipOpenNewFileInZip64(zf, "mimetype", nullptr, nullptr, 0, nullptr, 0, nullptr, 0, 0, 0), ZIP_OK);
        QCOMPARE(zipWriteInFileInZip(zf, mime.constData(), unsigned(mime.size())), ZIP_OK);
        QCOMPARE(zipCloseFileInZip(zf), ZIP_OK);
        // Closing writes the zip's central directory; before that the file cannot be read as an
        // archive.
        QCOMPARE(zipClose(zf, nullptr), ZIP_OK);
    }
    for (const QString &path : {text.fileName(), ods}) {
        answers.shown.clear();
        QVERIFY(!f.openWorkbook(path));
        QCOMPARE(answers.shown.size(), 1);
        // The general error text must stand in the message once, so it is not repeated when the
        // kinds of file are added to it.
        QCOMPARE(answers.last().count(PlatformTexts::ExcelOpenError), 1);
        QVERIFY2(answers.last().contains(PlatformTexts::ExcelKindsRead), qPrintable(answers.last()));
    }
    QCOMPARE(f.ComboBox1->count(), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tbl_Customer")), 0);
}

// Supplies main() with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TstCustomerListForms)
#include "tst_customerlistforms.moc"
