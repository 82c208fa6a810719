// The commission totals by insurance group of one marketer (Tfrm_rp_Commission_Visitor_Chart) or
// of the agency (Tfrm_rp_Commission_Company_Chart): a row per group, zeros where nothing was paid,
// five grand totals, print, export and the chart of the groups.
#pragma once

#include "commissions/forms/commissionchartview.h"
#include "commissions/forms/commissionreportform.h"

class GroupTotalsForm : public CommissionReportForm
{
    Q_OBJECT
public:
    QPushButton *cmd_Chart = nullptr;

    const Commission::GroupTotals &groupTotals() const { return m_totals; }
    ReportDocument printDocument() const override;
    // What the chart view is given: the rows shown, the two total boxes, the insurer and the
    // marketer's name.
    CommissionChartInput chartInput() const;
    // A run, then the chart of its rows (nothing when the run is refused).
    void openChart();

protected:
    GroupTotalsForm(const QString &objectName, Commission::Viewpoint v);
    SqlFilter listFilter(const QString &, const QString &) const override { return {}; }
    bool computeRows(const QString &from, const QString &to) override;
    void runStarting() override;
    QList<ReportColumn> printColumns() const override;

private:
    Commission::GroupTotals m_totals;
};

class Tfrm_rp_Commission_Visitor_Chart : public GroupTotalsForm
{
    Q_OBJECT
public:
    Tfrm_rp_Commission_Visitor_Chart();
};

class Tfrm_rp_Commission_Company_Chart : public GroupTotalsForm
{
    Q_OBJECT
public:
    Tfrm_rp_Commission_Company_Chart();
};
