// The commission totals by insurance group.
#include "commissions/forms/grouptotalsform.h"

#include "commissions/forms/commissionchartview.h"
#include "commissions/forms/commissionformtexts.h"
#include "common/forms/formconventions.h"
#include "common/forms/messages.h"
#include "common/forms/tfrm_process.h"
#include "common/globals.h"
#include "common/textutil.h"
#include "reportframe/reporttexts.h"
#include "platform/memorylistmodel.h"
#include "ui/lookupcombo.h"
#include "ui/namedwidgets.h"

#include <algorithm>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Commission;
namespace T = CommissionFormTexts;

// Shows commission totals per insurance group for one marketer or for the agency, and prints or
// charts them. A run zeroes the boxes, computes the totals, then fills the grid and the boxes.
// Printing takes the tax rates from the stored totals and the amounts from the boxes, while the
// chart reads the grid and the boxes, so both depend on a successful run. The chart button starts
// a fresh run itself. The two concrete forms differ in name and viewpoint.
GroupTotalsForm::GroupTotalsForm(const QString &objectName, Viewpoint v)
    : CommissionReportForm(objectName, v, Insurers::AllOrOne, BoxOrder::WithholdingFirst)
{
    cmd_Print->setText(T::PrintStatement);
    cmd_Chart = NamedButton(this, "cmd_Chart", T::ChartButton);
    actionRow()->insertWidget(1, cmd_Chart);
    connect(cmd_Chart, &QPushButton::clicked, this, &GroupTotalsForm::openChart);
    // No row count: the totals by group have none.
    txt_Total->hide();
    lbl_Total->hide();

    QList<ListColumn> c;
    // computeRows() fills the rows by position, so this order and the order of values there must
    // change together.
    c << ListColumn::integer(QStringLiteral("idInsgr"), T::ColLine, 50)
      << ListColumn::text(QStringLiteral("Ins_Group"), T::ColGroup, 170)
      << ListColumn::money(QStringLiteral("Total_Pay"), T::ColPayment, 130)
      << ListColumn::money(QStringLiteral("Surcharge"), T::ColSurcharge, 110)
      << ListColumn::money(QStringLiteral("MaliatAfzoode"), T::ColMaliatAfzoode, 120)
      << ListColumn::money(QStringLiteral("ValueForCommission"), T::ColValueForCommission, 220)
      << ListColumn::money(QStringLiteral("Commission"), T::ColCommission, 120)
      << ListColumn::money(QStringLiteral("MaliatTaklifi"), T::ColMaliatTaklifi, 120)
      << ListColumn::money(QStringLiteral("PureCommission"), T::ColPureCommission, 120);
    for (ListColumn &col : c)
        col.sortable = false; // a title click does not sort here
    setupComputedList(c, QStringLiteral("idInsgr"));
    addGridCaption();
    setBadStartMessage(T::StartInvalidTotals);
    grd_Detail->setTitleSortEnabled(false);
    // Neither a title click nor typing searches here: no search row.
    if (QWidget *row = TXT_SearchName->parentWidget(); row && row != this)
        row->hide();
}

void GroupTotalsForm::runStarting()
{
    // A refused run shows "0" in every box.
    zeroBoxes();
}

// On failure the stored totals and the grid rows are left as they were, while runStarting() is
// what clears the boxes.
bool GroupTotalsForm::computeRows(const QString &from, const QString &to)
{
    GroupTotals g;
    RunResult r;
    {
        // The block closes the wait box before an error can be shown.
        WaitBox wait(ReportTexts::Processing);
        r = ComputeGroupTotals(selection(from, to), &g, [&wait](int percent) { wait.setProgress(percent); });
    }
    if (!r.ok) {
        Msg::error(this, r.error);
        return false;
    }
    m_totals = g;
    QList<QVariantList> rows;
    auto money = [](Currency c) { return double(c.toLongDouble()); };
    // The const view keeps the loop from detaching the implicitly shared list, which would copy
    // its rows.
    for (const GroupRow &row : std::as_const(m_totals.rows))
        rows << QVariantList{row.idInsgr,          row.insGroup,           money(row.totalPay),
                             money(row.surcharge), money(row.maliatAfzoode), money(row.valueForCommission),
                             money(row.commission), money(row.maliatTaklifi), money(row.pureCommission)};
    // The list takes over the local rows, so `rows` is not to be used after this.
    memoryList()->setRows(std::move(rows));
    showTotals(m_totals.grand, false);
    return true;
}

