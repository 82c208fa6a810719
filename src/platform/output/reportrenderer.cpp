// Page layout of reports: a page header on every page (logo, office, date, titles, header lines),
// a page footer (signatures, footer text, "page / pages"), and between them the body blocks; a table
// that runs over a page repeats its column titles, and tables standing side by side run over pages
// together.
//
// The lines of every table are formatted once and spooled; pages are counted by laying them out
// without drawing, keeping for each page only where it starts (a cursor into the spools); a page is
// drawn by laying it out again from its cursor. The same code places the lines in both passes, so
// the drawn pages break where they were counted.
//
// The steps live in files of their own: measuring (reportmeasure), the line store
// (reportlinestore), the spooler (reportspooler), the width choice (reportwidths), the pager
// (reportpager) and the page builder (reportpagebuilder); this file ties them together.
#include "platform/output/reportrenderer.h"

#include "common/money.h"
#include "common/textutil.h"
#include "platform/output/reportlayout.h"
#include "platform/output/reportlinestore.h"
#include "platform/output/reportmeasure.h"
#include "platform/output/reportpagebuilder.h"
#include "platform/output/reportpager.h"
#include "platform/output/reportspooler.h"
#include "platform/output/reporttext.h"
#include "platform/output/reportwidths.h"
#include "platform/output/savedfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryFile>
#include <cmath>

using namespace ReportLayout;

// ---- the renderer -------------------------------------------------------------------------------

struct ReportRenderer::Impl
{
    // The pager is built on the fonts, measures, blocks and page kept here, so these must stay in
    // place for as long as it exists. A change to the page or the column widths needs a new
    // layout, not just a new value.
    Fonts fonts;
    Measure measures[3]; // cells, bold cells, headings
    QImage logo;
    std::vector<BlockData> blocks;
    // `spooled` outlives a change of page, `laidOut` does not. `failed` is set when reading or
    // spooling a table breaks off and is never cleared, while a stop during the page count leaves
    // it unset, so prepare() can then count again from the spool.
    bool spooled = false, laidOut = false, failed = false, stopped = false;
    QString error;
    PageGeometry page;
    // One cursor per page; the index is the 0-based page number that paintPage() takes.
    QList<Cursor> cursors;
    std::unique_ptr<Pager> pager;
};

// The document is copied, because prepare() sets fields and may turn the page, and the blocks keep
// pointers into this copy.
ReportRenderer::ReportRenderer(const ReportDocument &doc) : d(std::make_unique<Impl>()), m_doc(doc) {}

// Defined here, where Impl is complete: the unique_ptr in the header could not delete it there.
ReportRenderer::~ReportRenderer() = default;

void ReportRenderer::setPageLayout(const QPageLayout &layout)
{
    m_doc.setPageLayout(layout, true);
    // `spooled` stays set, so the next prepare() skips the reading and goes straight to the
    // layout. The cursors are dropped because a new width wraps lines differently and moves the
    // page breaks.
    d->laidOut = false;
    d->cursors.clear();
    d->pager.reset();
}

