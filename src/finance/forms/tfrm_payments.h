// The payment entry (Tfrm_Payments: what the agency pays the insurers) and its receivable twin,
// the receipt entry (Tfrm_Receives: what customers pay the agency, with a discount). One form for
// both sides: the user finds a policy by insurer, line and exact number, picks one of its
// instalments, sees what it owes and what settled it, and adds, edits or deletes the payments (or
// receipts) against it. The checks, the writes and the settled flag are the settlement core's.
//
// Opening, by the program-wide hand-over values (Vars()):
//   - from the main menu: InsGroupIndex and FormTitle name the group; the form opens empty;
//   - policy context: CustomerPickerMode with PolicyInsNo, PolicyCompanyName, PolicySubGroupName:
//     the form opens on that policy's first instalment;
//   - instalment context: InstalmentPreselected with PayGhestId (RecGhestId) as well: the form
//     opens on that instalment and clears the flag.
// It answers PaymentsChanged (ReceiptsChanged) and leaves PayGhestId (RecGhestId) on the
// instalment last shown; after each saved change it asks for a dashboard recount.
#pragma once

#include "ui/dataentryform.h"
#include "finance/settlemententry.h"
#include "ui/lookupcombo.h"

#include <QList>

class AmountBox;
class DataGrid;
class DateBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class SqlListModel;

class SettlementForm : public DataEntryForm
{
    Q_OBJECT
public:
    ScheduleSide side() const { return m_side; }

    // The form's widgets, by the names the office's forms have.
    QLabel *img_Title = nullptr, *lbl_Title = nullptr;
    LookupCombo *txt_Company_Name = nullptr;
    QComboBox *txt_Ins_SubGroup = nullptr, *cmb_Ghestha = nullptr;
    QLineEdit *txt_InsNo = nullptr;
    QLabel *B_Found = nullptr, *lbl_Cust = nullptr, *lbl_Visitor = nullptr;
    DataGrid *grd_Detail = nullptr;
    AmountBox *txt_Amount = nullptr;       // txt_Payment / txt_Receive
    AmountBox *txt_Rec_Discount = nullptr; // receivable side only
    QComboBox *txt_Kind = nullptr;     // txt_Pay_Type / txt_Rec_Type
    QLineEdit *txt_No_Fish = nullptr, *TXT_No_Govahi = nullptr;
    DateBox *txt_Date = nullptr; // txt_Payment_Date / txt_Receive_Date
    QComboBox *txt_Bank_Name = nullptr, *txt_Shobe_Name = nullptr;
    QLineEdit *txt_Account_No = nullptr, *txt_Note = nullptr, *txt_Ghest_Date = nullptr;
    QLabel *TXT_Cost = nullptr, *lbl_Paid = nullptr, *lbl_SumOf_Discount = nullptr, *lbl_Clearing = nullptr,
           *lbl_Remaining = nullptr;

    // The policy lookup, as leaving the number box or choosing a line runs it.
    void lookupPolicy();
    // The instalment of the instalment box shown (as choosing it does).
    void showInstalment();
    // The discount preset, as leaving the receipt box runs it.
    void presetDiscount();
    bool policyFound() const { return m_found; }
    int instalmentId() const { return m_ghestId; }

protected:
    SettlementForm(ScheduleSide side, QWidget *parent = nullptr);

    bool hasCurrentRow() const override;
    int currentKey() const override;
    QString currentDisplayName() const override;
    void showRow() override;
    QWidget *firstInput() const override;
    EntryOutcome save(EntryMode mode, int key) override;
    EntryOutcome remove(int key) override;
    void reloadList(int key) override;
    void positionOn(int key) override;
    void modeChanged() override;
    void showRefusal(const EntryOutcome &outcome) override;
    void showDeleteRefusal(const EntryOutcome &outcome) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int result) override;

private:
    void buildHeader();
    void buildPolicyPanel();
    void buildEntryPanel();
    void buildList();
    void fillLines();
    void policyNumberChanged();
    void clearEntryBoxes();
    void clearPolicy();
    void showBalance();
    void updateCommands();
    void onNew();
    void onEdit();
    void onDelete();
    void onAccept();
    void setChanged();
    void openFromHandOver();
    QString instalmentText() const;
    QString policyTail() const;

    const ScheduleSide m_side;
    const SettlementSide &m_names;
    bool m_found = false;
    bool m_inLookup = false;
    int m_ghestId = -1;
    QList<int> m_ghestIds;
    SettlementEntry::Balance m_balance;
    std::optional<SettlementEntry::Row> m_editedRow;
    SqlListModel *m_list = nullptr;
};

class Tfrm_Payments : public SettlementForm
{
    Q_OBJECT
public:
    explicit Tfrm_Payments(QWidget *parent = nullptr) : SettlementForm(ScheduleSide::Pay, parent) {}
};

class Tfrm_Receives : public SettlementForm
{
    Q_OBJECT
public:
    explicit Tfrm_Receives(QWidget *parent = nullptr) : SettlementForm(ScheduleSide::Rec, parent) {}
};
