// The policy report forms offscreen: the renewal lists' filters, current-row panel, renewal call
// and SMS hand-over; the birthday list's picks, order marks across reruns and hand-over across the
// new year; the issuance statistics and the record sheet with their totals and printed signers.
#include "policyreports/forms/birthdaylistform.h"
#include "policyreports/forms/issuancelistform.h"
#include "policyreports/forms/issuancestatisticsform.h"
#include "policyreports/forms/policyreportforms.h"
#include "policyreports/forms/renewallistform.h"
#include "policyreports/policyreporttexts.h"
#include "common/commontexts.h"
#include "common/database.h"
#include "common/forms/formregistry.h"
#include "common/globals.h"
#include "reportframe/reporttexts.h"
#include "formtest.h"
#include "msganswers.h"
#include "officerows.h"
#include "pdftext.h"
#include "platform/forms/datagrid.h"
#include "platform/memorylistmodel.h"
#include "platform/output/reportrenderer.h"
#include "platform/sqllistmodel.h"
#include "reportformwait.h"
#include "standin.h"
#include "ui/datebox.h"
#include "testdb.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace OfficeRows;
namespace T = PolicyReportTexts;

namespace {

struct Office
{
    int comA = 0, comB = 0, fireA = 0, lifeA = 0, motorB = 0;
    int r1 = 0, life = 0, endorsed = 0, cust = 0;
};

int rev(int idIns, const QString &no, int kind, const QString &start, const QString &end, const QString &issue,
        qint64 cost)
{
    return insert(QStringLiteral("INSERT INTO tbl_Rev (idIns, Rev, idElType, Start_Date, End_Date, Issue_Date,"
                                 " pay_Ins_Cost) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                  {idIns, no, kind, start, end, issue, cost});
}

int ins(int idLine, int idCust, int idVs, const QString &no)
{
    return insert(QStringLiteral("INSERT INTO tbl_Ins (idInSbGr, idCust, idVs, InsNo) VALUES (?, ?, ?, ?)"),
                  {idLine, idCust, idVs, no});
}

// Ending in 1402/06: a fire policy "9" of insurer A with a decreasing endorsement, a fire policy
// "10", a life policy "L1"; insurer B has one motor policy "2". All issued in 1402.
Office office()
{
    Office o;
    o.cust = customer(QStringLiteral("احمدی"), QStringLiteral("1360/12/25"), QStringLiteral("علی"));
    const int vis = visitor(1, QStringLiteral("رضایی"));
    o.comA = company(QStringLiteral("الف"));
    o.comB = company(QStringLiteral("ب"));
    o.fireA = line(o.comA, 3, QStringLiteral("آتش"));
    o.lifeA = line(o.comA, 5, QStringLiteral("عمر"));
    o.motorB = line(o.comB, 1, QStringLiteral("ثالث"));
    const int p9 = ins(o.fireA, o.cust, vis, QStringLiteral("9"));
    o.r1 = rev(p9, QStringLiteral("0"), 0, QStringLiteral("1401/06/05"), QStringLiteral("1402/06/05"),
               QStringLiteral("1402/01/10"), 1000000);
    o.endorsed = rev(p9, QStringLiteral("1"), 2, QStringLiteral("1401/09/01"), QStringLiteral("1402/06/06"),
                     QStringLiteral("1402/02/10"), 300000);
    rev(ins(o.fireA, o.cust, vis, QStringLiteral("10")), QStringLiteral("0"), 0, QStringLiteral("1401/06/07"),
        QStringLiteral("1402/06/07"), QStringLiteral("1402/03/10"), 500000);
    o.life = rev(ins(o.lifeA, o.cust, vis, QStringLiteral("L1")), QStringLiteral("0"), 0, QStringLiteral("1401/06/08"),
                 QStringLiteral("1402/06/08"), QStringLiteral("1402/04/10"), 700000);
    rev(ins(o.motorB, o.cust, vis, QStringLiteral("2")), QStringLiteral("0"), 0, QStringLiteral("1401/06/09"),
        QStringLiteral("1402/06/09"), QStringLiteral("1402/05/10"), 100000);
    return o;
}

void setUpVars()
{
    ProgramVars &v = Vars();
    v.TodayJalali = QStringLiteral("1402/07/13");
    v.CurrentJalaliYear = QStringLiteral("1402");
    v.MsgPleaseCheck = QStringLiteral("لطفا بازبینی بفرمایید.");
    v.ManagerName = QStringLiteral("مدیر نمونه");
    v.AccountantName = QStringLiteral("حسابدار نمونه");
    v.OfficeTitle = QStringLiteral("نمایندگی");
}

QStringList column(ListModel *m, const char *field)
{
    QStringList out;
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->value(r, QLatin1String(field)).toString();
    return out;
}

// The text of the printed document as pdftotext gives it: `flat`, in the stored form without blanks
// and colons; otherwise in its printed lines.
QString pdfOf(const ReportDocument &doc, const QString &name = QStringLiteral("r"), bool flat = true)
{
    static QTemporaryDir tmp;
    const QString shots = qEnvironmentVariable("AGENCY_SHOT_DIR");
    const QString pdf = (shots.isEmpty() ? tmp.path() : shots) + u'/' + name + QStringLiteral(".pdf");
    ReportRenderer renderer(doc);
    QString error;
    if (!renderer.writePdf(pdf, &error))
        qWarning("%s", qPrintable(error));
    return flat ? PdfFlatText(pdf) : PdfText(pdf, 0, 0, true);
}

void window(QLineEdit *from, QLineEdit *to, const char *f, const char *t)
{
    from->setText(QLatin1String(f));
    to->setText(QLatin1String(t));
}

} // namespace

class TstPolicyReportForms : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        startFormTests();
        registerPolicyReportForms();
    }

