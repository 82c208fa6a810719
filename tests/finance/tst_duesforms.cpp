// The payable dues form: the open instalments due in a window with their payments and
// percentages, the life variant, the totals panel, the row actions and the SMS hand-over of the
// last successful run.
#include "common/database.h"
#include "common/forms/formregistry.h"
#include "common/globals.h"
#include "finance/forms/tfrm_rp_payments.h"
#include "finance/percentlistmodel.h"
#include "formtest.h"
#include "msganswers.h"
#include "platform/documentchain.h"
#include "platform/forms/datagrid.h"
#include "platform/sqllistmodel.h"
#include "reportformwait.h"
#include "reportframe/reporttexts.h"
#include "settlementlistfixture.h"
#include "standin.h"
#include "testdb.h"
#include "ui/blinkingtotal.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QApplication>
#include <QGlyphRun>
#include <QTextLayout>
#include <QtTest>
#include <memory>

namespace {

std::unique_ptr<Tfrm_rp_Payments> openForm(bool life)
{
    Vars().FormTitle = QStringLiteral("اقساط پرداخت نشده");
    Vars().TodayJalali = QStringLiteral("1400/09/01");
    Vars().MsgPleaseCheck = QStringLiteral("لطفا بازبینی بفرمایید.");
    Vars().LifeInsOnly = life;
    auto f = std::make_unique<Tfrm_rp_Payments>();
    Vars().LifeInsOnly = false;
    return f;
}

bool runWindow(Tfrm_rp_Payments &f, const QString &from = QStringLiteral("1400/06/01"),
               const QString &to = QStringLiteral("1400/07/30"))
{
    f.txt_From_Date->setText(from);
    f.txt_To_Date->setText(to);
    return runAndWait(f);
}

QStringList panel(const Tfrm_rp_Payments &f)
{
    return {f.txt_Total->text(), f.panel->txt_Total_Cost->text(), f.panel->txt_Settled->text(),
            f.panel->txt_Remain->text(), f.panel->lbl_Settled_Percent->text(), f.panel->lbl_Remain_Percent->text()};
}

} // namespace

class TstDuesForms : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { startFormTests(); }
    void payableDues();
    void lifeMode();
    void percentSortsByNumber();
    void percentReadsAsWritten_data();
    void percentReadsAsWritten();
    void smsHandOver();
    void rowActions();
};

void TstDuesForms::payableDues()
{
    TestDb db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    const ListFixture::Office o = ListFixture::make();
    auto f = openForm(false);
    f->show();
    QVERIFY(!f->blink->timer()->isActive());
    QVERIFY(runWindow(*f));
    // The open instalments due in the window, latest first: 2 (600,000 of 2,000,000) and 1 (250,000
    // of 1,000,000); the settled one, the zero amount and the cancelled policy are left out.
    auto *m = static_cast<PercentListModel *>(f->list());
    QCOMPARE(m->rowCount(), 2);
    const auto cell = [m](int row, const char *field) {
        return m->data(m->index(row, m->columnIndex(QLatin1String(field)))).toString();
    };
    QCOMPARE(m->value(1, QStringLiteral("idPayGhest")).toInt(), o.payIds[0]);
    QCOMPARE(cell(1, "SumOfPayment"), QStringLiteral("250,000"));
    QCOMPARE(cell(1, "PercentOfPayment"), PercentListModel::leftToRight(QStringLiteral("25%")));
    QCOMPARE(cell(1, "Remain"), QStringLiteral("750,000"));
    QCOMPARE(cell(1, "PercentOfRemain"), PercentListModel::leftToRight(QStringLiteral("75%")));
    QCOMPARE(cell(0, "Cust_FN"), QStringLiteral("رضایی، علی"));
    QCOMPARE(panel(*f), (QStringList{"2", "3,000,000", "850,000", "2,150,000", "%28.33", "%71.67"}));
    snapshot(f.get(), QStringLiteral("payable_dues"));

    // An instalment without payments: 0, the whole amount, "0%" and "100%".
    execSql(QStringLiteral("DELETE FROM tbl_Payments WHERE idPayGhest = ?"), {o.payIds[0]});
    QVERIFY(runAndWait(*f));
    QCOMPARE(cell(1, "SumOfPayment"), QStringLiteral("0"));
    QCOMPARE(cell(1, "PercentOfPayment"), PercentListModel::leftToRight(QStringLiteral("0%")));
    QCOMPARE(cell(1, "Remain"), QStringLiteral("1,000,000"));
    QCOMPARE(cell(1, "PercentOfRemain"), PercentListModel::leftToRight(QStringLiteral("100%")));

    // A window without rows: "0" everywhere, "%0" and "%100".
    QVERIFY(runWindow(*f, QStringLiteral("1390/01/01"), QStringLiteral("1390/01/31")));
    QCOMPARE(panel(*f), (QStringList{"0", "0", "0", "0", "%0", "%100"}));
}

