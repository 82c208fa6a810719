// The agency's commission rates of the lines of one insurer: issuance and marketing rates, and for
// a life line the commission method with its first-year percentages, each shown also as the
// sentence the commission statements apply. Edit only: lines come and go in the line form.
#pragma once

#include "ui/dataentryform.h"
#include "ui/lookupcombo.h"
#include "ui/ratebox.h"

class EntryList;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class Tfrm_Ins_SubGroup_Rates : public DataEntryForm
{
    Q_OBJECT
public:
    explicit Tfrm_Ins_SubGroup_Rates(QWidget *parent = nullptr);

    LookupCombo *txt_Company_Name = nullptr;
    QLabel *lbl_Ins_Group = nullptr, *Image2 = nullptr, *lbl_isLifeIns = nullptr;
    RateBox *txt_Issuance_Rate = nullptr, *txt_Visit_Rate = nullptr;
    QLabel *lbl_Total_Rate = nullptr;
    QGroupBox *pnl_isLifeIns = nullptr;
    QRadioButton *chk_Method_01 = nullptr, *chk_Method_02 = nullptr, *chk_Method_03 = nullptr;
    QPlainTextEdit *mem_Method_01 = nullptr, *mem_Method_02 = nullptr, *mem_Method_03 = nullptr;
    RateBox *txt_Cost_FirstYear_Rate = nullptr, *txt_Asset_FirstYear_Rate = nullptr;
    QPushButton *btn_isLifeIns = nullptr;
    EntryList *list = nullptr;

    // The insurer whose lines are listed.
    int companyId() const { return m_idCom; }
    // The checked method, 0 when none.
    int checkedMethod() const;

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
    void modeChanged() override;

private:
    void editRates();
    void companyChosen();
    void openYearlyShares();
    void showSentences();
    void showMethod(int method);
    void paintMemos();
    void setLifeControlsEnabled(bool life);

    QButtonGroup *m_methods = nullptr;
    bool m_life = false;
    int m_idCom = 0;
};
