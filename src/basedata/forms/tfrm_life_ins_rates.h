// The yearly shares of one life line: the thirty policy years with the percent of the commission
// paid in each and the collection fee, the default rows created on opening, and the change of one
// year at a time. The line is the one in Vars().SelectedSubGroupId.
#pragma once

#include "basedata/forms/dataentryform.h"

class DataGrid;
class QLabel;
class QLineEdit;
class SqlListModel;

class Tfrm_Life_Ins_Rates : public DataEntryForm
{
    Q_OBJECT
public:
    explicit Tfrm_Life_Ins_Rates(QWidget *parent = nullptr);
    ~Tfrm_Life_Ins_Rates() override;

    QLabel *lbl_Year = nullptr;
    QLineEdit *txt_Life_Portion_Rate = nullptr;
    QLineEdit *txt_Life_Vosool_Rate = nullptr;
    QLabel *lbl_ListTitle = nullptr;
    DataGrid *grd_Detail = nullptr;

    int lineId() const { return m_line; }
    // The edit command: a message instead when the list is empty.
    void editShare();

protected:
    bool hasCurrentRow() const override;
    int currentKey() const override;
    QString currentDisplayName() const override;
    void showRow() override;
    QWidget *firstInput() const override;
    EntryOutcome save(EntryMode mode, int key) override;
    EntryOutcome remove(int key) override;
    void reloadList(int key) override;
    void positionOn(int key) override;
    void modeChanged() override;

private:
    SqlListModel *m_model = nullptr;
    int m_line = 0;
};