void TstDuesForms::lifeMode()
{
    TestDb db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    ListFixture::make();
    auto f = openForm(true);
    QCOMPARE(f->lbl_Title->text(), QStringLiteral("لیست اقساط عمر دریافت نشده"));
    QVERIFY(runWindow(*f));
    QCOMPARE(f->list()->rowCount(), 0); // the fixture's policies are not life policies
    QVERIFY(f->img_isLifeIns->isVisibleTo(f.get()));
    QVERIFY(f->grd_Detail->isColumnHidden(f->list()->columnIndex(QStringLiteral("Subject_Name"))));
    // Making the line a life line lists its instalments.
    execSql(QStringLiteral("UPDATE tbl_Ins_SubGroup SET idInsgr = 5"));
    QVERIFY(runAndWait(*f));
    QCOMPARE(f->list()->rowCount(), 2);
}

void TstDuesForms::percentSortsByNumber()
{
    TestDb db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    const ListFixture::Office o = ListFixture::make();
    // 9% sorts below 25% as a number (as a text "9%" would come after "25%").
    execSql(QStringLiteral("UPDATE tbl_Payments SET Payment = 180000 WHERE idPayGhest = ?"), {o.payIds[1]});
    auto f = openForm(false);
    QVERIFY(runWindow(*f));
    SqlListModel *m = f->list();
    f->grd_Detail->titleClicked(m->columnIndex(QStringLiteral("PercentOfPayment")));
    QCOMPARE(m->value(0, QStringLiteral("idPayGhest")).toInt(), o.payIds[1]);
    f->grd_Detail->titleClicked(m->columnIndex(QStringLiteral("PercentOfPayment")));
    QCOMPARE(m->value(0, QStringLiteral("idPayGhest")).toInt(), o.payIds[0]);
}

// Every style of percentage cell, laid out right to left as a grid cell paints it, shows its
// characters left to right in the order they were written: "-12.5%" keeps its sign in front, "25 %"
// and "% 25.00" their sign where the style puts it.
void TstDuesForms::percentReadsAsWritten_data()
{
    using S = PercentListModel::Style;
    QTest::addColumn<int>("style");
    QTest::addColumn<qint64>("hundredths");
    const QList<QPair<const char *, S>> styles = {{"number", S::Number},          {"suffix", S::SuffixText},
                                                  {"prefix", S::PrefixText},      {"spaced prefix", S::SpacedPrefix},
                                                  {"whole suffix", S::WholeSuffix}, {"blanked suffix", S::BlankedSuffix}};
    for (const auto &[name, style] : styles)
        for (qint64 h : {qint64(0), qint64(2500), qint64(-1250), qint64(10000)})
            QTest::addRow("%s %lld", name, h) << int(style) << h;
}

void TstDuesForms::percentReadsAsWritten()
{
    QFETCH(int, style);
    QFETCH(qint64, hundredths);
    const QString written = PercentListModel::styled(hundredths, PercentListModel::Style(style));
    const QString shown = PercentListModel::leftToRight(written);
    QTextLayout layout(shown, QApplication::font());
    QTextOption option;
    option.setTextDirection(Qt::RightToLeft);
    layout.setTextOption(option);
    layout.beginLayout();
    layout.createLine().setLineWidth(1000);
    layout.endLayout();
    // Where each written character's glyph stands on the line, in the order written.
    QList<qreal> xs;
    for (int i = 0; i < shown.size(); ++i) {
        if (shown.at(i).category() == QChar::Other_Format || shown.at(i).isSpace())
            continue;
        const QList<QGlyphRun> runs = layout.glyphRuns(i, 1);
        QVERIFY(!runs.isEmpty() && !runs.first().positions().isEmpty());
        xs << runs.first().positions().first().x();
    }
    QVERIFY(!xs.isEmpty());
    for (int i = 1; i < xs.size(); ++i)
        QVERIFY2(xs.at(i) > xs.at(i - 1), qPrintable(written));
}

