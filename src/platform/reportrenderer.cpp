// Page layout of reports: a page header on every page (logo, office, date, titles, header lines),
// a page footer (signatures, footer text, "page / pages"), and between them the body blocks; a table
// that runs over a page repeats its column titles, and tables standing side by side run over pages
// together. A page is a list of drawing items in points, so any device can draw it.
#include "platform/reportrenderer.h"

#include "common/money.h"
#include "common/textutil.h"
#include "platform/reporttext.h"
#include "platform/savedfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTemporaryFile>
#include <algorithm>
#include <cmath>

namespace {

// The values index the fonts array that ensureLayout() fills, and FontCount is its size. A new
// role belongs before FontCount and needs its own font set in ensureLayout(), because measuring
// and drawing both look fonts up by role.
enum FontRole { Body, Bold, TitleFont, SubTitleFont, Small, SmallBold, FontCount };

// One drawing instruction, in points from the corner of the page. Which fields count depends on
// the kind: Rule uses just the top edge of rect, Picture draws the shared logo into rect, and
// PageNumber ignores text because paintPage() composes it.
struct Item
{
    enum Kind { Text, Box, Rule, Picture, PageNumber } kind = Text;
    QRectF rect;
    QString text;
    FontRole font = Body;
    Qt::Alignment align = Qt::AlignRight | Qt::AlignVCenter;
    ReportText::Flags flags = ReportText::Wrap;
    // The default, invalid colour means the box is not filled.
    QColor fill;
    // An invalid pen leaves a Box without a border, but a Rule falls back to black. Text is
    // painted black whatever is set here.
    QColor pen;
    qreal penWidth = 0.5;
};

const QColor BorderColor(0x80, 0x80, 0x80);
const QColor TitleFill(0xD9, 0xD9, 0xD9);
const QColor ShadeFill(0xF3, 0xF3, 0xF3);
const QColor GroupFill(0xE8, 0xE8, 0xE8);
const QColor TotalFill(0xE0, 0xE0, 0xE0);
// The paddings are subtracted when a cell is measured and again when it is drawn. If the two sides
// differed, text would wrap into more lines than the height reserved for it.
constexpr qreal Pad = 2.5;     // inside a cell, left and right
constexpr qreal VPad = 1.5;    // inside a cell, top and bottom
constexpr qreal BlockGap = 6;  // between body blocks
constexpr qreal TableGap = 8;  // between tables side by side
constexpr qreal DetailGap = 2; // between a master line and its detail tables

// A table line already formatted and measured, but with no position yet. Its height is fixed
// before paging starts, so the placing code only compares and adds heights.
struct Line
{
    enum Kind { Heading, Titles, Row, GroupHeader, GroupTotal, GrandTotal, Count } kind = Row;
    QStringList cells; // one per drawn column (the row number first when counted)
    // With a span the cells no longer run parallel to the columns: cell 0 covers the merged ones
    // and cell 1 belongs to column captionSpan. With 5 drawn columns and a span of 3 there are 3
    // cells.
    int captionSpan = 0; // total lines: leading cells merged for the caption
    qreal height = 0;
    bool shaded = false;
};

// A table laid out for a given width, plus how far it has been placed. widths and aligns have an
// entry for each drawn column, so when lines are numbered the table's own column c is found at
// index c + 1.
struct TableGeometry
{
    // Points into the block being placed and is not owned, so that block must outlive the
    // geometry.
    const ReportTable *table = nullptr;
    qreal left = 0, width = 0;
    QList<qreal> widths;                // drawn columns, right to left
    QList<Qt::Alignment> aligns;
    QList<bool> numeric;
    Line titles;
    QList<Line> lines;                  // everything after the column titles
    int next = 0;                       // the first line not placed yet
    // Set once the titles have been drawn. It keeps a table without lines waiting until at least
    // its titles are on a page.
    bool started = false;
};

// Measures the document and appends finished pages to the caller's list. It holds just references
// and a font pointer, so the fonts must be set before build() and all three must stay alive until
// it returns.
class Builder
{
public:
    Builder(const ReportDocument &doc, const QFont *fonts, QList<QList<Item>> &pages)
        : m_doc(doc), m_fonts(fonts), m_pages(pages)
    {
    }

    // The order matters: the header and footer fix m_bodyTop and m_bodyBottom, which decide the
    // page breaks, and newPage() must come before the blocks because they add to the last page. A
    // document without blocks still gets one page.
    void build(const QPageLayout &layout)
    {
        // This rectangle is offset by the margins, so layout coordinates count from the corner of
        // the paper and not from the printable area. beginPage() relies on that.
        const QRectF paint = layout.paintRectPoints();
        m_frame = paint;
        // With a frame, the content is set 5 points inside the border on each side.
        m_inner = m_doc.frame() ? paint.adjusted(5, 5, -5, -5) : paint;
        buildHeader();
        buildFooter();
        newPage();
        for (const ReportDocument::Block &b : m_doc.blocks()) {
            if (b.kind == ReportDocument::Block::Fields)
                placeFields(b);
            else if (b.kind == ReportDocument::Block::MasterDetail)
                placeMasterDetail(b);
            else
                placeTables(b);
        }
    }

private:
    qreal lh(FontRole f) const { return ReportText::lineHeight(m_fonts[f]); }

    // Uses the wrapped line count at exactly this width, so callers must pass the width the text
    // will be drawn in, with padding already taken off.
    qreal textHeight(const QString &text, FontRole f, qreal width) const
    {
        return ReportText::lineCount(text, m_fonts[f], width) * lh(f);
    }

