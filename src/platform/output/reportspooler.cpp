// The spooler of a report's table: rows read, formatted, measured and written to the store.
#include "platform/output/reportspooler.h"

#include "common/money.h"
#include "common/textutil.h"

#include <algorithm>

namespace ReportLayout {

namespace {

// A text whose lone punctuation stays with its word: a closing bracket or a comma standing after a
// blank goes with the word before it, an opening bracket before a blank with the word after it,
// so that no line of a cell or a title starts with ")" or ",". A number plate ("99 ط 772 - 39":
// numbers joined by one letter or a lone dash) stays on one line, as a number does: its blanks
// become no-break spaces, and a word joiner follows its dash, after which a line may otherwise
// break even before a no-break space.
QString glued(const QString &text)
{
    // Only blanks are ever replaced, so a text without one comes back as it is.
    if (!text.contains(u' '))
        return text;
    // The run of characters that starts at `from` and goes forward, or ends there when `step` is
    // -1, up to a blank or line break. In "ab cd", token(3, 1) is "cd" and token(1, -1) is "ab";
    // it is empty when `from` is itself a blank.
    const auto token = [&](qsizetype from, int step) {
        qsizetype i = from;
        while (i >= 0 && i < text.size() && text.at(i) != u' ' && text.at(i) != u'\n')
            i += step;
        return step > 0 ? QStringView(text).mid(from, i - from) : QStringView(text).mid(i + 1, from - i);
    };
    // An empty token never matches, so a blank next to another blank is not glued on that account.
    const auto allOf = [](QStringView t, const auto &pred) {
        return !t.isEmpty() && std::all_of(t.begin(), t.end(), pred);
    };
    const auto closing = [](QChar c) {
        switch (c.category()) {
        case QChar::Punctuation_Close:
        case QChar::Punctuation_Other:
        case QChar::Punctuation_FinalQuote:
            return true;
        default:
            return false;
        }
    };
    const auto opening = [](QChar c) {
        return c.category() == QChar::Punctuation_Open || c.category() == QChar::Punctuation_InitialQuote;
    };
    const auto digits = [&](QStringView t) { return allOf(t, [](QChar c) { return c.isDigit(); }); };
    const auto joiner = [](QStringView t) {
        return t.size() == 1 && (t.at(0).isLetter() || t.at(0) == u'-');
    };
    // The blank at `i` lies inside a plate: a digit group and a joiner on its two sides, and a
    // digit group on the joiner's far side.
    const auto inPlate = [&](qsizetype i) {
        if (i <= 0 || i + 1 >= text.size())
            return false;
        // In "99 ط 772 - 39" the first blank has digits before it and a joiner after it, and
        // passes because 772 follows the joiner. The second blank is the mirror case and looks
        // back past the letter to 99. A text like "12 - " has no digits on the far side and keeps
        // its ordinary blanks.
        const QStringView before = token(i - 1, -1), after = token(i + 1, 1);
        if (digits(before) && joiner(after)) {
            const qsizetype next = i + 1 + after.size();
            return next + 1 < text.size() && text.at(next) == u' ' && digits(token(next + 1, 1));
        }
        if (joiner(before) && digits(after)) {
            const qsizetype prev = i - 1 - before.size();
            return prev > 0 && text.at(prev) == u' ' && digits(token(prev - 1, -1));
        }
        return false;
    };
    QString out;
    out.reserve(text.size() + 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u' ') {
            out += c;
            continue;
        }
        // The whole token must be punctuation. In "a ( b )" the blanks inside the brackets become
        // no-break spaces while the one before "(" stays ordinary, so a line can still break
        // there.
        if ((i + 1 < text.size() && allOf(token(i + 1, 1), closing)) ||
            (i > 0 && allOf(token(i - 1, -1), opening))) {
            out += QChar(QChar::Nbsp);
        } else if (inPlate(i)) {
            // Only the blank after the dash gets the joiner; the blank before it needs none, as
            // the no-break space already holds there.
            if (i > 0 && text.at(i - 1) == u'-')
                out += QChar(0x2060); // word joiner
            out += QChar(QChar::Nbsp);
        } else {
            out += c;
        }
    }
    return out;
}

// Cells of a total line: the caption over the columns before the first total, then the totals.
Line totalLine(Line::Kind kind, const QString &caption, const ReportTable &t, int offset,
               const QList<qint64> &whole, const QList<double> &fraction)
{
    int firstTotal = -1;
    for (int c = 0; c < t.columns.size() && firstTotal < 0; ++c)
        if (t.columns.at(c).total)
            firstTotal = c;
    Line l;
    l.kind = kind;
    // The span counts drawn columns. With line numbers and the first total in column 3 it is 4:
    // the number and columns 0 to 2. The loop below then goes on at column 4 - 1 = 3.
    l.span = quint16(qMax(1, firstTotal + offset));
    l.cells.append({caption});
    for (int c = l.span - offset; c < t.columns.size(); ++c) {
        const ReportColumn &col = t.columns.at(c);
        QString s;
        // A column without a total still gets an empty cell, so that cell k keeps standing in
        // drawn column span + k - 1, as measureTotal() counts on.
        if (col.total)
            s = col.format == CellFormat::Decimal
                    ? FormatCell(fraction.at(c), col.format)
                    : FormatCell(whole.at(c),
                                 col.format == CellFormat::Integer ? CellFormat::Integer : CellFormat::Money);
        l.cells.append({s});
    }
    return l;
}

} // namespace