void TstDuesForms::smsHandOver()
{
    TestDb db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    ListFixture::make();
    auto f = openForm(false);
    QVERIFY(f->cmd_Send_SMS_To_All);
    QVERIFY(!f->smsRequest().selectsRows()); // before a run
    QVERIFY(runWindow(*f));
    const SmsListRequest r = f->smsRequest();
    QVERIFY(r.selectsRows());
    QCOMPARE(r.source, SmsListSource::PayableDues);
    QCOMPARE(r.fromDate, QStringLiteral("1400/06/01"));
    QCOMPARE(r.toDate, QStringLiteral("1400/07/30"));
    // The filter on the instalment's document chain selects exactly the listed instalments.
    QSqlQuery q(Db::connection());
    QVERIFY(q.prepare(QStringLiteral("SELECT tbl_pay_Aghsat.idPayGhest FROM ") +
                      documentChainFrom(QStringLiteral("tbl_pay_Aghsat")) + r.filter.whereClause() +
                      QStringLiteral(" ORDER BY tbl_pay_Aghsat.pay_Ghest_Date DESC")));
    for (const QVariant &v : r.filter.values)
        q.addBindValue(v);
    QVERIFY(q.exec());
    QList<int> sms, listed;
    while (q.next())
        sms << q.value(0).toInt();
    for (int i = 0; i < f->list()->rowCount(); ++i)
        listed << f->list()->value(i, QStringLiteral("idPayGhest")).toInt();
    QCOMPARE(sms, listed);

    // The SMS form gets the request; a refused run turns the hand-over off.
    SmsListRequest handed;
    registerStandIn(SmsFormName(SmsListSource::PayableDues), [&] { handed = Vars().SmsList; });
    f->cmd_Send_SMS_To_All->click();
    QCOMPARE(handed.filter.condition, r.filter.condition);
    MsgAnswers answers;
    QVERIFY(!runWindow(*f, QStringLiteral("1400/13/01")));
    QVERIFY(!f->smsRequest().selectsRows());
    handed = SmsListRequest();
    f->cmd_Send_SMS_To_All->click();
    QCOMPARE(handed.source, SmsListSource::None); // nothing opened, and the user is told why
    QCOMPARE(answers.last(), ReportTexts::SmsNeedsRun);
    FormRegistry::clear();
}

void TstDuesForms::rowActions()
{
    TestDb db;
    QVERIFY2(db.ok(), qPrintable(db.error()));
    const ListFixture::Office o = ListFixture::make();
    auto f = openForm(false);
    int quickRev = -1, custId = -1, paid = -1;
    registerStandIn(QStringLiteral("Tfrm_Aghsat_Condition"), [&] { quickRev = Vars().PolicyIdRev; });
    registerStandIn(QStringLiteral("Tfrm_Customers_Statistics"), [&] { custId = Vars().SelectedCustomerId; });
    registerStandIn(QStringLiteral("Tfrm_Payments"), [&] { paid = Vars().PayGhestId; });
    {
        // On an empty list both policy actions say so and open nothing.
        MsgAnswers answers;
        f->cmd_Quick_View->click();
        f->cmd_CustList_Form->click();
        QCOMPARE(answers.shown.size(), 2);
        QVERIFY(answers.shown.at(0).text.contains(QStringLiteral("یک نگاه سریع به وضعیت اقساط")));
        QVERIFY(answers.shown.at(1).text.contains(QStringLiteral("لیست بیمه نامه های مشتری")));
        QCOMPARE(quickRev, -1);
        QCOMPARE(custId, -1);
    }
    QVERIFY(runWindow(*f));
    f->cmd_Quick_View->click();
    QCOMPARE(quickRev, o.idRev);
    f->cmd_CustList_Form->click();
    QVERIFY(custId > 0);
    f->header->cmd_Settle->click();
    QCOMPARE(paid, o.payIds[1]);
    QVERIFY(!Vars().InstalmentPreselected);
    FormRegistry::clear();
}

QTEST_MAIN(TstDuesForms)
#include "tst_duesforms.moc"
