// The frame of the reminder lists.
#include "reminders/forms/reminderlistform.h"

#include "common/database.h"
#include "common/forms/formconventions.h"
#include "common/forms/messages.h"
#include "common/forms/smslistopener.h"
#include "common/globals.h"
#include "common/textutil.h"
#include "reportframe/forms/reportform.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/listview.h"
#include "platform/forms/printpreviewdialog.h"
#include "platform/platformtexts.h"
#include "platform/sqllistmodel.h"
#include "reminders/remindertexts.h"
#include "ui/reportheader.h"
#include "ui/namedwidgets.h"

#include <QElapsedTimer>
#include <QFrame>
#include <algorithm>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

// The icons of the buttons, in the forms library's own resources.
static void initReminderIcons() { Q_INIT_RESOURCE(remindericons); }

namespace {

// The top panel's colour (0x00BBGGRR), a pale blue.
constexpr unsigned PanelColour = 16763594;
constexpr int ButtonSize = 38;

} // namespace

ReminderListForm::ReminderListForm(ReminderKind kind, const QString &objectName, QWidget *parent)
    : QWidget(parent), m_list(ReminderList::of(kind, Vars().win))
{
    static const bool iconsLoaded = (initReminderIcons(), true);
    Q_UNUSED(iconsLoaded)
    setObjectName(objectName);
    setLayoutDirection(Qt::RightToLeft);
    m_main = new QVBoxLayout(this);
    m_main->setContentsMargins(4, 2, 4, 2);
    m_main->setSpacing(0);
    FormBehaviour::attach(this);
}

ReminderListForm::~ReminderListForm() = default;

void ReminderListForm::setModel(SqlListModel *model)
{
    model->setParent(this);
    model->setObjectName(QStringLiteral("qry_Show"));
    m_model = model;
    if (m_grid)
        m_grid->setListModel(model);
}

void ReminderListForm::buildGridLayout()
{
    m_panel = new QFrame(this);
    m_panel->setObjectName(QStringLiteral("Panel2"));
    m_panel->setAutoFillBackground(true);
    QPalette pal = m_panel->palette();
    pal.setColor(QPalette::Window, QColor(BgrToHtml(PanelColour)));
    m_panel->setPalette(pal);
    auto *rows = new QVBoxLayout(m_panel);
    rows->setContentsMargins(6, 2, 6, 2);
    rows->setSpacing(4);
    m_boxes = new QHBoxLayout;
    m_boxes->setSpacing(6);
    m_buttons = new QHBoxLayout;
    m_buttons->setSpacing(4);
    auto *line = new QHBoxLayout;
    line->addLayout(m_boxes);
    line->addStretch(1);
    rows->addLayout(line);
    m_main->addWidget(m_panel);

    // The boxes of the current row hold the top line, their captions beside them; the row's
    // commands stand on the line under the list, beside its find box and navigator.
    m_view = new ListView(this);
    m_view->setObjectName(QStringLiteral("cxGrid1"));
    m_view->setRefreshButtonVisible(true);
    m_view->addToBottomLine(m_buttons);
    m_main->addWidget(m_view, 1);
    useGrid(m_view->grid());
}

void ReminderListForm::useGrid(DataGrid *grid)
{
    m_grid = grid;
    m_grid->setObjectName(QStringLiteral("grd_Master_View"));
    if (m_model)
        m_grid->setListModel(m_model);
    else
        setModel(m_grid->listModel() ? m_grid->listModel() : new SqlListModel(this));
    m_list.applyTo(*m_model);
    // A footer that would hold only the count, which the navigator shows too, gives its room to
    // the rows; a list with sums keeps it.
    if (m_view && m_grid == m_view->grid())
        m_grid->setFooterVisible(std::any_of(m_model->columns().begin(), m_model->columns().end(),
                                             [](const ListColumn &c) { return c.total; }));
    connect(m_grid, &DataGrid::currentRowChanged, this, [this](int row) {
        // A row the clerk moves to while the list is read again is the one looked for after it.
        if (m_seek.awaiting && m_model->refreshing())
            m_seek.key = currentKey();
        if (row >= 0)
            showRow(row);
    });
    connect(m_model, &SqlListModel::refreshed, this, [this] {
        m_ran = m_model->isActive();
        stopSeeking(false); // another run of the list: the row looked for is no longer wanted
    });
    connect(m_model, &SqlListModel::refreshDone, this, [this](bool ran) {
        if (!m_seek.awaiting)
            return;
        m_seek.awaiting = false;
        if (!ran) {
            emit rowFound(false); // dropped for another run, which the list keeps to
            return;
        }
        if (!m_ran) {
            showDbError();
            emit rowFound(false);
            return;
        }
        const QVariantList key = m_seek.key; // seekFrom() starts its search afresh
        seekFrom(key, m_seek.column);
        listFollowed();
        emit listRan();
    });
}

