// The commission totals by insurance group of one marketer (Tfrm_rp_Commission_Visitor_Chart) or
// of the agency (Tfrm_rp_Commission_Company_Chart): a row per group, zeros where nothing was paid,
// five grand totals, print and export.
#pragma once

#include "commissions/commissiontotals.h"
#include "finance/forms/reportform.h"

class LookupCombo;

class GroupTotalsForm : public ReportForm
{
    Q_OBJECT
public:
    LookupCombo *txt_Company_Name = nullptr;
    QLineEdit *txt_Total_Payment = nullptr, *txt_Commission = nullptr, *txt_Maliat_Afzoode = nullptr,
              *txt_Maliat_Taklifi = nullptr, *txt_PureCommission = nullptr;

    const Commission::GroupTotals &groupTotals() const { return m_totals; }
    ReportDocument printDocument() const override;

protected:
    GroupTotalsForm(const QString &objectName, Commission::Viewpoint v);
    SqlFilter listFilter(const QString &, const QString &) const override { return {}; }
    bool computeRows(const QString &from, const QString &to) override;
    void runStarting() override;

private:
    void zeroBoxes();
    Commission::Viewpoint m_viewpoint;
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
