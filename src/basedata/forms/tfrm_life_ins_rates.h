// The yearly shares of one life line: the thirty policy years with the percent of the commission
// paid in each and the collection fee, the default rows created on opening, and the change of one
// year at a time. The line is the one in Vars().SelectedSubGroupId.
#pragma once

#include "ui/editonlygridform.h"
#include "ui/ratebox.h"


class Tfrm_Life_Ins_Rates : public EditOnlyGridForm
{
    Q_OBJECT
public:
    explicit Tfrm_Life_Ins_Rates(QWidget *parent = nullptr);
    ~Tfrm_Life_Ins_Rates() override;

    QLabel *lbl_Year = nullptr;
    RateBox *txt_Life_Portion_Rate = nullptr;
    RateBox *txt_Life_Vosool_Rate = nullptr;

    int lineId() const { return m_line; }

protected:
    QString currentDisplayName() const override;
    void showRow() override;
    QWidget *firstInput() const override;
    EntryOutcome save(EntryMode mode, int key) override;
    SqlFilter listFilter() const override;
    QString emptyListMessage() const override;

private:
    int m_line = 0;
};