QLineEdit *ReminderListForm::addPanelBox(const QString &caption, const char *objectName, int width)
{
    // The caption beside its box: the panel keeps to one line and the list below to the room left.
    auto *cell = new QHBoxLayout;
    cell->setSpacing(3);
    auto *label = new QLabel(caption, m_panel);
    QLineEdit *box = ShownBox(m_panel, objectName, width);
    label->setBuddy(box);
    cell->addWidget(label);
    cell->addWidget(box);
    m_boxes->addLayout(cell);
    return box;
}

QToolButton *ReminderListForm::addActionButton(const char *objectName, const QString &hint, const char *icon,
                                               std::function<void()> action, QHBoxLayout *row)
{
    auto *b = new QToolButton(row ? nullptr : (m_view ? static_cast<QWidget *>(m_view) : m_panel));
    b->setObjectName(QString::fromLatin1(objectName));
    b->setToolTip(hint);
    b->setAccessibleName(hint);
    b->setIcon(QIcon(QStringLiteral(":/remindericons/%1.png").arg(QString::fromLatin1(icon))));
    b->setIconSize(QSize(28, 28));
    b->setFixedSize(ButtonSize, ButtonSize);
    b->setAutoRaise(true);
    connect(b, &QToolButton::clicked, this, [action] { action(); });
    (row ? row : m_buttons)->addWidget(b);
    return b;
}

bool ReminderListForm::openList()
{
    const bool ok = reload();
    if (ok)
        showFirstRow();
    return ok;
}

void ReminderListForm::showFirstRow()
{
    if (m_model->rowCount() == 0)
        return;
    // The first row in the first column shown, so the list opens at its start, not scrolled to
    // the column it is sorted by.
    QHeaderView *h = m_grid->horizontalHeader();
    int column = 0;
    for (int v = 0; v < h->count(); ++v) {
        const int c = h->logicalIndex(v);
        if (!m_grid->isColumnHidden(c)) {
            column = c;
            break;
        }
    }
    m_grid->setCurrentIndex(m_model->index(0, column));
    m_grid->scrollTo(m_model->index(0, column));
    showRow(0);
}

bool ReminderListForm::reload()
{
    const bool ok = m_view ? m_view->refresh() : m_grid->refresh();
    m_ran = ok;
    if (!ok)
        showDbError();
    return ok;
}

bool ReminderListForm::followRecount()
{
    const ReminderWindow now = reminderWindowOf(kind(), Vars().win);
    if (now.after != m_list.window.after || now.before != m_list.window.before)
        return false;
    // A list still reading on to the clerk's row keeps looking for that row, not the first one
    // it shows meanwhile.
    return reloadOn(m_seek.active || m_seek.awaiting ? m_seek.key : currentKey(), true);
}

QVariantList ReminderListForm::currentKey() const
{
    const int row = currentRow();
    QVariantList key;
    if (row < 0)
        return key;
    for (const QString &field : ReminderLists::keyFields(kind()))
        key << m_model->value(row, field);
    return key;
}

bool ReminderListForm::reloadOn(const QVariantList &key, bool inBackground)
{
    const QModelIndex at = m_grid->currentIndex();
    const bool looking = m_seek.active || m_seek.awaiting;
    const int column = looking ? m_seek.column : (at.isValid() ? at.column() : -1);
    stopSeeking(false);
    m_seek.awaiting = false;
    if (inBackground && m_model->refreshInBackground()) {
        // The list keeps its rows until the new ones are in; the row is looked for then.
        m_seek = Seek();
        m_seek.awaiting = true;
        m_seek.key = key;
        m_seek.column = column;
        return true;
    }
    if (!reload())
        return false;
    seekFrom(key, column);
    listFollowed();
    emit listRan();
    return true;
}

void ReminderListForm::seekFrom(const QVariantList &key, int column)
{
    m_seek = Seek();
    m_seek.key = key;
    m_seek.column = column;
    for (const QString &field : ReminderLists::keyFields(kind()))
        m_seek.columns << m_model->columnIndex(field);
    const bool keyed = !key.isEmpty() && !m_seek.columns.contains(-1);
    const int found = keyed ? rowOfKey(0, m_model->rowCount()) : -1;
    if (found >= 0) {
        placeAt(found, column);
        emit rowFound(true);
        return;
    }
    showFirstRow();
    if (!keyed || !m_model->canFetchMore()) {
        emit rowFound(false);
        return;
    }
    // Read on in steps short enough for the window to answer between them; each step's size is
    // set by how fast the one before it read.
    m_seek.active = true;
    m_seek.placed = currentRow();
    m_seek.page = 64; // the steps' size follows from the first one's speed
    if (!m_seekTimer) {
        m_seekTimer = new QTimer(this);
        m_seekTimer->setSingleShot(true);
        m_seekTimer->setInterval(0);
        connect(m_seekTimer, &QTimer::timeout, this, &ReminderListForm::seekStep);
    }
    m_seekTimer->start();
}

