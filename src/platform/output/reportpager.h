// The pager of a report: lays out one page of the body from where it starts (a cursor into the
// tables' line stores) to where the next one starts, placing fields, tables side by side and
// master lines with their detail tables; it counts the pages without drawing and draws a page
// by laying it out again from its cursor, with the same code in both passes.
#pragma once

#include "platform/output/reportdocument.h"
#include "platform/output/reportlayout.h"
#include "platform/output/reportspooler.h"

#include <QList>
#include <QString>
#include <memory>
#include <vector>

namespace ReportLayout {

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
          const PageGeometry &page);

    Cursor start(int block) const;

    // Lays out the page that starts at `from`, drawing into `out` when given; returns where the
    // next page starts, `done` when nothing is left for it.
    Cursor layPage(const Cursor &from, QList<Item> *out, bool *done);
    qint64 linesPlaced() const { return m_placed; }

    qreal height(TableData &td, const Line &l);

    // The lines of a cell at `avail` points: its own lines, unless one is wider than that.
    int cellLines(TableData &td, const CellText &cell, qreal avail, FontRole role);

    // The detail tables under a master row, laid out for the width of the page.
    std::vector<std::unique_ptr<TableData>> &detailTables(BlockData &b, const QString &key);

    // The widths of tables standing side by side over `area` (one table: the whole width).
    void placeSideBySide(std::vector<std::unique_ptr<TableData>> &tables, const QRectF &area);
    void setWidths(TableData &td, const QList<qreal> &widths);

private:
    qreal lh(FontRole f) const { return m_fonts.lh[f]; }
    bool pageEmpty() const { return m_y <= m_page.bodyTop + 0.01; }
    void add(const Item &i);
    QString field(const QString &name) const { return m_doc.expand(m_doc.field(name)); }

    qreal textHeight(const QString &text, FontRole f, qreal width) const;
    bool placeFields(const ReportDocument::Block &b, Cursor &c);

    // The line at a table's cursor, read once however often it is looked at.
    const Line *peek(TableData &td, const TableCursor &c);

    // The height of the total and count lines that end a table from `offset` on (0 when a row
    // or a group follows there).
    qreal trailerHeight(TableData &td, qint64 offset);
    void advance(TableData &td, TableCursor &c);

    // Side-by-side tables from their cursors until the page is full; true when all have ended.
    bool placeTables(std::vector<std::unique_ptr<TableData>> &tables, QList<TableCursor> &cur);

    // A master list line by line, each line followed by its detail tables side by side. A line
    // and the titles before it stay together; the titles open each page of the block.
    bool placeMaster(BlockData &b, Cursor &c);
    void drawLine(TableData &td, const Line &l, qreal top);
    const ReportDocument &m_doc;
    Fonts &m_fonts;
    Measure *m_measures;
    std::vector<BlockData> &m_blocks;
    const PageGeometry &m_page;
    QList<Item> *m_out = nullptr;
    qreal m_y = 0;
    qint64 m_placed = 0;
};

} // namespace ReportLayout
