// Every customer and, under the current one, every revision of its policies; the customers with
// their policies beneath them exported to one workbook.
#pragma once

#include <QDialog>

class DataGrid;
class QLabel;
class QLineEdit;
class QPushButton;
class SqlListModel;

class Tfrm_Customers_Ins_SubDetail : public QDialog
{
    Q_OBJECT
public:
    explicit Tfrm_Customers_Ins_SubDetail(QWidget *parent = nullptr);
    ~Tfrm_Customers_Ins_SubDetail() override;

    // Asks, then for a file name, writes every customer followed by its policy revisions, and tells
    // the outcome. True when a file was written.
    bool exportList();
    // The workbook itself, without asking.
    static bool writeWorkbook(const QString &path, QString *error = nullptr);

    QLabel *lbl_Title = nullptr, *lbl_Customers = nullptr, *lbl_Policies = nullptr, *lbl_PolicyCount = nullptr;
    QLabel *lbl_TotalCustomers = nullptr, *lbl_TotalPolicies = nullptr, *lbl_Search = nullptr;
    QLineEdit *TXT_SearchName = nullptr;
    QPushButton *cmd_Export = nullptr, *cmd_Close = nullptr;
    DataGrid *grd_Master = nullptr, *grd_Detail = nullptr;
    SqlListModel *qry_Show = nullptr, *qry_Detail_Small = nullptr;

protected:
    void done(int result) override;

private:
    void showPolicies();
};