CommissionChartInput GroupTotalsForm::chartInput() const
{
    CommissionChartInput in;
    in.viewpoint = viewpoint();
    // The rows as the grid holds them, one point per group.
    const MemoryListModel *m = memoryList();
    // Columns are found by name, so reordering the grid does not disturb the chart.
    const int cGroup = m->columnIndex(QStringLiteral("idInsgr")), cName = m->columnIndex(QStringLiteral("Ins_Group")),
              cPay = m->columnIndex(QStringLiteral("Total_Pay")),
              cPure = m->columnIndex(QStringLiteral("PureCommission"));
    for (int r = 0; r < m->rowCount(); ++r)
        in.points << CommissionChartPoint{m->value(r, cGroup).toInt(), m->value(r, cName).toString(),
                                          m->value(r, cPay).toDouble(), m->value(r, cPure).toDouble()};
    // The points go to the chart by ascending group number, whatever order the grid has: groups 8,
    // 1, 5 become 1, 5, 8.
    std::sort(in.points.begin(), in.points.end(),
              [](const CommissionChartPoint &a, const CommissionChartPoint &b) { return a.idInsgr < b.idInsgr; });
    in.totalPayment = txt_Total_Payment->text();
    in.pureCommission = txt_PureCommission->text();
    in.companyName = txt_Company_Name->currentText();
    if (viewpoint() == Viewpoint::Marketer)
        in.visitorName = lbl_VisitorName->text();
    return in;
}

void GroupTotalsForm::openChart()
{
    // The chart draws the rows of a fresh run; a run stopped by a check opens nothing.
    if (!runReport())
        return;
    // The view lives on the stack with this form as parent. exec() blocks until it is closed, and
    // it is then destroyed ahead of the form.
    CommissionChartView view(chartInput(), this);
    showMaximisedOnScreen(&view);
    view.exec();
}

QList<ReportColumn> GroupTotalsForm::printColumns() const
{
    QList<ReportColumn> c{ReportColumn::of(T::ColGroup, QStringLiteral("Ins_Group"))};
    // Reuses the grid's own column descriptions for the amounts. Each name must exist in the list,
    // since its index goes straight to at(). MaliatAfzoode has no column on paper; its total
    // appears in the summary.
    for (const char *field : {"Total_Pay", "Surcharge", "ValueForCommission", "Commission", "MaliatTaklifi", "PureCommission"})
        c << ReportColumn::fromList(memoryList()->columns().at(memoryList()->columnIndex(QLatin1String(field))));
    return c;
}

// Adds the parties, the table, the totals and the signatures in that order. The count caption is
// cleared and the summary is asked for no count, matching the hidden count box.
ReportDocument GroupTotalsForm::printDocument() const
{
    ReportDocument doc = standardDocument();
    doc.setField(ReportDocument::Title,
                 viewpoint() == Viewpoint::Marketer ? T::StatementTitle : T::AgencyStatementTitle);
    addPartiesHeader(doc, true, true);
    ReportTable t = printTable();
    t.lineNumberCaption = T::ColLine;
    t.countCaption.clear();
    doc.addTable(t);
    addTotalsSummary(doc, m_totals.tax, false);
    addSignatures(doc, true, lbl_VisitorName->text());
    return doc;
}

Tfrm_rp_Commission_Visitor_Chart::Tfrm_rp_Commission_Visitor_Chart()
    : GroupTotalsForm(QStringLiteral("Tfrm_rp_Commission_Visitor_Chart"), Viewpoint::Marketer)
{
}

Tfrm_rp_Commission_Company_Chart::Tfrm_rp_Commission_Company_Chart()
    : GroupTotalsForm(QStringLiteral("Tfrm_rp_Commission_Company_Chart"), Viewpoint::Agency)
{
}
