// The customer import window on small workbooks, and the two lists of customers with their
// policies on a small office.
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
#include "platform/excelreader.h"
#include "platform/forms/datagrid.h"
#include "platform/sqllistmodel.h"
#include "testdb.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace fx;

namespace {

const QString Dir = QStringLiteral(AGENCY_TEST_DATA);

// A small office: Ahmadi with a motor policy (endorsed once) and a fire policy, Bahrami with one
// policy, Karimi with none.
struct Office
{
    int ahmadi = 0, bahrami = 0, karimi = 0, motor = 0, fire = 0;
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
        execSql(QStringLiteral("UPDATE tbl_Ins SET Subject_No = '12ب345' WHERE idIns = ?"), {motor});
        endorsement(motor, QStringLiteral("1"), 1, 300000);
        fire = policy(fireLine, ahmadi, vs, QStringLiteral("F-1"), 700000, QStringLiteral("1402/06/01"), 1);
        policy(fireLine, bahrami, vs, QStringLiteral("F-2"), 900000);
    }
};

QStringList column(SqlListModel *m, const QString &field)
{
    QStringList out;
    for (int r = 0; r < m->totalRows(); ++r) {
        while (r >= m->rowCount() && m->canFetchMore())
            m->fetchMore();
        out << m->value(r, field).toString();
    }
    return out;
}

} // namespace

class TstCustomerListForms : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void policyListOfACallersCustomer();
    void policyListFromTheMenu();
    void customersWithTheirPolicies();
    void customersWithPoliciesWorkbook();
    void importFromAWorkbook();
    void importRefusesADamagedWorkbook();
};

void TstCustomerListForms::initTestCase() { registerBasedataForms(); }

void TstCustomerListForms::init()
{
    ResetVars();
    InitGlobals();
}

void TstCustomerListForms::policyListOfACallersCustomer()
{
    TestDb db;
    Office o;
    MsgAnswers answers;
    ProgramVars &v = Vars();
    v.CustomerListFromMenu = false;
    v.FormTitle = QStringLiteral("Policies of the customer");
    v.SelectedCustomerId = o.ahmadi;
    v.SelectedCustName = QStringLiteral("Sara");
    v.SelectedCustFamily = QStringLiteral("Ahmadi");
    {
        Tfrm_Customers_Statistics f;
        f.show();
        QVERIFY(!f.cmd_Cust_Select->isVisible() && !f.cmd_Report->isVisible() && !f.txt_From_Date->isVisible());
        QCOMPARE(f.windowTitle(), v.FormTitle);
        QCOMPARE(f.txt_Cust_Family->text(), QStringLiteral("Sara Ahmadi"));
        // Base revisions only, the cancelled policy too, whatever the issue date.
        QCOMPARE(column(f.qry_Show, QStringLiteral("InsNo")), (QStringList{"M-1", "F-1"}));
        QTRY_COMPARE(f.txt_Total->text(), QStringLiteral("2"));
        QCOMPARE(column(f.qry_Show, QStringLiteral("Cust_FN")).first(), QStringLiteral("Ahmadi، Sara"));
        QTRY_COMPARE(f.grd_Master_View->footerText(ColumnIndex(f.qry_Show->columns(), QStringLiteral("pay_Ins_Cost"))),
                     QStringLiteral("3,200,000"));

        const ReportDocument doc = f.report();
        QCOMPARE(doc.field(ReportDocument::DateWindow),
                 BdForm::RptFrom + QStringLiteral("1111/11/11") + BdForm::RptTo + v.TodayJalali);
        QCOMPARE(doc.field(ReportDocument::SubTitle), QStringLiteral("Sara Ahmadi"));
        const ReportTable &t = doc.blocks().constLast().tables.constFirst();
        QCOMPARE(t.rowCount(), 2);
        // The motor policy's subject carries its number.
        QCOMPARE(t.rows().at(0).at(5).toString(), QStringLiteral("subject M-1 12ب345"));
        QCOMPARE(t.rows().at(1).at(5).toString(), QStringLiteral("subject F-1"));
        f.reject();
    }
    QCOMPARE(v.SelectedCustomerId, -1);
    QVERIFY(!v.CustomerSelected);
    QVERIFY(answers.shown.isEmpty());
}

