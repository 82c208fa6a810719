// The receivable dues (Tfrm_rp_Receives): the open instalments customers owe the agency that fall
// due in a window, one row each with the receipts and discounts recorded on it, what is settled
// and what remains. Its opener chooses the mode: all receivables, life and savings only, one
// marketer's (with the marketer chooser; opened from a marketer or policy form it runs at once
// for that marketer) or one customer's (with the customer chooser). From a row: receive it; from
// the list: an SMS to the customers of the last run.
#pragma once

#include "finance/forms/instalmentheader.h"
#include "reportframe/forms/reportform.h"

#include <memory>

class PercentListModel;

class Tfrm_rp_Receives : public ReportForm
{
    Q_OBJECT
public:
    explicit Tfrm_rp_Receives(QWidget *parent = nullptr);
    ~Tfrm_rp_Receives() override;

    bool lifeOnly() const { return m_life; }
    ReportDocument printDocument() const override;
    void receiveCurrent();
    void done(int result) override;

    std::unique_ptr<InstalmentHeader> header;
    DuesTotalsPanel *panel = nullptr;
    QLabel *img_isLifeIns = nullptr;

protected:
    SqlFilter listFilter(const QString &from, const QString &to) const override;
    QList<ReportTotal> totals(const QString &from, const QString &to) const override;
    void showTotals(const QList<TotalResult> &results) override;
    void listRan() override;
    void showRow(int row) override;
    void showEvent(QShowEvent *event) override;
    QList<ReportColumn> printColumns() const override;

private:
    bool m_life = false;
    bool m_preset = false;
    PercentListModel *m_model = nullptr;
};