// About what one step of the search may take: well under what a clerk notices.
static constexpr double SeekStepMs = 6;

void ReminderListForm::seekStep()
{
    if (!m_seek.active)
        return;
    if (currentRow() != m_seek.placed) {
        stopSeeking(false); // the clerk has moved on
        return;
    }
    const int before = m_model->rowCount();
    QElapsedTimer clock;
    clock.start();
    const bool read = m_model->fetchRows(m_seek.page);
    const double ms = clock.nsecsElapsed() / 1e6;
    const int after = m_model->rowCount();
    if (const int found = rowOfKey(before, after); found >= 0) {
        m_seek.active = false;
        placeAt(found, m_seek.column);
        emit rowFound(true);
        return;
    }
    if (!read || !m_model->canFetchMore()) {
        stopSeeking(false); // the row has left the list: the first row stays current
        return;
    }
    const double perRow = ms / std::max(1, after - before);
    m_seek.page = int(std::clamp(SeekStepMs / std::max(perRow, 1e-4), 64.0, 65536.0));
    m_seekTimer->start();
}

void ReminderListForm::stopSeeking(bool found)
{
    if (!m_seek.active)
        return;
    m_seek.active = false;
    if (m_seekTimer)
        m_seekTimer->stop();
    emit rowFound(found);
}

int ReminderListForm::rowOfKey(int from, int to) const
{
    QVariantList values;
    for (int r = from; r < to; ++r) {
        values.clear();
        for (int c : m_seek.columns)
            values << m_model->value(r, c);
        if (ReminderLists::sameRow(kind(), values, m_seek.key))
            return r;
    }
    return -1;
}

void ReminderListForm::placeAt(int row, int column)
{
    const int before = currentRow();
    if (column < 0 || column >= m_model->columnCount() || m_grid->isColumnHidden(column))
        m_grid->moveToRow(row);
    else
        m_grid->setCurrentIndex(m_model->index(row, column));
    m_grid->scrollTo(m_model->index(row, qMax(0, m_grid->currentIndex().column())),
                     QAbstractItemView::PositionAtCenter);
    if (before == row)
        showRow(row); // the grid tells only a change of row
}

void ReminderListForm::showDbError(const QSqlError &error)
{
    Msg::error(this, dbReadErrorMessage(error.isValid() ? error : m_model->lastError()));
}

int ReminderListForm::currentRow() const
{
    return m_grid ? m_grid->currentRow() : -1;
}

QVariant ReminderListForm::currentValue(const QString &field) const
{
    const int row = currentRow();
    return row < 0 ? QVariant() : m_model->value(row, field);
}

PolicyRowCall ReminderListForm::currentPolicy() const
{
    if (currentRow() < 0)
        return PolicyRowCall();
    return PolicyRowCallFrom([this](const QString &field) { return currentValue(field); });
}

void ReminderListForm::openCustomerPolicies()
{
    if (currentRow() < 0) {
        ShowNoPolicyFor(this, ReminderTexts::HintCustList);
        return;
    }
    OpenCustomerPolicies(this, ReminderTexts::HintCustList, currentValue(QStringLiteral("idCust")).toInt(),
                         currentValue(QStringLiteral("Cust_Name")).toString(),
                         currentValue(QStringLiteral("Cust_Family")).toString());
}

void ReminderListForm::openQuickView()
{
    const PolicyRowCall p = currentPolicy();
    if (!p.isValid()) {
        ShowNoPolicyFor(this, ReminderTexts::HintQuickView);
        return;
    }
    OpenQuickView(this, p);
}

ReportDocument ReminderListForm::printDocument() const
{
    ReportHeader h = ReportHeader::forOffice(m_list.title);
    if (!m_list.window.isNone())
        h.window = ReportWindowText(m_list.window.after, m_list.window.before);
    ReportDocument doc;
    h.applyTo(doc);
    doc.addTable(ReportTable::forList(*m_model, printColumns()));
    return doc;
}

void ReminderListForm::print()
{
    if (!m_ran)
        return;
    PrintPreviewDialog::preview(printDocument(), this);
}

void ReminderListForm::exportList()
{
    if (m_ran)
        m_grid->exportToExcel(PlatformTexts::ExportQuestion, ReportExportStyle());
}

void ReminderListForm::sendSms()
{
    OpenSmsListForm(smsRequest(), this);
}

void ReminderListForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_focused && m_grid) {
        m_focused = true;
        m_grid->setFocus();
    }
}