QPageLayout ReportRenderer::pageLayout()
{
    // Prepared first, since prepare() may turn the page. If that fails, the answer is the layout
    // the document holds at that point.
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
    // A failed reading is remembered: later calls answer false at once and `error` keeps the first
    // reason.
    if (d->failed)
        return false;
    if (!d->spooled) {
        const qreal base = m_doc.baseFontSize();
        // Both arrays are indexed by font role. With a base size of 10 the sizes are 10, 10, 8, 8,
        // 15, 11, 9 and 9; a role added without an entry in them would get size 0 and no bold.
        const qreal sizes[FontCount] = {base, base, base - 2, base - 2, base + 5, base + 1, base - 1, base - 1};
        const bool bold[FontCount] = {false, true, false, true, true, true, false, true};
        for (int f = 0; f < FontCount; ++f) {
            d->fonts.font[f] = ReportText::font(sizes[f], bold[f]);
            d->fonts.lh[f] = ReportText::lineHeight(d->fonts.font[f]);
        }
        // The measures need their fonts before the first Spooler runs, because it measures each
        // line as it writes it.
        d->measures[0].setFont(d->fonts.font[CellFont]);
        d->measures[1].setFont(d->fonts.font[CellBold]);
        d->measures[2].setFont(d->fonts.font[Bold]);
        if (!m_doc.logo().isNull()) {
            // PDF/A allows no transparency: the logo is laid on white.
            QImage flat(m_doc.logo().size(), QImage::Format_RGB32);
            // A new QImage holds undefined pixels, so without the fill the transparent parts of
            // the logo would show them.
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
            // A Fields block gets an entry too, with no tables, so the positions in `d->blocks`
            // match those of the document's blocks.
            if (b.kind != ReportDocument::Block::Fields) {
                for (const ReportTable &t : b.tables) {
                    auto td = std::make_unique<TableData>();
                    td->table = t;
                    bool stopped = false;
                    // Spooling a table reports from 0 to 85 percent; the page count below takes
                    // the rest up to 100.
                    Spooler spooler(*td, d->measures[0], d->measures[1], d->measures[2], progress, 0, 85);
                    // The key field goes along just for a master list: the key is stored with each
                    // row's line, which is how the detail tables of that row can be asked for
                    // later.
                    if (!spooler.run(b.kind == ReportDocument::Block::MasterDetail ? b.keyField : QString(), &d->error,
                                     &stopped)) {
                        // A stop counts as a failure here, unlike one during the page count: the
                        // rows are only partly spooled, so the blocks are dropped and nothing is
                        // laid out from them.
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
        // Set before any page is built, because header lines and fields blocks can expand these
        // names and their text then takes part in the layout. A report without tables leaves them
        // unset.
        if (first) {
            m_doc.setField(ReportDocument::PrintedRows, FormatMoney(first->rows));
            for (int c = 0; c < first->table.columns.size(); ++c) {
                const ReportColumn &col = first->table.columns.at(c);
                if (!col.total)
                    continue;
                // The number is the column's 0-based position among all columns, not among the
                // totals: with totals in columns 2 and 5 the fields are total_2 and total_5.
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
    // Estimates the pages a layout would take without laying them out: the tallest table of each
    // block, added up and divided by the height of the body. It leaves the widths of its last call
    // in the tables, so the final ones must be set afterwards.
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
            // The gaps come off first and the rest is split by share: 480 usable points with
            // shares 1 and 3 give 120 and 360. The floor of 0.01 keeps a table with share 0 from
            // getting no width and the sum from being 0.
            const qreal usable = g.inner.width() - TableGap * qreal(b.tables.size() - 1);
            for (auto &t : b.tables) {
                const Widths w = chooseWidths(*t, usable * qMax<qreal>(0.01, t->table.share) / qMax<qreal>(0.01, shares),
                                              d->measures[0]);
                *wrapsNothing = *wrapsNothing && w.wrapsNothing;
                *wordsFit = *wordsFit && w.wordsFit;
                // The widths go in before the heights are asked for, since they decide how many
                // lines a cell wraps into.
                pager.setWidths(*t, w.w);
                qreal sum = 0;
                for (const Line &l : std::as_const(t->sample))
                    sum += pager.height(*t, l);
                // The mean height of the sampled rows stands for all rows. With 1000 rows of 14
                // points, titles of 20 and 11 other lines of 16, the table is taken as 20 + 14000
                // + 176 = 14196 points, which is 21 pages of 700.
                const qreal rowHeight = t->sample.isEmpty() ? 0 : sum / qreal(t->sample.size());
                // What is not a row: heading, group headers, totals and the count, each taken as
                // one line of bold text with its padding.
                const qint64 others = t->lines.count() - t->rows;
                tallest = qMax(tallest, t->titlesHeight + qreal(t->rows) * rowHeight +
                                            qreal(others) * (d->fonts.lh[CellBold] + 2 * VPad));
            }
            total += tallest;
        }
        const qreal body = qMax<qreal>(1, g.bodyBottom - g.bodyTop);
        return std::ceil(total / body);
    };
    // Only a portrait page that was not chosen is tried the other way; a layout set through
    // setPageLayout() stays as it is.
    if (!m_doc.pageChosen() && m_doc.pageLayout().orientation() == QPageLayout::Portrait) {
        const QPageLayout portrait = m_doc.pageLayout();
        bool wrapsNothing = true, wordsFit = true;
        const qreal portraitPages = estimate(portrait, &wrapsNothing, &wordsFit);
        // When nothing wraps in portrait, landscape has nothing to gain and is not estimated.
        if (!wrapsNothing) {
            QPageLayout landscape = portrait;
            landscape.setOrientation(QPageLayout::Landscape);
            bool landWraps = true, landWords = true;
            // A tie turns the page: 12 pages either way gives landscape. With 12 in portrait and
            // 13 in landscape it stays, unless a word is too wide for its portrait column and all
            // words fit in landscape.
            const qreal landscapePages = estimate(landscape, &landWraps, &landWords);
            // A table too wide for the portrait page turns it, unless its text wrapped on the
            // portrait page takes fewer pages than the landscape page would.
            if ((!wordsFit && landWords) || landscapePages <= portraitPages)
                m_doc.setPageLayout(landscape);
        }
    }

    // The page is built after the orientation is settled and before the pager, which takes it by
    // reference.
    d->page = builder.build(m_doc.pageLayout());
    d->pager = std::make_unique<Pager>(m_doc, d->fonts, d->measures, d->blocks, d->page);
    qint64 totalLines = 0;
    for (BlockData &b : d->blocks) {
        if (!b.tables.empty())
            d->pager->placeSideBySide(b.tables, d->page.inner);
        for (const auto &t : b.tables)
            totalLines += t->lines.count();
        // Detail tables built for an earlier page have that page's widths, so they are dropped
        // here and built again when asked for.
        b.detailBuilt = false;
        b.detail.clear();
    }

    // Pages counted: where each one starts.
    d->cursors.clear();
    // A page's cursor is stored before the page is laid out, so even an empty body counts as one
    // page. The cursor that comes back with `done` set is not stored, as no page starts there.
    Cursor c = d->pager->start(0);
    bool done = false;
    while (!done) {
        d->cursors.append(c);
        c = d->pager->layPage(c, nullptr, &done);
        // Asked at every eighth page. With 4000 of 10000 lines placed the answer is 85 + 6 = 91.
        // The placed lines are capped at the total, so the share cannot pass 100, and without
        // table lines nothing is reported, which also avoids a division by 0.
        if (progress && totalLines > 0 && (d->cursors.size() % 8) == 0 &&
            !progress(85 + int(15 * qMin<qint64>(totalLines, d->pager->linesPlaced()) / totalLines))) {
            // A partial list of pages would pass for a complete one, so it is emptied. The spool
            // stays, and the next prepare() counts again from the first page.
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
    // The same call as in the count, now with a list to fill. The cursor it returns is not needed,
    // since the next page has its own.
    d->pager->layPage(d->cursors.at(page), &items, &done);
    const int total = int(d->cursors.size());
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Items are painted in the order they were added, so a later one covers an earlier one.
    for (const Item &it : std::as_const(items)) {
        switch (it.kind) {
        case Item::Box:
            if (it.fill.isValid())
                painter->fillRect(it.rect, it.fill);
            // The outline is drawn without a brush, so it does not paint over the fill; a box
            // without a valid pen has no outline.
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
        // The number is put together at drawing time, because the total is known only after all
        // pages are counted: index 0 of 12 gives "1 / 12".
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
    // Called once per page, so the transform starts afresh; otherwise the shifts and scales would
    // add up from page to page.
    painter->resetTransform();
    // The painter of a paged device starts at the printable area; the layout starts at the corner.
    painter->translate(-paint.left(), -paint.top());
    // The scale comes after the shift, which is in device pixels. At 1200 dpi a left margin of 36
    // points is a shift of 600 pixels, and one point then covers 16.67 pixels.
    painter->scale(dpi / 72.0, dpi / 72.0);
}

bool ReportRenderer::paintPages(QPainter *painter, QPagedPaintDevice *device, int from, int to, const Progress &progress)
{
    // If the report cannot be prepared, `n` is 0, the loop does not run and the answer is still
    // true; a caller that must tell the difference calls prepare() first, as writePdf() does.
    const int n = pageCount();
    if (to <= 0 || to > n)
        to = n;
    from = qMax(1, from);
    for (int p = from; p <= to; ++p) {
        // The painter already stands on the first page, so a new one is started only between
        // pages; one more call would leave a blank page.
        if (p > from)
            device->newPage();
        beginPage(painter, device);
        paintPage(painter, p - 1);
        // For pages 3 to 6, page 4 done gives 2 * 100 / 4 = 50. The last page is reported too, and
        // a false answer there still counts as stopped.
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
    // The temporary file lies in the target's folder, so moving it into place stays on one volume.
    // It removes itself on each early return below.
    QTemporaryFile temp(target.absolutePath() + QStringLiteral("/.report-XXXXXX.pdf"));
    if (!temp.open()) {
        if (error)
            *error = temp.errorString();
        return false;
    }
    {
        // The inner block ends the painter and the writer before the file is flushed and closed.
        // The painter is declared after the writer, so it is destroyed first.
        QPdfWriter writer(&temp);
        writer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
        // Resolution and page layout are set before the painter begins, which opens the first page
        // with them.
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
    // A full disk may show up only when the buffered data is written out, so the file is checked
    // once more before it replaces the target.
    if (!temp.flush() || temp.error() != QFileDevice::NoError) {
        if (error)
            *error = temp.errorString();
        return false;
    }
    // Closed before the move, because Windows does not let an open file be renamed in the usual
    // case.
    temp.close();
    if (!SavedFile::moveIntoPlace(temp.fileName(), path, error))
        return false;
    // Switched off only after the move has worked; until then the automatic removal cleans up
    // after a failure.
    temp.setAutoRemove(false);
    return true;
}

QImage ReportRenderer::pageImage(int page, int dpi)
{
    // pageLayout() prepares the report, so the picture has the size of the page after any turn. A4
    // is 595 by 842 points, which at 150 dpi gives 1240 by 1754 pixels.
    const QSizeF points = pageLayout().fullRectPoints().size();
    const QSize px(qRound(points.width() * dpi / 72.0), qRound(points.height() * dpi / 72.0));
    QImage img(px, QImage::Format_RGB32);
    img.fill(Qt::white);
    // An inch is 0.0254 metres, so 150 dpi is stored as 5906 dots per metre, and programs that
    // read it show the picture at its paper size.
    const int dotsPerMeter = qRound(dpi / 0.0254);
    img.setDotsPerMeterX(dotsPerMeter);
    img.setDotsPerMeterY(dotsPerMeter);
    QPainter p(&img);
    // A picture starts at the corner of the page, so scaling is enough and the shift of
    // beginPage() is not needed.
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
            // An incomplete set is not left behind: the pages saved before the failing one are
            // deleted, and `files` stays untouched.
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
    // The lists of all blocks follow one another in body order; the position in the result is the
    // table number linesIn() expects.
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
            // `k` counts the tables across all blocks, so the number does not start again with
            // each block.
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
            // The widths include the padding on both sides, so it comes off before the text is
            // fitted. The pager's own cellLines() is used, so the answer matches the layout.
            return d->pager->cellLines(*t, cell, t->widths.at(column) - 2 * Pad, title ? CellBold : CellFont);
        }
    return 0;
}
