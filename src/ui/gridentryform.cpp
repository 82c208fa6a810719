// A data-entry form over a list grid.
#include "ui/gridentryform.h"

#include "common/forms/formconventions.h"
#include "platform/forms/datagrid.h"
#include "platform/sqllistmodel.h"
#include "ui/namedwidgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

// Keeps the key column's name at construction and leaves the list to buildList(), which the
// derived form calls with its own model. From then on a row move in the grid calls showRow() while
// browsing, and the key methods read or move the grid through that column. Until buildList() has
// run there is no grid, so each of those methods checks for it first.
GridEntryForm::GridEntryForm(const QString &objectName, const Texts &texts, const QString &keyField, QWidget *parent)
    : DataEntryForm(objectName, texts, parent), m_keyField(keyField)
{
}

// The new layout becomes Panel3's own, and a widget can have only one, so this is called once and
// on a panel without a layout. The model stays the caller's to create; the returned grid is the
// same one listGrid() gives.
DataGrid *GridEntryForm::buildList(const QString &gridName, SqlListModel *model)
{
    auto *listLayout = new QVBoxLayout(Panel3);
    listLayout->setContentsMargins(0, 0, 0, 0);
    auto *searchRow = new QHBoxLayout;
    lbl_Search = NamedLabel(Panel3, "lbl_Search");
    TXT_SearchName = TextBox(Panel3, "TXT_SearchName");
    TXT_SearchName->setMinimumWidth(200); // the stretch beside it would squeeze it to a few letters
    TXT_SearchName->setMaximumWidth(320);
    searchRow->addWidget(lbl_Search);
    searchRow->addWidget(TXT_SearchName);
    searchRow->addStretch(1);
    listLayout->addLayout(searchRow);

    m_grid = new DataGrid(Panel3);
    m_grid->setObjectName(gridName);
    m_grid->setListModel(model);
    m_grid->setSearchBox(TXT_SearchName, lbl_Search);
    listLayout->addWidget(m_grid, 1);
    FormBehaviour::of(this)->setSearchBox(TXT_SearchName, m_grid);
    addBrowseOnly(TXT_SearchName);
    // While a row is typed the list cannot move, and a move never overwrites the typed values.
    connect(m_grid, &DataGrid::currentRowChanged, this, [this] {
        if (mode() == EntryMode::Browse)
            showRow();
    });
    return m_grid;
}

bool GridEntryForm::hasCurrentRow() const { return m_grid && m_grid->currentRow() >= 0; }

// -1 is the answer before the grid exists, matching reloadList(), which takes a negative key as no
// row to look for.
int GridEntryForm::currentKey() const { return m_grid ? m_grid->currentValue(m_keyField).toInt() : -1; }

void GridEntryForm::reloadList(int key)
{
    if (!m_grid)
        return;
    m_grid->refresh();
    // A negative key leaves the current row where the refresh put it.
    if (key >= 0)
        m_grid->moveToValue(m_keyField, key);
}

void GridEntryForm::positionOn(int key)
{
    if (m_grid)
        m_grid->moveToValue(m_keyField, key);
}