void TstCustomerListForms::policyListFromTheMenu()
{
    TestDb db;
    Office o;
    MsgAnswers answers;
    Vars().CustomerListFromMenu = true;
    Vars().FormTitle.clear();
    Tfrm_Customers_Statistics f;
    f.show();
    QCOMPARE(f.lbl_Title->text(), BdForm::StatDefaultTitle);
    QVERIFY(!f.listOpen());
    QCOMPARE(f.qry_Show->totalRows(), 0);

    // Print and report before a customer is chosen: the choose-a-customer message, nothing listed.
    f.printList();
    QCOMPARE(answers.texts(), QStringList{BdText::NoCustomerChosen + Party::CrCr + BdText::NoCustomerChosenHelp});
    QVERIFY(!f.listOpen());

    // The customer is chosen in the picker.
    ModalAnswers steps({[&](QWidget *w) {
        auto *picker = qobject_cast<Tfrm_Customers *>(w);
        QVERIFY(picker && picker->pickMode());
        QVERIFY(CustomerLists::moveTo(picker->grd_Master_View, o.ahmadi));
        picker->choose();
    }});
    f.chooseCustomer();
    QTRY_VERIFY(steps.done());
    QCOMPARE(f.customerId(), o.ahmadi);
    QCOMPARE(f.txt_Cust_Family->text(), QStringLiteral("Sara Ahmadi"));
    QVERIFY(!Vars().CustomerPickerMode);

    // A window that holds the first policy only.
    answers.shown.clear();
    f.txt_From_Date->setText(QStringLiteral("1402/01/01"));
    f.txt_To_Date->setText(QStringLiteral("1402/1/31"));
    QVERIFY(f.runReport());
    QCOMPARE(f.txt_To_Date->text(), QStringLiteral("1402/01/31"));
    QCOMPARE(column(f.qry_Show, QStringLiteral("InsNo")), QStringList{"M-1"});
    QTRY_COMPARE(f.txt_Total->text(), QStringLiteral("1"));

    // A window that ends before it starts is refused before the list is read.
    f.txt_From_Date->setText(QStringLiteral("1402/02/01"));
    QVERIFY(!f.runReport());
    QCOMPARE(answers.last(), BdText::ReportToBeforeFrom + Party::CrCr + Vars().MsgPleaseCheck);
    QVERIFY(!f.listOpen());
    QCOMPARE(f.qry_Show->totalRows(), 0);
    f.txt_From_Date->setText(QStringLiteral("1402/13/01"));
    QVERIFY(!f.runReport());
    QCOMPARE(answers.last(), BdText::ReportFromWrong + Party::CrCr + Vars().MsgPleaseCheck);
}

void TstCustomerListForms::customersWithTheirPolicies()
{
    TestDb db;
    Office o;
    execSql(QStringLiteral("UPDATE tbl_Customer SET Cust_Type = ? WHERE idCust = ?"), {BdText::TypeBad, o.karimi});
    Vars().FormTitle = QStringLiteral("Customers and policies");
    Tfrm_Customers_Ins_SubDetail f;
    f.show();
    QCOMPARE(f.lbl_Title->text(), QStringLiteral("Customers and policies"));
    QCOMPARE(column(f.qry_Show, QStringLiteral("Cust_Family")), (QStringList{"Ahmadi", "Bahrami", "Karimi"}));
    // Every revision of the first customer's policies, the endorsement and the cancelled one included.
    QCOMPARE(column(f.qry_Detail_Small, QStringLiteral("InsNo")), (QStringList{"M-1", "M-1", "F-1"}));
    QCOMPARE(f.lbl_Policies->text(), BdForm::SubPoliciesOf + QStringLiteral("Ahmadi , Sara"));
    QCOMPARE(f.lbl_PolicyCount->text(), BdForm::SubPolicyCount + QStringLiteral("3"));
    QCOMPARE(f.lbl_TotalCustomers->text(), BdForm::SubTotalCustomers + QStringLiteral(" 3"));
    QCOMPARE(f.lbl_TotalPolicies->text(), BdForm::SubTotalPolicies + QStringLiteral(" 4"));

    // Moving to another customer (here by the search box) follows with its policies.
    f.TXT_SearchName->setText(QStringLiteral("Kar"));
    QCOMPARE(f.grd_Master->currentValue(QStringLiteral("idCust")).toInt(), o.karimi);
    QCOMPARE(f.qry_Detail_Small->totalRows(), 0);
    QCOMPARE(f.lbl_PolicyCount->text(), BdForm::SubPolicyCount + QStringLiteral("0"));
    f.TXT_SearchName->setText(QStringLiteral("Bah"));
    QCOMPARE(column(f.qry_Detail_Small, QStringLiteral("InsNo")), QStringList{"F-2"});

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
    QVERIFY2(Tfrm_Customers_Ins_SubDetail::writeWorkbook(path, &error), qPrintable(error));
    ExcelReader r;
    QVERIFY(r.open(path));
    QStringList lines;
    r.forEachRow(r.sheetNames().value(0), [&](int row, const QVariantList &cells) {
        if (row == 0)
            return true;
        // A customer row starts with the family; a policy row has its columns after the customer's.
        lines << (cells.value(0).toString().isEmpty() ? QStringLiteral("  ") + cells.value(24).toString()
                                                      : cells.value(0).toString());
        return true;
    });
    QCOMPARE(lines, (QStringList{"Ahmadi", "  M-1", "  M-1", "  F-1", "Bahrami", "  F-2", "Karimi"}));
}

