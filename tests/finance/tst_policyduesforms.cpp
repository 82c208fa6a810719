// The per-policy dues forms: one row per revision with its open instalments in the window, totals
// over every open instalment (terminated policies too), the unsortable computed columns, the first
// click on the first order's column, the quick view and the SMS hand-over.
#include "common/database.h"
#include "common/forms/formregistry.h"
#include "common/globals.h"
#include "finance/forms/tfrm_rp_bimenameha.h"
#include "finance/percentlistmodel.h"
#include "formtest.h"
#include "msganswers.h"
#include "pdftext.h"
#include "platform/documentchain.h"
#include "platform/forms/datagrid.h"
#include "platform/output/reportrenderer.h"
#include "platform/sqllistmodel.h"
#include "reportformwait.h"
#include "reportframe/reporttexts.h"
#include "settlementlistfixture.h"
#include "standin.h"
#include "testdb.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QtTest>
#include <memory>

namespace {

std::unique_ptr<PolicyDuesForm> openForm(bool pay)
{
    Vars().FormTitle = pay ? QStringLiteral("بیمه نامه های بدهکار به شرکت بیمه گر")
                           : QStringLiteral("لیست بیمه نامه های بدهکار به نمایندگی");
    Vars().TodayJalali = QStringLiteral("1400/09/01");
    Vars().MsgPleaseCheck = QStringLiteral("لطفا بازبینی بفرمایید.");
    if (pay)
        return std::make_unique<Tfrm_rp_Payments_BimeNameha>();
    return std::make_unique<Tfrm_rp_Receives_BimeNameha>();
}

bool runWindow(PolicyDuesForm &f)
{
    f.txt_From_Date->setText(QStringLiteral("1400/06/01"));
    f.txt_To_Date->setText(QStringLiteral("1400/07/30"));
    return runAndWait(f);
}

QString cell(const SqlListModel *m, int row, const char *field)
{
    return m->data(m->index(row, m->columnIndex(QLatin1String(field)))).toString();
}

QStringList panel(const PolicyDuesForm &f)
{
    return {f.txt_Total->text(), f.panel->txt_Total_Cost->text(), f.panel->txt_Settled->text(),
            f.panel->txt_Remain->text(), f.panel->lbl_Settled_Percent->text(), f.panel->lbl_Remain_Percent->text()};
}

// The fixture with a second payment (receipt) on instalment 1, so that it has two.
ListFixture::Office makeOffice()
{
    const ListFixture::Office o = ListFixture::make();
    execSql(QStringLiteral("INSERT INTO tbl_Payments (idPayGhest, idPay_Type, Payment_Date, Payment) "
                           "VALUES (?, 3, '1400/06/20', 100000)"),
            {o.payIds[0]});
    return o;
}

} // namespace

class TstPolicyDuesForms : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { startFormTests(); }
    void payableRowsAndTotals();
    void receivableDiscounts();
    void sorting();
    void quickViewAndSms();
};

void TstPolicyDuesForms::payableRowsAndTotals()
{
    TestDb db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    makeOffice();
    auto f = openForm(true);
    f->show();
    QVERIFY(runWindow(*f));
    // One row: the revision with instalments 1 and 2 open in the window (3 settled, the zero
    // amount and the cancelled policy left out); instalment 1's two payments both count.
    const SqlListModel *m = f->list();
    QCOMPARE(m->rowCount(), 1);
    QCOMPARE(cell(m, 0, "Sum_Cost"), QStringLiteral("3,000,000"));
    QCOMPARE(cell(m, 0, "Count_Aghsat"), QStringLiteral("2"));
    QCOMPARE(cell(m, 0, "Sum_Payments"), QStringLiteral("950,000"));
    QCOMPARE(cell(m, 0, "Count_Payments"), QStringLiteral("3"));
    QCOMPARE(cell(m, 0, "Remain"), QStringLiteral("2,050,000"));
    QCOMPARE(cell(m, 0, "Paid_Percent"), PercentListModel::leftToRight(QStringLiteral("31.67")));
    QCOMPARE(cell(m, 0, "Remain_Percent"), PercentListModel::leftToRight(QStringLiteral("68.33")));
    QCOMPARE(f->txt_InsNo->text(), QStringLiteral("1001"));
    QCOMPARE(f->txt_Rev->text(), QString());
    // The totals take the cancelled policy's open instalment too (5,000,000, 1,000,000 paid):
    // 1,950,000 of 8,000,000 is 24.375%, its tie to the even 24.38.
    QCOMPARE(panel(*f), (QStringList{"1", "8,000,000", "1,950,000", "6,050,000", "24.38%", "75.62%"}));
    snapshot(f.get(), QStringLiteral("payable_policy_dues"));

    // A settled instalment leaves the row; a revision with nothing open leaves the list.
    execSql(QStringLiteral("UPDATE tbl_pay_Aghsat SET pay_Condition = 1"));
    QVERIFY(runAndWait(*f));
    QCOMPARE(m->rowCount(), 0);
    QCOMPARE(panel(*f), (QStringList{"0", "0", "0", "0", "0 %", "100%"}));

    // The printed list.
    execSql(QStringLiteral("UPDATE tbl_pay_Aghsat SET pay_Condition = 0 WHERE pay_Ghest_Cost = 1000000"));
    QVERIFY(runAndWait(*f));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("dues.pdf"));
    ReportRenderer renderer(f->printDocument());
    QString error;
    QVERIFY2(renderer.writePdf(pdf, &error), qPrintable(error));
    const QString text = PdfFlatText(pdf);
    for (const QString &part : {ReportTexts::RptSumCost, QStringLiteral("1,000,000"), QStringLiteral("350,000"),
                                QStringLiteral("650,000"), QStringLiteral("1001")})
        QVERIFY2(text.contains(FlatText(part)), qPrintable(part));
}

