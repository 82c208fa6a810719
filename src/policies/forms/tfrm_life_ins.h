// The register of life and savings policies: the list of the group's policies, the details of the
// current one with the totals of both schedules, and the commands that add, edit and delete a
// policy, terminate it, and open its endorsements, schedules, status view, the customer's and the
// marketer's lists and the print. Opened by the main window with Vars().InsGroupIndex and FormTitle.
#pragma once

#include "ui/dataentryform.h"
#include "policies/lifeentry.h"
#include "ui/amountbox.h"
#include "ui/datebox.h"
#include "ui/lookupcombo.h"

#include <optional>

class DataGrid;
class PolicyPartyBoxes;
class PolicyTotalsStrip;
class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QStackedLayout;
class SqlListModel;

class Tfrm_Life_Ins : public DataEntryForm
{
    Q_OBJECT
public:
    explicit Tfrm_Life_Ins(QWidget *parent = nullptr);
    ~Tfrm_Life_Ins() override;

    QLabel *lbl_Title = nullptr;
    QLabel *img_Title = nullptr;
    LookupCombo *txt_Company_Name = nullptr;
    QComboBox *txt_Ins_SubGroup = nullptr;
    QComboBox *lbl_Ins_SubGroup = nullptr;
    QLineEdit *txt_InsNo = nullptr;
    // The marketer and customer boxes, as every policy form places them.
    PolicyPartyBoxes *parties = nullptr;
    QLineEdit *txt_VisitorCode = nullptr;
    QPushButton *cmd_Visitor_Select = nullptr;
    QLabel *lbl_VisitorName = nullptr;
    QLineEdit *txt_ArchiveNo = nullptr;
    QPushButton *cmd_Cust_Select = nullptr;
    QLineEdit *txt_Cust_Family = nullptr;
    QLineEdit *txt_Cust_Work_Tel = nullptr;
    QLineEdit *txt_Cust_Mobile_1 = nullptr;
    QLineEdit *txt_Cust_CompCode = nullptr;
    DateBox *txt_Issue_Date = nullptr;
    DateBox *txt_Start_Date = nullptr;
    QComboBox *cmb_Duration = nullptr;
    DateBox *txt_End_Date = nullptr;
    AmountBox *txt_Ins_Asset_FirtsYear = nullptr;
    AmountBox *txt_pay_Ghest_Cost = nullptr;
    QLineEdit *txt_pay_Ghest_Rate = nullptr;
    QComboBox *cmb_pay_Ghest_Type = nullptr;
    QLineEdit *txt_pay_Ghest_Count = nullptr;
    DateBox *txt_pay_Due_Date = nullptr;
    // Never shown: values carried between the database, the details and the save.
    QWidget *pnl_Hidden = nullptr;
    QLineEdit *txt_Subject_Name = nullptr, *txt_Subject_Address = nullptr, *txt_Subject_No = nullptr;
    AmountBox *txt_pay_Ins_Surcharge = nullptr, *txt_pay_Prepayment = nullptr, *txt_pay_Ins_Cost = nullptr;
    // Totals of both schedules over every revision of the policy (the labels of `totals`).
    PolicyTotalsStrip *totals = nullptr;
    QLabel *lbl_Pay_Total = nullptr, *lbl_Pay_Done = nullptr, *lbl_Pay_Remain = nullptr, *lbl_Pay_Remain_Caption = nullptr;
    QLabel *lbl_Rec_Total = nullptr, *lbl_Rec_Done = nullptr, *lbl_Rec_Remain = nullptr, *lbl_Rec_Remain_Caption = nullptr;

    QPushButton *cmd_Elhaghi = nullptr, *CMD_Ebtal = nullptr, *cmd_Aghsat = nullptr, *cmd_Quick_View = nullptr,
                *cmd_Pay_Rec = nullptr, *cmd_CustList_Form = nullptr, *cmd_Print = nullptr;
    DataGrid *grd_Detail = nullptr;
    QLineEdit *TXT_SearchName = nullptr;
    QLabel *lbl_Search = nullptr;
    QMenu *PopupMenu = nullptr;
    QAction *menPop_Visitor_Name = nullptr, *men_Pop_Nerkh = nullptr, *N5 = nullptr, *N6 = nullptr,
            *menPop_Cust_Name = nullptr, *N1 = nullptr, *menPop_Quick_View = nullptr;

    SqlListModel *listModel() const { return m_model; }
    // Opens the list again, on the policy `key`.
    void reloadList(int key) override;

    // The commands, as the buttons, keys and menu run them.
    void newPolicy();
    void editPolicy();
    void deletePolicy();
    void openEndorsements();
    void openTermination();
    void openSchedules();
    void openQuickView(const QString &caption);
    void openCustomerList(const QString &title);
    void openVisitorForm(const QString &formName, const QString &title);
    void printPolicy();
    // The popup menu's captions for the current row.
    void captionPopup();

protected:
    bool hasCurrentRow() const override;
    int currentKey() const override;
    QString currentDisplayName() const override;
    void showRow() override;
    void clearInputs() override;
    QWidget *firstInput() const override;
    EntryOutcome save(EntryMode mode, int key) override;
    EntryOutcome remove(int key) override;
    void positionOn(int key) override;
    void modeChanged() override;

private:
    void buildPanel();
    void buildCommands();
    void buildList();
    QVariant rowValue(const QString &field) const;
    bool requireRow(const QString &caption);
    void fillInsurers();
    void fillLines(int idCom, const QString &selectName);
    void showBalances(int idIns);
    void showVoidButton(int voidState);
    void recount();
    void setTabloColours(const QColor &background, const QColor &text);
    void handOverPolicy();
    void openScheduleForm(const QString &formName, const QString &caption);
    void showEntry(const LifeEntry &shown);
    QString fieldName(LifeField f) const;
    LifeEntry readEntry() const;

    SqlListModel *m_model = nullptr;
    QStackedLayout *m_lineStack = nullptr;
    int m_group = 5;
    QString m_title;
    int m_idIns = -1;
    int m_idRev = -1;
    std::optional<LifeStoredTerms> m_stored;
};
