// The charts of the commission totals by group: the points drawn are the rows of the totals form
// (one per group, also the zero ones), the value switch redraws them and changes only the end of
// the caption, negative groups are drawn as bars but make no pie slice, the kind buttons start from
// the reset state, and the chart button opens the view only after a successful run.
#include "commissionoffice.h"
#include "commissions/forms/commissionchartview.h"
#include "commissions/forms/commissionformtexts.h"
#include "commissions/forms/grouptotalsform.h"
#include "common/globals.h"
#include "reportframe/reporttexts.h"
#include "formtest.h"
#include "modalanswers.h"
#include "msganswers.h"
#include "platform/memorylistmodel.h"
#include "testdb.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QValueAxis>
#include <QtTest>

using namespace Commission;
namespace T = CommissionFormTexts;

namespace {

void prepare(GroupTotalsForm &f)
{
    if (f.viewpoint() == Viewpoint::Marketer) {
        f.txt_VisitorCode->setText(QStringLiteral("12"));
        f.lookUpVisitor(false);
    }
    f.txt_From_Date->setText(QStringLiteral("1402/01/01"));
    f.txt_To_Date->setText(QStringLiteral("1402/12/29"));
}

std::unique_ptr<GroupTotalsForm> openTotals(bool marketer)
{
    if (marketer)
        return std::make_unique<Tfrm_rp_Commission_Visitor_Chart>();
    return std::make_unique<Tfrm_rp_Commission_Company_Chart>();
}

// The values of a column of the totals form, in group order.
QList<qreal> column(const GroupTotalsForm &f, const char *field)
{
    const MemoryListModel *m = f.memoryList();
    const int c = m->columnIndex(QLatin1String(field));
    QList<qreal> out;
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->value(r, c).toDouble();
    return out;
}

CommissionChartInput handMade()
{
    CommissionChartInput in;
    in.viewpoint = Viewpoint::Marketer;
    in.visitorName = QStringLiteral("احمدی , مریم");
    in.companyName = T::AllInsurers;
    in.totalPayment = QStringLiteral("2,500,000");
    in.pureCommission = QStringLiteral("40,000");
    const qreal pay[] = {1000000, 0, -500000, 0, 2000000, 0, 0, 0, 0};
    for (int g = 1; g <= 9; ++g)
        in.points << CommissionChartPoint{g, QStringLiteral("گروه %1").arg(g), pay[g - 1], pay[g - 1] / 50};
    return in;
}

} // namespace