void TstPolicyDuesForms::receivableDiscounts()
{
    TestDb db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    ListFixture::make();
    auto f = openForm(false);
    QVERIFY(runWindow(*f));
    // Instalment 1: 250,000 received; instalment 2: 600,000 received with a 100,000 discount.
    const SqlListModel *m = f->list();
    QCOMPARE(m->rowCount(), 1);
    QCOMPARE(cell(m, 0, "SumOfReceive"), QStringLiteral("850,000"));
    QCOMPARE(cell(m, 0, "SumOfRec_Discount"), QStringLiteral("100,000"));
    QCOMPARE(cell(m, 0, "Tasviye"), QStringLiteral("950,000"));
    QCOMPARE(cell(m, 0, "Remain"), QStringLiteral("2,050,000"));
    QCOMPARE(cell(m, 0, "PercentOfDiscount"), PercentListModel::leftToRight(QStringLiteral("% 3.33")));
    QCOMPARE(cell(m, 0, "PercentOfTasviye"), PercentListModel::leftToRight(QStringLiteral("% 31.67")));
    QCOMPARE(cell(m, 0, "PercentOfRemain"), PercentListModel::leftToRight(QStringLiteral("% 68.33")));
    // The panel subtracts receipts only; 23.125% ties to the even 23.12.
    QCOMPARE(panel(*f), (QStringList{"1", "8,000,000", "1,850,000", "6,150,000", "23.12%", "76.88%"}));
}

void TstPolicyDuesForms::sorting()
{
    TestDb db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    ListFixture::make();
    {
        // The receivable list opens by policy number ascending; the first click on that title
        // reverses it.
        auto f = openForm(false);
        QVERIFY(runWindow(*f));
        SqlListModel *m = f->list();
        QVERIFY(!m->sortMarked());
        QCOMPARE(m->sortOrder(), Qt::AscendingOrder);
        f->grd_Detail->titleClicked(m->columnIndex(QStringLiteral("InsNo")));
        QVERIFY(m->sortMarked());
        QCOMPARE(m->sortOrder(), Qt::DescendingOrder);
        f->grd_Detail->titleClicked(m->columnIndex(QStringLiteral("InsNo")));
        QCOMPARE(m->sortOrder(), Qt::AscendingOrder);
        QVERIFY(runAndWait(*f));
        QCOMPARE(m->sortOrder(), Qt::AscendingOrder);
        for (const char *field : {"Tasviye", "Remain", "PercentOfReceive", "PercentOfRemain"}) {
            f->grd_Detail->titleClicked(m->columnIndex(QLatin1String(field)));
            QCOMPARE(m->sortColumn(), m->columnIndex(QStringLiteral("InsNo")));
        }
    }
    {
        // The payable list opens by the remainder; its computed columns do not sort; the line
        // sorts by its expression.
        auto f = openForm(true);
        QVERIFY(runWindow(*f));
        SqlListModel *m = f->list();
        QCOMPARE(m->sortColumn(), m->columnIndex(QStringLiteral("Remain")));
        for (const char *field : {"Remain", "Paid_Percent", "Remain_Percent"}) {
            f->grd_Detail->titleClicked(m->columnIndex(QLatin1String(field)));
            QVERIFY(!m->sortMarked());
        }
        const int line = m->columnIndex(QStringLiteral("InsName"));
        f->grd_Detail->titleClicked(line);
        f->grd_Detail->titleClicked(line);
        QCOMPARE(m->sortColumn(), line);
        QCOMPARE(m->sortOrder(), Qt::DescendingOrder);
        QCOMPARE(m->rowCount(), 1);
    }
}

void TstPolicyDuesForms::quickViewAndSms()
{
    TestDb db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    const ListFixture::Office o = ListFixture::make();
    auto f = openForm(true);
    int rev = -1;
    registerStandIn(QStringLiteral("Tfrm_Aghsat_Condition"), [&] { rev = Vars().PolicyIdRev; });
    {
        MsgAnswers answers;
        f->cmd_Quick_View->click();
        QCOMPARE(answers.shown.size(), 1);
        QVERIFY(answers.last().contains(ReportTexts::QuickViewShort));
        QCOMPARE(rev, -1);
    }
    QVERIFY(!f->smsRequest().selectsRows());
    QVERIFY(runWindow(*f));
    f->cmd_Quick_View->click();
    QCOMPARE(rev, o.idRev);
    // The SMS filter selects exactly the open instalments the row stands for.
    const SmsListRequest r = f->smsRequest();
    QVERIFY(r.selectsRows());
    QCOMPARE(r.source, SmsListSource::PayablePolicyDues);
    QSqlQuery q(Db::connection());
    QVERIFY(q.prepare(QStringLiteral("SELECT tbl_pay_Aghsat.idPayGhest FROM ") +
                      documentChainFrom(QStringLiteral("tbl_pay_Aghsat")) + r.filter.whereClause() +
                      QStringLiteral(" ORDER BY tbl_pay_Aghsat.idPayGhest")));
    for (const QVariant &v : r.filter.values)
        q.addBindValue(v);
    QVERIFY(q.exec());
    QList<int> ids;
    while (q.next())
        ids << q.value(0).toInt();
    QCOMPARE(ids, (QList<int>{o.payIds[0], o.payIds[1]}));
    FormRegistry::clear();
}

QTEST_MAIN(TstPolicyDuesForms)
#include "tst_policyduesforms.moc"
