// The insurer register: the insurers with their agency code, addresses and contacts; a new insurer
// can take over every line of another insurer with its rates, yearly shares and marketer rows, in
// one save. The insurers the program needs cannot be deleted, nor an insurer that has lines.
#pragma once

#include "ui/dataentryform.h"
#include "ui/lookupcombo.h"

class EntryList;
class QCheckBox;
class QLineEdit;
class QPushButton;

class Tfrm_Company : public DataEntryForm
{
    Q_OBJECT
public:
    explicit Tfrm_Company(QWidget *parent = nullptr);

    QLineEdit *txt_Company_Name = nullptr;
    QCheckBox *chk_Copy = nullptr;
    LookupCombo *cmb_Company_Name = nullptr;
    QPushButton *cmd_Ins_SubGroup = nullptr;
    QLineEdit *txt_Branch_Code = nullptr;
    QLineEdit *txt_Ceo_Name = nullptr, *txt_Ceo_Tel = nullptr;
    QLineEdit *txt_Agent_Name = nullptr, *txt_Agent_Tel = nullptr;
    QLineEdit *txt_Adress = nullptr, *txt_Tel1 = nullptr, *txt_Tel2 = nullptr;
    EntryList *list = nullptr;

    // The lines of the insurer chosen as the copy's source, in the rate form.
    void showSourceLines();

protected:
    bool hasCurrentRow() const override;
    int currentKey() const override;
    QString currentDisplayName() const override;
    void showRow() override;
    QWidget *firstInput() const override;
    void fillCombos() override;
    bool refillCombosOnNew() const override { return true; }
    std::optional<QString> refuseDelete() override;
    EntryOutcome save(EntryMode mode, int key) override;
    EntryOutcome remove(int key) override;
    void reloadList(int key) override;
    void positionOn(int key) override;
    void modeChanged() override;
    void editStarted() override;

private:
    void setCopyControlsVisible(bool on);
};