    void renewalListsAndActions()
    {
        TestDb db;
        QVERIFY2(db.ok(), qPrintable(db.error()));
        setUpVars();
        office();
        RenewalListForm f(PolicyReports::RenewalList::ByGroup);
        QCOMPARE(f.objectName(), QStringLiteral("Tfrm_rp_Repeat_Ins_Group"));
        QCOMPARE(f.windowTitle(), T::RenewalCaptions.at(0));
        f.show();
        // Before a run: nothing to hand over, the actions tell so.
        QVERIFY(!f.smsRequest().selectsRows());
        {
            MsgAnswers answers;
            f.cmd_Quick_View->click();
            f.cmd_CustList_Form->click();
            // The SMS button opens nothing before a run, and says to run the list first.
            registerStandIn(QStringLiteral("Tfrm_sms_Sending_For_Repeat"), [] { QFAIL("opened before a run"); });
            f.cmd_Send_SMS_To_All->click();
            QCOMPARE(answers.shown.size(), 3);
            QVERIFY(answers.shown.at(1).text.contains(ReportTexts::CustomerPolicies));
            QCOMPARE(answers.last(), ReportTexts::SmsNeedsRun);
        }
        f.txt_Ins_Group->setCurrentIndex(f.txt_Ins_Group->findData(3));
        window(f.txt_From_Date, f.txt_To_Date, "1402/06/05", "1402/06/07");
        QVERIFY(runAndWait(f));
        QCOMPARE(column(f.list(), "InsNo"), (QStringList{"9", "9", "10"}));
        QCOMPARE(f.txt_Total->text(), QStringLiteral("3"));
        QCOMPARE(f.txt_InsNo->text(), QStringLiteral("9"));
        QCOMPARE(f.txt_Rev->text(), QString()); // a base revision
        QCOMPARE(f.txt_pay_Ins_Cost->text(), QStringLiteral("1,000,000"));
        snapshot(&f, QStringLiteral("renewal_by_group"));
        f.grd_Detail->setCurrentIndex(f.grd_Detail->model()->index(1, 0));
        QCOMPARE(f.txt_Rev->text(), QStringLiteral("1"));
        QCOMPARE(f.txt_End_Date->text(), QStringLiteral("1402/06/06"));

        // The renewal call: raised while the policy form is open, cleared afterwards.
        bool raised = false;
        QString start;
        registerStandIn(QStringLiteral("Tfrm_Ins"), [&] {
            raised = Vars().RenewalMode;
            start = Vars().RenewalStartDate;
        });
        f.grd_Detail->setCurrentIndex(f.grd_Detail->model()->index(0, 0));
        f.cmd_Repeat->click();
        QVERIFY(raised);
        QCOMPARE(start, QStringLiteral("1402/06/05"));
        QVERIFY(!Vars().RenewalMode);

        // The hand-over names the rows of the run.
        const SmsListRequest r = f.smsRequest();
        QVERIFY(r.selectsRows());
        QCOMPARE(r.source, SmsListSource::RenewalList);
        QCOMPARE(r.fromDate, QStringLiteral("1402/06/05"));

        // A refused window empties the list and stops the hand-over.
        {
            MsgAnswers answers;
            window(f.txt_From_Date, f.txt_To_Date, "1402/06/08", "1402/06/01");
            QVERIFY(!f.runReport());
            QCOMPARE(answers.shown.size(), 1);
        }
        QVERIFY(!f.smsRequest().selectsRows());
        QCOMPARE(f.list()->rowCount(), 0);
        FormRegistry::clear();
        registerPolicyReportForms();
    }

