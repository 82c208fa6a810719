// The chart of accounts: three tabs, the customers' and the marketers' account rows (written with
// their parties, shown read-only here) and the office's other accounts, kept through the
// data-entry pattern on the third tab (code, title, note; codes unique among other accounts).
#pragma once

#include "ui/dataentryform.h"

class EntryList;
class QLineEdit;
class QTabWidget;
class QWidget;

class Tfrm_Accounts : public DataEntryForm
{
    Q_OBJECT
public:
    explicit Tfrm_Accounts(QWidget *parent = nullptr);

    QTabWidget *pgc_Pay_Rec = nullptr;
    QWidget *tbs_Customers = nullptr, *tbs_Visitors = nullptr, *tbs_other = nullptr;
    QLineEdit *txt_Acc_Code = nullptr, *txt_Acc_Title = nullptr, *txt_Acc_Note = nullptr;
    EntryList *list = nullptr;                   // the other accounts (grd_Detail)
    EntryList *customers = nullptr, *visitors = nullptr; // grd_Customer, grd_Visitors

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
    void showRefusal(const EntryOutcome &outcome) override;
    void showDeleteRefusal(const EntryOutcome &outcome) override;

private:
    EntryList *partyTab(QWidget *page, const QString &title, const QString &note, const QString &kind,
                        const char *gridName);
};
