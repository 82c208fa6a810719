// The register of the office's cash boxes: a name and a note per box, kept through the data-entry
// pattern (new, edit, delete, with the database refusing a second box of one name and the delete
// of a box that documents use).
#pragma once

#include "ui/dataentryform.h"

class EntryList;
class QLineEdit;

class Tfrm_Cash : public DataEntryForm
{
    Q_OBJECT
public:
    explicit Tfrm_Cash(QWidget *parent = nullptr);

    QLineEdit *txt_Cash_Name = nullptr, *txt_Cash_Note = nullptr;
    EntryList *list = nullptr;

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
};
