// Page layout of reports: a page header on every page (logo, office, date, titles, header lines),
// a page footer (signatures, footer text, "page / pages"), and between them the body blocks; a table
// that runs over a page repeats its column titles, and tables standing side by side run over pages
// together.
//
// The lines of every table are formatted once and spooled; pages are counted by laying them out
// without drawing, keeping for each page only where it starts (a cursor into the spools); a page is
// drawn by laying it out again from its cursor. The same code places the lines in both passes, so
// the drawn pages break where they were counted.
#include "platform/output/reportrenderer.h"

#include "common/money.h"
#include "common/textutil.h"
#include "platform/output/reporttext.h"
#include "platform/output/savedfile.h"

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QRandomGenerator>
#include <QTemporaryFile>
#include <QTextLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>

namespace {

enum FontRole { Body, Bold, CellFont, CellBold, TitleFont, SubTitleFont, Small, SmallBold, FontCount };

struct Item
{
    enum Kind { Text, Box, Rule, Picture, PageNumber } kind = Text;
    QRectF rect;
    QString text;
    FontRole font = Body;
    Qt::Alignment align = Qt::AlignRight | Qt::AlignVCenter;
    ReportText::Flags flags = ReportText::Wrap;
    QColor fill;
    QColor pen;
    qreal penWidth = 0.5;
};

const QColor BorderColor(0x80, 0x80, 0x80);
const QColor TitleFill(0xD9, 0xD9, 0xD9);
const QColor ShadeFill(0xF3, 0xF3, 0xF3);
const QColor GroupFill(0xE8, 0xE8, 0xE8);
const QColor TotalFill(0xE0, 0xE0, 0xE0);
constexpr qreal Pad = 2;         // inside a cell, left and right
constexpr qreal VPad = 1.5;      // inside a cell, top and bottom
constexpr qreal Slack = 0.75;    // a column's room beyond its widest text, against rounding
constexpr qreal BlockGap = 6;    // between body blocks
constexpr qreal TableGap = 8;    // between tables side by side
constexpr qreal DetailGap = 2;   // between a master line and its detail tables
constexpr int SampleRows = 800;  // rows kept to weigh a portrait page against a landscape one

// ---- measuring ----------------------------------------------------------------------------------

// Widths of texts in one face as a right-to-left paragraph draws them, with the face's own
// shaping and kerning (a face that kerns "1" against "/" draws a date narrower or wider than its
// letters' widths summed, and a column cut to the sum would break the date on paper), remembered:
// a list repeats its names, lines and dates many times. The face is asked once which neighbouring
// Latin letters, digits and signs its shaping moves closer or apart or joins: a text of those
// characters none of whose neighbours the face moves is as wide as its letters' advances and the
// overhang of its last letter past its advance (which a line keeps room for), and is summed so;
// every other text is laid out as it is drawn.
class Measure
{
public:
    void setFont(const QFont &font)
    {
        m_font = font;
        m_cache.clear();
        const QFontMetricsF fm(font, ReportText::referenceDevice());
        for (int c = 0; c < 128; ++c) {
            m_ascii[c] = fm.horizontalAdvance(QChar(c));
            m_overhang[c] = qMax<qreal>(0, -fm.rightBearing(QChar(c)));
        }
        learnPairs();
    }

    // One line (no "\n").
    qreal line(QStringView s)
    {
        if (s.isEmpty())
            return 0;
        if (const std::optional<qreal> sum = summed(s))
            return *sum;
        const QString key = s.toString();
        const auto it = m_cache.constFind(key);
        if (it != m_cache.constEnd())
            return *it;
        if (m_cache.size() > 200000)
            m_cache.clear(); // a bound on the memory of a long list of unlike texts
        const qreal w = laidOut(key);
        m_cache.insert(key, w);
        return w;
    }

    // The lines a text takes at `width` when each of its lines is filled word by word, as a
    // paragraph breaks it (a word wider than the width takes a line of its own).
    int wrappedLines(const QString &s, qreal width)
    {
        const qreal blank = line(u" ");
        int lines = 0;
        for (QStringView l : QStringView(s).split(u'\n')) {
            ++lines;
            qreal used = -1;
            for (QStringView word : l.split(u' ', Qt::SkipEmptyParts)) {
                const qreal w = line(word);
                if (used < 0) {
                    used = w;
                } else if (used + blank + w <= width + 0.01) {
                    used += blank + w;
                } else {
                    ++lines;
                    used = w;
                }
            }
        }
        return qMax(1, lines);
    }

    // The widest line, the widest word (never broken) and the number of lines of a text.
    void text(const QString &s, qreal *widest, qreal *widestWord, int *lines, bool whole)
    {
        *widest = 0;
        *widestWord = 0;
        *lines = 0;
        for (QStringView l : QStringView(s).split(u'\n')) {
            ++*lines;
            const qreal w = line(l);
            *widest = qMax(*widest, w);
            if (whole) {
                *widestWord = qMax(*widestWord, w);
                continue;
            }
            if (!l.contains(u' ')) {
                *widestWord = qMax(*widestWord, w);
                continue;
            }
            for (QStringView word : l.split(u' ', Qt::SkipEmptyParts))
                *widestWord = qMax(*widestWord, line(word));
        }
        *lines = qMax(1, *lines);
    }

private:
    // The printable Latin letters, digits and signs the sums stand for; brackets are left out, as a
    // right-to-left paragraph may draw them mirrored, in a run of their own.
    static bool summable(char16_t c)
    {
        return c >= 32 && c < 127 && c != u'(' && c != u')' && c != u'[' && c != u']' && c != u'{' && c != u'}' &&
               c != u'<' && c != u'>';
    }

    std::optional<qreal> summed(QStringView s) const
    {
        if (!m_summing)
            return std::nullopt;
        qreal sum = 0;
        char16_t before = 0;
        for (QChar ch : s) {
            const char16_t c = ch.unicode();
            if (!summable(c) || (before && m_moved[before - 32][c - 32]))
                return std::nullopt;
            sum += m_ascii[c];
            before = c;
        }
        return sum + m_overhang[before];
    }

    qreal laidOut(const QString &text) const
    {
        QTextLayout layout(ReportText::displayForm(text), m_font, ReportText::referenceDevice());
        QTextOption option;
        option.setTextDirection(Qt::RightToLeft);
        option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine l = layout.createLine();
        l.setLineWidth(1e6);
        layout.endLayout();
        return l.naturalTextWidth();
    }

    // Which neighbours the face's shaping moves (kerns, or joins into one glyph): every ordered
    // pair of the summable characters measured as the face shapes it, against its two advances.
    // Texts summed from the table are then laid out once as drawn, against their sums: a face for
    // which any differs sums nothing. The faces are few and the same for every report: each is
    // asked once.
    void learnPairs()
    {
        struct Learnt
        {
            std::array<std::array<bool, 95>, 95> moved;
            bool summing = false;
        };
        static QMutex mutex;
        static QHash<QString, Learnt> known;
        const QString key = m_font.key();
        QMutexLocker lock(&mutex);
        if (const auto it = known.constFind(key); it != known.constEnd()) {
            m_moved = it->moved;
            m_summing = it->summing;
            return;
        }
        const QFontMetricsF fm(m_font, ReportText::referenceDevice());
        for (char16_t a = 32; a < 127; ++a)
            for (char16_t b = 32; b < 127; ++b) {
                bool moved = true;
                if (summable(a) && summable(b)) {
                    const QChar pair[2] = {QChar(a), QChar(b)};
                    moved = qAbs(fm.horizontalAdvance(QString(pair, 2)) - m_ascii[a] - m_ascii[b]) > 0.001;
                }
                m_moved[a - 32][b - 32] = moved;
            }
        m_summing = true;
        static const QStringList samples{QStringLiteral("1403/05/12"), QStringLiteral("1,234,567,890"),
                                         QStringLiteral("12,345 -"),   QStringLiteral("0912-345-6789"),
                                         QStringLiteral("1402/2137/100001"), QStringLiteral("A-47 x 963"),
                                         QStringLiteral("info@office.ir"), QStringLiteral("4"), QStringLiteral("/")};
        for (const QString &sample : samples) {
            const std::optional<qreal> sum = summed(sample);
            if (sum && qAbs(*sum - laidOut(sample)) > 0.001)
                m_summing = false;
        }
        known.insert(key, {m_moved, m_summing});
    }

