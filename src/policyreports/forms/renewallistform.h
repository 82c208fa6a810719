// The renewal lists: one form in four modes (by group, by line, by insurer, all), each a list of the
// revisions not yet renewed whose end falls in the window, with the actions on the chosen row.
#pragma once

#include "reportframe/forms/reportform.h"
#include "policyreports/policyreports.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class RenewalListForm : public ReportForm
{
    Q_OBJECT
public:
    explicit RenewalListForm(PolicyReports::RenewalList mode, QWidget *parent = nullptr);
    PolicyReports::RenewalList mode() const { return m_mode; }
    PolicyReports::RenewalChoice choice() const;
    ReportDocument printDocument() const override;

    // The row actions.
    void renew();
    void quickView();
    void customerPolicies();
    // Refills the line box for the chosen group and insurer.
    void refillLines();
    // Draws the chosen group's picture beside the group box.
    void showGroupPicture();

    QComboBox *txt_Company_Name = nullptr, *txt_Ins_Group = nullptr, *txt_Ins_SubGroup = nullptr;
    QLineEdit *txt_Rev = nullptr, *txt_InsNo = nullptr, *txt_Start_Date = nullptr, *txt_End_Date = nullptr,
              *txt_pay_Ins_Cost = nullptr;
    QPushButton *cmd_Repeat = nullptr, *cmd_Quick_View = nullptr, *cmd_CustList_Form = nullptr;
    QLabel *Image2 = nullptr; // the group's picture (the group lists)

protected:
    QList<ReportColumn> printColumns() const override;
    SqlFilter listFilter(const QString &from, const QString &to) const override;
    void showRow(int row) override;
    void listRan() override;

private:
    struct PolicyRowCall currentCall() const;
    const PolicyReports::RenewalList m_mode;
};
