// List grid: title sorting with text marks, incremental search, footer totals, export.
#include "platform/forms/datagrid.h"

#include "common/database.h"
#include "common/forms/messages.h"
#include "common/forms/tfrm_process.h"
#include "common/textutil.h"
#include "platform/output/excelexport.h"
#include "platform/forms/savefile.h"
#include "platform/sqllistmodel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QThread>
#include <QTimer>
#include <memory>

namespace {

const QColor CurrentCellGreen(0x00, 0xFF, 0x00); // 0x00FF00 in the program's 0x00BBGGRR notation

// Rows measured at once for the columns that fit their values: a first page's worth; the rest as
// they come into view (measuring a cell lays its text out).
constexpr int FitRowsAtOnce = 256;

// Characters that no font joins with their neighbours: digits of the three scripts, blanks and
// the separators of numbers and dates.
bool standsAlone(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= 0x06F0 && c <= 0x06F9) || (c >= 0x0660 && c <= 0x0669) || c == u' ' ||
           c == u'/' || c == u'-' || c == u'.' || c == u',' || c == u':' || c == 0x066B || c == 0x066C;
}

// A text's width from its characters' own advances, where every one of them stands alone; -1
// otherwise. A pair of them may be kerned, so this is an estimate, not the laid-out width.
int summedAdvance(const QString &text, const QFontMetrics &metrics, QHash<char16_t, int> &known)
{
    int sum = 0;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (!standsAlone(c))
            return -1;
        auto it = known.constFind(c);
        if (it == known.constEnd())
            it = known.insert(c, metrics.horizontalAdvance(ch));
        sum += *it;
    }
    return sum;
}

class WaitCursor
{
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

// The scroll hint of a row the program moved to before the list was on the screen, for the scroll
// made when it is first shown.
const char *const kRowOnShow = "agencyRowOnShow";

// A move of the program to a cell (a new run, a row found by its key, a row of the navigator):
// the list scrolls up or down to the row (by `hint`), never sideways; it stays at its start in the
// reading direction when it opens, the columns a clerk reads first in sight. The view's own scroll
// to its current cell, which would bring the cell's column into sight too, is held off. A clerk's
// own moves (keys, clicks, a search) still show the cell they reach.
void moveToCell(QTableView *grid, const QModelIndex &target, QAbstractItemView::ScrollHint hint)
{
    QScrollBar *sideways = grid->horizontalScrollBar();
    const int at = sideways->value();
    const bool autoScroll = grid->hasAutoScroll();
    grid->setAutoScroll(false);
    grid->setCurrentIndex(target);
    grid->setAutoScroll(autoScroll);
    if (grid->isVisible()) {
        grid->scrollTo(target, hint);
        sideways->setValue(at);
    } else {
        // Its rows and its size are known once it is shown.
        grid->setProperty(kRowOnShow, int(hint));
    }
}

// Shown, a list that the program moved to a row while it was hidden (a form opened on a row) shows
// that row, up or down only, once the view has laid itself out.
class RowOnShow : public QObject
{
public:
    explicit RowOnShow(QTableView *grid) : QObject(grid), m_grid(grid) { grid->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_grid || event->type() != QEvent::Show)
            return false;
        const QVariant hint = m_grid->property(kRowOnShow);
        if (!hint.isValid())
            return false;
        m_grid->setProperty(kRowOnShow, QVariant());
        static_cast<QObject *>(m_grid)->event(event); // the view's own show: its delayed layout
        const QModelIndex current = m_grid->currentIndex();
        if (current.isValid()) {
            QScrollBar *sideways = m_grid->horizontalScrollBar();
            const int at = sideways->value();
            m_grid->scrollTo(current, QAbstractItemView::ScrollHint(hint.toInt()));
            sideways->setValue(at);
        }
        return true;
    }

private:
    QTableView *m_grid;
};

} // namespace

