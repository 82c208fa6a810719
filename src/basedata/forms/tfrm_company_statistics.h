// The policies of one insurer or of all, in one insurance group or in all, one row per policy as
// first issued; run on request and printed through the print preview.
#pragma once

#include "basedata/forms/policylistform.h"
#include "platform/output/reportdocument.h"
#include "ui/lookupcombo.h"

class QPushButton;

class Tfrm_Company_Statistics : public PolicyListForm
{
    Q_OBJECT
public:
    explicit Tfrm_Company_Statistics(QWidget *parent = nullptr);
    ~Tfrm_Company_Statistics() override;

    LookupCombo *txt_Company_Name = nullptr;
    LookupCombo *txt_Ins_Group = nullptr;
    QLabel *Image1 = nullptr; // the chosen group's picture
    QPushButton *cmd_Report = nullptr;
    QPushButton *cmd_Print = nullptr;

    // Runs the list for the chosen insurer and group.
    bool runReport();
    // The printout of the list as it stands.
    ReportDocument report() const;
    // Runs the list and previews its printout.
    void printReport();

private:
    void fillCombos();
    void groupChosen();
};