    QFont m_font;
    qreal m_ascii[128] = {};
    qreal m_overhang[128] = {};
    // [a - 32][b - 32]: the face's shaping moves b after a (or it has not been asked).
    std::array<std::array<bool, 95>, 95> m_moved;
    bool m_summing = false;
    QHash<QString, qreal> m_cache;
};

// A text whose lone punctuation stays with its word: a closing bracket or a comma standing after a
// blank goes with the word before it, an opening bracket before a blank with the word after it,
// so that no line of a cell or a title starts with ")" or ",". A number plate ("99 ط 772 - 39":
// numbers joined by one letter or a lone dash) stays on one line, as a number does: its blanks
// become no-break spaces, and a word joiner follows its dash, after which a line may otherwise
// break even before a no-break space.
QString glued(const QString &text)
{
    if (!text.contains(u' '))
        return text;
    const auto token = [&](qsizetype from, int step) {
        qsizetype i = from;
        while (i >= 0 && i < text.size() && text.at(i) != u' ' && text.at(i) != u'\n')
            i += step;
        return step > 0 ? QStringView(text).mid(from, i - from) : QStringView(text).mid(i + 1, from - i);
    };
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
    const auto joiner = [](QStringView t) { return t.size() == 1 && (t.at(0).isLetter() || t.at(0) == u'-'); };
    // The blank at `i` lies inside a plate: a digit group and a joiner on its two sides, and a
    // digit group on the joiner's far side.
    const auto inPlate = [&](qsizetype i) {
        if (i <= 0 || i + 1 >= text.size())
            return false;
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
        if ((i + 1 < text.size() && allOf(token(i + 1, 1), closing)) || (i > 0 && allOf(token(i - 1, -1), opening))) {
            out += QChar(QChar::Nbsp);
        } else if (inPlate(i)) {
            if (i > 0 && text.at(i - 1) == u'-')
                out += QChar(0x2060); // word joiner
            out += QChar(QChar::Nbsp);
        } else {
            out += c;
        }
    }
    return out;
}

// ---- lines and their spool ----------------------------------------------------------------------

struct CellText
{
    QString text;
    float width = 0;   // its widest line
    quint8 lines = 1;  // its own lines ("\n")
};

struct Line
{
    enum Kind : quint8 { Heading, Titles, Row, GroupHeader, GroupTotal, GrandTotal, Count } kind = Row;
    bool shaded = false;
    quint16 span = 0;  // total and group lines: the first cell is a caption over this many columns
    QString key;       // a master line's key for its detail tables
    QList<CellText> cells;
};

// The lines of a table after its titles, in order: in memory while they are few, then in a
// temporary file. A line is found again by its offset.
class LineStore
{
public:
    static constexpr qsizetype MemoryLimit = 4 * 1024 * 1024;

    bool append(const Line &l)
    {
        m_record.clear();
        encode(l, m_record);
        ++m_count;
        if (!m_file && m_mem.size() + m_record.size() <= MemoryLimit) {
            m_mem += m_record;
            m_bytes += m_record.size();
            return true;
        }
        if (!m_file) {
            m_file = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/report-XXXXXX.spool"));
            if (!m_file->open())
                return false;
            if (m_file->write(m_mem) != m_mem.size())
                return false;
            m_mem = QByteArray();
        }
        m_pending += m_record;
        m_bytes += m_record.size();
        if (m_pending.size() >= 1024 * 1024)
            return flush();
        return true;
    }

    bool flush()
    {
        if (!m_file || m_pending.isEmpty())
            return true;
        const bool ok = m_file->write(m_pending) == m_pending.size();
        m_pending.clear();
        m_window.clear();
        m_windowStart = -1;
        return ok;
    }

    qint64 count() const { return m_count; }
    qint64 end() const { return m_bytes; }

    // The line at `offset`; `next` is where the line after it starts. False past the end.
    bool read(qint64 offset, Line *out, qint64 *next)
    {
        if (offset < 0 || offset >= m_bytes)
            return false;
        const char *p = bytesAt(offset, 4);
        if (!p)
            return false;
        quint32 size = 0;
        std::memcpy(&size, p, 4);
        p = bytesAt(offset, size);
        if (!p)
            return false;
        decode(p + 4, out);
        *next = offset + size;
        return true;
    }

private:
    template <class T> static void put(QByteArray &b, T v) { b.append(reinterpret_cast<const char *>(&v), sizeof v); }
    static void putText(QByteArray &b, const QString &s)
    {
        put<quint32>(b, quint32(s.size()));
        b.append(reinterpret_cast<const char *>(s.constData()), s.size() * qsizetype(sizeof(QChar)));
    }
    template <class T> static T take(const char *&p)
    {
        T v;
        std::memcpy(&v, p, sizeof v);
        p += sizeof v;
        return v;
    }
    static QString takeText(const char *&p)
    {
        const quint32 n = take<quint32>(p);
        QString s(reinterpret_cast<const QChar *>(p), qsizetype(n));
        p += n * sizeof(QChar);
        return s;
    }

    static void encode(const Line &l, QByteArray &b)
    {
        put<quint32>(b, 0); // the record's size, set below
        put<quint8>(b, l.kind);
        put<quint8>(b, l.shaded ? 1 : 0);
        put<quint16>(b, l.span);
        put<quint16>(b, quint16(l.cells.size()));
        putText(b, l.key);
        for (const CellText &c : l.cells) {
            put<float>(b, c.width);
            put<quint8>(b, c.lines);
            putText(b, c.text);
        }
        const quint32 size = quint32(b.size());
        std::memcpy(b.data(), &size, 4);
    }

    static void decode(const char *p, Line *l)
    {
        l->kind = Line::Kind(take<quint8>(p));
        l->shaded = take<quint8>(p) != 0;
        l->span = take<quint16>(p);
        const int n = take<quint16>(p);
        l->key = takeText(p);
        l->cells.resize(n);
        for (int i = 0; i < n; ++i) {
            CellText &c = l->cells[i];
            c.width = take<float>(p);
            c.lines = take<quint8>(p);
            c.text = takeText(p);
        }
    }

    // `size` bytes from `offset` on, read through a window of the file.
    const char *bytesAt(qint64 offset, qint64 size)
    {
        if (!m_file)
            return offset + size <= m_mem.size() ? m_mem.constData() + offset : nullptr;
        const qint64 inFile = m_bytes - m_pending.size();
        if (offset >= inFile) // still waiting to be written
            return offset - inFile + size <= m_pending.size() ? m_pending.constData() + (offset - inFile) : nullptr;
        if (m_windowStart < 0 || offset < m_windowStart || offset + size > m_windowStart + m_window.size()) {
            if (!m_pending.isEmpty() && !flush())
                return nullptr;
            const qint64 want = qMax<qint64>(size, 256 * 1024);
            if (!m_file->seek(offset))
                return nullptr;
            m_window = m_file->read(want);
            m_windowStart = offset;
            if (m_window.size() < size)
                return nullptr;
        }
        return m_window.constData() + (offset - m_windowStart);
    }