void TstCustomerListForms::importFromAWorkbook()
{
    TestDb db;
    customer(QStringLiteral("Existing"));
    MsgAnswers answers;
    Tfrm_Transfer_To_Customer f;
    f.show();
    QTRY_COMPARE(f.txt_Total->text(), QStringLiteral("1"));
    QVERIFY(f.openWorkbook(Dir + QStringLiteral("/customers.xls")));
    QCOMPARE(f.ComboBox1->count(), 1);
    QCOMPARE(f.txt_Total_ExcelFile->text(), QStringLiteral("5"));
    // The header row gives the titles; the rows show as the import reads them.
    QCOMPARE(f.DBGrid1->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("نام خانوادگی"));
    QCOMPARE(f.DBGrid1->model()->index(0, 6).data().toString(), QStringLiteral("09121234567"));

    const ImportReport r = f.transfer();
    QVERIFY(!r.failed);
    QCOMPARE(r.copied, 3);
    QCOMPARE(r.skipped(), 2);
    QCOMPARE(answers.last(), r.text());
    QVERIFY(answers.last().startsWith(BdText::ImportReportCopied1 + QStringLiteral("3") + BdText::ImportReportCopied2));
    QTRY_COMPARE(f.txt_Total->text(), QStringLiteral("4"));
    QCOMPARE(f.qry_Show->totalRows(), 4);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tbl_Accounts WHERE acc_Parrent = '02'")), 3);

    // The same sheet again: every row is now a repeat or has no family.
    const ImportReport again = f.transfer();
    QCOMPARE(again.copied, 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tbl_Customer")), 4);

    const QString shots = qEnvironmentVariable("AGENCY_SHOT_DIR");
    if (!shots.isEmpty())
        f.grab().save(shots + QStringLiteral("/Tfrm_Transfer_To_Customer.png"));
}

void TstCustomerListForms::importRefusesADamagedWorkbook()
{
    TestDb db;
    MsgAnswers answers;
    Tfrm_Transfer_To_Customer f;
    // Nothing chosen yet.
    f.transfer();
    QCOMPARE(answers.texts(), QStringList{BdText::ImportNoSheet});

    // A workbook whose sheet breaks off: it cannot be shown, so it cannot be transferred.
    answers.shown.clear();
    QVERIFY(!f.openWorkbook(Dir + QStringLiteral("/broken.xlsx")));
    QVERIFY(answers.last().startsWith(BdText::ImportOpenFailed));
    QCOMPARE(answers.shown.last().icon, QMessageBox::Critical);
    f.transfer();
    QCOMPARE(answers.last(), BdText::ImportNoSheet);

    // A file that is no workbook at all.
    QTemporaryDir dir;
    QFile text(dir.filePath(QStringLiteral("notes.xlsx")));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("just some text");
    text.close();
    QVERIFY(!f.openWorkbook(text.fileName()));
    QCOMPARE(f.ComboBox1->count(), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tbl_Customer")), 0);
}

QTEST_MAIN(TstCustomerListForms)
#include "tst_customerlistforms.moc"