    static Item text(const QRectF &r, const QString &s, FontRole f, Qt::Alignment a,
                     ReportText::Flags flags = ReportText::Wrap)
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

    // An invalid fill gives a border alone, which newPage() uses for the page frame.
    static Item box(const QRectF &r, const QColor &fill, const QColor &pen = BorderColor)
    {
        Item i;
        i.kind = Item::Box;
        i.rect = r;
        i.fill = fill;
        i.pen = pen;
        return i;
    }

    // A stack of wrapped texts from `top` down inside [left, left + width]; returns the bottom.
    qreal stack(QList<Item> &out, qreal left, qreal width, qreal top, const QString &s, FontRole f,
                Qt::Alignment a)
    {
        // Blank text takes no height, so what follows moves up into its place.
        if (s.trimmed().isEmpty())
            return top;
        const qreal h = textHeight(s, f, width);
        out.append(text(QRectF(left, top, width, h), s, f, a));
        return top + h;
    }

    // Fills m_header once, for newPage() to copy onto each page, and sets m_bodyTop. Three columns
    // are stacked independently from the same top, and the lowest of them decides where the header
    // lines begin.
    void buildHeader()
    {
        const QRectF in = m_inner;
        // Each corner takes 26% of the width, up to 140 points: a width of 500 gives 130, while
        // 600 would give 156 and is held at 140.
        const qreal corner = qMin(in.width() * 0.26, 140.0);
        const qreal top = in.top();

        // Right corner: the insurer's logo and the office's name under it.
        qreal right = top;
        const QImage &logo = m_doc.logo();
        if (!logo.isNull()) {
            // The logo is scaled to 44 points high and, if that makes it too wide, scaled down
            // again to the corner's width with its proportions kept. A 400 by 100 image in a
            // corner of 130 is first 176 wide, then becomes 130 by 32.5.
            const qreal h = 44;
            qreal w = h * logo.width() / qMax(1, logo.height());
            qreal hh = h;
            if (w > corner) {
                hh = h * corner / w;
                w = corner;
            }
            Item pic;
            pic.kind = Item::Picture;
            // A logo narrower than the corner is centred in it, in line with the centred office
            // name below.
            pic.rect = QRectF(in.right() - corner + (corner - w) / 2, top, w, hh);
            m_header.append(pic);
            right = top + hh + 3;
        }
        right = stack(m_header, in.right() - corner, corner, right, m_doc.field(ReportDocument::OfficeName),
                      SmallBold, Qt::AlignHCenter | Qt::AlignTop);

        // Left corner: the report date.
        const qreal left = stack(m_header, in.left(), corner, top, m_doc.field(ReportDocument::ReportDate), Small,
                                 Qt::AlignLeft | Qt::AlignTop);

        // Centre: title, sub-title, date window.
        const qreal cl = in.left() + corner + 4, cw = in.width() - 2 * corner - 8;
        qreal centre = stack(m_header, cl, cw, top, m_doc.field(ReportDocument::Title), TitleFont,
                             Qt::AlignHCenter | Qt::AlignTop);
        centre = stack(m_header, cl, cw, centre + 1, m_doc.field(ReportDocument::SubTitle), SubTitleFont,
                       Qt::AlignHCenter | Qt::AlignTop);
        centre = stack(m_header, cl, cw, centre + 1, m_doc.field(ReportDocument::DateWindow), Body,
                       Qt::AlignHCenter | Qt::AlignTop);

        qreal y = qMax(qMax(right, left), centre) + 3;
        // The number of names is also the number per line, so the fields of a header line share
        // the full width. A line whose fields are all blank is dropped and leaves y unchanged.
        for (const QStringList &names : m_doc.headerLines())
            y = fieldLine(m_header, names, int(names.size()), y, in.left(), in.width(), Bold, false);

        Item rule;
        rule.kind = Item::Rule;
        rule.rect = QRectF(in.left(), y + 2, in.width(), 0);
        rule.penWidth = 0.8;
        rule.pen = Qt::black;
        m_header.append(rule);
        // The rule lies 2 points below the header text and the body starts 5 points below the
        // rule.
        m_bodyTop = y + 7;
    }

    // Works upwards from the bottom edge: page number, then footer text, then signatures. y is the
    // top of what has been reserved so far, and the body ends 4 points above its final value.
    void buildFooter()
    {
        const QRectF in = m_inner;
        qreal y = in.bottom() - lh(Small);
        // Only the place is reserved here. The total number of pages is unknown until the body has
        // been laid out, so paintPage() writes the text.
        Item number;
        number.kind = Item::PageNumber;
        number.rect = QRectF(in.left(), y, in.width(), lh(Small));
        number.font = Small;
        number.align = Qt::AlignHCenter | Qt::AlignVCenter;
        number.flags = ReportText::LeftToRight;
        m_footer.append(number);

        const QString footerText = m_doc.field(m_doc.footerField());
        if (!m_doc.footerField().isEmpty() && !footerText.trimmed().isEmpty()) {
            const qreal h = textHeight(footerText, Small, in.width());
            y -= h + 1;
            m_footer.append(text(QRectF(in.left(), y, in.width(), h), footerText, Small, Qt::AlignHCenter | Qt::AlignTop));
        }

        const QList<ReportSignature> &sigs = m_doc.signatures();
        if (!sigs.isEmpty()) {
            // The signatures share the width equally and run from right to left, the first one
            // against the right edge.
            const qreal w = in.width() / sigs.size();
            qreal tallest = 0;
            QList<QList<QString>> texts;
            for (const ReportSignature &s : sigs) {
                QList<QString> t{s.title};
                for (const QString &l : s.lines)
                    t.append(m_doc.expand(l));
                texts.append(t);
                qreal h = 0;
                // This sum must mirror the drawing loop below: the same fonts, the same inner
                // width and the same 2 points after each text. Otherwise the signatures would run
                // into the footer text under them.
                for (int i = 0; i < t.size(); ++i)
                    h += textHeight(t.at(i), i == 0 ? SmallBold : Small, w - 2 * Pad) + 2;
                // The tallest signature sets the height for the whole row, so that their titles
                // start level.
                tallest = qMax(tallest, h);
            }
            y -= tallest + 4;
            for (int k = 0; k < texts.size(); ++k) {
                const qreal x = in.right() - (k + 1) * w;
                qreal yy = y;
                for (int i = 0; i < texts.at(k).size(); ++i) {
                    const FontRole f = i == 0 ? SmallBold : Small;
                    const Qt::Alignment a = i == 0 ? Qt::AlignHCenter | Qt::AlignTop : Qt::AlignRight | Qt::AlignTop;
                    yy = stack(m_footer, x + Pad, w - 2 * Pad, yy, texts.at(k).at(i), f, a) + 2;
                }
            }
        }
        m_bodyBottom = y - 4;
    }