    QByteArray m_mem, m_pending, m_window, m_record;
    qint64 m_windowStart = -1;
    std::unique_ptr<QTemporaryFile> m_file;
    qint64 m_bytes = 0, m_count = 0;
};

// ---- a table: its spool, measures and widths ----------------------------------------------------

struct Fonts
{
    QFont font[FontCount];
    qreal lh[FontCount] = {};
};

struct TableData
{
    ReportTable table;
    int drawn = 0;            // drawn columns, the row number first when counted
    int offset = 0;           // 1 when the first drawn column is the row number
    QList<bool> fixed;        // never wrapped: numbers, dates, codes, the row number
    QList<Qt::Alignment> aligns;
    Line titles;
    LineStore lines;
    qint64 rows = 0;
    QList<qint64> whole;      // grand totals per column of the table
    QList<double> fraction;
    QList<qreal> need, full;  // per drawn column: its widest unbroken piece and its widest line
    QList<qreal> titleFull;   // per drawn column: its title on one line
    QList<Line> sample;       // rows kept to weigh one page against another
    qint64 sampleSeen = 0;

    // Laid out.
    qreal left = 0, width = 0;
    QList<qreal> widths;
    qreal titlesHeight = 0;
    QHash<QString, int> wrapped[2]; // lines of texts wider than their column (by font: body, bold)
    int wrappedColumn[2] = {-1, -1};
    qreal wrappedWidth[2] = {0, 0};

    // A line read ahead (the next one to place).
    qint64 aheadOffset = -1, aheadNext = -1;
    Line ahead;
};

// Cells of a total line: the caption over the columns before the first total, then the totals.
Line totalLine(Line::Kind kind, const QString &caption, const ReportTable &t, int offset, const QList<qint64> &whole,
               const QList<double> &fraction)
{
    int firstTotal = -1;
    for (int c = 0; c < t.columns.size() && firstTotal < 0; ++c)
        if (t.columns.at(c).total)
            firstTotal = c;
    Line l;
    l.kind = kind;
    l.span = quint16(qMax(1, firstTotal + offset));
    l.cells.append({caption});
    for (int c = l.span - offset; c < t.columns.size(); ++c) {
        const ReportColumn &col = t.columns.at(c);
        QString s;
        if (col.total)
            s = col.format == CellFormat::Decimal
                    ? FormatCell(fraction.at(c), col.format)
                    : FormatCell(whole.at(c), col.format == CellFormat::Integer ? CellFormat::Integer : CellFormat::Money);
        l.cells.append({s});
    }
    return l;
}

// Reads a table's rows into its spool, formatting every cell and measuring every column.
class Spooler
{
public:
    Spooler(TableData &td, Measure &body, Measure &bold, Measure &heading, const ReportRenderer::Progress &progress,
            int from, int to)
        : m_td(td), m_body(body), m_bold(bold), m_heading(heading), m_progress(progress), m_from(from), m_to(to)
    {
    }

    bool run(const QString &keyField, QString *error, bool *stopped)
    {
        TableData &td = m_td;
        const ReportTable &t = td.table;
        td.offset = t.lineNumbers ? 1 : 0;
        td.drawn = int(t.columns.size()) + td.offset;
        td.need = QList<qreal>(td.drawn, 0);
        td.full = QList<qreal>(td.drawn, 0);
        if (t.lineNumbers) {
            td.fixed.append(true);
            td.aligns.append(Qt::AlignHCenter | Qt::AlignVCenter);
        }
        for (const ReportColumn &c : t.columns) {
            td.fixed.append(IsNumericFormat(c.format) || c.format == CellFormat::Date || c.keepWhole);
            td.aligns.append(c.align ? c.align : DefaultAlignment(c.format));
        }

        // The titles: a title breaks only between its words.
        td.titles.kind = Line::Titles;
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
            measureCell(h.cells[0], m_heading);
            if (!td.lines.append(h))
                return spoolFailed(error);
        }

        const int n = int(t.columns.size());
        td.whole = QList<qint64>(n, 0);
        td.fraction = QList<double>(n, 0);
        m_groupWhole = QList<qint64>(n, 0);
        m_groupFraction = QList<double>(n, 0);
        m_anyTotal = std::any_of(t.columns.begin(), t.columns.end(), [](const ReportColumn &c) { return c.total; });
        m_grouped = t.groupColumn >= 0 && t.groupColumn < n;

        bool ok = true;
        if (const ReportTable::RowSource *source = t.rowSource()) {
            QStringList fields = t.fields();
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
                ok = addRow(row, QString());
                if (!ok || m_stop)
                    break;
            }
        }
        if (m_stop) {
            *stopped = true;
            return false;
        }
        if (!ok)
            return spoolFailed(error);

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
        if (!ok || !td.lines.flush())
            return spoolFailed(error);
        return true;
    }

private:
    static bool spoolFailed(QString *error)
    {
        if (error)
            *error = QStringLiteral("cannot write the report's spool file");
        return false;
    }

    // A cell's width and lines, for the height of its line; its widest word in `word`.
    static void measureCell(CellText &cell, Measure &m, bool whole = false, qreal *word = nullptr)
    {
        qreal widest = 0, widestWord = 0;
        int lines = 1;
        m.text(cell.text, &widest, &widestWord, &lines, whole);
        cell.width = float(widest);
        cell.lines = quint8(qMin(lines, 255));
        if (word)
            *word = widestWord;
    }

    // The same, and the column's widest piece and line grow to hold it.
    void measure(CellText &cell, int column, Measure &m, bool whole)
    {
        qreal word = 0;
        measureCell(cell, m, whole, &word);
        m_td.need[column] = qMax(m_td.need.at(column), word);
        m_td.full[column] = qMax<qreal>(m_td.full.at(column), cell.width);
    }

    // A title: its words must fit its column; the whole of it only where there is room.
    void measureTitle(CellText &cell, int column)
    {
        qreal word = 0;
        measureCell(cell, m_bold, false, &word);
        m_td.need[column] = qMax(m_td.need.at(column), word);
        m_td.titleFull[column] = cell.width;
    }

    void measureTotal(Line &l)
    {
        // The caption spans the columns before the totals and does not widen them.
        measureCell(l.cells[0], m_bold);
        for (int k = 1; k < l.cells.size(); ++k)
            measure(l.cells[k], l.span + k - 1, m_bold, true);
    }

    bool addRow(const QVariantList &values, const QString &key)
    {
        TableData &td = m_td;
        const ReportTable &t = td.table;
        const int n = int(t.columns.size());
        if (m_grouped) {
            const QString group = FormatCell(values.value(t.groupColumn), t.columns.at(t.groupColumn).format);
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
        l.shaded = (td.rows % 2) == 1;
        l.key = key;
        ++td.rows;
        l.cells.reserve(td.drawn);
        if (t.lineNumbers)
            l.cells.append({QString::number(td.rows)});
        for (int c = 0; c < n; ++c) {
            const ReportColumn &col = t.columns.at(c);
            const QVariant v = values.value(c);
            l.cells.append({col.format == CellFormat::Text ? glued(FormatCell(v, col.format)) : FormatCell(v, col.format)});
            if (col.total) {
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
            const int share = m_expected > 0 ? int(qMin<qint64>(100, td.rows * 100 / m_expected)) : 50;
            if (!m_progress(m_from + (m_to - m_from) * share / 100))
                m_stop = true;
        }
        return true;
    }

    bool closeGroup()
    {
        TableData &td = m_td;
        if (m_inGroup && m_anyTotal) {
            Line total = totalLine(Line::GroupTotal, td.table.groupTotalCaption, td.table, td.offset, m_groupWhole,
                                   m_groupFraction);
            measureTotal(total);
            if (!td.lines.append(total))
                return false;
        }
        m_groupWhole.fill(0);
        m_groupFraction.fill(0);
        return true;
    }

    // A fair sample of the rows, always the same for the same rows.
    void keepSample(const Line &l)
    {
        TableData &td = m_td;
        ++td.sampleSeen;
        if (td.sample.size() < SampleRows) {
            td.sample.append(l);
            return;
        }
        const qint64 k = qint64(m_random.bounded(quint64(td.sampleSeen)));
        if (k < SampleRows)
            td.sample[k] = l;
    }

    TableData &m_td;
    Measure &m_body, &m_bold, &m_heading;
    const ReportRenderer::Progress &m_progress;
    int m_from, m_to;
    qint64 m_expected = -1;
    bool m_stop = false;
    bool m_anyTotal = false, m_grouped = false, m_inGroup = false;
    QString m_groupKey;
    QList<qint64> m_groupWhole;
    QList<double> m_groupFraction;
    QRandomGenerator m_random{20240601};
};

} // namespace