class DataGrid::Footer : public QWidget
{
public:
    explicit Footer(DataGrid *grid) : QWidget(grid), m_grid(grid)
    {
        setObjectName(QStringLiteral("grd_Footer"));
        setAutoFillBackground(true);
        QFont f = font();
        f.setBold(true);
        setFont(f);
    }

    void setTexts(const QHash<int, QString> &texts)
    {
        m_texts = texts;
        update();
    }
    QString text(int column) const { return m_texts.value(column); }
    int preferredHeight() const { return fontMetrics().height() + 4; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().button());
        p.setPen(palette().mid().color());
        p.drawLine(rect().topLeft(), rect().topRight());
        p.setPen(palette().buttonText().color());
        const QHeaderView *h = m_grid->horizontalHeader();
        for (auto it = m_texts.constBegin(); it != m_texts.constEnd(); ++it) {
            const int col = it.key();
            if (h->isSectionHidden(col))
                continue;
            const int x = h->sectionViewportPosition(col);
            QRect cell(x + 3, 0, h->sectionSize(col) - 6, height());
            // A captioned total wider than its column runs on into the columns after it.
            const int need = fontMetrics().horizontalAdvance(it.value()) - cell.width();
            if (need > 0) {
                if (m_grid->isRightToLeft())
                    cell.setLeft(cell.left() - need);
                else
                    cell.setRight(cell.right() + need);
            }
            const ListModel *model = m_grid->rowModel();
            const Qt::Alignment align = model && col < model->columns().size()
                                            ? DefaultAlignment(model->columns().at(col).format)
                                            : Qt::Alignment(Qt::AlignCenter);
            p.drawText(cell, int(align), it.value());
        }
    }

private:
    DataGrid *m_grid;
    QHash<int, QString> m_texts;
};

DataGrid::DataGrid(QWidget *parent) : QTableView(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    new RowOnShow(this);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSortingEnabled(false);
    setAlternatingRowColors(true);
    setWordWrap(false);
    // Two pixels above and below the text: a list shows as many rows as a clerk can read at once.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSortIndicatorShown(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);

    // Rows alternate white and the button face; the current cell is green with black text.
    QPalette pal = palette();
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(group, QPalette::Base, Qt::white);
        pal.setColor(group, QPalette::AlternateBase, pal.color(group, QPalette::Button));
        pal.setColor(group, QPalette::Text, Qt::black);
        pal.setColor(group, QPalette::Highlight, CurrentCellGreen);
        pal.setColor(group, QPalette::HighlightedText, Qt::black);
    }
    setPalette(pal);

    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &DataGrid::titleClicked);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &DataGrid::fitShownRows);
    m_footer = new Footer(this);
    m_footer->hide();
    m_plainDelegate = itemDelegate();
}

DataGrid::~DataGrid() = default;

void DataGrid::setListModel(ListModel *model)
{
    if (m_model)
        m_model->disconnect(this);
    m_model = model;
    setModel(model);
    if (!model)
        return;
    connect(model, &ListModel::refreshed, this, &DataGrid::onRefreshed);
    // A model given its columns after it was set (a list view's own model) is laid out then.
    connect(model, &QAbstractItemModel::modelReset, this, [this] {
        if (m_model && m_model->columns().size() != m_appliedColumns)
            applyColumns();
        if (m_model)
            fitValues(0, qMin(m_model->rowCount(), FitRowsAtOnce) - 1, true);
    });
    connect(model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &, int first, int last) {
        fitValues(first, qMin(last, first + FitRowsAtOnce - 1), false);
    });
    connect(model, &ListModel::rowsCounted, this, &DataGrid::fillFooter);
    connect(model, &ListModel::totalsReady, this, &DataGrid::fillFooter);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { emit currentRowChanged(current.isValid() ? current.row() : -1); });
    applyColumns();
    updateSearchLabel();
    setFooterItems(m_footerItems);
    emit listModelChanged();
}

void DataGrid::setFooterItems(const QList<FooterItem> &items)
{
    m_footerItems = items;
    if (m_model)
        for (const FooterItem &item : items)
            if (!item.count)
                m_model->setTotalled(m_model->columnIndex(item.field));
}

