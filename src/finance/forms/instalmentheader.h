// The boxes above an instalment list that show the current row's policy number, revision,
// instalment number, due date and amount, with the list's settle button beside them. An empty
// list leaves the boxes as they were.
#pragma once

#include "policies/scheduleside.h"

#include <QString>

class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QWidget;
class SqlListModel;

class InstalmentHeader
{
public:
    // Boxes named txt_InsNo, txt_Rev, txt_GhestNo, txt_pay_Ghest_Date / txt_Rec_Ghest_Date and
    // txt_pay_Ghest_Cost / txt_Rec_Ghest_Cost, the button cmd_Payment / cmd_Receives.
    InstalmentHeader(QWidget *form, QHBoxLayout *row, ScheduleSide side);

    // Shows row `row` of `list` (whose columns name InsNo, Rev, GhestNo and the side's date and amount).
    void show(const SqlListModel &list, int row);

    QLineEdit *txt_InsNo = nullptr, *txt_Rev = nullptr, *txt_GhestNo = nullptr, *txt_Ghest_Date = nullptr,
              *txt_Ghest_Cost = nullptr;
    QPushButton *cmd_Settle = nullptr;

private:
    ScheduleSide m_side;
};
