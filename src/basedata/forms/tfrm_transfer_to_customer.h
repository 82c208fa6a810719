// The customer import window: a workbook (.xls or .xlsx) and one of its sheets shown beside the
// customer table, the advice to make a backup first, and the transfer with its report of the rows
// added and skipped.
#pragma once

#include "basedata/customerimport.h"

#include <QDialog>
#include <memory>

class DataGrid;
class ExcelReader;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;
class SqlListModel;
class SheetRowsModel;

class Tfrm_Transfer_To_Customer : public QDialog
{
    Q_OBJECT
public:
    explicit Tfrm_Transfer_To_Customer(QWidget *parent = nullptr);
    ~Tfrm_Transfer_To_Customer() override;

    // Asks for a workbook and opens it.
    void chooseFile();
    // Opens the workbook and its first sheet; false (after the message) when it cannot be read.
    bool openWorkbook(const QString &path);
    // Shows the named sheet of the open workbook.
    bool openSheet(const QString &sheet);
    // Copies the rows of the shown sheet and reports; the report of the run (empty when refused or
    // when the user chose not to go on with a sheet whose header is not the expected one).
    ImportReport transfer();

    QLineEdit *ExeclFileNameEdit = nullptr, *Edit3 = nullptr;
    QPushButton *cmd_ExcelOpenFileName = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QLineEdit *txt_Total_ExcelFile = nullptr, *txt_Total = nullptr;
    QLabel *Label22 = nullptr;
    QPushButton *Button1 = nullptr, *cmd_Transfer = nullptr;
    QToolButton *qHelp_1 = nullptr;
    QTableView *DBGrid1 = nullptr;
    DataGrid *grd_Detail = nullptr;
    SqlListModel *qry_Show = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refreshCustomers();
    void openHelp();

    std::unique_ptr<ExcelReader> m_reader;
    SheetRowsModel *m_sheetRows = nullptr;
    QString m_sheet; // the sheet shown, empty when none
    HeaderCheck m_header; // where its header is and how it differs from what the import reads
};