// The footer as far as it is known: the count once the rows are counted, the sums once summed.
void DataGrid::fillFooter()
{
    if (!m_model || !m_model->isActive())
        return;
    const qint64 rows = m_model->knownRows();
    const bool counted = rows >= 0;
    const bool summed = m_model->totalsKnown();
    QHash<int, QString> texts;
    const QList<ListColumn> &cols = m_model->columns();
    if (!m_footerItems.isEmpty()) {
        for (const FooterItem &item : m_footerItems) {
            const int c = m_model->columnIndex(item.field);
            if (c < 0 || !(item.count ? counted : summed))
                continue;
            const QString value = item.count ? FormatMoney(rows)
                                             : FormatCell(m_model->columnTotal(c), CellFormat::Money);
            // An item without a caption shows its figure alone.
            texts.insert(c, item.caption.isEmpty() ? value : item.caption + QStringLiteral(" : ") + value);
        }
        m_footer->setTexts(texts);
        return;
    }
    int first = -1;
    for (int v = 0; v < cols.size(); ++v) {
        const int c = horizontalHeader()->logicalIndex(v);
        if (c >= 0 && cols.at(c).visible && !cols.at(c).total) {
            first = c;
            break;
        }
    }
    if (first >= 0 && counted)
        texts.insert(first, PlatformTexts::TotalCountPrefix + FormatMoney(rows));
    if (summed)
        for (int c = 0; c < cols.size(); ++c)
            if (cols.at(c).total)
                texts.insert(c, FormatCell(m_model->columnTotal(c), cols.at(c).format));
    m_footer->setTexts(texts);
}

void DataGrid::applyColumns()
{
    if (!m_model)
        return;
    const QList<ListColumn> &cols = m_model->columns();
    m_appliedColumns = int(cols.size());
    for (int c = 0; c < cols.size(); ++c) {
        setColumnHidden(c, !cols.at(c).visible);
        if (cols.at(c).visible)
            setColumnWidth(c, leastWidth(cols.at(c)));
    }
}

int DataGrid::leastWidth(const ListColumn &column) const
{
    // The title is never cut either, with room for the mark a click on it puts before it.
    const QHeaderView *h = horizontalHeader();
    const int margins = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h) + 8;
    const int title = h->fontMetrics().horizontalAdvance(PlatformTexts::SortUpMark + column.caption) + margins;
    return qMax(qMax(20, column.width), title);
}

void DataGrid::fitShownRows()
{
    if (!m_model || m_model->rowCount() == 0)
        return;
    const int first = rowAt(0);
    if (first < 0)
        return;
    const int last = rowAt(viewport()->height() - 1);
    fitValues(first, last < 0 ? m_model->rowCount() - 1 : last, false);
}

void DataGrid::fitValues(int first, int last, bool restart)
{
    if (!m_model)
        return;
    const QList<ListColumn> &cols = m_model->columns();
    const QFontMetrics metrics(font());
    QHash<char16_t, int> advances;
    // Laying a cell out to measure it costs more than reading a page of a small list: a cell of
    // digits and separators whose summed width, with room for kerning and the margins a cell
    // measured had, is clearly narrower than the column is not laid out. Any other cell is, and so
    // is one of its own font, picture or check box, or drawn by another delegate.
    constexpr int Slack = 2;
    for (int c = 0; c < cols.size(); ++c) {
        const ListColumn &col = cols.at(c);
        if (!col.fitToValues || !col.visible)
            continue;
        int want = restart ? leastWidth(col) : columnWidth(c);
        const bool plain = itemDelegateForColumn(c) == nullptr && itemDelegate() == m_plainDelegate;
        int margins = -1;
        // The width the cell's own painting needs to show the whole text, margins included.
        for (int r = qMax(0, first); r <= last && r < m_model->rowCount(); ++r) {
            const QModelIndex cell = m_model->index(r, c);
            const bool ownLook = !plain || cell.data(Qt::FontRole).isValid() || cell.data(Qt::DecorationRole).isValid() ||
                                 cell.data(Qt::CheckStateRole).isValid();
            // A value other than a text is shown as the delegate formats it, not as toString() has it.
            const QVariant shown = ownLook ? QVariant() : cell.data(Qt::DisplayRole);
            const QString text = shown.typeId() == QMetaType::QString ? shown.toString() : QString();
            const int summed = text.isEmpty() ? -1 : summedAdvance(text, metrics, advances);
            if (margins >= 0 && summed >= 0 && summed + summed / 16 + margins + Slack <= want)
                continue;
            const int width = sizeHintForIndex(cell).width();
            if (summed >= 0)
                margins = qMax(margins, width - summed);
            want = qMax(want, width);
        }
        if (want != columnWidth(c))
            setColumnWidth(c, want);
    }
}

