// The bank accounts of one marketer (the one the marketer register handed over in
// SelectedVisitorId and SelectedVisitorName): a list of its accounts under a small input panel,
// with new, edit and delete.
#pragma once

#include "ui/gridentryform.h"

class DataGrid;
class QComboBox;
class QLabel;
class QLineEdit;
class SqlListModel;

class Tfrm_VisAccounts : public GridEntryForm
{
    Q_OBJECT
public:
    explicit Tfrm_VisAccounts(QWidget *parent = nullptr);

    QComboBox *txt_Account_Bank_Name = nullptr;
    QLineEdit *txt_Account_No = nullptr, *txt_Account_CardNo = nullptr, *txt_Account_Shaba = nullptr;
    DataGrid *grd_Detail = nullptr;

protected:
    QString currentDisplayName() const override;
    void showRow() override;
    QWidget *firstInput() const override;
    EntryOutcome save(EntryMode mode, int key) override;
    EntryOutcome remove(int key) override;
    void showEvent(QShowEvent *event) override;

private:
    void updateSearchLabel();

    int m_idVs = -1;
    QString m_visitorName;
    SqlListModel *m_list = nullptr;
    bool m_placed = false;
};
