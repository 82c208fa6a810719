// The cheque lists: the cheques paid to insurers (Tfrm_rp_Check_Payments) or received from
// customers (Tfrm_rp_Check_Receives) in a date window and a clearing state, one line per cheque
// with its sum; beside the list the panel that records the cheque as cleared on a date, or not
// cleared, in both tables at once; under it the cheque's payment and receipt documents. Members
// of the report frame: the window and its checks, the run, the list view (navigator, find box,
// footer), the count off the screen thread and the print header are the frame's; the document
// tabs and the clearing panel are the cheque widgets the reminder lists share.
#pragma once

#include "finance/cheques.h"
#include "reportframe/forms/reportform.h"

class ChequeClearingPanel;
class ChequeDocumentTabs;
class QComboBox;
class QRadioButton;
class QTabWidget;

class ChequeListForm : public ReportForm
{
    Q_OBJECT
public:
    ScheduleSide side() const { return m_side; }

    QComboBox *Selection_Type = nullptr;
    DataGrid *grd_Master_View = nullptr; // the frame's list grid under the name of this list
    QLabel *lbl_No_Fish = nullptr, *lbl_Payment_Date = nullptr, *lbl_Bank_Name = nullptr,
           *lbl_Shobe_Name = nullptr, *lbl_Payment_Sum = nullptr;
    QRadioButton *chk_Passed = nullptr, *chk_Not_Passed = nullptr;
    QLineEdit *txt_CheckPass_Date = nullptr;
    QPushButton *CMD_Accept = nullptr, *CMD_Cancel = nullptr;
    QTabWidget *pgc_Pay_Rec = nullptr;
    QWidget *tbs_Payments = nullptr, *tbs_Receives = nullptr;
    DataGrid *grd_Payments = nullptr, *grd_Receives = nullptr;

    // The printed list of the last run.
    ReportDocument printDocument() const override;
    // The selected cheque into the panel and the document tabs.
    void showCheque();
    // The cheque of the list's current row; empty when none.
    Cheques::Identity currentCheque() const;

protected:
    ChequeListForm(ScheduleSide side, QWidget *parent = nullptr);
    SqlFilter listFilter(const QString &from, const QString &to) const override;
    void runStarting() override;
    void listRan() override;
    void showRow(int row) override;
    QList<ReportColumn> printColumns() const override;

private:
    void clearingSaved();

    const ScheduleSide m_side;
    ChequeDocumentTabs *m_documents = nullptr;
    ChequeClearingPanel *m_clearing = nullptr;
};

class Tfrm_rp_Check_Payments : public ChequeListForm
{
    Q_OBJECT
public:
    explicit Tfrm_rp_Check_Payments(QWidget *parent = nullptr) : ChequeListForm(ScheduleSide::Pay, parent) {}
};

class Tfrm_rp_Check_Receives : public ChequeListForm
{
    Q_OBJECT
public:
    explicit Tfrm_rp_Check_Receives(QWidget *parent = nullptr) : ChequeListForm(ScheduleSide::Rec, parent) {}
};