    void lifeRenewalOpensNothing()
    {
        TestDb db;
        QVERIFY(db.ok());
        setUpVars();
        office();
        RenewalListForm f(PolicyReports::RenewalList::All);
        bool opened = false;
        registerStandIn(QStringLiteral("Tfrm_Ins"), [&] { opened = true; });
        window(f.txt_From_Date, f.txt_To_Date, "1402/06/08", "1402/06/08");
        QVERIFY(runAndWait(f));
        QCOMPARE(column(f.list(), "InsNo"), QStringList{"L1"});
        f.cmd_Repeat->click();
        QVERIFY(!opened);
        QVERIFY(!Vars().RenewalMode);
        FormRegistry::clear();
        registerPolicyReportForms();
    }

    void lineBoxFollowsGroupAndInsurer()
    {
        TestDb db;
        QVERIFY(db.ok());
        setUpVars();
        const Office o = office();
        RenewalListForm f(PolicyReports::RenewalList::BySubGroup);
        f.txt_Ins_Group->setCurrentIndex(f.txt_Ins_Group->findData(3));
        QCOMPARE(f.txt_Ins_SubGroup->currentData().toInt(), o.fireA);
        // Insurer B has no fire line: the box empties and the run lists nothing.
        f.txt_Company_Name->setCurrentIndex(f.txt_Company_Name->findData(o.comB));
        QCOMPARE(f.txt_Ins_SubGroup->count(), 0);
        window(f.txt_From_Date, f.txt_To_Date, "1402/01/01", "1402/12/29");
        QVERIFY(runAndWait(f));
        QCOMPARE(f.list()->rowCount(), 0);
        f.txt_Ins_Group->setCurrentIndex(f.txt_Ins_Group->findData(1));
        QCOMPARE(f.txt_Ins_SubGroup->currentData().toInt(), o.motorB);
        QVERIFY(runAndWait(f));
        QCOMPARE(column(f.list(), "InsNo"), QStringList{"2"});
        snapshot(&f, QStringLiteral("renewal_by_line"));
        // The print names the line and counts the rows.
        const QString text = pdfOf(f.printDocument(), QStringLiteral("renewal_print"));
        QVERIFY(text.contains(FlatText(T::RenewalCaptions.at(1))));
        QVERIFY(text.contains(FlatText(QStringLiteral("ثالث"))));
        QVERIFY(text.contains(FlatText(T::RptCount)));
    }

