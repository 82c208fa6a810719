// The non-life policy form: the policies of one insurance group (the base revisions of every
// termination state) in a list, the shown policy in an entry panel with its totals over all
// revisions, and the commands on it: new, edit, delete, renewal, cancellation and its undo, print,
// and the windows of its endorsements, schedule, status, customer and marketer.
#pragma once

#include "ui/dataentryform.h"
#include "policies/policystore.h"
#include "ui/amountbox.h"
#include "ui/datebox.h"
#include "ui/lookupcombo.h"

#include <optional>

class DataGrid;
class PolicyPartyBoxes;
class PolicyTotalsStrip;
class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QStackedLayout;
class SqlListModel;

class Tfrm_Ins : public DataEntryForm
{
    Q_OBJECT
public:
    // Reads FormTitle and InsGroupIndex; with RenewalMode or CouponLackMode it opens on PolicyIdIns.
    Tfrm_Ins();
    ~Tfrm_Ins() override;

    int group() const { return m_group; }
    bool renewing() const { return m_renewal; }
    // True when the cancellation command cancels the shown policy, false when it puts it back in force.
    bool cancelMode() const { return m_cancelMode; }
    // The policy shown in the entry panel (the list's current row), if any.
    const std::optional<PolicyRecord> &shownPolicy() const { return m_row; }

    QWidget *pnl_Title = nullptr;
    QLabel *lbl_Title = nullptr, *img_Group = nullptr;
    QLabel *tablo = nullptr; // the pattern's title strip
    QPushButton *cmd_Repeat = nullptr, *CMD_Ebtal = nullptr, *cmd_Elhaghi = nullptr, *cmd_Aghsat = nullptr,
                *cmd_Pay_Rec = nullptr, *cmd_Quick_View = nullptr, *cmd_CustList_Form = nullptr, *cmd_Print = nullptr;

    LookupCombo *txt_Company_Name = nullptr;
    QComboBox *txt_Ins_SubGroup = nullptr;
    QLabel *lbl_Ins_SubGroup = nullptr;
    QLineEdit *txt_InsNo = nullptr, *txt_ArchiveNo = nullptr;
    PolicyPartyBoxes *parties = nullptr;
    QLabel *lbl_Subject_Name = nullptr, *lbl_Subject_No = nullptr, *lbl_Subject_Address = nullptr;
    QComboBox *txt_Subject_Name = nullptr;
    QLineEdit *txt_Subject_No = nullptr, *txt_Subject_Address = nullptr;
    DateBox *txt_Issue_Date = nullptr, *txt_Start_Date = nullptr, *txt_End_Date = nullptr;
    QLabel *ModateBimeh = nullptr;
    AmountBox *txt_pay_Ins_Cost = nullptr, *txt_pay_Ins_Surcharge = nullptr, *txt_pay_Ghest_Cost = nullptr,
              *txt_pay_Prepayment = nullptr;
    QLineEdit *txt_pay_Ghest_Count = nullptr;
    DateBox *txt_pay_Due_Date = nullptr;
    QComboBox *cmb_pay_Ghest_Type = nullptr;
    QCheckBox *chk_DontRepeat = nullptr, *chk_copon_lack = nullptr;
    PolicyTotalsStrip *totals = nullptr;

    QLabel *lbl_Search = nullptr;
    QLabel *lbl_Navigator = nullptr; // "row of rows" of the list
    QLineEdit *TXT_SearchName = nullptr;
    DataGrid *grd_Detail = nullptr;
    QMenu *popup = nullptr;
    QAction *men_Pop_QuickView = nullptr, *menPop_DontRepeat = nullptr, *menPop_Visitor_Name = nullptr,
            *men_Pop_Nerkh = nullptr, *N5 = nullptr, *N6 = nullptr, *menPop_Cust_Name = nullptr, *N1 = nullptr;

    // The commands, as their buttons and menu items run them.
    void editClicked();
    void deleteClicked();
    void startRenewal();
    void voidOrRestore();
    void printPolicy();
    void openEndorsements();
    void openScheduleWindow(const QString &formName, const QString &caption);
    void openCustomerPolicies(const QString &caption);
    void openMarketerWindow(const QString &formName, const QString &caption, bool receivables);
    void toggleDontRepeat();
    // Fills the popup's two caption items from the current row.
    void preparePopup();
    // Opens the list again on the policy and shows it.
    void showPolicy(int idIns);

    void done(int result) override;

protected:
    bool hasCurrentRow() const override;
    int currentKey() const override;
    QString currentDisplayName() const override;
    void showRow() override;
    void clearInputs() override;
    QWidget *firstInput() const override;
    EntryOutcome save(EntryMode mode, int key) override;
    EntryOutcome remove(int key) override;
    void reloadList(int key) override;
    void positionOn(int key) override;
    void modeChanged() override;
    void showRefusal(const EntryOutcome &outcome) override;
    void showDeleteRefusal(const EntryOutcome &outcome) override;

    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildEntryPanel();
    void buildList();
    void buildPopup();
    void fillCompanies();
    void fillLines(const QString &selectName);
    void fillSubjects();
    bool requireRow(const QString &caption);
    void styleTitle(const QColor &background, const QColor &text);
    void showNoRow();
    PolicyEntry entryFromBoxes() const;
    void writeBack(const PolicyEntry &shown);
    void applyInstalmentBoxes(bool afterAmountBox);
    void setInstalmentBoxesEnabled(bool on);
    void setVoidCaption(int voidState);
    void refreshShown(); // after another window changed the policy's revisions or schedules
    void leftBox(QObject *box);

    int m_group = 0;
    QString m_groupTitle;
    bool m_renewal = false;      // the entry in progress is a renewal
    bool m_showOnScroll = true;
    bool m_cancelMode = true;
    bool m_openedOnPolicy = false;
    std::optional<PolicyRecord> m_row;
    InstalmentTerms m_old; // the financial terms when Edit was pressed
    int m_editRevId = -1;
    SqlListModel *m_model = nullptr;
    QStackedLayout *m_lineStack = nullptr;
};

// The cancellation date dialog: a date not before the policy's issue date (EditedIssueDate);
// confirmed, it answers VoidDate and VoidAccepted.
class Tfrm_Ebtal : public QDialog
{
    Q_OBJECT
public:
    explicit Tfrm_Ebtal(QWidget *parent = nullptr);

    DateBox *txt_EbtalDate = nullptr;
    QPushButton *CMD_Accept = nullptr, *CMD_Cancel = nullptr;

    void acceptDate();

protected:
    void showEvent(QShowEvent *event) override;
};
