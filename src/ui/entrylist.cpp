// The list half of the insurer, line and rate forms.
#include "ui/entrylist.h"

#include "common/forms/formconventions.h"
#include "common/forms/tfrm_quick_search_help.h"
#include "common/sqlfilter.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/listview.h"
#include "platform/sqllistmodel.h"
#include "ui/namedwidgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

// Lays out the caption, the search row and the grid in the panel, then serves as the one object a
// form talks to about its list. The constructor leaves the model without a query, so setQuery()
// has to come before the first reload() or key lookup, which rely on the key column it stores.
// setFilter() only hands the condition to the model; reload() refreshes the grid and settles the
// current row. Row changes in the grid are passed on as this object's own currentRowChanged().
EntryList::EntryList(QWidget *panel, const QString &title) : QObject(panel)
{
    m_layout = new QVBoxLayout(panel);
    m_layout->setContentsMargins(0, 0, 0, 0);

    auto *caption = NamedLabel(panel, "lbl_ListTitle", title);
    caption->setAlignment(Qt::AlignCenter);
    QFont f = caption->font();
    f.setBold(true);
    caption->setFont(f);
    caption->setAutoFillBackground(true);
    QPalette p = caption->palette();
    p.setColor(QPalette::Window, QColor(0xDD, 0xE6, 0xF0));
    caption->setPalette(p);
    caption->setMargin(3);

    auto *bar = new QHBoxLayout;
    searchLabel = NamedLabel(panel, "lbl_Search");
    search = TextBox(panel, "TXT_SearchName");
    search->setMaximumWidth(260);
    grid = new DataGrid(panel);
    grid->setObjectName(QStringLiteral("grd_Detail"));
    model = new SqlListModel(this);
    navigator = new ListNavigator(grid, panel);
    navigator->setObjectName(QStringLiteral("DBNavigator1"));
    // Without a focus policy of their own the buttons leave the keyboard where it was, so a click
    // on one does not pull the user out of the search box or the grid.
    for (ListNavigator::Button b : {ListNavigator::First, ListNavigator::PriorPage, ListNavigator::Prior,
                                    ListNavigator::Next, ListNavigator::NextPage, ListNavigator::Last})
        navigator->button(b)->setFocusPolicy(Qt::NoFocus);
    bar->addWidget(searchLabel);
    bar->addWidget(search);
    bar->addWidget(makeQuickSearchHelpButton(panel));
    bar->addStretch(1);
    bar->addWidget(navigator);

    m_layout->addWidget(caption);
    m_layout->addLayout(bar);
    m_layout->addWidget(grid, 1);

    // Signal joined to signal: the form hears of row changes through this object, which is what
    // lets reload() silence them by blocking this object alone.
    connect(grid, &DataGrid::currentRowChanged, this, &EntryList::currentRowChanged);
}

void EntryList::setQuery(const QString &selectSql, const QList<ListColumn> &columns, const QString &defaultSort,
                         const QString &tieBreak, const QString &keyField)
{
    m_keyField = keyField;
    model->setQuery(selectSql, columns);
    // The sort column arrives as a name and is turned into its place in `columns`, so it has to be
    // one of the columns just given to setQuery().
    model->setDefaultOrder(ColumnIndex(columns, defaultSort));
    model->setTieBreak(tieBreak);
    grid->setListModel(model);
    grid->setSearchBox(search, searchLabel);
    // The form conventions are told of the search box only when the grid has a FormBehaviour;
    // without one, just the grid's own search is wired.
    if (FormBehaviour *conv = FormBehaviour::of(grid))
        conv->setSearchBox(search, grid);
}

void EntryList::setFilter(const SqlFilter &filter) { model->setFilter(filter); }

bool EntryList::hasRow() const { return grid->currentRow() >= 0; }

// An empty or non-numeric value reads as 0, so 0 alone does not prove that a row is current;
// hasRow() tells that.
int EntryList::currentKey() const { return value(m_keyField).toInt(); }

QVariant EntryList::value(const QString &field) const { return grid->currentValue(field); }

void EntryList::moveTo(int row)
{
    if (row < 0 || row >= model->rowCount())
        return;
    const int col = grid->currentIndex().isValid() ? grid->currentIndex().column() : 0;
    const QModelIndex at = model->index(row, col);
    grid->setCurrentIndex(at);
    grid->scrollTo(at);
}

void EntryList::reload(int key)
{
    {
        // Row changes during the refresh are kept from the form, which would otherwise show
        // passing rows before the wanted one is reached. The block is on this object, not the
        // grid, so the grid's other listeners still get its signals, and it must end before
        // positionOn() so that the final move is heard.
        const QSignalBlocker block(this);
        grid->refresh();
    }
    // With key -1 positionOn() is not tried at all. Then, or when the key is not found, the signal
    // is sent by hand, since the changes made by the refresh were swallowed above.
    if (key < 0 || !positionOn(key))
        emit currentRowChanged();
}

bool EntryList::positionOn(int key) { return grid->moveToValue(m_keyField, key); }
