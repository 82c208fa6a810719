// The edit-only members of the data-entry pattern whose list is a grid: rows are changed one at a
// time and never added or deleted there (New and Delete stay hidden), the list runs with the
// member's filter and comes back on the changed row, and Edit on an empty list shows the member's
// message instead of starting.
#pragma once

#include "ui/dataentryform.h"
#include "common/sqlfilter.h"
#include "platform/listcolumn.h"

class DataGrid;
class QLabel;
class SqlListModel;

class EditOnlyGridForm : public DataEntryForm
{
    Q_OBJECT
public:
    ~EditOnlyGridForm() override;

    QLabel *lbl_ListTitle = nullptr;
    DataGrid *grd_Detail = nullptr;

    // The edit command (the Edit button runs it).
    void editRow();

protected:
    // The grid in Panel3 under `listTitle`, over `selectSql` with `columns`; `keyField` is the
    // column that identifies a row.
    EditOnlyGridForm(const QString &objectName, const Texts &texts, const QString &listTitle,
                     const QString &selectSql, const QList<ListColumn> &columns, const QString &keyField,
                     QWidget *parent = nullptr);

    SqlListModel *listModel() const { return m_model; }
    // A value of the current row by field name.
    QVariant current(const QString &field) const;

    // What the member gives: the list's condition (read at every run), and the message and focus
    // of Edit on an empty list.
    virtual SqlFilter listFilter() const = 0;
    virtual QString emptyListMessage() const = 0;
    virtual QWidget *emptyListFocus() const { return nullptr; }

    bool hasCurrentRow() const override;
    int currentKey() const override;
    EntryOutcome remove(int key) override;
    void reloadList(int key) override;
    void positionOn(int key) override;
    void modeChanged() override;

private:
    SqlListModel *m_model = nullptr;
    QString m_keyField;
};