    // Starts a page from copies of the finished header and footer and moves the cursor to the top
    // of the body. The frame goes in first, so the rest is painted over it.
    void newPage()
    {
        QList<Item> page;
        if (m_doc.frame()) {
            Item frame = box(m_frame, QColor(), Qt::black);
            frame.penWidth = 0.8;
            page.append(frame);
        }
        page += m_header;
        page += m_footer;
        m_pages.append(page);
        m_y = m_bodyTop;
    }

    // The reference points into m_pages, which newPage() appends to and may reallocate. Fetch it
    // again after a page break instead of keeping it.
    QList<Item> &page() { return m_pages.last(); }
    // Judged by the cursor and not by the items, since a new page already holds its header and
    // footer. The page-break tests use it so that an oversized line is placed on an empty page
    // instead of opening one page after another.
    bool pageEmpty() const { return m_y <= m_bodyTop + 0.01; }

    // One line of fields side by side; returns the bottom.
    qreal fieldLine(QList<Item> &out, const QStringList &names, int perLine, qreal top, qreal left, qreal width,
                    FontRole f, bool allowEmpty)
    {
        // The slot width comes from perLine and not from the number of names, so a short last line
        // stays aligned with those above. With width 540 and perLine 3 a slot is 180 wide; the
        // first begins 360 from the left and the second 180.
        const qreal w = width / perLine;
        QStringList texts;
        qreal h = 0;
        bool any = false;
        for (const QString &n : names) {
            const QString t = m_doc.field(n);
            texts.append(t);
            any = any || !t.trimmed().isEmpty();
            h = qMax(h, textHeight(t, f, w - 2 * Pad));
        }
        // Header lines vanish when nothing in them has a value; body field lines pass allowEmpty
        // and keep their place.
        if (!any && !allowEmpty)
            return top;
        // A blank field draws nothing, but its slot stays empty, so its neighbours do not shift.
        for (int i = 0; i < texts.size(); ++i) {
            const qreal x = left + width - (i + 1) * w;
            if (!texts.at(i).trimmed().isEmpty())
                out.append(text(QRectF(x + Pad, top, w - 2 * Pad, h), texts.at(i), f, Qt::AlignRight | Qt::AlignTop));
        }
        return top + h + 2;
    }

    // Cuts the names into lines of perLine, which must be at least 1 because it is both the loop
    // step and a divisor. The last line may be shorter.
    void placeFields(const ReportDocument::Block &b)
    {
        const QRectF in = m_inner;
        for (int i = 0; i < b.fieldNames.size(); i += b.perLine) {
            const QStringList names = b.fieldNames.mid(i, b.perLine);
            // The height is measured here with the same font and width as in fieldLine(), because
            // the page break has to be decided before anything is drawn.
            qreal h = 0;
            const qreal w = in.width() / b.perLine;
            for (const QString &n : names)
                h = qMax(h, textHeight(m_doc.field(n), Body, w - 2 * Pad));
            if (m_y + h > m_bodyBottom && !pageEmpty())
                newPage();
            m_y = fieldLine(page(), names, b.perLine, m_y, in.left(), in.width(), Body, true);
        }
        m_y += BlockGap;
    }

    // --- tables -------------------------------------------------------------------------------

    static qint64 moneyValue(const QVariant &v) { return WholeRials(v).value_or(0); }

    qreal lineHeightFor(const QStringList &cells, const TableGeometry &g, FontRole f, int captionSpan = 0) const
    {
        // Starting from one line of text keeps a row of empty cells at a readable height.
        qreal h = lh(f);
        int c = 0;
        // A merged caption wraps within the combined width of the columns it covers, so it is
        // measured against their sum.
        if (captionSpan > 0) {
            qreal w = 0;
            for (int k = 0; k < captionSpan; ++k)
                w += g.widths.at(k);
            h = qMax(h, textHeight(cells.value(0), f, w - 2 * Pad));
            c = captionSpan;
        }
        for (; c < cells.size(); ++c)
            if (!cells.at(c).isEmpty())
                h = qMax(h, textHeight(cells.at(c), f, g.widths.at(c) - 2 * Pad));
        return h + 2 * VPad;
    }

