// The per-payment commission reports: every payment of a window, non-life rows first and then life
// rows, for one insurer or all, with the commission of one marketer (Tfrm_rp_Commission_Visitor)
// or of the agency (Tfrm_rp_Commission_Company), their totals, print and export.
#pragma once

#include "commissions/commissiontotals.h"
#include "finance/forms/reportform.h"

class LookupCombo;

class PerPaymentCommissionForm : public ReportForm
{
    Q_OBJECT
public:
    LookupCombo *txt_Company_Name = nullptr;
    QLineEdit *txt_Total_Payment = nullptr, *txt_Commission = nullptr, *txt_Maliat_Afzoode = nullptr,
              *txt_Maliat_Taklifi = nullptr, *txt_PureCommission = nullptr;

    Commission::Viewpoint viewpoint() const { return m_viewpoint; }
    const Commission::Statement &statement() const { return m_statement; }
    ReportDocument printDocument() const override;

protected:
    PerPaymentCommissionForm(const QString &objectName, Commission::Viewpoint v);
    SqlFilter listFilter(const QString &, const QString &) const override { return {}; }
    bool computeRows(const QString &from, const QString &to) override;

private:
    QList<ListColumn> columns() const;
    QVariantList rowValues(const Commission::Row &r) const;

    Commission::Viewpoint m_viewpoint;
    Commission::Statement m_statement;
};

class Tfrm_rp_Commission_Visitor : public PerPaymentCommissionForm
{
    Q_OBJECT
public:
    Tfrm_rp_Commission_Visitor();
};

class Tfrm_rp_Commission_Company : public PerPaymentCommissionForm
{
    Q_OBJECT
public:
    Tfrm_rp_Commission_Company();
};