Spooler::Spooler(TableData &td, Measure &body, Measure &bold, Measure &heading,
                 const ReportRenderer::Progress &progress, int from, int to)
    : m_td(td), m_body(body), m_bold(bold), m_heading(heading), m_progress(progress), m_from(from), m_to(to)
{
}

bool Spooler::run(const QString &keyField, QString *error, bool *stopped)
{
    TableData &td = m_td;
    const ReportTable &t = td.table;
    // From here on there are two ways to count columns: a drawn column is the table's column plus
    // this offset. Five columns with line numbers make six drawn ones, and column 2 is drawn as 3.
    td.offset = t.lineNumbers ? 1 : 0;
    td.drawn = int(t.columns.size()) + td.offset;
    // `need` grows to the widest word of a column and `full` to its widest text, so the first is
    // the least width that breaks no word and the second the width at which no body cell wraps.
    td.need = QList<qreal>(td.drawn, 0);
    td.full = QList<qreal>(td.drawn, 0);
    if (t.lineNumbers) {
        // The entry of the row number goes in first, so that `fixed` and `aligns` are indexed by
        // drawn column like the widths.
        td.fixed.append(true);
        td.aligns.append(Qt::AlignHCenter | Qt::AlignVCenter);
    }
    for (const ReportColumn &c : t.columns) {
        // Cells of a fixed column are measured as one unbroken piece in addRow(), so numbers and
        // dates ask for their whole length. An alignment of 0 means the default of the format.
        td.fixed.append(IsNumericFormat(c.format) || c.format == CellFormat::Date || c.keepWhole);
        td.aligns.append(c.align ? c.align : DefaultAlignment(c.format));
    }

    // The titles: a title breaks only between its words.
    td.titles.kind = Line::Titles;
    // The titles stay in the table's data and are not written to the store, since they are drawn
    // again on later pages.
    if (t.lineNumbers)
        td.titles.cells.append({glued(t.lineNumberCaption)});
    for (const ReportColumn &c : t.columns)
        td.titles.cells.append({glued(c.caption)});
    td.titleFull = QList<qreal>(td.drawn, 0);
    for (int c = 0; c < td.drawn; ++c)
        measureTitle(td.titles.cells[c], c);

    if (!t.heading.trimmed().isEmpty()) {
        Line h;
        h.kind = Line::Heading;
        h.cells.append({t.heading});
        // Measured without a column: the heading must not widen one.
        measureCell(h.cells[0], m_heading);
        if (!td.lines.append(h))
            return spoolFailed(error);
    }

    const int n = int(t.columns.size());
    // The sums are indexed by the table's own columns, without the offset.
    td.whole = QList<qint64>(n, 0);
    td.fraction = QList<double>(n, 0);
    m_groupWhole = QList<qint64>(n, 0);
    m_groupFraction = QList<double>(n, 0);
    m_anyTotal =
        std::any_of(t.columns.begin(), t.columns.end(), [](const ReportColumn &c) { return c.total; });
    // A group column outside the table turns grouping off, so addRow() can use the index without
    // checking it.
    m_grouped = t.groupColumn >= 0 && t.groupColumn < n;

    bool ok = true;
    if (const ReportTable::RowSource *source = t.rowSource()) {
        QStringList fields = t.fields();
        // The key is read along with the columns. If a column already reads the field, its
        // position is reused; otherwise it goes to the end of the list, where it shifts no other
        // field.
        int keyIndex = -1;
        if (!keyField.isEmpty()) {
            keyIndex = int(fields.indexOf(keyField));
            if (keyIndex < 0) {
                keyIndex = int(fields.size());
                fields.append(keyField);
            }
        }
        QList<QList<int>> at;
        for (const ReportColumn &c : t.columns) {
            QList<int> idx;
            // The positions are looked up once rather than for every row. A field that is not
            // found gives -1, for which row.value() returns an empty value.
            for (const QString &f : c.fields)
                idx.append(int(fields.indexOf(f)));
            at.append(idx);
        }
        m_expected = source->expectedRows;
        QVariantList values(n);
        QVariantList parts;
        QString readError;
        const bool read = source->read(
            fields,
            [&](const QVariantList &row) {
                for (int c = 0; c < n; ++c) {
                    const QList<int> &idx = at.at(c);
                    const ReportColumn &col = t.columns.at(c);
                    // A composed column receives the values of its fields in their listed order;
                    // any other column takes its first field, or stays empty when it has none.
                    if (col.compose) {
                        parts.clear();
                        for (int i : idx)
                            parts.append(row.value(i));
                        values[c] = col.compose(parts);
                    } else {
                        values[c] = idx.isEmpty() ? QVariant() : row.value(idx.first());
                    }
                }
                ok = addRow(values, keyIndex >= 0 ? row.value(keyIndex).toString() : QString());
                // Answering false asks the source for no more rows, either because a line could
                // not be stored or because the progress said stop; the checks after the reading
                // tell the two apart.
                return ok && !m_stop;
            },
            &readError);
        if (!read) {
            if (error)
                *error = readError;
            return false;
        }
    } else {
        m_expected = t.rows().size();
        for (const QVariantList &row : t.rows()) {
            // Rows held in memory carry no key.
            ok = addRow(row, QString());
            if (!ok || m_stop)
                break;
        }
    }
    // `error` is not set for a stop; the caller sees `stopped` and writes its own text.
    if (m_stop) {
        *stopped = true;
        return false;
    }
    if (!ok)
        return spoolFailed(error);

    // A group is normally closed by the first row of the next one, so the last group has to be
    // closed here. The lines appended from here on are stored in the order they are printed: group
    // total, grand total, count.
    if (m_grouped)
        ok = closeGroup();
    if (ok && m_anyTotal && t.grandTotal) {
        Line total = totalLine(Line::GrandTotal, t.grandTotalCaption, t, td.offset, td.whole, td.fraction);
        measureTotal(total);
        ok = td.lines.append(total);
    }
    if (ok && !t.countCaption.isEmpty()) {
        Line c;
        c.kind = Line::Count;
        c.cells.append({t.countCaption + FormatMoney(td.rows)});
        measureCell(c.cells[0], m_bold);
        ok = td.lines.append(c);
    }
    // The flush reports what is still unwritten, so a failure at the very end also fails the run.
    if (!ok || !td.lines.flush())
        return spoolFailed(error);
    return true;
}

