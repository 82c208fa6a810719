// The six totals of the cash balances and statements under their list: deposits (sum, count),
// withdrawals (sum, count), the count of all documents and the balance, whose colour tells its
// sign (green from 0 up, red below). Each run starts them at "0"; a sum with no document of its
// kind stays "0".
#pragma once

#include "finance/cashreports.h"

#include <QStringList>

class QGridLayout;
class QLineEdit;
class ReportDocument;

class CashTotalsPanel
{
public:
    explicit CashTotalsPanel(QGridLayout *area);

    QLineEdit *txt_Deposite_Value = nullptr, *txt_Deposite_Count = nullptr;
    QLineEdit *txt_Withdraw_Value = nullptr, *txt_Withdraw_Count = nullptr;
    QLineEdit *txt_Total_Count = nullptr, *txt_Remain = nullptr;

    // Every box "0".
    void reset();
    void show(const CashReports::Totals &totals);
    // The six texts the boxes show for `totals`: deposits, their count, withdrawals, their count,
    // all documents, the balance.
    static QStringList texts(const CashReports::Totals &totals);
    // The six summary fields of a printout (caption, a blank, the value as the box shows it) from
    // the totals statements of the printed run, which print runs here and now: the boxes may still
    // wait for their worker.
    void addSummaryFields(ReportDocument &doc, const QList<ReportTotal> &statements) const;
};