namespace {

// ---- widths -------------------------------------------------------------------------------------

struct Widths
{
    QList<qreal> w;
    bool wrapsNothing = true; // every text stands on its own lines, as the form wrote it
    bool wordsFit = true;     // no word, number or date had to be broken
};

// The widths of a table's drawn columns in `width`. Each column is as wide as its widest line,
// numbers, dates and codes whole; room left over goes first to titles that would wrap, then to
// every column by its width. When the lines do not fit, text columns are narrowed, never below their longest
// word (their text then wraps between words), those first whose narrowing wraps the fewest rows.
// Only when not even the words fit does every column shrink in proportion.
Widths chooseWidths(const TableData &td, qreal width, Measure &measure)
{
    const int n = td.drawn;
    const qreal room = 2 * Pad + Slack;
    QList<qreal> lo(n), hi(n), title(n);
    qreal loSum = 0, hiSum = 0;
    for (int c = 0; c < n; ++c) {
        hi[c] = qMax(td.need.at(c), td.full.at(c)) + room;
        lo[c] = td.fixed.at(c) ? hi.at(c) : td.need.at(c) + room;
        title[c] = qMax(hi.at(c), td.titleFull.at(c) + room);
        loSum += lo.at(c);
        hiSum += hi.at(c);
    }
    Widths out;
    if (hiSum <= width) {
        out.w = hi;
        qreal extra = width - hiSum;
        qreal want = 0;
        for (int c = 0; c < n; ++c)
            want += title.at(c) - hi.at(c);
        if (want > 0) {
            const qreal f = qMin<qreal>(1, extra / want);
            for (int c = 0; c < n; ++c)
                out.w[c] += (title.at(c) - hi.at(c)) * f;
            extra -= want * f;
        }
        // The rest to every column but the row number, by its width: the table fills its room
        // without one column standing out.
        qreal weights = 0;
        for (int c = td.offset; c < n; ++c)
            weights += out.w.at(c);
        if (weights > 0)
            for (int c = td.offset; c < n; ++c)
                out.w[c] += extra * out.w.at(c) / weights;
        return out;
    }
    out.wrapsNothing = false;
    if (loSum <= width) {
        // The text columns give up room, a step at a time, where it costs the fewest extra lines
        // over a sample of the rows: a column whose few long cells wrap goes before one whose
        // every cell would.
        out.w = hi;
        const qsizetype rows = td.sample.size();
        QList<int> rowLines(rows, 1);
        const auto linesAt = [&](qsizetype r, int c, qreal w) {
            const CellText &cell = td.sample.at(r).cells.at(c);
            const qreal avail = qMax<qreal>(1, w - room + Slack);
            if (cell.width <= avail + 0.01)
                return int(cell.lines);
            return measure.wrappedLines(cell.text, avail);
        };
        for (qsizetype r = 0; r < rows; ++r)
            for (int c = 0; c < n; ++c)
                rowLines[r] = qMax(rowLines.at(r), linesAt(r, c, out.w.at(c)));
        qreal excess = hiSum - width;
        while (excess > 0.01) {
            // Over every text column and every width it may narrow to (the widths at which its
            // sample cells fit, a few points apart), the step that costs the fewest extra lines
            // per point it gives up.
            int best = -1;
            qreal bestCost = 0, bestTo = 0;
            for (int c = 0; c < n; ++c) {
                if (td.fixed.at(c) || out.w.at(c) <= lo.at(c) + 0.01)
                    continue;
                QList<qreal> targets{lo.at(c)};
                for (qsizetype r = 0; r < rows; ++r) {
                    const qreal fits = td.sample.at(r).cells.at(c).width + room - Slack;
                    if (fits < out.w.at(c) - 0.01 && fits > lo.at(c))
                        targets.append(fits);
                }
                std::sort(targets.begin(), targets.end(), std::greater<qreal>());
                qreal last = -1;
                for (qreal to : std::as_const(targets)) {
                    if (last >= 0 && last - to < 2 && to > lo.at(c))
                        continue; // a few points apart are enough
                    last = to;
                    to = qMax(to, out.w.at(c) - excess);
                    qreal extra = 0;
                    for (qsizetype r = 0; r < rows; ++r)
                        extra += qMax(0, linesAt(r, c, to) - rowLines.at(r));
                    const qreal cost = (extra + 0.001) / (out.w.at(c) - to);
                    if (best < 0 || cost < bestCost) {
                        best = c;
                        bestCost = cost;
                        bestTo = to;
                    }
                }
            }
            if (best < 0)
                break;
            excess -= out.w.at(best) - bestTo;
            out.w[best] = bestTo;
            for (qsizetype r = 0; r < rows; ++r)
                rowLines[r] = qMax(rowLines.at(r), linesAt(r, best, bestTo));
        }
        return out;
    }
    out.wordsFit = false;
    out.w = QList<qreal>(n);
    for (int c = 0; c < n; ++c)
        out.w[c] = lo.at(c) * width / loSum;
    return out;
}

// ---- the page -----------------------------------------------------------------------------------

struct PageGeometry
{
    QRectF frame, inner;
    QList<Item> header, footer;
    qreal bodyTop = 0, bodyBottom = 0;
};

Item textItem(const QRectF &r, const QString &s, FontRole f, Qt::Alignment a, ReportText::Flags flags = ReportText::Wrap)
{
    Item i;
    i.kind = Item::Text;
    i.rect = r;
    i.text = s;
    i.font = f;
    i.align = a;
    i.flags = flags;
    return i;
}

Item boxItem(const QRectF &r, const QColor &fill, const QColor &pen = BorderColor)
{
    Item i;
    i.kind = Item::Box;
    i.rect = r;
    i.fill = fill;
    i.pen = pen;
    return i;
}

struct BlockData
{
    const ReportDocument::Block *block = nullptr;
    std::vector<std::unique_ptr<TableData>> tables; // Tables; MasterDetail: the master
    // MasterDetail: the detail tables of the master row last asked for.
    bool detailBuilt = false;
    QString detailKey;
    std::vector<std::unique_ptr<TableData>> detail;
};

struct TableCursor
{
    qint64 offset = 0;
    bool started = false;
};

// Where a page starts: the block, and inside it the next line of fields or of each table.
struct Cursor
{
    int block = 0;
    int index = 0;
    QList<TableCursor> tables;
    bool inDetail = false; // inside the detail tables under a master line
    QString detailKey;
    QList<TableCursor> detail;
};

// Lays out the pages of a prepared report, one at a time.
class Pager
{
public:
    Pager(const ReportDocument &doc, Fonts &fonts, Measure *measures, std::vector<BlockData> &blocks,
          const PageGeometry &page)
        : m_doc(doc), m_fonts(fonts), m_measures(measures), m_blocks(blocks), m_page(page)
    {
    }