    // Builds a group or grand total line whose caption covers the columns before the first total.
    // Callers make sure that the table has a total column.
    Line totalLine(Line::Kind kind, const QString &caption, const TableGeometry &g, const QList<qint64> &whole,
                   const QList<double> &fraction) const
    {
        const ReportTable &t = *g.table;
        const int offset = t.lineNumbers ? 1 : 0;
        int firstTotal = -1;
        for (int c = 0; c < t.columns.size() && firstTotal < 0; ++c)
            if (t.columns.at(c).total)
                firstTotal = c;
        Line l;
        l.kind = kind;
        // The span counts drawn columns, the loop below counts the table's own. With line numbers
        // and the first total in column 2, the span is 2 + 1 = 3 and the loop starts at 3 - 1 = 2,
        // the total itself.
        l.captionSpan = qMax(1, firstTotal + offset);
        l.cells.append(caption);
        for (int c = l.captionSpan - offset; c < t.columns.size(); ++c) {
            const ReportColumn &col = t.columns.at(c);
            QString s;
            // Decimal columns are summed as doubles, the others as 64-bit integers, which add
            // without rounding. Each format must therefore read its own list. A column without a
            // total still gets an empty cell, to keep later cells under their columns.
            if (col.total)
                s = col.format == CellFormat::Decimal ? FormatCell(fraction.at(c), col.format)
                                                      : FormatCell(whole.at(c), col.format == CellFormat::Integer
                                                                                    ? CellFormat::Integer
                                                                                    : CellFormat::Money);
            l.cells.append(s);
        }
        l.height = lineHeightFor(l.cells, g, Bold, l.captionSpan);
        return l;
    }

    // A run of a cell that is never broken over two lines: a number, a date, a policy number or
    // any other code with a digit in it. Longer runs are text, and wrap as text does.
    static constexpr qsizetype MaxWholeRun = 32;
    static bool keptWhole(QStringView run)
    {
        // isDigit() accepts decimal digits of any script, so numbers written in non-Latin digits
        // are kept whole too.
        return run.size() <= MaxWholeRun && std::any_of(run.begin(), run.end(), [](QChar c) { return c.isDigit(); });
    }

    // The widths of a table's columns in `width`: by their shares, except that every column is at
    // least as wide as the widest number, date or code it prints (totals included), the width it
    // needs taken from the columns of text. Only when those runs cannot all fit do the columns
    // shrink below them, in proportion.
    QList<qreal> columnWidths(const ReportTable &t, qreal width) const
    {
        const int n = int(t.columns.size());
        QList<qreal> need(n, 0);
        // The longest runs of each column are measured (a run of digits is as wide as its length).
        QList<qsizetype> longest(n, 0);
        QList<QStringList> candidates(n);
        // Collects up to 16 different runs per column, to avoid measuring the text of every row.
        // Runs one character shorter than the longest stay in, since letters differ in width. With
        // a longest of 10, a run of 9 is considered and one of 8 is not; when a run of 12 arrives,
        // those of 10 are dropped.
        const auto consider = [&](int c, QStringView run) {
            if (run.size() + 1 < longest.at(c) || !keptWhole(run))
                return;
            if (run.size() > longest.at(c)) {
                longest[c] = run.size();
                candidates[c].removeIf([&](const QString &r) { return r.size() + 1 < run.size(); });
            }
            if (candidates.at(c).size() < 16 && !candidates.at(c).contains(run))
                candidates[c].append(run.toString());
        };
        // Absolute values are added up because a group total can be larger than the grand total.
        // Cells of 900 and -800 give a grand total of 100, yet as separate groups they print 900
        // and -800; the sum of 1700 leaves room for either.
        QList<double> magnitude(n, 0);
        QList<bool> negative(n, false);
        for (const QVariantList &row : t.rows())
            for (int c = 0; c < n; ++c) {
                const ReportColumn &col = t.columns.at(c);
                const QString text = FormatCell(row.value(c), col.format);
                if (col.total) {
                    const double v = row.value(c).toDouble();
                    magnitude[c] += std::fabs(v);
                    negative[c] = negative.at(c) || v < 0;
                }
                // Numbers and dates are considered as one run, other text word by word. Words
                // without a digit set no minimum, and column captions are not measured here at
                // all, so both may wrap.
                if (IsNumericFormat(col.format) || col.format == CellFormat::Date) {
                    consider(c, text);
                    continue;
                }
                for (QStringView run : QStringView(text).split(u' ', Qt::SkipEmptyParts))
                    consider(c, run);
            }
        for (int c = 0; c < n; ++c) {
            // Rows are measured in the body font and totals in bold, matching the fonts drawLine()
            // uses for them.
            for (const QString &run : std::as_const(candidates.at(c)))
                need[c] = qMax(need.at(c), ReportText::width(run, m_fonts[Body]));
            const ReportColumn &col = t.columns.at(c);
            if (col.total) {
                const QString total = col.format == CellFormat::Decimal
                                          ? FormatCell(magnitude.at(c), col.format)
                                          : FormatMoney(qint64(std::llround(negative.at(c) ? -magnitude.at(c)
                                                                                               : magnitude.at(c))));
                need[c] = qMax(need.at(c), ReportText::width(total, m_fonts[Bold]));
            }
            // The need covers the padding and one spare point. A column that remains at 0 has no
            // minimum and can give up width to the others.
            if (need.at(c) > 0)
                need[c] += 2 * Pad + 1;
        }

        // Columns below their need are set to it; the others share what is left, until none is below.
        const auto share = [&](int c) { return qMax<qreal>(0.01, t.columns.at(c).width); };
        // share() is never below 0.01, so this sum is above zero as soon as there is a column,
        // even if the widths are given as 0.
        qreal shareSum = 0;
        for (int c = 0; c < n; ++c)
            shareSum += share(c);
        QList<bool> fixed(n, false);
        QList<qreal> out(n, 0);
        // Each further pass fixes at least one more column, so the loop ends. For width 300, equal
        // shares and needs of 150, 20 and 90, the first pass gives 100 each and fixes the first
        // column. The second gives 75 to the others and fixes the third at 90. The third pass
        // leaves 60 for the second column, and the result is 150, 60, 90.
        for (;;) {
            qreal left = width, shares = 0;
            for (int c = 0; c < n; ++c)
                fixed.at(c) ? void(left -= need.at(c)) : void(shares += share(c));
            if (left < 0) {
                // Not even the numbers fit side by side: the plain shares, and they wrap.
                for (int c = 0; c < n; ++c)
                    out[c] = width * share(c) / shareSum;
                return out;
            }
            // A table without columns also leaves here, with an empty list.
            if (shares <= 0) {
                // Every column holds numbers only: they share the width by what they need.
                for (int c = 0; c < n; ++c)
                    out[c] = need.at(c) * width / (width - left);
                return out;
            }
            bool changed = false;
            for (int c = 0; c < n; ++c) {
                if (fixed.at(c))
                    continue;
                out[c] = left * share(c) / shares;
                if (out.at(c) < need.at(c)) {
                    fixed[c] = true;
                    changed = true;
                }
            }
            if (!changed)
                break;
        }
        // A fixed column still holds the too small width from the pass that fixed it, so it is
        // replaced by its need.
        for (int c = 0; c < n; ++c)
            if (fixed.at(c))
                out[c] = need.at(c);
        return out;
    }

