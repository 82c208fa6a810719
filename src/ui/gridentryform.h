// A data-entry form whose list is a DataGrid over a SqlListModel: the search box and its label above
// the grid, the inputs refreshed as the current row moves (while browsing only), and the list
// reopened on or moved to a row by its key. The registers derive from it and build their inputs;
// what is left to them is the display name of a row, showing a row, and the checks and writes.
#pragma once

#include "ui/dataentryform.h"

class DataGrid;
class QLabel;
class QLineEdit;
class SqlListModel;

class GridEntryForm : public DataEntryForm
{
    Q_OBJECT
public:
    QLineEdit *TXT_SearchName = nullptr;
    QLabel *lbl_Search = nullptr;

protected:
    // `keyField`: the list's column that holds the row's key.
    GridEntryForm(const QString &objectName, const Texts &texts, const QString &keyField,
                  QWidget *parent = nullptr);

    // Builds the search row and the grid (named `gridName`) over `model` inside Panel3.
    DataGrid *buildList(const QString &gridName, SqlListModel *model);
    DataGrid *listGrid() const { return m_grid; }

    bool hasCurrentRow() const override;
    int currentKey() const override;
    void reloadList(int key) override;
    void positionOn(int key) override;

private:
    QString m_keyField;
    DataGrid *m_grid = nullptr;
};
