// The payment list (Tfrm_rp_Payments_List) and the receipt list (Tfrm_rp_Receives_List): the
// payments to insurers (receipts from customers) dated in a window, one row each, with the
// totals of the instalments due in the same window; from a row the payment (receipt) entry opens
// on its instalment.
#pragma once

#include "finance/forms/instalmentheader.h"
#include "reportframe/forms/reportform.h"

#include <memory>

class SettlementListForm : public ReportForm
{
    Q_OBJECT
public:
    ~SettlementListForm() override;
    ScheduleSide side() const { return m_side; }
    // The entry on the current row's instalment (the button and a double click).
    void settleCurrent();

    std::unique_ptr<InstalmentHeader> header;
    DuesTotalsPanel *panel = nullptr;

protected:
    SettlementListForm(ScheduleSide side, QWidget *parent);
    SqlFilter listFilter(const QString &from, const QString &to) const override;
    QList<ReportTotal> totals(const QString &from, const QString &to) const override;
    void showTotals(const QList<TotalResult> &results) override;
    void showRow(int row) override;
    QList<ReportColumn> printColumns() const override;

private:
    const ScheduleSide m_side;
};

class Tfrm_rp_Payments_List : public SettlementListForm
{
    Q_OBJECT
public:
    explicit Tfrm_rp_Payments_List(QWidget *parent = nullptr) : SettlementListForm(ScheduleSide::Pay, parent) {}
};

class Tfrm_rp_Receives_List : public SettlementListForm
{
    Q_OBJECT
public:
    explicit Tfrm_rp_Receives_List(QWidget *parent = nullptr) : SettlementListForm(ScheduleSide::Rec, parent) {}
};