    void birthdayList()
    {
        TestDb db;
        QVERIFY(db.ok());
        setUpVars();
        office(); // احمدی, born on 12/25
        customer(QStringLiteral("فروردینی"), QStringLiteral("1370/01/05"));
        customer(QStringLiteral("مهری"), QStringLiteral("1371/07/13"));
        customer(QStringLiteral("بی تاریخ"), QStringLiteral("0000/00/00"));
        Tfrm_rp_Tavalod f;
        f.show();
        QCOMPARE(f.TXT_Month1->count(), 12);
        QCOMPARE(f.TXT_Month1->itemText(9), T::Months.at(9));
        // Before a run nothing is handed over, and print shows the empty list.
        QVERIFY(!f.smsRequest().selectsRows());
        QVERIFY(pdfOf(f.printDocument()).contains(FlatText(T::BdTitle)));

        // Today's buttons: the 13th of Mehr.
        f.cmd_Today1->click();
        QCOMPARE(f.TXT_Day1->currentText(), QStringLiteral("13"));
        QCOMPARE(f.TXT_Month1->currentIndex(), 6);

        // From 20 Esfand to 10 Farvardin: both sides of the new year.
        f.TXT_Day1->setCurrentIndex(19);
        f.TXT_Month1->setCurrentIndex(11);
        f.TXT_Day2->setCurrentIndex(9);
        f.TXT_Month2->setCurrentIndex(0);
        QVERIFY(runAndWait(f));
        QCOMPARE(f.txt_Total->text(), QStringLiteral("2"));
        QCOMPARE(column(f.list(), "Cust_Family"), (QStringList{QStringLiteral("احمدی"), QStringLiteral("فروردینی")}));
        const SmsListRequest r = f.smsRequest();
        QVERIFY(r.selectsRows());
        QCOMPARE(r.source, SmsListSource::BirthdayList);
        QCOMPARE(r.fromDate, QStringLiteral("1402/12/20"));
        QCOMPARE(r.toDate, QStringLiteral("1403/01/10"));
        snapshot(&f, QStringLiteral("birthdays"));

        // A click sorts ascending with its mark; reruns keep the order the mark shows.
        SqlListModel *m = f.list();
        const int family = m->columnIndex(QStringLiteral("Cust_Family"));
        f.grd_Detail->titleClicked(family);
        QCOMPARE(m->sortOrder(), Qt::AscendingOrder);
        QVERIFY(m->sortMarked());
        for (int i = 0; i < 2; ++i) {
            QVERIFY(runAndWait(f));
            QCOMPARE(m->sortColumn(), family);
            QCOMPARE(m->sortOrder(), Qt::AscendingOrder);
        }

        // The customer's policies of the current row.
        int shown = -1;
        registerStandIn(QStringLiteral("Tfrm_Customers_Statistics"), [&] { shown = Vars().SelectedCustomerId; });
        f.grd_Detail->setCurrentIndex(f.grd_Detail->model()->index(0, 0));
        f.cmd_CustList_Form->click();
        QCOMPARE(shown, m->value(0, QStringLiteral("idCust")).toInt());
        FormRegistry::clear();
        registerPolicyReportForms();

        const QString text = pdfOf(f.printDocument(), QStringLiteral("birthday_print"));
        QVERIFY(text.contains(FlatText(QStringLiteral("فروردینی"))));
        QVERIFY(!text.contains(FlatText(QStringLiteral("مهری"))));
    }

    void issuanceStatistics()
    {
        TestDb db;
        QVERIFY(db.ok());
        setUpVars();
        Vars().FormTitle = QStringLiteral("گزارش صدور");
        office();
        Tfrm_rp_Company_Sodoor f;
        f.show();
        // The window as every report takes it: date boxes with their "today" buttons.
        QVERIFY(qobject_cast<DateBox *>(f.txt_From_Date) && qobject_cast<DateBox *>(f.txt_To_Date));
        f.txt_To_Date->clear();
        f.cmd_Today_To->click();
        QCOMPARE(f.txt_To_Date->text(), Vars().TodayJalali);
        f.cmd_Today_From->click();
        QCOMPARE(f.txt_From_Date->text(), Vars().TodayJalali);
        f.txt_From_Date->setText(QStringLiteral("1111/11/11"));
        {
            MsgAnswers answers;
            f.txt_From_Date->setText(QStringLiteral("1402/13/01"));
            QVERIFY(!f.runReport());
            QCOMPARE(answers.shown.size(), 1);
            QVERIFY(answers.shown.at(0).text.startsWith(T::BadStartSodoor));
            QCOMPARE(f.txt_Total_Count->text(), QStringLiteral("0"));
        }
        f.txt_From_Date->setText(QStringLiteral("1111/11/11"));
        QVERIFY(f.runReport());
        QCOMPARE(f.grd_Detail->model()->rowCount(), 9);
        // Five revisions, unsigned: the decreasing endorsement adds.
        QCOMPARE(f.txt_Total_Count->text(), QStringLiteral("5"));
        QCOMPARE(f.txt_Total_Payment->text(), QStringLiteral("2,600,000"));
        QCOMPARE(f.txt_Total_Discount->text(), QStringLiteral("0"));
        snapshot(&f, QStringLiteral("issuance_statistics"));
        const QString text = pdfOf(f.printDocument(), QStringLiteral("statistics_print"));
        for (const QString &part : {T::Accounting, T::Manager, T::TotalIssuedPrefix, QStringLiteral("2,600,000")})
            QVERIFY2(text.contains(FlatText(part.trimmed())), qPrintable(part));

        // The insurers cannot be read: the clerk is told so, and only "all" is offered.
        QVERIFY(execSql(QStringLiteral("ALTER TABLE tbl_Company RENAME TO tbl_Company_Away")));
        MsgAnswers answers;
        Tfrm_rp_Company_Sodoor unread;
        QCOMPARE(answers.shown.size(), 1);
        QCOMPARE(answers.shown.at(0).icon, QMessageBox::Critical);
        // A read called a read, the table named (as its home names it: a server keeps its names in
        // lower case), the database's English words left to the log.
        QCOMPARE(answers.shown.at(0).text,
                 QStringLiteral("اطلاعات از بانک اطلاعاتی خوانده نشد:\n") +
                     CommonTexts::TableMissing.arg(TestDb::onServer() ? QStringLiteral("tbl_company")
                                                                      : QStringLiteral("tbl_Company")));
        QCOMPARE(unread.txt_Company_Name->count(), 1);
        QCOMPARE(unread.txt_Company_Name->itemText(0), T::AllInsurers);
        QVERIFY(execSql(QStringLiteral("ALTER TABLE tbl_Company_Away RENAME TO tbl_Company")));
    }