    // Turns a table into measured lines; the caller sets g.table and g.width first. The widths
    // must be complete before any height is taken, since heights depend on wrapping. It appends to
    // the lists, so it is meant for a fresh geometry, and it places nothing on a page.
    void prepareTable(TableGeometry &g)
    {
        const ReportTable &t = *g.table;
        const int offset = t.lineNumbers ? 1 : 0;
        qreal numberWidth = 0;
        if (t.lineNumbers) {
            // Measures a number one digit longer than the row count, and at least three digits: 5
            // rows give 99 * 10 + 9 = 999, 120 rows give 1209.
            const QString widest = QString::number(qMax(99, t.rowCount()) * 10 + 9);
            numberWidth = qMax(ReportText::width(widest, m_fonts[Body]),
                               ReportText::width(t.lineNumberCaption, m_fonts[Bold])) + 2 * Pad + 2;
            // Holds a long caption to a quarter of the table, so that the data columns keep their
            // room; the caption wraps instead.
            numberWidth = qMin(numberWidth, g.width / 4);
        }
        if (t.lineNumbers) {
            g.widths.append(numberWidth);
            g.aligns.append(Qt::AlignHCenter | Qt::AlignVCenter);
            g.numeric.append(true);
        }
        g.widths.append(columnWidths(t, g.width - numberWidth));
        for (const ReportColumn &c : t.columns) {
            // An alignment of zero means that none was chosen, and the format decides.
            g.aligns.append(c.align ? c.align : DefaultAlignment(c.format));
            g.numeric.append(IsNumericFormat(c.format));
        }

        g.titles.kind = Line::Titles;
        if (t.lineNumbers)
            g.titles.cells.append(t.lineNumberCaption);
        for (const ReportColumn &c : t.columns)
            g.titles.cells.append(c.caption);
        g.titles.height = lineHeightFor(g.titles.cells, g, Bold);

        // The heading becomes the first line, ahead of the rows. placeTables() draws it above the
        // titles and steps past it, so unlike the titles it is not repeated on later pages.
        if (!t.heading.trimmed().isEmpty()) {
            Line h;
            h.kind = Line::Heading;
            h.cells.append(t.heading);
            h.height = textHeight(t.heading, Bold, g.width) + 2;
            g.lines.append(h);
        }

        bool anyTotal = false;
        for (const ReportColumn &c : t.columns)
            anyTotal = anyTotal || c.total;
        // n and the sums count the table's own columns, without the line number column.
        const int n = int(t.columns.size());
        QList<qint64> grand(n, 0), group(n, 0);
        QList<double> grandF(n, 0), groupF(n, 0);
        QString groupKey;
        bool inGroup = false;
        // A group column outside the table's columns turns grouping off.
        const bool grouped = t.groupColumn >= 0 && t.groupColumn < n;

        // Runs at each change of key and once after the last row. Before the first group it adds
        // no line, because inGroup is still false. The sums are cleared here so that the next
        // group starts from zero.
        auto closeGroup = [&] {
            if (inGroup && anyTotal)
                g.lines.append(totalLine(Line::GroupTotal, t.groupTotalCaption, g, group, groupF));
            group.fill(0);
            groupF.fill(0);
        };

        int number = 0;
        for (const QVariantList &row : t.rows()) {
            if (grouped) {
                // Groups are compared by printed text and only with the row before. Rows must
                // arrive sorted by the group column; a key that comes back later opens a second
                // group.
                const QString key = FormatCell(row.value(t.groupColumn), t.columns.at(t.groupColumn).format);
                if (!inGroup || key != groupKey) {
                    closeGroup();
                    Line gh;
                    gh.kind = Line::GroupHeader;
                    gh.captionSpan = n + offset;
                    gh.cells.append(t.columns.at(t.groupColumn).caption + QStringLiteral(" : ") + key);
                    gh.height = lineHeightFor(gh.cells, g, Bold, gh.captionSpan);
                    g.lines.append(gh);
                    groupKey = key;
                    inGroup = true;
                }
            }
            Line l;
            l.kind = Line::Row;
            // The shading follows the running row number, which does not restart in a new group:
            // the first row is plain, the second shaded, and so on.
            l.shaded = (number % 2) == 1;
            ++number;
            if (t.lineNumbers)
                l.cells.append(QString::number(number));
            for (int c = 0; c < n; ++c) {
                const ReportColumn &col = t.columns.at(c);
                // value() gives an invalid QVariant when a row has fewer entries than there are
                // columns, where at() would assert.
                const QVariant v = row.value(c);
                l.cells.append(FormatCell(v, col.format));
                if (col.total) {
                    if (col.format == CellFormat::Decimal) {
                        grandF[c] += v.toDouble();
                        groupF[c] += v.toDouble();
                    } else {
                        // A cell that WholeRials() cannot turn into an amount adds 0 to the sums.
                        const qint64 m = moneyValue(v);
                        grand[c] += m;
                        group[c] += m;
                    }
                }
            }
            l.height = lineHeightFor(l.cells, g, Body);
            g.lines.append(l);
        }
        // The last group has no following key to close it, and its total must come before the
        // grand total.
        if (grouped)
            closeGroup();
        if (anyTotal && t.grandTotal)
            g.lines.append(totalLine(Line::GrandTotal, t.grandTotalCaption, g, grand, grandF));
        if (!t.countCaption.isEmpty()) {
            Line c;
            c.kind = Line::Count;
            c.cells.append(t.countCaption + FormatMoney(t.rowCount()));
            // The extra 2 points are the gap that drawLine() leaves above the text of this line.
            c.height = textHeight(c.cells.first(), Bold, g.width) + 2 * VPad + 2;
            g.lines.append(c);
        }
    }

