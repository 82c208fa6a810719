// The per-payment commission reports: every payment of a window, non-life rows first and then life
// rows, for one insurer or all, with the commission of one marketer (Tfrm_rp_Commission_Visitor)
// or of the agency (Tfrm_rp_Commission_Company), their totals, print and export.
#pragma once

#include "commissions/forms/commissionreportform.h"

class PerPaymentCommissionForm : public CommissionReportForm
{
    Q_OBJECT
public:
    const Commission::Statement &statement() const { return m_statement; }
    ReportDocument printDocument() const override;

protected:
    PerPaymentCommissionForm(const QString &objectName, Commission::Viewpoint v);
    SqlFilter listFilter(const QString &, const QString &) const override { return {}; }
    bool computeRows(const QString &from, const QString &to) override;
    // A run empties the statement first, with the grid: a whole office's rows are not held twice
    // while the next run reads them again.
    void runStarting() override { m_statement = Commission::Statement(); }

private:
    QList<ListColumn> m_columns;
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