bool Spooler::spoolFailed(QString *error)
{
    // Returns false in each case, so that a caller can report and leave in one statement.
    if (error)
        *error = QStringLiteral("cannot write the report's spool file");
    return false;
}

void Spooler::measureCell(CellText &cell, Measure &m, bool whole, qreal *word)
{
    qreal widest = 0, widestWord = 0;
    int lines = 1;
    m.text(cell.text, &widest, &widestWord, &lines, whole);
    cell.width = float(widest);
    // The line count is kept in one byte, so a text of 300 lines is stored as 255 instead of
    // wrapping round to 44. Width and line count travel with the cell, so the pager need not
    // measure a text again when it fits.
    cell.lines = quint8(qMin(lines, 255));
    if (word)
        *word = widestWord;
}

// Measures a cell and lets its column grow with it; `column` is a drawn column, so the row number
// has index 0.
void Spooler::measure(CellText &cell, int column, Measure &m, bool whole)
{
    qreal word = 0;
    measureCell(cell, m, whole, &word);
    m_td.need[column] = qMax(m_td.need.at(column), word);
    m_td.full[column] = qMax<qreal>(m_td.full.at(column), cell.width);
}

void Spooler::measureTitle(CellText &cell, int column)
{
    qreal word = 0;
    measureCell(cell, m_bold, false, &word);
    m_td.need[column] = qMax(m_td.need.at(column), word);
    // The title's full width is kept apart from `full`, so a long title over short values can be
    // told from long values. Its widest word still goes into `need`, as a title does not break
    // inside a word.
    m_td.titleFull[column] = cell.width;
}

void Spooler::measureTotal(Line &l)
{
    // The caption spans the columns before the totals and does not widen them.
    measureCell(l.cells[0], m_bold);
    // With a span of 4, cell 1 stands in drawn column 4. Totals widen their column, since a sum is
    // often longer than the values above it, and they are measured unbroken.
    for (int k = 1; k < l.cells.size(); ++k)
        measure(l.cells[k], l.span + k - 1, m_bold, true);
}

