// The customer register: the list of customers under an input panel with new, edit and delete, the
// Excel export and print of the list, the list of the current customer's policies, and the welcome
// text offered after a new customer. Opened with Vars().CustomerPickerMode it is also the customer
// picker of every other form: the choice goes back through the program-wide values. Opened with
// Vars().GoalBazarMode it lists only the customers without any policy.
#pragma once

#include "basedata/customer.h"
#include "ui/dataentryform.h"
#include "platform/output/reportdocument.h"
#include "ui/datebox.h"

class DataGrid;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class SqlListModel;
struct SmsResult;

class Tfrm_Customers : public DataEntryForm
{
    Q_OBJECT
public:
    explicit Tfrm_Customers(QWidget *parent = nullptr);
    ~Tfrm_Customers() override;

    bool pickMode() const { return m_pickMode; }
    bool goalBazarMode() const { return m_goalBazar; }

    // Choose the current row (pick mode), or leave without choosing.
    void choose();
    void leave();
    void exportList();
    void printList();
    // The printed list: every customer of the list in its order, the columns that fit a page.
    ReportDocument listReport() const;
    void openPolicyList();
    // The welcome text of the customer just saved (asked first, sent through the SMS service).
    void offerWelcome(int idCust);

    // The typed customer as the boxes hold it.
    Customer typedCustomer() const;

    DataGrid *grd_Master_View = nullptr;
    SqlListModel *qry_Show = nullptr;
    QLineEdit *TXT_SearchName = nullptr;
    QLabel *lbl_Search = nullptr;
    QLabel *lbl_RecordCounter = nullptr;
    QComboBox *txt_Cust_LegalType = nullptr, *txt_Cust_Sex = nullptr, *txt_Cust_Marreid = nullptr,
              *txt_Cust_Type = nullptr, *txt_Cust_Job = nullptr, *txt_Sender_List = nullptr;
    QLineEdit *txt_Cust_Name = nullptr, *txt_Cust_Family = nullptr, *txt_Cust_MeliCode = nullptr,
              *txt_Cust_CompCode = nullptr, *txt_Cust_Finance_Code = nullptr, *txt_Cust_Archive_No = nullptr,
              *txt_Cust_Mobile_1 = nullptr, *txt_Cust_Mobile_2 = nullptr;
    DateBox *txt_Cust_BD = nullptr;
    QLabel *lbl_Cust_Name = nullptr, *lbl_Cust_Family = nullptr, *lbl_Cust_MeliCode = nullptr,
           *lbl_Cust_BD = nullptr;
    QCheckBox *chk_Cust_Shortage = nullptr;
    QPushButton *cmd_CustList_Form = nullptr, *cmd_Export = nullptr, *cmd_Print = nullptr;
    QPushButton *CMD_EzafCon = nullptr, *CMD_EzafNaCon = nullptr;
    QPlainTextEdit *Memo1 = nullptr;

protected:
    bool hasCurrentRow() const override;
    int currentKey() const override;
    QString currentDisplayName() const override;
    void showRow() override;
    void clearInputs() override;
    QWidget *firstInput() const override;
    QWidget *editInput() const override;
    EntryOutcome save(EntryMode mode, int key) override;
    EntryOutcome remove(int key) override;
    void reloadList(int key) override;
    void positionOn(int key) override;
    void afterSaved(EntryMode mode, int key) override;
    void modeChanged() override;
    void showEvent(QShowEvent *event) override;

private:
    void buildInputs();
    void buildList();
    void fillSenderLines();
    void showCustomer(const Customer &c);
    void applyLegalType();
    void welcomeAnswered(const SmsResult &result);

    bool m_pickMode = false;
    bool m_goalBazar = false;
    Customer m_atEdit; // the boxes when Edit (or New) was pressed
};
