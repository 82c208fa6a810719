// The cheque lists: the cheques paid to insurers (Tfrm_rp_Check_Payments) or received from
// customers (Tfrm_rp_Check_Receives) in a date window and a clearing state, one line per cheque
// with its sum; under the list the cheque's payment and receipt documents, and a panel that
// records the cheque as cleared on a date, or not cleared, in both tables at once.
#pragma once

#include "finance/cheques.h"
#include "platform/reportdocument.h"

#include <QDialog>

class BlinkingTotal;
class ChequeClearingPanel;
class ChequeDocumentTabs;
class DataGrid;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;
class SqlListModel;

class ChequeListForm : public QDialog
{
    Q_OBJECT
public:
    ScheduleSide side() const { return m_side; }

    QLabel *lbl_Title = nullptr;
    QLineEdit *txt_From_Date = nullptr, *txt_To_Date = nullptr;
    QPushButton *cmd_Today_From = nullptr, *cmd_Today_To = nullptr, *cmd_Report = nullptr, *cmd_Print = nullptr;
    QComboBox *Selection_Type = nullptr;
    DataGrid *grd_Master_View = nullptr;
    QLineEdit *TXT_SearchName = nullptr;
    QLabel *lbl_Search = nullptr, *lbl_Navigator = nullptr;
    QPushButton *cmd_First = nullptr, *cmd_Prior = nullptr, *cmd_Next = nullptr, *cmd_Last = nullptr;
    QLabel *lbl_No_Fish = nullptr, *lbl_Payment_Date = nullptr, *lbl_Bank_Name = nullptr,
           *lbl_Shobe_Name = nullptr, *lbl_Payment_Sum = nullptr;
    QRadioButton *chk_Passed = nullptr, *chk_Not_Passed = nullptr;
    QLineEdit *txt_CheckPass_Date = nullptr;
    QPushButton *CMD_Accept = nullptr, *CMD_Cancel = nullptr;
    QTabWidget *pgc_Pay_Rec = nullptr;
    QWidget *tbs_Payments = nullptr, *tbs_Receives = nullptr;
    DataGrid *grd_Payments = nullptr, *grd_Receives = nullptr;
    QLabel *lbl_Total = nullptr;
    QLineEdit *txt_Total = nullptr;
    BlinkingTotal *blink = nullptr;

    // The report run: the window checked, the list run; false when a check refused it.
    bool runReport();
    // Print: the run, then the preview of the printed list.
    void print();
    // The printed list of the last run.
    ReportDocument printDocument() const;
    // The selected cheque into the panel and the document tabs.
    void showCheque();
    // The clearing of the selected cheque, as Save writes it.
    void saveClearing();
    // The cheque of the list's current row; empty when none.
    Cheques::Identity currentCheque() const;
    SqlListModel *list() const { return m_list; }

protected:
    ChequeListForm(ScheduleSide side, QWidget *parent = nullptr);
    void showEvent(QShowEvent *event) override;

private:
    void buildWindowPanel(QWidget *parent);
    QWidget *buildList(QWidget *parent);
    QWidget *buildClearingPanel(QWidget *parent);
    QWidget *buildDocuments(QWidget *parent);
    void clearingSaved();
    // Runs the list with its filter, on its first row, and shows that cheque.
    bool openList();
    void updateNavigator();
    void showTotal();

    const ScheduleSide m_side;
    SqlListModel *m_list = nullptr;
    ChequeDocumentTabs *m_documents = nullptr;
    ChequeClearingPanel *m_clearing = nullptr;
    QString m_from, m_to; // the window of the last run
    bool m_ran = false;
    bool m_canShowOnScroll = false;
    bool m_placed = false;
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
