// What the schedule editor and the instalment status view share: the header of the revision, the
// two schedules side by side (payable on the right, receivable on the left), each with its grid,
// its footer of totals and counts, its search by instalment number and its command to the payment
// or receipt form on the selected instalment, and the policy lists of the customer and marketer.
#pragma once

#include "policies/scheduleeditor.h"

#include <QDialog>
#include <optional>

class DataGrid;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class SqlListModel;

// Shows the totals of one side in its four labels: total, done, and the difference with its caption
// (overpayment in maroon, otherwise red; an even side keeps the caption it showed last). Totals
// that could not be read leave the amounts empty; the caller shows the failure.
void ShowScheduleTotals(const std::optional<ScheduleTotals> &totals, ScheduleSide side, QLabel *total, QLabel *done,
                        QLabel *remainCaption, QLabel *remain);

class ScheduleFormBase : public QDialog
{
    Q_OBJECT
public:
    ~ScheduleFormBase() override;

    // Header.
    QLineEdit *txt_InsNo = nullptr, *txt_Rev = nullptr, *txt_Issue_Date = nullptr, *txt_Start_Date = nullptr,
              *txt_End_Date = nullptr, *txt_Cust_Family = nullptr, *txt_Visitor_Name = nullptr;
    QLabel *lbl_Rev = nullptr;
    QPushButton *cmd_Customers_Statistics = nullptr, *cmd_Visitors_Statistics = nullptr;

    // The widgets of one side, by side.
    struct SideWidgets
    {
        QWidget *panel = nullptr;      // pnl_pay / pnl_Rec
        QVBoxLayout *top = nullptr;    // where the commands above the grid go
        DataGrid *grid = nullptr;      // grd_Detail_Pay / grd_Detail_Rec
        SqlListModel *model = nullptr;
        QLineEdit *search = nullptr;   // txt_Search_Pay / txt_Search_Rec
        QPushButton *settle = nullptr; // cmd_Payment / cmd_Recieve
        QLabel *total = nullptr, *done = nullptr, *remainCaption = nullptr, *remain = nullptr;
        QLineEdit *countAll = nullptr, *countSettled = nullptr, *countOpen = nullptr;
    };
    SideWidgets &side(ScheduleSide s) { return s == ScheduleSide::Pay ? m_pay : m_rec; }
    const SideWidgets &side(ScheduleSide s) const { return s == ScheduleSide::Pay ? m_pay : m_rec; }

    int idRev() const { return m_idRev; }
    const std::optional<ScheduleHeader> &header() const { return m_header; }

    // The list's current instalment: its id, -1 when the list is empty.
    int currentId(ScheduleSide s) const;
    int rowCount(ScheduleSide s) const;
    // Reads the list again and moves to the instalment `id` (the first row when -1 or gone).
    void refreshList(ScheduleSide s, int id = -1);
    // Moves to the first row with this due date; false when none.
    bool locateDate(ScheduleSide s, const QString &date);
    // Recomputes the footer of a side.
    void updateTotals(ScheduleSide s);
    // Opens the payment or receipt form on the selected instalment.
    void openSettlement(ScheduleSide s);

protected:
    ScheduleFormBase(const QString &objectName, const QString &caption, QWidget *parent = nullptr);

    // After the list's current row changed.
    virtual void currentRowChanged(ScheduleSide s) { Q_UNUSED(s); }
    // The message of the payment command on an empty list (none: nothing happens).
    virtual bool emptyListMessage(ScheduleSide s) const = 0;
    void done(int result) override;

private:
    void buildHeader(QVBoxLayout *layout);
    void buildSide(ScheduleSide s, QWidget *parent);
    void fillHeader();
    void search(ScheduleSide s, const QString &text);
    void openPolicyList(bool customer);

    int m_idRev = 0;
    std::optional<ScheduleHeader> m_header;
    SideWidgets m_pay, m_rec;
};