    // Appends the items of one line and leaves the cursor to the caller. It draws leftwards from
    // the right edge, so column 0 is the rightmost.
    void drawLine(QList<Item> &out, const TableGeometry &g, const Line &l, qreal top)
    {
        const qreal right = g.left + g.width;
        switch (l.kind) {
        case Line::Heading:
            out.append(text(QRectF(g.left, top, g.width, l.height), l.cells.value(0), Bold,
                            Qt::AlignRight | Qt::AlignVCenter));
            return;
        case Line::Count:
            out.append(text(QRectF(g.left + Pad, top + 2, g.width - 2 * Pad, l.height - 2), l.cells.value(0), Bold,
                            Qt::AlignRight | Qt::AlignVCenter));
            return;
        default:
            break;
        }
        // Must agree with the fonts prepareTable() measured with: body for rows, bold for the
        // other kinds.
        const FontRole f = l.kind == Line::Row ? Body : Bold;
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
        // The merged caption takes cell 0, and from there the column and cell indexes part ways:
        // after a span of 3, column 3 shows cell 1. A group header spans the full table, so the
        // loop below does not run for it.
        if (l.captionSpan > 0) {
            qreal w = 0;
            for (int k = 0; k < l.captionSpan; ++k)
                w += g.widths.at(k);
            const QRectF r(x - w, top, w, l.height);
            out.append(box(r, fill));
            out.append(text(r.adjusted(Pad, VPad, -Pad, -VPad), l.cells.value(0), f, Qt::AlignRight | Qt::AlignVCenter));
            x -= w;
            cell = 1;
        }
        for (int c = l.captionSpan; c < g.widths.size(); ++c, ++cell) {
            const qreal w = g.widths.at(c);
            const QRectF r(x - w, top, w, l.height);
            out.append(box(r, fill));
            Qt::Alignment a = l.kind == Line::Titles ? Qt::AlignHCenter | Qt::AlignVCenter : g.aligns.at(c);
            out.append(text(r.adjusted(Pad, VPad, -Pad, -VPad), l.cells.value(cell), f, a));
            x -= w;
        }
    }

