// The insurance lines: for each line its insurer, its group, its title and whether it is a life
// line. A new line gets a share row for every marketer (and a life line its thirty yearly shares)
// in the same save; a line that a policy uses cannot be deleted.
#pragma once

#include "ui/dataentryform.h"
#include "ui/lookupcombo.h"

class EntryList;
class QCheckBox;
class QLabel;
class QLineEdit;

class Tfrm_Ins_SubGroup : public DataEntryForm
{
    Q_OBJECT
public:
    explicit Tfrm_Ins_SubGroup(QWidget *parent = nullptr);

    LookupCombo *txt_Company_Name = nullptr;
    LookupCombo *txt_Ins_Group = nullptr;
    QLabel *Image2 = nullptr;
    QLineEdit *txt_Ins_SubGroup = nullptr;
    QCheckBox *chk_isLifeIns = nullptr;
    QLabel *img_isLifeIns = nullptr;
    EntryList *list = nullptr;

protected:
    bool hasCurrentRow() const override;
    int currentKey() const override;
    QString currentDisplayName() const override;
    void showRow() override;
    QWidget *firstInput() const override;
    void fillCombos() override;
    EntryOutcome save(EntryMode mode, int key) override;
    EntryOutcome remove(int key) override;
    void reloadList(int key) override;
    void positionOn(int key) override;

private:
    void showGroupPicture();
};
