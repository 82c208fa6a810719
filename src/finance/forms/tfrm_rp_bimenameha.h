// The per-policy dues (Tfrm_rp_Payments_BimeNameha, Tfrm_rp_Receives_BimeNameha): one row per
// policy revision with what is still open on its payable (receivable) instalments due in a window.
// From a row the quick instalment view of the revision opens (its button or a double click); from
// the list, the instalment-due SMS for the same instalments.
#pragma once

#include "reportframe/forms/reportform.h"
#include "policies/scheduleside.h"

class PercentListModel;

class PolicyDuesForm : public ReportForm
{
    Q_OBJECT
public:
    ScheduleSide side() const { return m_side; }
    // The quick view of the current row's revision; `caption` names the action in the message of
    // an empty list.
    void quickView(const QString &caption);

    QLineEdit *txt_InsNo = nullptr, *txt_Rev = nullptr;
    QPushButton *cmd_Quick_View = nullptr;
    DuesTotalsPanel *panel = nullptr;

protected:
    PolicyDuesForm(ScheduleSide side, QWidget *parent);
    SqlFilter listFilter(const QString &from, const QString &to) const override;
    QList<ReportTotal> totals(const QString &from, const QString &to) const override;
    void showTotals(const QList<TotalResult> &results) override;
    void showRow(int row) override;
    QList<ReportColumn> printColumns() const override;

private:
    const ScheduleSide m_side;
    PercentListModel *m_model = nullptr;
};

class Tfrm_rp_Payments_BimeNameha : public PolicyDuesForm
{
    Q_OBJECT
public:
    explicit Tfrm_rp_Payments_BimeNameha(QWidget *parent = nullptr) : PolicyDuesForm(ScheduleSide::Pay, parent) {}
};

class Tfrm_rp_Receives_BimeNameha : public PolicyDuesForm
{
    Q_OBJECT
public:
    explicit Tfrm_rp_Receives_BimeNameha(QWidget *parent = nullptr) : PolicyDuesForm(ScheduleSide::Rec, parent) {}
};