    // Prepares the tables, then fills one page per pass of the loop. In a pass they all start at
    // the same height and each places as many lines as fit; next and started carry the position
    // over to the following page.
    void placeTables(const ReportDocument::Block &b)
    {
        const QRectF in = m_inner;
        QList<TableGeometry> geos;
        qreal shares = 0;
        for (const ReportTable &t : b.tables)
            shares += qMax<qreal>(0.01, t.share);
        // The gaps are taken off before the shares apply. With 520 points and two tables of shares
        // 1 and 3, 512 remain: 128 for the first, on the right, and 384 for the second.
        const qreal usable = in.width() - TableGap * (b.tables.size() - 1);
        qreal right = in.right();
        for (const ReportTable &t : b.tables) {
            TableGeometry g;
            g.table = &t;
            g.width = usable * qMax<qreal>(0.01, t.share) / qMax<qreal>(0.01, shares);
            g.left = right - g.width;
            right = g.left - TableGap;
            prepareTable(g);
            geos.append(g);
        }

        auto remaining = [&] {
            for (const TableGeometry &g : geos)
                if (g.next < g.lines.size() || !g.started)
                    return true;
            return false;
        };

        while (remaining()) {
            const qreal top = m_y;
            // Read once before anything is drawn, so all the tables in this pass share the answer.
            // It also makes the loop end: a pass that begins partway down may place nothing, but
            // the next one, on a new page, places something.
            const bool freshPage = pageEmpty();
            qreal bottom = top;
            for (TableGeometry &g : geos) {
                qreal y = top;
                // On a fresh page every table places at least one line, so a line taller than the
                // page cannot hold the report back.
                bool placedHere = false;
                auto fits = [&](qreal h) { return y + h <= m_bodyBottom || (freshPage && !placedHere); };
                while (g.next < g.lines.size() && g.lines.at(g.next).kind == Line::Heading) {
                    const Line &h = g.lines.at(g.next);
                    if (!fits(h.height))
                        break;
                    drawLine(page(), g, h, y);
                    y += h.height;
                    ++g.next;
                    placedHere = true;
                }
                // The titles open every part of the table and go with at least one line after them.
                const bool rowsLeft = g.next < g.lines.size() && g.lines.at(g.next).kind != Line::Count;
                // When only the count line is left over, it continues on the next page without
                // titles. A table that has not started gets its titles in any case, even if it has
                // no rows.
                if (!g.started || rowsLeft) {
                    // Room is asked for the titles and the next line together, so titles are not
                    // left alone at the foot of a page.
                    const qreal first = g.next < g.lines.size() ? g.lines.at(g.next).height : 0;
                    if (!fits(g.titles.height + first)) {
                        bottom = qMax(bottom, y);
                        // Leaves only this table for the next page; those beside it are still
                        // tried in this pass.
                        continue;
                    }
                    drawLine(page(), g, g.titles, y);
                    y += g.titles.height;
                    g.started = true;
                }
                // Drawing the titles leaves placedHere as it was, so on a fresh page the first
                // line after them is still accepted even if it runs past the bottom.
                while (g.next < g.lines.size()) {
                    const Line &l = g.lines.at(g.next);
                    if (!fits(l.height))
                        break;
                    drawLine(page(), g, l, y);
                    y += l.height;
                    ++g.next;
                    placedHere = true;
                }
                bottom = qMax(bottom, y);
            }
            // Content after the tables continues below the lowest of them.
            m_y = bottom;
            if (remaining())
                newPage();
        }
        m_y += BlockGap;
    }

    // A master list line by line, each line followed by its detail tables side by side. A line
    // and the titles before it stay together; the titles open each page of the block.
    void placeMasterDetail(const ReportDocument::Block &b)
    {
        // Only the first table of the block serves as the master list.
        if (b.tables.isEmpty())
            return;
        TableGeometry g;
        g.table = &b.tables.first();
        g.width = m_inner.width();
        g.left = m_inner.left();
        prepareTable(g);
        int row = 0;
        // Holds the page count at the time the titles were last drawn, which identifies the page.
        // As -1 it matches no page, and a page added by a detail table makes it differ too, so the
        // titles are then drawn again.
        qsizetype titledPage = -1;
        for (const Line &l : std::as_const(g.lines)) {
            const bool needsTitles = titledPage != m_pages.size() && l.kind != Line::Heading;
            const qreal h = l.height + (needsTitles ? g.titles.height : 0);
            // The height includes titles that are still due, so they move to the next page
            // together with the line.
            if (m_y + h > m_bodyBottom && !pageEmpty())
                newPage();
            // Tested again because the break just above may have opened a page that has no titles
            // yet.
            if (l.kind != Line::Heading && titledPage != m_pages.size()) {
                drawLine(page(), g, g.titles, m_y);
                m_y += g.titles.height;
                titledPage = m_pages.size();
            }
            drawLine(page(), g, l, m_y);
            m_y += l.height;
            if (l.kind != Line::Row)
                continue;
            // Details belong to data rows in order. Group headers and totals were skipped above
            // and must not advance the counter, or later rows would get the wrong details. A row
            // without an entry gets an empty list.
            const QList<ReportTable> under = b.details.value(row++);
            bool any = false;
            for (const ReportTable &t : under)
                any = any || t.rowCount() > 0;
            // Details are left out only if none of them has a row. If one does, the empty ones
            // beside it are placed as well and show their titles.
            if (!any)
                continue;
            ReportDocument::Block d;
            d.kind = ReportDocument::Block::Tables;
            d.tables = under;
            m_y += DetailGap;
            // The call may add pages and moves m_y below the tables, gap included, so the next
            // master line simply continues from there.
            placeTables(d);
        }
        m_y += BlockGap;
    }

    const ReportDocument &m_doc;
    const QFont *m_fonts;
    QList<QList<Item>> &m_pages;
    QRectF m_frame, m_inner;
    QList<Item> m_header, m_footer;
    // The first two bound the body and stay fixed once the header and footer are built. m_y is the
    // next free height on the last page.
    qreal m_bodyTop = 0, m_bodyBottom = 0, m_y = 0;
};

} // namespace

// The finished pages with what is needed to paint them. Items name fonts by role and the logo only
// by kind, so the three are built and dropped together.
struct ReportRenderer::Layout
{
    QList<QList<Item>> pages;
    QFont fonts[FontCount];
    QImage logo;
};

ReportRenderer::ReportRenderer(const ReportDocument &doc) : m_doc(doc) {}

// Defaulted after the definition of Layout, since deleting one needs the complete type.
ReportRenderer::~ReportRenderer() = default;

// Breaks and positions depend on the paper, so the finished pages are dropped and laid out again
// on next use.
void ReportRenderer::setPageLayout(const QPageLayout &layout)
{
    m_doc.setPageLayout(layout);
    m_layout.reset();
}

