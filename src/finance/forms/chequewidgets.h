// The pieces the cheque lists and the cheque reminders share: the two tabs of the documents paid
// and received with one cheque (with their counts in the tab captions), and the panel that records
// a cheque as cleared on a date, or not cleared, through the one clearing service.
#pragma once

#include "finance/cheques.h"

#include <QFrame>
#include <QTabWidget>

class DataGrid;
class DateBox;
class QLabel;
class QPushButton;
class QRadioButton;
class SqlListModel;

class ChequeDocumentTabs : public QTabWidget
{
    Q_OBJECT
public:
    // `side`: the cheques of the list the tabs stand under (paid or received); `view`: a cheque
    // list's or a cheque reminder list's columns.
    ChequeDocumentTabs(ScheduleSide side, Cheques::DocumentsView view, QWidget *parent);

    QWidget *tbs_Payments = nullptr, *tbs_Receives = nullptr;
    DataGrid *grd_Payments = nullptr, *grd_Receives = nullptr;

    // The documents of the cheque (none for an empty identity), each tab captioned with its count.
    void showCheque(const Cheques::Identity &cheque);
    SqlListModel *payments() const { return m_payments; }
    SqlListModel *receives() const { return m_receives; }
    // The documents of the cheque's own table (payments or receipts).
    SqlListModel *documents(ScheduleSide table) const { return table == ScheduleSide::Pay ? m_payments : m_receives; }

private:
    SqlListModel *m_payments = nullptr;
    SqlListModel *m_receives = nullptr;
};

class ChequeClearingPanel : public QFrame
{
    Q_OBJECT
public:
    explicit ChequeClearingPanel(QWidget *parent);

    QLabel *lbl_No_Fish = nullptr, *lbl_Payment_Date = nullptr, *lbl_Bank_Name = nullptr,
           *lbl_Shobe_Name = nullptr, *lbl_Payment_Sum = nullptr;
    QRadioButton *chk_Passed = nullptr, *chk_Not_Passed = nullptr;
    DateBox *txt_CheckPass_Date = nullptr;
    QPushButton *CMD_Accept = nullptr, *CMD_Cancel = nullptr;

    // Shows the cheque, its amount and its present clearing date (NULL: not cleared).
    void showCheque(const Cheques::Identity &cheque, qint64 amount, const QVariant &clearedOn);
    // No cheque: the captions alone, "not cleared" chosen; Save then writes nothing.
    void clear();
    const Cheques::Identity &cheque() const { return m_cheque; }
    // Writes the choice for the cheque shown (both tables, one transaction). A wrong date or a
    // refused write is told in a message, the date box keeps the focus and nothing changes;
    // true when the cheque was written.
    bool save();

signals:
    void saved();

private:
    void syncDateBox();
    Cheques::Identity m_cheque;
};
