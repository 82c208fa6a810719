// The list half of the insurer, line and rate forms.
#include "ui/entrylist.h"

#include "ui/uitexts.h"
#include "common/forms/formconventions.h"
#include "common/forms/tfrm_quick_search_help.h"
#include "common/sqlfilter.h"
#include "platform/forms/datagrid.h"
#include "platform/sqllistmodel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QToolButton *navButton(QWidget *parent, const char *name, const QString &glyph, const QString &hint)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(glyph);
    b->setToolTip(hint);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRaise(false);
    b->setLayoutDirection(Qt::LeftToRight); // the bar of "|◀" stays where it is drawn
    b->setMinimumWidth(32);
    return b;
}

} // namespace

EntryList::EntryList(QWidget *panel, const QString &title) : QObject(panel)
{
    m_layout = new QVBoxLayout(panel);
    m_layout->setContentsMargins(0, 0, 0, 0);

    auto *caption = new QLabel(title, panel);
    caption->setObjectName(QStringLiteral("lbl_ListTitle"));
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
    searchLabel = new QLabel(panel);
    searchLabel->setObjectName(QStringLiteral("lbl_Search"));
    search = new QLineEdit(panel);
    search->setObjectName(QStringLiteral("TXT_SearchName"));
    search->setMaximumWidth(260);
    navigator = new QWidget(panel);
    navigator->setObjectName(QStringLiteral("DBNavigator1"));
    auto *nav = new QHBoxLayout(navigator);
    nav->setContentsMargins(0, 0, 0, 0);
    nav->setSpacing(1);
    // The list reads from right to left: the first row's button stands on the right.
    QToolButton *first = navButton(navigator, "nav_First", QStringLiteral("▶|"), UiText::NavFirst);
    QToolButton *prior = navButton(navigator, "nav_Prior", QStringLiteral("▶"), UiText::NavPrior);
    QToolButton *next = navButton(navigator, "nav_Next", QStringLiteral("◀"), UiText::NavNext);
    QToolButton *last = navButton(navigator, "nav_Last", QStringLiteral("|◀"), UiText::NavLast);
    for (QToolButton *b : {first, prior, next, last})
        nav->addWidget(b);
    bar->addWidget(searchLabel);
    bar->addWidget(search);
    bar->addWidget(makeQuickSearchHelpButton(panel));
    bar->addStretch(1);
    bar->addWidget(navigator);

    grid = new DataGrid(panel);
    grid->setObjectName(QStringLiteral("grd_Detail"));
    model = new SqlListModel(this);

    m_layout->addWidget(caption);
    m_layout->addLayout(bar);
    m_layout->addWidget(grid, 1);

    connect(first, &QToolButton::clicked, this, [this] { moveTo(0); });
    connect(prior, &QToolButton::clicked, this, [this] { moveTo(grid->currentRow() - 1); });
    connect(next, &QToolButton::clicked, this, [this] {
        const int row = grid->currentRow() + 1;
        if (row >= model->rowCount() && model->canFetchMore())
            model->fetchMore();
        moveTo(row);
    });
    connect(last, &QToolButton::clicked, this, [this] {
        while (model->canFetchMore())
            model->fetchMore();
        moveTo(model->rowCount() - 1);
    });
    connect(grid, &DataGrid::currentRowChanged, this, &EntryList::currentRowChanged);
}

void EntryList::setQuery(const QString &selectSql, const QList<ListColumn> &columns, const QString &defaultSort,
                         const QString &tieBreak, const QString &keyField)
{
    m_keyField = keyField;
    model->setQuery(selectSql, columns);
    model->setDefaultOrder(ColumnIndex(columns, defaultSort));
    model->setTieBreak(tieBreak);
    grid->setListModel(model);
    grid->setSearchBox(search, searchLabel);
    if (FormBehaviour *conv = FormBehaviour::of(grid))
        conv->setSearchBox(search, grid);
}

void EntryList::setFilter(const SqlFilter &filter) { model->setFilter(filter); }

bool EntryList::hasRow() const { return grid->currentRow() >= 0; }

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
        const QSignalBlocker block(this);
        grid->refresh();
    }
    if (key < 0 || !positionOn(key))
        emit currentRowChanged();
}

bool EntryList::positionOn(int key)
{
    const int row = model->rowOf(m_keyField, key);
    if (row < 0)
        return false;
    moveTo(row);
    return true;
}