    Cursor start(int block) const
    {
        Cursor c;
        c.block = block;
        if (block < int(m_blocks.size()))
            c.tables = QList<TableCursor>(qsizetype(m_blocks.at(block).tables.size()));
        return c;
    }

    // Lays out the page that starts at `from`, drawing into `out` when given; returns where the
    // next page starts, `done` when nothing is left for it.
    Cursor layPage(const Cursor &from, QList<Item> *out, bool *done)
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
        Cursor c = from;
        while (c.block < int(m_blocks.size())) {
            BlockData &b = m_blocks[c.block];
            bool finished = true;
            switch (b.block->kind) {
            case ReportDocument::Block::Fields: finished = placeFields(*b.block, c); break;
            case ReportDocument::Block::Tables: finished = placeTables(b.tables, c.tables); break;
            case ReportDocument::Block::MasterDetail: finished = placeMaster(b, c); break;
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

    qint64 linesPlaced() const { return m_placed; }

    qreal height(TableData &td, const Line &l)
    {
        switch (l.kind) {
        case Line::Heading:
            return cellLines(td, l.cells.value(0), td.width, Bold) * m_fonts.lh[Bold] + 2;
        case Line::Count:
            return cellLines(td, l.cells.value(0), td.width - 2 * Pad, CellBold) * m_fonts.lh[CellBold] + 2 * VPad + 2;
        default:
            break;
        }
        const FontRole role = l.kind == Line::Row ? CellFont : CellBold;
        int lines = 1;
        int c = 0, cell = 0;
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

    // The lines of a cell at `avail` points: its own lines, unless one is wider than that.
    int cellLines(TableData &td, const CellText &cell, qreal avail, FontRole role)
    {
        if (cell.text.isEmpty())
            return 1;
        if (cell.width <= avail + 0.01)
            return cell.lines;
        const int k = role == CellFont ? 0 : 1;
        QHash<QString, int> &cache = td.wrapped[k];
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

    // The detail tables under a master row, laid out for the width of the page.
    std::vector<std::unique_ptr<TableData>> &detailTables(BlockData &b, const QString &key)
    {
        if (b.detailBuilt && b.detailKey == key)
            return b.detail;
        b.detail.clear();
        b.detailBuilt = true;
        b.detailKey = key;
        const QList<ReportTable> tables = b.block->details ? b.block->details(QVariant(key)) : QList<ReportTable>();
        bool any = false;
        for (const ReportTable &t : tables)
            any = any || t.rows().size() > 0 || t.streamed();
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

    // The widths of tables standing side by side over `area` (one table: the whole width).
    void placeSideBySide(std::vector<std::unique_ptr<TableData>> &tables, const QRectF &area)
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

    void setWidths(TableData &td, const QList<qreal> &widths)
    {
        td.widths = widths;
        td.aheadOffset = -1;
        td.titlesHeight = height(td, td.titles);
    }

private:
    qreal lh(FontRole f) const { return m_fonts.lh[f]; }
    bool pageEmpty() const { return m_y <= m_page.bodyTop + 0.01; }
    void add(const Item &i)
    {
        if (m_out)
            m_out->append(i);
    }
    QString field(const QString &name) const { return m_doc.expand(m_doc.field(name)); }

    qreal textHeight(const QString &text, FontRole f, qreal width) const
    {
        return ReportText::lineCount(text, m_fonts.font[f], width) * lh(f);
    }

    bool placeFields(const ReportDocument::Block &b, Cursor &c)
    {
        const QRectF in = m_page.inner;
        const qreal w = in.width() / b.perLine;
        for (; c.index * b.perLine < b.fieldNames.size(); ++c.index) {
            const QStringList names = b.fieldNames.mid(c.index * b.perLine, b.perLine);
            qreal h = 0;
            QStringList texts;
            for (const QString &n : names) {
                texts.append(field(n));
                h = qMax(h, textHeight(texts.last(), Body, w - 2 * Pad));
            }
            if (m_y + h > m_page.bodyBottom && !pageEmpty())
                return false;
            for (int i = 0; i < texts.size(); ++i) {
                const qreal x = in.left() + in.width() - (i + 1) * w;
                if (!texts.at(i).trimmed().isEmpty())
                    add(textItem(QRectF(x + Pad, m_y, w - 2 * Pad, h), texts.at(i), Body, Qt::AlignRight | Qt::AlignTop));
            }
            m_y += h + 2;
        }
        return true;
    }

    // The line at a table's cursor, read once however often it is looked at.
    const Line *peek(TableData &td, const TableCursor &c)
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

    // The height of the total and count lines that end a table from `offset` on (0 when a row
    // or a group follows there).
    qreal trailerHeight(TableData &td, qint64 offset)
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

    void advance(TableData &td, TableCursor &c)
    {
        c.offset = td.aheadNext;
        ++m_placed;
    }

    // Side-by-side tables from their cursors until the page is full; true when all have ended.
    bool placeTables(std::vector<std::unique_ptr<TableData>> &tables, QList<TableCursor> &cur)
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
                for (const Line *l = peek(td, tc); l && (!headingsOnly || l->kind == Line::Heading); l = peek(td, tc)) {
                    const qreal h = height(td, *l);
                    if (!fits(h))
                        break;
                    // (Read ahead only near the bottom of the page.)
                    if (l->kind == Line::Row && placedHere && !fits(h + 3 * (lh(CellBold) + 2 * VPad + 2))) {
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

    // A master list line by line, each line followed by its detail tables side by side. A line
    // and the titles before it stay together; the titles open each page of the block.
    bool placeMaster(BlockData &b, Cursor &c)
    {
        TableData &td = *b.tables.front();
        TableCursor &mc = c.tables[0];
        if (c.inDetail) {
            auto &detail = detailTables(b, c.detailKey);
            if (!placeTables(detail, c.detail))
                return false;
            c.inDetail = false;
            m_y += DetailGap;
        }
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

    void drawLine(TableData &td, const Line &l, qreal top)
    {
        if (!m_out)
            return;
        const qreal h = &l == &td.titles ? td.titlesHeight : height(td, l);
        const qreal right = td.left + td.width;
        switch (l.kind) {
        case Line::Heading:
            add(textItem(QRectF(td.left, top, td.width, h), l.cells.value(0).text, Bold, Qt::AlignRight | Qt::AlignVCenter));
            return;
        case Line::Count:
            add(textItem(QRectF(td.left + Pad, top + 2, td.width - 2 * Pad, h - 2), l.cells.value(0).text, CellBold,
                         Qt::AlignRight | Qt::AlignVCenter));
            return;
        default:
            break;
        }
        const FontRole f = l.kind == Line::Row ? CellFont : CellBold;
        QColor fill;
        switch (l.kind) {
        case Line::Titles: fill = TitleFill; break;
        case Line::GroupHeader: fill = GroupFill; break;
        case Line::GroupTotal:
        case Line::GrandTotal: fill = TotalFill; break;
        default: fill = l.shaded ? ShadeFill : QColor(); break;
        }
        qreal x = right;
        int cell = 0;
        int c = 0;
        if (l.span > 0) {
            qreal w = 0;
            for (int k = 0; k < l.span && k < td.widths.size(); ++k)
                w += td.widths.at(k);
            const QRectF r(x - w, top, w, h);
            add(boxItem(r, fill));
            add(textItem(r.adjusted(Pad, VPad, -Pad, -VPad), l.cells.value(0).text, f, Qt::AlignRight | Qt::AlignVCenter));
            x -= w;
            cell = 1;
            c = l.span;
        }
        for (; c < td.widths.size(); ++c, ++cell) {
            const qreal w = td.widths.at(c);
            const QRectF r(x - w, top, w, h);
            add(boxItem(r, fill));
            const Qt::Alignment a = l.kind == Line::Titles ? Qt::AlignHCenter | Qt::AlignVCenter : td.aligns.at(c);
            if (cell < l.cells.size() && !l.cells.at(cell).text.isEmpty())
                add(textItem(r.adjusted(Pad, VPad, -Pad, -VPad), l.cells.at(cell).text, f, a));
            x -= w;
        }
    }

    const ReportDocument &m_doc;
    Fonts &m_fonts;
    Measure *m_measures;
    std::vector<BlockData> &m_blocks;
    const PageGeometry &m_page;
    QList<Item> *m_out = nullptr;
    qreal m_y = 0;
    qint64 m_placed = 0;
};

// The page header and footer for a page layout, and the body between them.
class PageBuilder
{
public:
    PageBuilder(const ReportDocument &doc, const Fonts &fonts) : m_doc(doc), m_fonts(fonts) {}

    PageGeometry build(const QPageLayout &layout)
    {
        PageGeometry g;
        g.frame = layout.paintRectPoints();
        g.inner = m_doc.frame() ? g.frame.adjusted(5, 5, -5, -5) : g.frame;
        m_inner = g.inner;
        g.bodyTop = buildHeader(g.header);
        g.bodyBottom = buildFooter(g.footer);
        return g;
    }

private:
    qreal lh(FontRole f) const { return m_fonts.lh[f]; }
    QString field(const QString &name) const { return m_doc.expand(m_doc.field(name)); }
    qreal textHeight(const QString &text, FontRole f, qreal width) const
    {
        return ReportText::lineCount(text, m_fonts.font[f], width) * lh(f);
    }

    // A stack of wrapped texts from `top` down inside [left, left + width]; returns the bottom.
    qreal stack(QList<Item> &out, qreal left, qreal width, qreal top, const QString &s, FontRole f, Qt::Alignment a)
    {
        if (s.trimmed().isEmpty())
            return top;
        const qreal h = textHeight(s, f, width);
        out.append(textItem(QRectF(left, top, width, h), s, f, a));
        return top + h;
    }

    // One line of fields side by side; returns the bottom.
    qreal fieldLine(QList<Item> &out, const QStringList &names, qreal top, qreal left, qreal width, FontRole f)
    {
        const qreal w = width / qMax(1, int(names.size()));
        QStringList texts;
        qreal h = 0;
        bool any = false;
        for (const QString &n : names) {
            const QString t = field(n);
            texts.append(t);
            any = any || !t.trimmed().isEmpty();
            h = qMax(h, textHeight(t, f, w - 2 * Pad));
        }
        if (!any)
            return top;
        for (int i = 0; i < texts.size(); ++i) {
            const qreal x = left + width - (i + 1) * w;
            if (!texts.at(i).trimmed().isEmpty())
                out.append(textItem(QRectF(x + Pad, top, w - 2 * Pad, h), texts.at(i), f, Qt::AlignRight | Qt::AlignTop));
        }
        return top + h + 2;
    }

    qreal buildHeader(QList<Item> &header)
    {
        const QRectF in = m_inner;
        const qreal corner = qMin(in.width() * 0.26, 140.0);
        const qreal top = in.top();

        // Right corner: the insurer's logo and the office's name under it.
        qreal right = top;
        const QImage &logo = m_doc.logo();
        if (!logo.isNull()) {
            const qreal h = 44;
            qreal w = h * logo.width() / qMax(1, logo.height());
            qreal hh = h;
            if (w > corner) {
                hh = h * corner / w;
                w = corner;
            }
            Item pic;
            pic.kind = Item::Picture;
            pic.rect = QRectF(in.right() - corner + (corner - w) / 2, top, w, hh);
            header.append(pic);
            right = top + hh + 3;
        }
        right = stack(header, in.right() - corner, corner, right, field(ReportDocument::OfficeName), SmallBold,
                      Qt::AlignHCenter | Qt::AlignTop);

        // Left corner: the report date.
        const qreal left = stack(header, in.left(), corner, top, field(ReportDocument::ReportDate), Small,
                                 Qt::AlignLeft | Qt::AlignTop);

        // Centre: title, sub-title, date window.
        const qreal cl = in.left() + corner + 4, cw = in.width() - 2 * corner - 8;
        qreal centre = stack(header, cl, cw, top, field(ReportDocument::Title), TitleFont, Qt::AlignHCenter | Qt::AlignTop);
        centre = stack(header, cl, cw, centre + 1, field(ReportDocument::SubTitle), SubTitleFont,
                       Qt::AlignHCenter | Qt::AlignTop);
        centre = stack(header, cl, cw, centre + 1, field(ReportDocument::DateWindow), Body, Qt::AlignHCenter | Qt::AlignTop);

        qreal y = qMax(qMax(right, left), centre) + 3;
        for (const QStringList &names : m_doc.headerLines())
            y = fieldLine(header, names, y, in.left(), in.width(), Bold);

        Item rule;
        rule.kind = Item::Rule;
        rule.rect = QRectF(in.left(), y + 2, in.width(), 0);
        rule.penWidth = 0.8;
        rule.pen = Qt::black;
        header.append(rule);
        return y + 7;
    }

    qreal buildFooter(QList<Item> &footer)
    {
        const QRectF in = m_inner;
        qreal y = in.bottom() - lh(Small);
        Item number;
        number.kind = Item::PageNumber;
        number.rect = QRectF(in.left(), y, in.width(), lh(Small));
        number.font = Small;
        number.align = Qt::AlignHCenter | Qt::AlignVCenter;
        number.flags = ReportText::LeftToRight;
        footer.append(number);

        const QString footerText = field(m_doc.footerField());
        if (!m_doc.footerField().isEmpty() && !footerText.trimmed().isEmpty()) {
            const qreal h = textHeight(footerText, Small, in.width());
            y -= h + 1;
            footer.append(textItem(QRectF(in.left(), y, in.width(), h), footerText, Small, Qt::AlignHCenter | Qt::AlignTop));
        }

        const QList<ReportSignature> &sigs = m_doc.signatures();
        if (!sigs.isEmpty()) {
            const qreal w = in.width() / sigs.size();
            qreal tallest = 0;
            QList<QList<QString>> texts;
            for (const ReportSignature &s : sigs) {
                QList<QString> t{s.title};
                for (const QString &l : s.lines)
                    t.append(m_doc.expand(l));
                texts.append(t);
                qreal h = 0;
                for (int i = 0; i < t.size(); ++i)
                    h += textHeight(t.at(i), i == 0 ? SmallBold : Small, w - 2 * Pad) + 2;
                tallest = qMax(tallest, h);
            }
            y -= tallest + 4;
            for (int k = 0; k < texts.size(); ++k) {
                const qreal x = in.right() - (k + 1) * w;
                qreal yy = y;
                for (int i = 0; i < texts.at(k).size(); ++i) {
                    const FontRole f = i == 0 ? SmallBold : Small;
                    const Qt::Alignment a = i == 0 ? Qt::AlignHCenter | Qt::AlignTop : Qt::AlignRight | Qt::AlignTop;
                    yy = stack(footer, x + Pad, w - 2 * Pad, yy, texts.at(k).at(i), f, a) + 2;
                }
            }
        }
        return y - 4;
    }

    const ReportDocument &m_doc;
    const Fonts &m_fonts;
    QRectF m_inner;
};

} // namespace

// ---- the renderer -------------------------------------------------------------------------------

struct ReportRenderer::Impl
{
    Fonts fonts;
    Measure measures[3]; // cells, bold cells, headings
    QImage logo;
    std::vector<BlockData> blocks;
    bool spooled = false, laidOut = false, failed = false, stopped = false;
    QString error;
    PageGeometry page;
    QList<Cursor> cursors;
    std::unique_ptr<Pager> pager;
};

ReportRenderer::ReportRenderer(const ReportDocument &doc) : d(std::make_unique<Impl>()), m_doc(doc) {}

ReportRenderer::~ReportRenderer() = default;

void ReportRenderer::setPageLayout(const QPageLayout &layout)
{
    m_doc.setPageLayout(layout, true);
    d->laidOut = false;
    d->cursors.clear();
    d->pager.reset();
}

QPageLayout ReportRenderer::pageLayout()
{
    prepare();
    return m_doc.pageLayout();
}

bool ReportRenderer::stopped() const
{
    return d->stopped;
}

QString ReportRenderer::errorString() const
{
    return d->error;
}

bool ReportRenderer::prepare(const Progress &progress)
{
    if (d->laidOut)
        return true;
    if (d->failed)
        return false;
    if (!d->spooled) {
        const qreal base = m_doc.baseFontSize();
        const qreal sizes[FontCount] = {base, base, base - 2, base - 2, base + 5, base + 1, base - 1, base - 1};
        const bool bold[FontCount] = {false, true, false, true, true, true, false, true};
        for (int f = 0; f < FontCount; ++f) {
            d->fonts.font[f] = ReportText::font(sizes[f], bold[f]);
            d->fonts.lh[f] = ReportText::lineHeight(d->fonts.font[f]);
        }
        d->measures[0].setFont(d->fonts.font[CellFont]);
        d->measures[1].setFont(d->fonts.font[CellBold]);
        d->measures[2].setFont(d->fonts.font[Bold]);
        if (!m_doc.logo().isNull()) {
            // PDF/A allows no transparency: the logo is laid on white.
            QImage flat(m_doc.logo().size(), QImage::Format_RGB32);
            flat.fill(Qt::white);
            QPainter p(&flat);
            p.drawImage(0, 0, m_doc.logo());
            p.end();
            d->logo = flat;
        }
        const TableData *first = nullptr;
        for (const ReportDocument::Block &b : m_doc.blocks()) {
            BlockData data;
            data.block = &b;
            if (b.kind != ReportDocument::Block::Fields) {
                for (const ReportTable &t : b.tables) {
                    auto td = std::make_unique<TableData>();
                    td->table = t;
                    bool stopped = false;
                    Spooler spooler(*td, d->measures[0], d->measures[1], d->measures[2], progress, 0, 85);
                    if (!spooler.run(b.kind == ReportDocument::Block::MasterDetail ? b.keyField : QString(), &d->error,
                                     &stopped)) {
                        d->failed = true;
                        d->stopped = stopped;
                        if (stopped)
                            d->error = QStringLiteral("stopped");
                        d->blocks.clear();
                        return false;
                    }
                    data.tables.push_back(std::move(td));
                }
            }
            d->blocks.push_back(std::move(data));
        }
        // The fields that name what the first table printed.
        for (const BlockData &b : d->blocks) {
            if (!b.tables.empty()) {
                first = b.tables.front().get();
                break;
            }
        }
        if (first) {
            m_doc.setField(ReportDocument::PrintedRows, FormatMoney(first->rows));
            for (int c = 0; c < first->table.columns.size(); ++c) {
                const ReportColumn &col = first->table.columns.at(c);
                if (!col.total)
                    continue;
                m_doc.setField(QStringLiteral("total_%1").arg(c),
                               col.format == CellFormat::Decimal
                                   ? FormatCell(first->fraction.at(c), col.format)
                                   : FormatCell(first->whole.at(c),
                                                col.format == CellFormat::Integer ? CellFormat::Integer : CellFormat::Money));
            }
        }
        d->spooled = true;
    }

    // The page: as the document has it, or turned when a table is too wide for it.
    PageBuilder builder(m_doc, d->fonts);
    const auto estimate = [&](const QPageLayout &layout, bool *wrapsNothing, bool *wordsFit) {
        const PageGeometry g = builder.build(layout);
        Pager pager(m_doc, d->fonts, d->measures, d->blocks, g);
        qreal total = 0;
        *wrapsNothing = true;
        *wordsFit = true;
        for (BlockData &b : d->blocks) {
            if (b.tables.empty())
                continue;
            qreal tallest = 0;
            qreal shares = 0;
            for (const auto &t : b.tables)
                shares += qMax<qreal>(0.01, t->table.share);
            const qreal usable = g.inner.width() - TableGap * qreal(b.tables.size() - 1);
            for (auto &t : b.tables) {
                const Widths w = chooseWidths(*t, usable * qMax<qreal>(0.01, t->table.share) / qMax<qreal>(0.01, shares),
                                              d->measures[0]);
                *wrapsNothing = *wrapsNothing && w.wrapsNothing;
                *wordsFit = *wordsFit && w.wordsFit;
                pager.setWidths(*t, w.w);
                qreal sum = 0;
                for (const Line &l : std::as_const(t->sample))
                    sum += pager.height(*t, l);
                const qreal rowHeight = t->sample.isEmpty() ? 0 : sum / qreal(t->sample.size());
                const qint64 others = t->lines.count() - t->rows;
                tallest = qMax(tallest, t->titlesHeight + qreal(t->rows) * rowHeight +
                                            qreal(others) * (d->fonts.lh[CellBold] + 2 * VPad));
            }
            total += tallest;
        }
        const qreal body = qMax<qreal>(1, g.bodyBottom - g.bodyTop);
        return std::ceil(total / body);
    };
    if (!m_doc.pageChosen() && m_doc.pageLayout().orientation() == QPageLayout::Portrait) {
        const QPageLayout portrait = m_doc.pageLayout();
        bool wrapsNothing = true, wordsFit = true;
        const qreal portraitPages = estimate(portrait, &wrapsNothing, &wordsFit);
        if (!wrapsNothing) {
            QPageLayout landscape = portrait;
            landscape.setOrientation(QPageLayout::Landscape);
            bool landWraps = true, landWords = true;
            const qreal landscapePages = estimate(landscape, &landWraps, &landWords);
            // A table too wide for the portrait page turns it, unless its text wrapped on the
            // portrait page takes fewer pages than the landscape page would.
            if ((!wordsFit && landWords) || landscapePages <= portraitPages)
                m_doc.setPageLayout(landscape);
        }
    }

    d->page = builder.build(m_doc.pageLayout());
    d->pager = std::make_unique<Pager>(m_doc, d->fonts, d->measures, d->blocks, d->page);
    qint64 totalLines = 0;
    for (BlockData &b : d->blocks) {
        if (!b.tables.empty())
            d->pager->placeSideBySide(b.tables, d->page.inner);
        for (const auto &t : b.tables)
            totalLines += t->lines.count();
        b.detailBuilt = false;
        b.detail.clear();
    }

    // Pages counted: where each one starts.
    d->cursors.clear();
    Cursor c = d->pager->start(0);
    bool done = false;
    while (!done) {
        d->cursors.append(c);
        c = d->pager->layPage(c, nullptr, &done);
        if (progress && totalLines > 0 && (d->cursors.size() % 8) == 0 &&
            !progress(85 + int(15 * qMin<qint64>(totalLines, d->pager->linesPlaced()) / totalLines))) {
            d->cursors.clear();
            d->stopped = true;
            d->error = QStringLiteral("stopped");
            return false;
        }
    }
    d->stopped = false;
    d->laidOut = true;
    return true;
}

int ReportRenderer::pageCount()
{
    if (!prepare())
        return 0;
    return int(d->cursors.size());
}

void ReportRenderer::paintPage(QPainter *painter, int page)
{
    if (!prepare() || page < 0 || page >= d->cursors.size())
        return;
    QList<Item> items;
    bool done = false;
    d->pager->layPage(d->cursors.at(page), &items, &done);
    const int total = int(d->cursors.size());
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const Item &it : std::as_const(items)) {
        switch (it.kind) {
        case Item::Box:
            if (it.fill.isValid())
                painter->fillRect(it.rect, it.fill);
            if (it.pen.isValid()) {
                painter->setPen(QPen(it.pen, it.penWidth));
                painter->setBrush(Qt::NoBrush);
                painter->drawRect(it.rect);
            }
            break;
        case Item::Rule:
            painter->setPen(QPen(it.pen.isValid() ? it.pen : QColor(Qt::black), it.penWidth));
            painter->drawLine(it.rect.topLeft(), it.rect.topRight());
            break;
        case Item::Picture:
            painter->drawImage(it.rect, d->logo);
            break;
        case Item::Text:
            painter->setPen(Qt::black);
            ReportText::draw(painter, it.rect, it.text, d->fonts.font[it.font], it.align, it.flags);
            break;
        case Item::PageNumber:
            painter->setPen(Qt::black);
            ReportText::draw(painter, it.rect, QStringLiteral("%1 / %2").arg(page + 1).arg(total),
                             d->fonts.font[it.font], it.align, it.flags);
            break;
        }
    }
    painter->restore();
}

void ReportRenderer::beginPage(QPainter *painter, QPagedPaintDevice *device)
{
    const int dpi = device->logicalDpiX();
    const QRect paint = device->pageLayout().paintRectPixels(dpi);
    painter->resetTransform();
    // The painter of a paged device starts at the printable area; the layout starts at the corner.
    painter->translate(-paint.left(), -paint.top());
    painter->scale(dpi / 72.0, dpi / 72.0);
}

bool ReportRenderer::paintPages(QPainter *painter, QPagedPaintDevice *device, int from, int to, const Progress &progress)
{
    const int n = pageCount();
    if (to <= 0 || to > n)
        to = n;
    from = qMax(1, from);
    for (int p = from; p <= to; ++p) {
        if (p > from)
            device->newPage();
        beginPage(painter, device);
        paintPage(painter, p - 1);
        if (progress && !progress(int(qint64(p - from + 1) * 100 / qMax(1, to - from + 1))))
            return false;
    }
    return true;
}

bool ReportRenderer::writePdf(const QString &path, QString *error, const Progress &progress)
{
    if (!prepare(progress)) {
        if (error)
            *error = d->error;
        return false;
    }
    const QFileInfo target(path);
    QTemporaryFile temp(target.absolutePath() + QStringLiteral("/.report-XXXXXX.pdf"));
    if (!temp.open()) {
        if (error)
            *error = temp.errorString();
        return false;
    }
    {
        QPdfWriter writer(&temp);
        writer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
        writer.setResolution(1200);
        writer.setPageLayout(m_doc.pageLayout());
        writer.setTitle(m_doc.field(ReportDocument::Title));
        writer.setCreator(QStringLiteral("Agency"));
        QPainter painter;
        if (!painter.begin(&writer)) {
            if (error)
                *error = QStringLiteral("cannot start the PDF");
            return false;
        }
        if (!paintPages(&painter, &writer, 1, 0, progress)) {
            painter.end();
            if (error)
                *error = QStringLiteral("stopped");
            return false;
        }
        if (!painter.end()) {
            if (error)
                *error = QStringLiteral("cannot finish the PDF");
            return false;
        }
    }
    if (!temp.flush() || temp.error() != QFileDevice::NoError) {
        if (error)
            *error = temp.errorString();
        return false;
    }
    temp.close();
    if (!SavedFile::moveIntoPlace(temp.fileName(), path, error))
        return false;
    temp.setAutoRemove(false);
    return true;
}

QImage ReportRenderer::pageImage(int page, int dpi)
{
    const QSizeF points = pageLayout().fullRectPoints().size();
    const QSize px(qRound(points.width() * dpi / 72.0), qRound(points.height() * dpi / 72.0));
    QImage img(px, QImage::Format_RGB32);
    img.fill(Qt::white);
    const int dotsPerMeter = qRound(dpi / 0.0254);
    img.setDotsPerMeterX(dotsPerMeter);
    img.setDotsPerMeterY(dotsPerMeter);
    QPainter p(&img);
    p.scale(dpi / 72.0, dpi / 72.0);
    paintPage(&p, page);
    p.end();
    return img;
}

bool ReportRenderer::writeJpegs(const QString &folder, const QString &prefix, int dpi, QStringList *files,
                                QString *error)
{
    QStringList written;
    const int n = pageCount();
    for (int i = 0; i < n; ++i) {
        const QString path = QDir(folder).filePath(QStringLiteral("%1-%2.jpg").arg(prefix).arg(i + 1));
        if (!pageImage(i, dpi).save(path, "JPEG", 100)) {
            for (const QString &f : written)
                QFile::remove(f);
            if (error)
                *error = QStringLiteral("cannot write %1").arg(path);
            return false;
        }
        written.append(path);
    }
    if (files)
        *files = written;
    return true;
}

QList<QList<qreal>> ReportRenderer::columnWidths()
{
    QList<QList<qreal>> out;
    if (!prepare())
        return out;
    for (const BlockData &b : d->blocks)
        for (const auto &t : b.tables)
            out.append(t->widths);
    return out;
}

int ReportRenderer::linesIn(int table, int column, const QString &text, bool title)
{
    if (!prepare())
        return 0;
    int k = 0;
    for (BlockData &b : d->blocks)
        for (auto &t : b.tables) {
            if (k++ != table)
                continue;
            if (column < 0 || column >= t->widths.size())
                return 0;
            CellText cell{text};
            qreal widest = 0, word = 0;
            int lines = 1;
            d->measures[title ? 1 : 0].text(text, &widest, &word, &lines, false);
            cell.width = float(widest);
            cell.lines = quint8(lines);
            return d->pager->cellLines(*t, cell, t->widths.at(column) - 2 * Pad, title ? CellBold : CellFont);
        }
    return 0;
}