void DataGrid::setSearchBox(QLineEdit *box, QLabel *label)
{
    if (m_searchBox)
        m_searchBox->removeEventFilter(this);
    m_searchBox = box;
    m_searchLabel = label;
    if (box) {
        connect(box, &QLineEdit::textChanged, this, [this](const QString &t) { search(t); });
        box->installEventFilter(this);
    }
    updateSearchLabel();
}

void DataGrid::setFooterVisible(bool on)
{
    m_footerOn = on;
    m_footer->setVisible(on);
    placeFooter();
}

bool DataGrid::footerVisible() const
{
    return m_footerOn;
}

QString DataGrid::footerText(int column) const
{
    return m_footer->text(column);
}

bool DataGrid::refresh()
{
    if (!m_model)
        return false;
    WaitCursor wait;
    return m_model->refresh();
}

QString DataGrid::sortWaitText() const
{
    return m_sortWaitText.isEmpty() ? PlatformTexts::SortWait : m_sortWaitText;
}

void DataGrid::onRefreshed()
{
    m_footer->setTexts({});
    // The list starts again from its top. Put there before the view lays its new rows out: a view
    // left at the end of the rows before would be clamped to the end of the first page, and a view
    // at its end reads the next page at once, on the screen thread.
    verticalScrollBar()->setValue(0);
    if (m_model && m_model->isActive()) {
        if (m_model->rowCount() > 0) {
            int col = m_model->sortColumn();
            for (int v = 0; (col < 0 || isColumnHidden(col)) && v < horizontalHeader()->count(); ++v)
                col = horizontalHeader()->logicalIndex(v);
            // A run shows the list from its first column, not scrolled to the one it is sorted by.
            moveToCell(this, m_model->index(0, qMax(0, col)), QAbstractItemView::EnsureVisible);
            horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
        }
        if (m_footerOn)
            m_model->computeTotalsInBackground();
    }
}

int DataGrid::currentRow() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : -1;
}

QVariant DataGrid::currentValue(const QString &field) const
{
    return m_model ? m_model->value(currentRow(), field) : QVariant();
}

void DataGrid::updateSearchLabel()
{
    if (!m_searchLabel || !m_model)
        return;
    const int col = m_model->searchColumnFor(m_model->sortColumn());
    if (col < 0)
        return;
    m_searchLabel->setText(PlatformTexts::SearchLabelPrefix + u'\'' + m_model->caption(m_model->sortColumn()) + u'\'');
}

void DataGrid::titleClicked(int column)
{
    if (!m_titleSort || !m_model || !m_model->isActive() || m_model->rowCount() == 0)
        return;
    if (column < 0 || column >= m_model->columns().size() || !m_model->columns().at(column).sortable)
        return;
    const Qt::SortOrder order = column == m_model->sortColumn() &&
                                        (m_model->sortMarked() || m_model->defaultCountsAsClick()) &&
                                        m_model->sortOrder() == Qt::AscendingOrder
                                    ? Qt::DescendingOrder
                                    : Qt::AscendingOrder;
    if (SqlListModel *sql = listModel()) {
        if (!awaitSort(sql, column, order))
            return; // stopped, or overtaken by a run of the list: it keeps its rows and order
    } else {
        WaitCursor wait;
        m_model->sort(column, order);
    }
    if (const SqlListModel *sql = listModel(); sql && sql->sortError().isValid()) {
        // The list has kept its rows in their order before the click; the user is told why.
        Msg::error(this, PlatformTexts::SortFailed + QStringLiteral("\n\n") + dbReadErrorMessage(sql->sortError()));
        return;
    }
    setCurrentIndex(m_model->index(0, column));
    scrollToTop();
    updateSearchLabel();
    emit sorted(column, order);
}

