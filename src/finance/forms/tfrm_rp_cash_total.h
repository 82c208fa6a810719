// The balances of the cash boxes (Tfrm_rp_Cash_Total) and of the accounts (Tfrm_rp_Acc_Total):
// one row per box or account with its deposits, withdrawals, balance and counts in the window,
// and the six totals of the window. In the up-to-now mode (BalanceUpToNow) the window is hidden
// and a run covers every document dated up to today.
#pragma once

#include "finance/cashreports.h"
#include "reportframe/forms/reportform.h"

class CashTotalsPanel;

class CashBalanceForm : public ReportForm
{
    Q_OBJECT
public:
    CashReports::Subject subject() const { return m_subject; }
    bool upToNow() const { return m_upToNow; }
    CashTotalsPanel *totalsPanel() const { return m_totals; }
    ReportDocument printDocument() const override;

protected:
    QList<ReportColumn> printColumns() const override;
    CashBalanceForm(const QString &objectName, CashReports::Subject subject, QWidget *parent = nullptr);

    std::optional<ReportWindow> checkedWindow() override;
    SqlFilter listFilter(const QString &from, const QString &to) const override;
    QList<ReportTotal> totals(const QString &from, const QString &to) const override;
    void showTotals(const QList<TotalResult> &results) override;

private:
    const CashReports::Subject m_subject;
    const bool m_upToNow;
    CashTotalsPanel *m_totals = nullptr;
};

class Tfrm_rp_Cash_Total : public CashBalanceForm
{
    Q_OBJECT
public:
    explicit Tfrm_rp_Cash_Total(QWidget *parent = nullptr)
        : CashBalanceForm(QStringLiteral("Tfrm_rp_Cash_Total"), CashReports::Subject::CashBox, parent)
    {
    }
};

class Tfrm_rp_Acc_Total : public CashBalanceForm
{
    Q_OBJECT
public:
    explicit Tfrm_rp_Acc_Total(QWidget *parent = nullptr)
        : CashBalanceForm(QStringLiteral("Tfrm_rp_Acc_Total"), CashReports::Subject::Account, parent)
    {
    }
};