// Lays the document out on first use and keeps the result. The work is done on a local object that
// is stored at the end, so m_layout is either empty or complete.
void ReportRenderer::ensureLayout()
{
    if (m_layout)
        return;
    auto l = std::make_unique<Layout>();
    const qreal base = m_doc.baseFontSize();
    l->fonts[Body] = ReportText::font(base);
    l->fonts[Bold] = ReportText::font(base, true);
    l->fonts[TitleFont] = ReportText::font(base + 5, true);
    l->fonts[SubTitleFont] = ReportText::font(base + 1, true);
    l->fonts[Small] = ReportText::font(base - 1);
    l->fonts[SmallBold] = ReportText::font(base - 1, true);
    if (!m_doc.logo().isNull()) {
        // PDF/A allows no transparency: the logo is laid on white.
        QImage flat(m_doc.logo().size(), QImage::Format_RGB32);
        // A new QImage has undefined pixels, so the white must be there before the logo is drawn
        // over it.
        flat.fill(Qt::white);
        QPainter p(&flat);
        p.drawImage(0, 0, m_doc.logo());
        p.end();
        l->logo = flat;
    }
    Builder(m_doc, l->fonts, l->pages).build(m_doc.pageLayout());
    m_layout = std::move(l);
}

int ReportRenderer::pageCount()
{
    ensureLayout();
    return int(m_layout->pages.size());
}

// Expects a painter scaled to points with its origin at the corner of the paper. Pages count from
// 0, and a number out of range draws nothing. The painter's state is saved and restored for the
// caller.
void ReportRenderer::paintPage(QPainter *painter, int page)
{
    ensureLayout();
    if (page < 0 || page >= m_layout->pages.size())
        return;
    const int total = int(m_layout->pages.size());
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const Item &it : m_layout->pages.at(page)) {
        switch (it.kind) {
        case Item::Box:
            // The fill goes first and the border over it. The brush is cleared because drawRect()
            // would otherwise fill the box with whatever brush is set.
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
            painter->drawImage(it.rect, m_layout->logo);
            break;
        case Item::Text:
            painter->setPen(Qt::black);
            ReportText::draw(painter, it.rect, it.text, m_layout->fonts[it.font], it.align, it.flags);
            break;
        case Item::PageNumber:
            painter->setPen(Qt::black);
            ReportText::draw(painter, it.rect, QStringLiteral("%1 / %2").arg(page + 1).arg(total),
                             m_layout->fonts[it.font], it.align, it.flags);
            break;
        }
    }
    painter->restore();
}

// Maps points to device pixels for the current page. The shift is in pixels and so must come
// before the scale; at 1200 dpi one point is 16.67 pixels. The reset keeps the transform of the
// page before from adding up.
void ReportRenderer::beginPage(QPainter *painter, QPagedPaintDevice *device)
{
    const int dpi = device->logicalDpiX();
    const QRect paint = device->pageLayout().paintRectPixels(dpi);
    painter->resetTransform();
    // The painter of a paged device starts at the printable area; the layout starts at the corner.
    painter->translate(-paint.left(), -paint.top());
    painter->scale(dpi / 72.0, dpi / 72.0);
}

// from and to count from 1 and include both ends. A to of 0 or less, or past the end, means the
// last page. The device already has its first page open, so newPage() is called only between
// pages.
void ReportRenderer::paintPages(QPainter *painter, QPagedPaintDevice *device, int from, int to)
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
    }
}

// Writes to a temporary file in the target's own folder and moves it over at the end. Failures
// while drawing or writing return before path is touched, and the temporary file then removes
// itself.
bool ReportRenderer::writePdf(const QString &path, QString *error)
{
    const QFileInfo target(path);
    QTemporaryFile temp(target.absolutePath() + QStringLiteral("/.report-XXXXXX.pdf"));
    if (!temp.open()) {
        if (error)
            *error = temp.errorString();
        return false;
    }
    {
        // The inner block makes the painter and the writer go away before the file beneath them is
        // flushed and moved.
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
        paintPages(&painter, &writer);
        // Ended explicitly, because the destructor could not report a failure.
        if (!painter.end()) {
            if (error)
                *error = QStringLiteral("cannot finish the PDF");
            return false;
        }
    }
    // Buffered data may reach the disk only here, so a full disk can show up at this point
    // although the drawing succeeded.
    if (!temp.flush() || temp.error() != QFileDevice::NoError) {
        if (error)
            *error = temp.errorString();
        return false;
    }
    temp.close();
    if (!SavedFile::moveIntoPlace(temp.fileName(), path, error))
        return false;
    // After the move the file has its final name, so the temporary object must no longer delete
    // anything. On the earlier returns automatic removal is still on.
    temp.setAutoRemove(false);
    return true;
}

// Draws a page on white at the full paper size, margins included, so unlike beginPage() it needs
// no shift. A4 is 595 by 842 points, which at 150 dpi makes 1240 by 1754 pixels.
QImage ReportRenderer::pageImage(int page, int dpi)
{
    const QSizeF points = m_doc.pageLayout().fullRectPoints().size();
    const QSize px(qRound(points.width() * dpi / 72.0), qRound(points.height() * dpi / 72.0));
    QImage img(px, QImage::Format_RGB32);
    img.fill(Qt::white);
    // Qt stores the resolution per metre and an inch is 0.0254 m: 300 dpi becomes 11811.
    const int dotsPerMeter = qRound(dpi / 0.0254);
    img.setDotsPerMeterX(dotsPerMeter);
    img.setDotsPerMeterY(dotsPerMeter);
    QPainter p(&img);
    p.scale(dpi / 72.0, dpi / 72.0);
    paintPage(&p, page);
    p.end();
    return img;
}

// Writes a file per page, numbered from 1. If one cannot be saved, the pages this call saved
// earlier are removed again and files is left untouched; it is set only when the whole report is
// written.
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