class TestCommissionCharts : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { startFormTests(); }

    // The view draws the nine rows of the totals form with the value chosen; the caption and the
    // boxes come from the opener.
    void pointsOfTheTotals_data()
    {
        QTest::addColumn<bool>("marketer");
        QTest::newRow("marketer") << true;
        QTest::newRow("agency") << false;
    }
    void pointsOfTheTotals()
    {
        QFETCH(bool, marketer);
        TestDb db;
        Office::smallOffice();
        auto f = openTotals(marketer);
        prepare(*f);
        MsgAnswers answers;
        QVERIFY(f->runReport());

        CommissionChartView view(f->chartInput());
        QCOMPARE(view.objectName(), marketer ? QStringLiteral("Tfrm_rp_Commission_Visitor_ChartForm")
                                             : QStringLiteral("Tfrm_rp_Commission_Company_ChartForm"));
        QCOMPARE(view.windowTitle(), marketer ? T::VisitorChartCaption : T::AgencyChartCaption);
        const QString byPayment = marketer ? T::VisitorChartTablo + f->lbl_VisitorName->text() + T::ByPayment
                                           : T::AgencyTabloPayment;
        QCOMPARE(view.tablo->text(), byPayment);
        QCOMPARE(view.txt_Total_Payment->text(), f->txt_Total_Payment->text());
        QCOMPARE(view.txt_PureCommission->text(), f->txt_PureCommission->text());
        QCOMPARE(view.txt_Company_Name->text(), T::PrInsurer + T::AllInsurers);
        QCOMPARE(view.kind(), CommissionChartView::Kind::Bars);
        QVERIFY(view.rdio_Total_Pay->isChecked());

        QCOMPARE(view.pointValues().size(), 9);
        QCOMPARE(view.pointValues(), column(*f, "Total_Pay"));
        QVERIFY(view.pointLabels().first().startsWith(f->memoryList()->value(0, 1).toString()));

        view.Button2->click(); // horizontal bars, then the commission
        view.rdio_PureCommission->click();
        QCOMPARE(view.kind(), CommissionChartView::Kind::HorizontalBars);
        QCOMPARE(view.pointValues(), column(*f, "PureCommission"));
        QCOMPARE(view.tablo->text(), marketer ? T::VisitorChartTablo + f->lbl_VisitorName->text() + T::ByCommission
                                              : T::AgencyTabloCommission);
        if (!qEnvironmentVariableIsEmpty("AGENCY_SHOT_DIR")) {
            // Shown as the office sees it (maximised on its screen) before the picture.
            view.showMaximized();
            QVERIFY(QTest::qWaitForWindowExposed(&view));
            snapshot(&view, view.objectName() + QStringLiteral("-horizontal"));
            view.Button1->click();
            snapshot(&view, view.objectName() + QStringLiteral("-pie"));
            view.cmd_BarChart->click();
            snapshot(&view, view.objectName() + QStringLiteral("-bars"));
            view.hide();
        }
    }

    // Bars draw every group with its sign; the pie only the positive ones, and nothing (no "nan")
    // when nothing is positive.
    void negativeAndZeroGroups()
    {
        CommissionChartView view(handMade());
        const QList<qreal> bars = view.pointValues();
        QCOMPARE(bars.size(), 9);
        QCOMPARE(bars.at(2), -500000.0);
        QVERIFY(view.valueAxis()->min() <= -500000);

        view.Button1->click();
        QCOMPARE(view.kind(), CommissionChartView::Kind::Pie);
        QCOMPARE(view.pointValues(), (QList<qreal>{1000000, 2000000}));
        const QStringList labels = view.pointLabels();
        QVERIFY2(labels.at(0).endsWith(QStringLiteral("33.3%")), qPrintable(labels.at(0)));
        QVERIFY2(labels.at(1).endsWith(QStringLiteral("66.7%")), qPrintable(labels.at(1)));

        CommissionChartInput none = handMade();
        for (CommissionChartPoint &p : none.points)
            p.totalPay = 0;
        CommissionChartView empty(none);
        QCOMPARE(empty.pointValues(), QList<qreal>(9, 0.0));
        for (const QString &label : empty.pointLabels())
            QVERIFY2(!label.contains(QStringLiteral("nan")) && label.endsWith(QStringLiteral("0%")), qPrintable(label));
        empty.Button1->click();
        QVERIFY(empty.pointValues().isEmpty());
    }

    // Zoom, rotation and inversion act on the current view; a kind button and the reset button
    // start again from no zoom, no rotation and no inversion.
    void controlsAndReset()
    {
        CommissionChartView view(handMade());
        view.CheckBox1->setChecked(true);
        QVERIFY(view.valueAxis()->isReverse());
        view.CheckBox1->setChecked(false);
        QVERIFY(!view.valueAxis()->isReverse());

        view.Button1->click();
        view.Button3->click();
        view.Button3->click();
        view.Button6->click();
        QCOMPARE(view.pieRotation(), 10.0);
        view.Button5->click();
        view.Button5->click();
        view.Button4->click();
        QVERIFY(qAbs(view.zoomFactor() - 1.1 * 1.1 * 0.9) < 1e-9);
        view.CheckBox1->setChecked(true);
        // The value switch keeps the kind and the rotation.
        view.rdio_PureCommission->click();
        QCOMPARE(view.kind(), CommissionChartView::Kind::Pie);
        QCOMPARE(view.pieRotation(), 10.0);

        view.cmd_BarChart->click();
        QCOMPARE(view.kind(), CommissionChartView::Kind::Bars);
        QCOMPARE(view.pieRotation(), 0.0);
        QCOMPARE(view.zoomFactor(), 1.0);
        QVERIFY(!view.CheckBox1->isChecked());
        QVERIFY(!view.valueAxis()->isReverse());
        QVERIFY(view.rdio_PureCommission->isChecked()); // the value stays

        view.Button5->click();
        view.cmd_Reset->click();
        QCOMPARE(view.zoomFactor(), 1.0);
    }

    // The chart button runs first: a refused run opens nothing; a run opens the view of its rows.
    void chartButton()
    {
        TestDb db;
        Office::smallOffice();
        Tfrm_rp_Commission_Visitor_Chart f;
        f.txt_From_Date->setText(QStringLiteral("1402/01/01"));
        f.txt_To_Date->setText(QStringLiteral("1402/12/29"));
        MsgAnswers answers;
        {
            ModalAnswers none({});
            f.cmd_Chart->click();
            QCOMPARE(answers.last(), CommissionFormTexts::NeedVisitor + QStringLiteral("\r\r") + ReportTexts::NeedVisitorHint);
            QVERIFY(none.seen().isEmpty());
        }
        prepare(f);
        QList<qreal> drawn;
        ModalAnswers a({[&drawn](QWidget *w) {
            auto *view = qobject_cast<CommissionChartView *>(w);
            QVERIFY(view);
            drawn = view->pointValues();
            view->reject();
        }});
        f.cmd_Chart->click();
        QVERIFY(a.done());
        QCOMPARE(a.seen(), QStringList{QStringLiteral("Tfrm_rp_Commission_Visitor_ChartForm")});
        QCOMPARE(drawn, column(f, "Total_Pay"));
    }
};

QTEST_MAIN(TestCommissionCharts)
#include "tst_commissioncharts.moc"
