// The policies one marketer brought in, one row per policy as first issued, with their customers'
// telephone numbers; exported to an Excel workbook. The marketer is typed or picked (F4), or
// handed over by the opener (Vars().OpenedFromVisitorsForm with the Selected... values), and then
// the list is filled at once.
#pragma once

#include "basedata/forms/policylistform.h"

class QPushButton;
class VisitorCodeBox;

class Tfrm_Visitors_Statistics : public PolicyListForm
{
    Q_OBJECT
public:
    explicit Tfrm_Visitors_Statistics(QWidget *parent = nullptr);
    ~Tfrm_Visitors_Statistics() override;

    QLineEdit *txt_VisitorCode = nullptr;
    QPushButton *cmd_Visitor_Select = nullptr;
    QLineEdit *txt_Visitor_Name = nullptr;
    QPushButton *cmd_Report = nullptr;
    QPushButton *cmd_Export = nullptr;
    QPushButton *cmd_Close = nullptr;

    // What leaving the code box does: the marketer resolved from the code, or the question.
    void visitorCodeLeft();
    // The picker button and F4.
    void pickVisitor();
    // Lists the found marketer's policies, or asks for a marketer.
    bool runReport();
    // The list to an Excel workbook, after the question and the save dialog.
    bool exportList();

    bool visitorFound() const;
    int foundVisitorId() const;

private:
    VisitorCodeBox *m_visitorBox = nullptr;
};
