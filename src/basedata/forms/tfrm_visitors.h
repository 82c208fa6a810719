// The marketer register: every marketer in a grid under an input panel, with new, edit and delete
// (a new marketer gets its share row for every line and its account row), the Excel export and the
// printed list, and the doors to the current marketer's bank accounts, commission shares, policies
// and debts.
#pragma once

#include "ui/gridentryform.h"
#include "ui/datebox.h"

class DataGrid;
class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class SqlListModel;
struct Visitor;

class Tfrm_Visitors : public GridEntryForm
{
    Q_OBJECT
public:
    explicit Tfrm_Visitors(QWidget *parent = nullptr);

    QLineEdit *txt_VisitorCode = nullptr;
    QComboBox *txt_Visitor_Sex = nullptr;
    QLineEdit *txt_Visitor_Name = nullptr, *txt_Visitor_Family = nullptr, *txt_Visitor_MeliCode = nullptr;
    DateBox *txt_Visitor_BD = nullptr;
    QLineEdit *txt_Visitor_Mobile_1 = nullptr, *txt_Visitor_Mobile_2 = nullptr;
    QLineEdit *txt_Visitor_Work_Address = nullptr, *txt_Visitor_Work_Tel = nullptr, *txt_Visitor_Work_Fax = nullptr;
    QLineEdit *txt_Visitor_Home_Address = nullptr, *txt_Visitor_Home_Tel = nullptr;
    QLineEdit *txt_Visitor_FatherName = nullptr, *txt_Visitor_CardNo = nullptr, *txt_Visitor_Card_Sodoor = nullptr;
    QComboBox *txt_Visitor_Marreid = nullptr, *txt_Visitor_Type = nullptr;
    QLineEdit *txt_Visitor_Email = nullptr, *txt_Visitor_Note = nullptr;
    QCheckBox *chk_Visitor_Shortage = nullptr;

    DataGrid *grd_Master_View = nullptr;
    QPushButton *cmd_VisAccounts = nullptr, *cmd_Export = nullptr, *cmd_Print = nullptr;
    QMenu *pop_Visitors = nullptr; // the list's pop-up menu
    QAction *men_Pop_Code = nullptr, *men_Pop_Name = nullptr; // its two caption lines
    QAction *N3 = nullptr, *men_Pop_Nerkh = nullptr, *N5 = nullptr, *N6 = nullptr;

    // The doors of the current marketer; each does nothing without a current row.
    void openBankAccounts();
    void openRates();
    void openPolicies();
    void openDebts();
    // Excel export of the whole list, and its printed preview.
    void exportList();
    void printList();

protected:
    QString currentDisplayName() const override;
    void showRow() override;
    QWidget *firstInput() const override;
    EntryOutcome save(EntryMode mode, int key) override;
    EntryOutcome remove(int key) override;
    void showEvent(QShowEvent *event) override;

private:
    Visitor typed() const;
    void showValues(const Visitor &v);
    void updatePopupCaptions();
    // Sets the hand-over values of the current marketer; false without a current row.
    bool handOverCurrent();

    SqlListModel *m_list = nullptr;
};