// The window goes on painting and working while the order is read; the user's input waits until
// the wait box is up, and then goes to its stop alone.
bool DataGrid::awaitSort(SqlListModel *sql, int column, Qt::SortOrder order)
{
    // A read shorter than this shows no box.
    constexpr int BoxAfterMs = 500;
    WaitCursor cursor;
    sql->stopSort(); // a sort still on its way ends first: its end is not this one's
    bool done = false;
    bool applied = false;
    const QMetaObject::Connection ends = connect(sql, &SqlListModel::sortDone, this, [&](bool ok) {
        done = true;
        applied = ok;
    });
    if (!sql->sortInBackground(column, order)) {
        disconnect(ends);
        return true; // sorted at once
    }
    const QPointer<DataGrid> self(this);
    const QPointer<SqlListModel> model(sql);
    QElapsedTimer since;
    since.start();
    QTimer boxDue; // wakes the wait below when the box is due
    boxDue.setSingleShot(true);
    boxDue.start(BoxAfterMs);
    std::unique_ptr<WaitBox> box;
    while (!done) {
        if (!box && since.elapsed() >= BoxAfterMs)
            box = std::make_unique<WaitBox>(sortWaitText(),
                                            WaitBox::Stoppable);
        const bool boxUp = box && box->box();
        QElapsedTimer turn;
        turn.start();
        QCoreApplication::processEvents(boxUp ? QEventLoop::WaitForMoreEvents
                                              : QEventLoop::WaitForMoreEvents | QEventLoop::ExcludeUserInputEvents);
        // Input held back until the box is up can wake the wait at once, again and again: a short
        // sleep then keeps the wait from taking a whole processor.
        if (!boxUp && !done && turn.nsecsElapsed() < 1000000)
            QThread::msleep(2);
        if (!self || !model)
            return false; // the list went while it read
        if (!done && box && box->stopRequested()) {
            model->stopSort();
            break;
        }
    }
    disconnect(ends);
    return applied || sql->sortError().isValid();
}

bool DataGrid::search(const QString &text)
{
    if (!m_model || text.trimmed().isEmpty())
        return false;
    const int row = m_model->findRow(text);
    if (row < 0)
        return false;
    int col = currentIndex().isValid() ? currentIndex().column() : m_model->sortColumn();
    if (col < 0 || isColumnHidden(col))
        col = qMax(0, m_model->sortColumn());
    const QModelIndex target = m_model->index(row, col);
    setCurrentIndex(target);
    scrollTo(target, QAbstractItemView::PositionAtCenter);
    return true;
}

bool DataGrid::moveToValue(const QString &field, const QVariant &value, IfMissing ifMissing)
{
    if (!m_model)
        return false;
    const int row = m_model->rowOf(field, value);
    if (row < 0) {
        if (ifMissing == IfMissing::FirstRow)
            moveToRow(0);
        return false;
    }
    int col = currentIndex().isValid() ? currentIndex().column() : m_model->sortColumn();
    if (col < 0 || isColumnHidden(col))
        for (int v = 0; (col < 0 || isColumnHidden(col)) && v < horizontalHeader()->count(); ++v)
            col = horizontalHeader()->logicalIndex(v);
    const QModelIndex target = m_model->index(row, qMax(0, col));
    moveToCell(this, target, QAbstractItemView::PositionAtCenter);
    return true;
}