bool Spooler::addRow(const QVariantList &values, const QString &key)
{
    TableData &td = m_td;
    const ReportTable &t = td.table;
    const int n = int(t.columns.size());
    if (m_grouped) {
        // Groups are compared by their printed text, so two values that print alike share a group.
        // Only neighbouring rows are compared: rows not sorted by this column open a group of the
        // same name again.
        const QString group = FormatCell(values.value(t.groupColumn), t.columns.at(t.groupColumn).format);
        // `m_inGroup` makes the first row open a group even when its text is empty and so equals
        // the initial key.
        if (!m_inGroup || group != m_groupKey) {
            if (!closeGroup())
                return false;
            Line gh;
            gh.kind = Line::GroupHeader;
            gh.span = quint16(td.drawn);
            gh.cells.append({t.columns.at(t.groupColumn).caption + QStringLiteral(" : ") + group});
            measureCell(gh.cells[0], m_bold);
            if (!td.lines.append(gh))
                return false;
            m_groupKey = group;
            m_inGroup = true;
        }
    }
    Line l;
    l.kind = Line::Row;
    // Taken before the count goes up: the first row is plain, the second shaded. Shading and row
    // numbers run on across groups.
    l.shaded = (td.rows % 2) == 1;
    l.key = key;
    ++td.rows;
    l.cells.reserve(td.drawn);
    if (t.lineNumbers)
        l.cells.append({QString::number(td.rows)});
    for (int c = 0; c < n; ++c) {
        const ReportColumn &col = t.columns.at(c);
        const QVariant v = values.value(c);
        // Only text columns are glued; numbers and dates are kept whole by being measured
        // unbroken.
        l.cells.append(
            {col.format == CellFormat::Text ? glued(FormatCell(v, col.format)) : FormatCell(v, col.format)});
        if (col.total) {
            // Decimals are summed as floating point, everything else as whole numbers, which keeps
            // those sums exact. A value that yields no whole number adds 0 but is still printed.
            // The sums of the table and the group grow together.
            if (col.format == CellFormat::Decimal) {
                td.fraction[c] += v.toDouble();
                m_groupFraction[c] += v.toDouble();
            } else {
                const qint64 m = WholeRials(v).value_or(0);
                td.whole[c] += m;
                m_groupWhole[c] += m;
            }
        }
    }
    for (int c = 0; c < td.drawn; ++c)
        measure(l.cells[c], c, m_body, td.fixed.at(c));
    keepSample(l);
    if (!td.lines.append(l))
        return false;
    if (m_progress && (td.rows % 512) == 0) {
        // Without an expected row count the share stays at 50. With a range of 0 to 85, 2048 of
        // 8192 rows give 25 percent and a report of 21. The cap covers a source that delivers more
        // rows than expected.
        const int share = m_expected > 0 ? int(qMin<qint64>(100, td.rows * 100 / m_expected)) : 50;
        // The row is already stored, so addRow() still answers true; run() looks at `m_stop` to
        // end the reading.
        if (!m_progress(m_from + (m_to - m_from) * share / 100))
            m_stop = true;
    }
    return true;
}

bool Spooler::closeGroup()
{
    TableData &td = m_td;
    // Before the first group there is nothing to close, and without a total column a group ends
    // without a line of its own; neither is a failure.
    if (m_inGroup && m_anyTotal) {
        Line total = totalLine(Line::GroupTotal, td.table.groupTotalCaption, td.table, td.offset,
                               m_groupWhole, m_groupFraction);
        measureTotal(total);
        if (!td.lines.append(total))
            return false;
    }
    // Cleared so that the next group starts from 0; the sums of the whole table are not touched.
    m_groupWhole.fill(0);
    m_groupFraction.fill(0);
    return true;
}

void Spooler::keepSample(const Line &l)
{
    TableData &td = m_td;
    ++td.sampleSeen;
    if (td.sample.size() < SampleRows) {
        td.sample.append(l);
        return;
    }
    // Reservoir sampling: once the sample is full, the n-th row replaces a random entry with a
    // chance of SampleRows / n, which leaves every row seen so far equally likely to be in it. The
    // size stays fixed however long the table is, and the page estimate takes its mean row height
    // from these lines.
    const qint64 k = qint64(m_random.bounded(quint64(td.sampleSeen)));
    if (k < SampleRows)
        td.sample[k] = l;
}

} // namespace ReportLayout
