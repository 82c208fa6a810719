// The pager of a report: one page of the body laid out from its cursor.
#include "platform/output/reportpager.h"

#include "platform/output/reportwidths.h"

namespace ReportLayout {

// Lays out the report body page by page. layPage fills one page from a cursor and returns the
// cursor for the next, with done telling whether the body is finished; a null out goes through the
// same steps without keeping items. The block methods move m_y down and return false when the page
// is full, their cursor left at what is still to be placed. Table lines are read by peek, measured
// by height, drawn by drawLine and passed by advance, in that order, and a table's widths must be
// set before its lines are measured.
Pager::Pager(const ReportDocument &doc, Fonts &fonts, Measure *measures, std::vector<BlockData> &blocks,
             const PageGeometry &page)
    : m_doc(doc), m_fonts(fonts), m_measures(measures), m_blocks(blocks), m_page(page)
{
}

Cursor Pager::start(int block) const
{
    Cursor c;
    c.block = block;
    if (block < int(m_blocks.size()))
        c.tables = QList<TableCursor>(qsizetype(m_blocks.at(block).tables.size()));
    return c;
}

Cursor Pager::layPage(const Cursor &from, QList<Item> *out, bool *done)
{
    m_out = out;
    m_y = m_page.bodyTop;
    if (out) {
        if (m_doc.frame()) {
            Item frame = boxItem(m_page.frame, QColor(), Qt::black);
            frame.penWidth = 0.8;
            out->append(frame);
        }
        *out += m_page.header;
        *out += m_page.footer;
    }
    // Works on a copy, so the caller's cursor still serves to lay the same page again.
    Cursor c = from;
    while (c.block < int(m_blocks.size())) {
        BlockData &b = m_blocks[c.block];
        bool finished = true;
        switch (b.block->kind) {
        case ReportDocument::Block::Fields:
            finished = placeFields(*b.block, c);
            break;
        case ReportDocument::Block::Tables:
            finished = placeTables(b.tables, c.tables);
            break;
        case ReportDocument::Block::MasterDetail:
            finished = placeMaster(b, c);
            break;
        }
        if (!finished) {
            *done = false;
            return c;
        }
        m_y += BlockGap;
        c = start(c.block + 1);
    }
    *done = true;
    return c;
}

// The cell that wraps into the most lines sets the height of a table line. The fit checks and
// drawLine both rely on this height, so a change here has to go with the rectangles drawn there.
qreal Pager::height(TableData &td, const Line &l)
{
    switch (l.kind) {
    case Line::Heading:
        return cellLines(td, l.cells.value(0), td.width, Bold) * m_fonts.lh[Bold] + 2;
    case Line::Count:
        // The last 2 is the gap drawLine leaves above the count text.
        return cellLines(td, l.cells.value(0), td.width - 2 * Pad, CellBold) * m_fonts.lh[CellBold] +
               2 * VPad + 2;
    default:
        break;
    }
    const FontRole role = l.kind == Line::Row ? CellFont : CellBold;
    int lines = 1;
    int c = 0, cell = 0;
    // The caption takes one cell but l.span columns, so cells and columns are counted apart: with
    // a span of 3, cell 1 belongs to column 3.
    if (l.span > 0) {
        qreal w = 0;
        for (int k = 0; k < l.span && k < td.widths.size(); ++k)
            w += td.widths.at(k);
        lines = qMax(lines, cellLines(td, l.cells.value(0), w - 2 * Pad, role));
        c = l.span;
        cell = 1;
    }
    for (; c < td.widths.size() && cell < l.cells.size(); ++c, ++cell)
        lines = qMax(lines, cellLines(td, l.cells.at(cell), td.widths.at(c) - 2 * Pad, role));
    return lines * m_fonts.lh[role] + 2 * VPad;
}

int Pager::cellLines(TableData &td, const CellText &cell, qreal avail, FontRole role)
{
    if (cell.text.isEmpty())
        return 1;
    // Only a text too wide for the room is laid out: a cell whose widest line is 80 keeps its own
    // line count where 100 is available.
    if (cell.width <= avail + 0.01)
        return cell.lines;
    const int k = role == CellFont ? 0 : 1;
    QHash<QString, int> &cache = td.wrapped[k];
    // The remembered counts hold for one width, so another width empties them.
    if (qAbs(td.wrappedWidth[k] - avail) > 0.001 || cache.size() > 50000) {
        cache.clear();
        td.wrappedWidth[k] = avail;
    }
    const auto it = cache.constFind(cell.text);
    if (it != cache.constEnd())
        return *it;
    const int lines = ReportText::lineCount(cell.text, m_fonts.font[role], avail);
    cache.insert(cell.text, lines);
    return lines;
}

// Keeps the tables of one master key until another key is asked for, so details running over
// several pages are not built again on each. The list returned is b.detail itself, and a call with
// another key replaces its tables.
std::vector<std::unique_ptr<TableData>> &Pager::detailTables(BlockData &b, const QString &key)
{
    if (b.detailBuilt && b.detailKey == key)
        return b.detail;
    b.detail.clear();
    b.detailBuilt = true;
    b.detailKey = key;
    const QList<ReportTable> tables =
        b.block->details ? b.block->details(QVariant(key)) : QList<ReportTable>();
    bool any = false;
    for (const ReportTable &t : tables)
        any = any || t.rows().size() > 0 || t.streamed();
    // When no table has rows or is streamed, the empty list makes placeMaster go on without
    // leaving a gap.
    if (!any)
        return b.detail;
    for (const ReportTable &t : tables) {
        auto td = std::make_unique<TableData>();
        td->table = t;
        QString error;
        bool stopped = false;
        Spooler(*td, m_measures[0], m_measures[1], m_measures[2], {}, 0, 0).run(QString(), &error, &stopped);
        b.detail.push_back(std::move(td));
    }
    placeSideBySide(b.detail, m_page.inner);
    return b.detail;
}

// Shares the width out from right to left. With 500 usable and shares of 3 and 2, the first table
// gets 300 at the right and the second 200 to its left. The 0.01 keeps a zero share from giving no
// width.
void Pager::placeSideBySide(std::vector<std::unique_ptr<TableData>> &tables, const QRectF &area)
{
    qreal shares = 0;
    for (const auto &t : tables)
        shares += qMax<qreal>(0.01, t->table.share);
    const qreal usable = area.width() - TableGap * qreal(tables.size() - 1);
    qreal right = area.right();
    for (auto &t : tables) {
        t->width = usable * qMax<qreal>(0.01, t->table.share) / qMax<qreal>(0.01, shares);
        t->left = right - t->width;
        right = t->left - TableGap;
        setWidths(*t, chooseWidths(*t, t->width, m_measures[0]).w);
    }
}

void Pager::setWidths(TableData &td, const QList<qreal> &widths)
{
    td.widths = widths;
    // Drops the line read ahead; the titles are measured after td.widths is set, because height
    // reads it.
    td.aheadOffset = -1;
    td.titlesHeight = height(td, td.titles);
}

void Pager::add(const Item &i)
{
    if (m_out)
        m_out->append(i);
}

qreal Pager::textHeight(const QString &text, FontRole f, qreal width) const
{
    return ReportText::lineCount(text, m_fonts.font[f], width) * lh(f);
}

bool Pager::placeFields(const ReportDocument::Block &b, Cursor &c)
{
    const QRectF in = m_page.inner;
    const qreal w = in.width() / b.perLine;
    // c.index counts lines of fields, not fields: with 3 per line, index 2 starts at field 6.
    for (; c.index * b.perLine < b.fieldNames.size(); ++c.index) {
        const QStringList names = b.fieldNames.mid(c.index * b.perLine, b.perLine);
        qreal h = 0;
        QStringList texts;
        for (const QString &n : names) {
            texts.append(field(n));
            h = qMax(h, textHeight(texts.last(), Body, w - 2 * Pad));
        }
        // A line taller than the page is still placed on an empty one; returning false there would
        // bring back the same cursor without end.
        if (m_y + h > m_page.bodyBottom && !pageEmpty())
            return false;
        for (int i = 0; i < texts.size(); ++i) {
            const qreal x = in.left() + in.width() - (i + 1) * w;
            if (!texts.at(i).trimmed().isEmpty())
                add(textItem(QRectF(x + Pad, m_y, w - 2 * Pad, h), texts.at(i), Body,
                             Qt::AlignRight | Qt::AlignTop));
        }
        m_y += h + 2;
    }
    return true;
}

// The pointer leads into td.ahead and holds until a line at another offset is read for this table.
// Asking again at the same offset reads nothing.
const Line *Pager::peek(TableData &td, const TableCursor &c)
{
    if (td.aheadOffset != c.offset) {
        qint64 next = 0;
        if (!td.lines.read(c.offset, &td.ahead, &next))
            return nullptr;
        td.aheadOffset = c.offset;
        td.aheadNext = next;
    }
    return &td.ahead;
}

// Reads into a line of its own, because the caller is still using td.ahead. A further row or group
// line gives 0, meaning the row before is not the last.
qreal Pager::trailerHeight(TableData &td, qint64 offset)
{
    qreal h = 0;
    Line l;
    for (;;) {
        qint64 next = 0;
        if (!td.lines.read(offset, &l, &next))
            break;
        if (l.kind != Line::GrandTotal && l.kind != Line::Count)
            return 0;
        h += height(td, l);
        offset = next;
    }
    return h;
}

// Needs a peek at the same cursor just before, since aheadNext belongs to the line read last.
void Pager::advance(TableData &td, TableCursor &c)
{
    c.offset = td.aheadNext;
    ++m_placed;
}

// The tables stand side by side: each starts at the same top, and m_y moves to the lowest bottom
// among them. A finished table adds nothing on later pages while its neighbours go on.
bool Pager::placeTables(std::vector<std::unique_ptr<TableData>> &tables, QList<TableCursor> &cur)
{
    const qreal top = m_y;
    const bool fresh = pageEmpty();
    qreal bottom = top;
    for (size_t i = 0; i < tables.size(); ++i) {
        TableData &td = *tables[i];
        TableCursor &tc = cur[qsizetype(i)];
        qreal y = top;
        // On a fresh page every table places at least one line, so a line taller than the
        // page cannot hold the report back.
        bool placedHere = false;
        const auto fits = [&](qreal h) { return y + h <= m_page.bodyBottom || (fresh && !placedHere); };
        // The table's lines from its cursor while they fit (only its headings when asked).
        // The last row goes with the total and count lines after it: they never stand alone
        // at the top of a page.
        const auto placeLines = [&](bool headingsOnly) {
            for (const Line *l = peek(td, tc); l && (!headingsOnly || l->kind == Line::Heading);
                 l = peek(td, tc)) {
                const qreal h = height(td, *l);
                if (!fits(h))
                    break;
                // (Read ahead only near the bottom of the page.)
                if (l->kind == Line::Row && placedHere && !fits(h + 3 * (lh(CellBold) + 2 * VPad + 2))) {
                    // With 40 left, a last row of 15 and 30 of totals after it, the row waits for
                    // the next page, as 45 would not fit.
                    const qreal trailer = trailerHeight(td, td.aheadNext);
                    if (trailer > 0 && !fits(h + trailer))
                        break;
                }
                drawLine(td, *l, y);
                y += h;
                advance(td, tc);
                placedHere = true;
            }
        };
        placeLines(true);
        // The titles open every part of the table and go with at least one line after them.
        const Line *next = peek(td, tc);
        const bool rowsLeft = next && next->kind != Line::Count;
        // A table already begun gets its titles again on a page where rows or totals are left, but
        // not for a lone count line.
        if (!tc.started || rowsLeft) {
            const qreal first = next ? height(td, *next) : 0;
            if (!fits(td.titlesHeight + first)) {
                bottom = qMax(bottom, y);
                continue;
            }
            drawLine(td, td.titles, y);
            y += td.titlesHeight;
            tc.started = true;
        }
        placeLines(false);
        bottom = qMax(bottom, y);
    }
    m_y = bottom;
    for (size_t i = 0; i < tables.size(); ++i)
        if (!cur.at(qsizetype(i)).started || peek(*tables[i], cur.at(qsizetype(i))))
            return false;
    return true;
}

bool Pager::placeMaster(BlockData &b, Cursor &c)
{
    TableData &td = *b.tables.front();
    TableCursor &mc = c.tables[0];
    // A page that ended within a row's details goes on with them first; the row itself is already
    // behind the cursor.
    if (c.inDetail) {
        auto &detail = detailTables(b, c.detailKey);
        if (!placeTables(detail, c.detail))
            return false;
        c.inDetail = false;
        m_y += DetailGap;
    }
    // Local to the call, so the titles come once on each page that has a line to put under them.
    bool titled = false;
    for (const Line *l = peek(td, mc); l; l = peek(td, mc)) {
        const bool needsTitles = !titled && l->kind != Line::Heading;
        const qreal lineHeight = height(td, *l);
        if (m_y + lineHeight + (needsTitles ? td.titlesHeight : 0) > m_page.bodyBottom && !pageEmpty())
            return false;
        if (needsTitles) {
            drawLine(td, td.titles, m_y);
            m_y += td.titlesHeight;
            titled = true;
            mc.started = true;
        }
        drawLine(td, *l, m_y);
        m_y += lineHeight;
        const bool row = l->kind == Line::Row;
        const QString key = l->key;
        advance(td, mc);
        if (!row || !b.block->details)
            continue;
        auto &detail = detailTables(b, key);
        if (detail.empty())
            continue;
        // Set before placing, so that a false return carries the key and the detail cursors over
        // to the next page.
        c.inDetail = true;
        c.detailKey = key;
        c.detail = QList<TableCursor>(qsizetype(detail.size()));
        m_y += DetailGap;
        if (!placeTables(detail, c.detail))
            return false;
        c.inDetail = false;
        m_y += DetailGap;
    }
    if (!mc.started) {
        // A master without lines still shows its titles.
        drawLine(td, td.titles, m_y);
        m_y += td.titlesHeight;
        mc.started = true;
    }
    return true;
}

void Pager::drawLine(TableData &td, const Line &l, qreal top)
{
    if (!m_out)
        return;
    const qreal h = &l == &td.titles ? td.titlesHeight : height(td, l);
    const qreal right = td.left + td.width;
    switch (l.kind) {
    case Line::Heading:
        add(textItem(QRectF(td.left, top, td.width, h), l.cells.value(0).text, Bold,
                     Qt::AlignRight | Qt::AlignVCenter));
        return;
    case Line::Count:
        add(textItem(QRectF(td.left + Pad, top + 2, td.width - 2 * Pad, h - 2), l.cells.value(0).text,
                     CellBold, Qt::AlignRight | Qt::AlignVCenter));
        return;
    default:
        break;
    }
    const FontRole f = l.kind == Line::Row ? CellFont : CellBold;
    QColor fill;
    switch (l.kind) {
    case Line::Titles:
        fill = TitleFill;
        break;
    case Line::GroupHeader:
        fill = GroupFill;
        break;
    case Line::GroupTotal:
    case Line::GrandTotal:
        fill = TotalFill;
        break;
    default:
        fill = l.shaded ? ShadeFill : QColor();
        break;
    }
    // Columns run from right to left: from a right edge of 500, widths of 100 and 80 start at 400
    // and 320.
    qreal x = right;
    int cell = 0;
    int c = 0;
    if (l.span > 0) {
        qreal w = 0;
        for (int k = 0; k < l.span && k < td.widths.size(); ++k)
            w += td.widths.at(k);
        const QRectF r(x - w, top, w, h);
        add(boxItem(r, fill));
        add(textItem(r.adjusted(Pad, VPad, -Pad, -VPad), l.cells.value(0).text, f,
                     Qt::AlignRight | Qt::AlignVCenter));
        x -= w;
        cell = 1;
        c = l.span;
    }
    for (; c < td.widths.size(); ++c, ++cell) {
        const qreal w = td.widths.at(c);
        const QRectF r(x - w, top, w, h);
        // The box is drawn even where the cell is missing or empty, so the grid has no holes.
        add(boxItem(r, fill));
        const Qt::Alignment a =
            l.kind == Line::Titles ? Qt::AlignHCenter | Qt::AlignVCenter : td.aligns.at(c);
        if (cell < l.cells.size() && !l.cells.at(cell).text.isEmpty())
            add(textItem(r.adjusted(Pad, VPad, -Pad, -VPad), l.cells.at(cell).text, f, a));
        x -= w;
    }
}

} // namespace ReportLayout
