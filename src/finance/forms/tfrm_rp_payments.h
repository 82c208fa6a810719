// The payable dues (Tfrm_rp_Payments): the open instalments owed to insurers that fall due in a
// window, one row each with what was paid and what remains; all insurance groups, or life and
// savings only (Vars().LifeInsOnly). From a row: pay it, glance at the policy's instalments, list
// the customer's policies; from the list: an SMS to the customers of the last run.
#pragma once

#include "finance/forms/instalmentheader.h"
#include "reportframe/forms/reportform.h"

#include <memory>

class PercentListModel;

// The printed columns of the dues lists: line, policy (revision), instalment, due date, remainder,
// subject, customer with its code, mobile and marketer.
QList<ReportColumn> DuesPrintColumns(ScheduleSide side);

class Tfrm_rp_Payments : public ReportForm
{
    Q_OBJECT
public:
    explicit Tfrm_rp_Payments(QWidget *parent = nullptr);
    ~Tfrm_rp_Payments() override;

    bool lifeOnly() const { return m_life; }

    void payCurrent();
    void quickView();
    void customerPolicies();

    std::unique_ptr<InstalmentHeader> header;
    DuesTotalsPanel *panel = nullptr;
    QPushButton *cmd_Quick_View = nullptr, *cmd_CustList_Form = nullptr;
    QLabel *img_isLifeIns = nullptr;

protected:
    SqlFilter listFilter(const QString &from, const QString &to) const override;
    QList<ReportTotal> totals(const QString &from, const QString &to) const override;
    QList<ReportColumn> printColumns() const override;
    void showTotals(const QList<TotalResult> &results) override;
    void listRan() override;
    void showRow(int row) override;

private:
    // The message of a row action on an empty list; true when the list has a row.
    bool hasRowFor(const QString &action);
    bool m_life = false;
    PercentListModel *m_model = nullptr;
};
