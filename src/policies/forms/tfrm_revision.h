// The endorsement form: the increasing and decreasing endorsements of one policy, entered, edited
// and deleted through the data-entry pattern, each with the balances of its two schedules, and the
// commands to the schedule editor and the status view of the selected endorsement.
#pragma once

#include "ui/dataentryform.h"
#include "policies/instalmentschedule.h"
#include "ui/amountbox.h"
#include "ui/datebox.h"

#include <optional>

class DataGrid;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SqlListModel;
struct RevisionEntry;

class Tfrm_Revision : public DataEntryForm
{
    Q_OBJECT
public:
    explicit Tfrm_Revision(QWidget *parent = nullptr);

    QLineEdit *txt_Rev = nullptr, *txt_ArchiveNo = nullptr, *txt_pay_Ghest_Count = nullptr, *txt_InsNo = nullptr,
              *TXT_SearchName = nullptr;
    AmountBox *txt_pay_Ins_Cost = nullptr, *txt_pay_Ins_Surcharge = nullptr, *txt_pay_Ghest_Cost = nullptr,
              *txt_pay_Prepayment = nullptr;
    DateBox *txt_Issue_Date = nullptr, *txt_Start_Date = nullptr, *txt_End_Date = nullptr,
            *txt_pay_Due_Date = nullptr;
    QComboBox *cmb_idElType = nullptr, *cmb_pay_Ghest_Type = nullptr;
    QLabel *lbl_pay_Ins_Cost = nullptr, *lbl_pay_Ins_Surcharge = nullptr, *lbl_Bargasht = nullptr,
           *ModateBimeh = nullptr;
    QLabel *lbl_Pay_Total = nullptr, *lbl_Pay_Done = nullptr, *lbl_pay_Remain_C = nullptr, *lbl_Pay_Remain = nullptr;
    QLabel *lbl_Rec_Total = nullptr, *lbl_Rec_Done = nullptr, *lbl_Rec_Remain_C = nullptr, *lbl_Rec_Remain = nullptr;
    QPushButton *cmd_Aghsat = nullptr, *cmd_Pay_Rec = nullptr, *cmd_Quick_View = nullptr;
    DataGrid *grd_Detail = nullptr;

    // The child forms on the selected endorsement.
    void openSchedules();
    void openStatusView(const QString &commandCaption);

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

private:
    void buildInputs();
    void buildList();
    RevisionEntry typedEntry() const;
    void showKindLabels();
    void instalmentBoxesLeft(bool afterAmount);
    void proposeFirstDue();
    void showDuration();
    void clearTotals();
    bool handOver(const QString &commandCaption);

    SqlListModel *m_model = nullptr;
    std::optional<InstalmentTerms> m_stored; // the financial terms when Edit was pressed
};
