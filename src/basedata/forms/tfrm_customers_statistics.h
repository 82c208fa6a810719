// The policies of one customer: the base revisions of its policies issued within a date window,
// with footer totals, print and Excel export. Opened for the customer of a caller's row
// (Vars().CustomerListFromMenu false, the customer in Vars().SelectedCustomerId) it lists all of
// that customer's policies at once; opened from the main window the user chooses the customer and
// the window first.
#pragma once

#include "platform/output/reportdocument.h"
#include "ui/datebox.h"

#include <QDialog>

class DataGrid;
class QLabel;
class QLineEdit;
class QPushButton;
class SqlListModel;

class Tfrm_Customers_Statistics : public QDialog
{
    Q_OBJECT
public:
    explicit Tfrm_Customers_Statistics(QWidget *parent = nullptr);
    ~Tfrm_Customers_Statistics() override;

    // The commands, as the buttons and keys run them.
    void chooseCustomer();
    // Checks the customer and the window and lists the policies; false when refused.
    bool runReport();
    void printList();
    void exportList();

    bool listOpen() const { return m_open; }
    int customerId() const { return m_customerId; }
    // The printed list of what the grid shows.
    ReportDocument report() const;

    QLabel *lbl_Title = nullptr, *lbl_Cust_Select = nullptr;
    QPushButton *cmd_Cust_Select = nullptr;
    QLineEdit *txt_Cust_Family = nullptr;
    DateBox *txt_From_Date = nullptr, *txt_To_Date = nullptr;
    QPushButton *cmd_From_Today = nullptr, *cmd_To_Today = nullptr;
    QPushButton *cmd_Report = nullptr, *cmd_Print = nullptr, *cmd_Export = nullptr, *cmd_Close = nullptr;
    QLineEdit *txt_Total = nullptr;
    DataGrid *grd_Master_View = nullptr;
    SqlListModel *qry_Show = nullptr;

protected:
    void done(int result) override;

private:
    void openList(bool withWindow);
    void closeList();

    bool m_fromMenu = false;
    bool m_open = false;
    int m_customerId = -1;
    QWidget *m_window = nullptr; // the date window and the report button
};