    void issuanceList()
    {
        TestDb db;
        QVERIFY(db.ok());
        setUpVars();
        Vars().FormTitle = QStringLiteral("لیست صدور");
        const Office o = office();
        Tfrm_rp_Company_Sodoor_List f;
        f.show();
        {
            MsgAnswers answers;
            f.txt_From_Date->setText(QStringLiteral("1402/13/01"));
            QVERIFY(!f.runReport());
            // Print runs the report first and refuses the same window in the same words.
            f.print();
            QCOMPARE(answers.shown.size(), 2);
            for (const Msg::Record &r : answers.shown)
                QVERIFY(r.text.startsWith(T::BadStartSodoor));
        }
        f.txt_From_Date->setText(QStringLiteral("1111/11/11"));
        QVERIFY(f.runReport() && waitForTotals(f));
        // Policy numbers as text, descending: "L1", "9", "2", "10".
        QCOMPARE(column(f.list(), "InsNo"), (QStringList{"L1", "9", "9", "2", "10"}));
        QCOMPARE(f.txt_Total_Count->text(), QStringLiteral("5"));
        // Signed: the decreasing endorsement subtracts; the footer sums as stored.
        QCOMPARE(f.txt_Total_Payment->text(), QStringLiteral("2,000,000"));
        QCOMPARE(f.txt_Total_Discount->text(), QStringLiteral("0"));
        QVERIFY(QTest::qWaitFor([&] { return f.grd_Detail->footerText(f.list()->columnIndex(QStringLiteral("pay_Ins_Cost")))
                                                 .contains(QStringLiteral("2,600,000")); },
                                5000));
        snapshot(&f, QStringLiteral("issuance_list"));

        // The record sheet, line by line (the words of a line in any order): each revision with
        // its dates, premium, holder and marketer; the signed totals; the signers' names.
        const QString text = pdfOf(f.printDocument(), QStringLiteral("record_sheet"), false);
        const QStringList lines = {
            T::RecordSheet,
            T::InsurerSub + f.txt_Company_Name->currentText(),
            QStringLiteral("1402/02/10 1401/09/01 1402/06/06 300,000 احمدی علی رضایی"),
            QStringLiteral("1402/01/10 1401/06/05 1402/06/05 1,000,000 احمدی علی رضایی"),
            QStringLiteral("10 1402/03/10 500,000"),
            QStringLiteral("L1 1402/04/10 700,000"),
            QStringLiteral("2 1402/05/10 100,000"),
            T::TotalPaymentPrefix + QStringLiteral("2,000,000"),
            T::TotalPoliciesPrefix + QStringLiteral("5"),
            Vars().ManagerName,
            Vars().AccountantName};
        for (const QString &line : lines)
            QVERIFY2(PdfHasLineWith(text, line), qPrintable(line + u'\n' + text));

        // One insurer: its lines only, in the list and the totals.
        f.txt_Company_Name->setCurrentIndex(f.txt_Company_Name->findData(o.comB));
        QVERIFY(f.runReport() && waitForTotals(f));
        QCOMPARE(column(f.list(), "InsNo"), QStringList{"2"});
        QCOMPARE(f.txt_Total_Payment->text(), QStringLiteral("100,000"));
    }
};

QTEST_MAIN(TstPolicyReportForms)
#include "tst_policyreportforms.moc"