void DataGrid::moveToRow(int row)
{
    if (!m_model || row < 0 || row >= m_model->rowCount())
        return;
    int col = currentIndex().isValid() ? currentIndex().column() : m_model->sortColumn();
    for (int v = 0; (col < 0 || isColumnHidden(col)) && v < horizontalHeader()->count(); ++v)
        col = horizontalHeader()->logicalIndex(v);
    const QModelIndex target = m_model->index(row, qMax(0, col));
    moveToCell(this, target, QAbstractItemView::EnsureVisible);
}

int DataGrid::rowsPerPage() const
{
    return qMax(1, viewport()->height() / qMax(1, verticalHeader()->defaultSectionSize()));
}

bool DataGrid::exportToExcel(const QString &question, const QString &sheetName)
{
    ExportStyle style;
    style.sheetName = sheetName;
    return exportToExcel(question, style);
}

bool DataGrid::exportToExcel(const QString &question, const ExportStyle &style)
{
    if (!m_model)
        return false;
    if (!SaveFile::confirm(this, question, QStringLiteral("msg_ExportQuestion")))
        return false;
    const QString chosen = SaveFile::ask(this, PlatformTexts::ExportDialogTitle, PlatformTexts::ExcelFilter,
                                         QStringLiteral("xlsx"), style.suggestedName);
    if (chosen.isEmpty())
        return false;
    const QString path = ExcelExport::withExtension(chosen);
    QString error;
    bool ok = false;
    {
        WaitCursor wait;
        ok = ExcelExport::writeList(path, *m_model, &error, nullptr, style.sheetName, style.leftToRight);
    }
    if (ok)
        SaveFile::inform(this, PlatformTexts::ExportDone, QStringLiteral("msg_ExportDone"));
    else
        SaveFile::warn(this, QStringLiteral("فایل اکسل ساخته نشد.\n") + dbConditionText(error), QStringLiteral("msg_ExportFailed"));
    return ok;
}

void DataGrid::keyPressEvent(QKeyEvent *event)
{
    // A grid never deletes its current row from the keyboard.
    if (event->key() == Qt::Key_Delete && (event->modifiers() & Qt::ControlModifier)) {
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

QModelIndex DataGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    // Ctrl+End goes to the list's last row: the rest of it is read at once, not page by page.
    if (cursorAction == MoveEnd && (modifiers & Qt::ControlModifier) && m_model && m_model->canFetchMore(QModelIndex())) {
        WaitCursor wait;
        m_model->fetchToEnd();
    }
    return QTableView::moveCursor(cursorAction, modifiers);
}

bool DataGrid::eventFilter(QObject *watched, QEvent *event)
{
    // Up and Down in the search box move through the list.
    if (watched == m_searchBox && event->type() == QEvent::KeyPress && m_model) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            const int row = currentRow() + (key == Qt::Key_Down ? 1 : -1);
            if (row >= 0 && row < m_model->rowCount()) {
                const int col = currentIndex().isValid() ? currentIndex().column() : 0;
                setCurrentIndex(m_model->index(row, col));
                scrollTo(currentIndex());
            } else if (row >= m_model->rowCount() && m_model->canFetchMore(QModelIndex())) {
                m_model->fetchMore(QModelIndex());
            }
            return true;
        }
    }
    return QTableView::eventFilter(watched, event);
}

void DataGrid::placeFooter()
{
    // The table sets the margins of its headers; the footer takes the bottom one.
    const int h = m_footer && m_footerOn ? m_footer->preferredHeight() : 0;
    QMargins m = viewportMargins();
    if (m.bottom() != h) {
        m.setBottom(h);
        setViewportMargins(m);
    }
    if (h) {
        const QRect vp = viewport()->geometry();
        m_footer->setGeometry(vp.left(), vp.bottom() + 1, vp.width(), h);
        m_footer->update();
    }
}

void DataGrid::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    placeFooter();
    fitShownRows();
}

void DataGrid::updateGeometries()
{
    QTableView::updateGeometries();
    placeFooter();
}

void DataGrid::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    if (dx && m_footer)
        m_footer->update();
}
