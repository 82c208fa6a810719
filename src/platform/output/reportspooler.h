// The spooler of a report's table: reads the table's rows once, formats every cell, measures
// every column and writes the lines to the table's line store, with the group and grand totals
// and the count; a table's data as the later steps of the layout read it.
#pragma once

#include "platform/output/reportdocument.h"
#include "platform/output/reportlayout.h"
#include "platform/output/reportlinestore.h"
#include "platform/output/reportmeasure.h"
#include "platform/output/reportrenderer.h"

#include <QHash>
#include <QList>
#include <QRandomGenerator>
#include <QString>

namespace ReportLayout {

struct TableData
{
    ReportTable table;
    int drawn = 0;     // drawn columns, the row number first when counted
    int offset = 0;    // 1 when the first drawn column is the row number
    QList<bool> fixed; // never wrapped: numbers, dates, codes, the row number
    QList<Qt::Alignment> aligns;
    Line titles;
    LineStore lines;
    qint64 rows = 0;
    QList<qint64> whole; // grand totals per column of the table
    QList<double> fraction;
    QList<qreal> need, full; // per drawn column: its widest unbroken piece and its widest line
    QList<qreal> titleFull;  // per drawn column: its title on one line
    QList<Line> sample;      // rows kept to weigh one page against another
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

// Reads a table's rows into its spool, formatting every cell and measuring every column.
class Spooler
{
public:
    Spooler(TableData &td, Measure &body, Measure &bold, Measure &heading,
            const ReportRenderer::Progress &progress, int from, int to);

    bool run(const QString &keyField, QString *error, bool *stopped);

private:
    static bool spoolFailed(QString *error);

    // A cell's width and lines, for the height of its line; its widest word in `word`.
    static void measureCell(CellText &cell, Measure &m, bool whole = false, qreal *word = nullptr);

    // The same, and the column's widest piece and line grow to hold it.
    void measure(CellText &cell, int column, Measure &m, bool whole);

    // A title: its words must fit its column; the whole of it only where there is room.
    void measureTitle(CellText &cell, int column);
    void measureTotal(Line &l);
    bool addRow(const QVariantList &values, const QString &key);
    bool closeGroup();

    // A fair sample of the rows, always the same for the same rows.
    void keepSample(const Line &l);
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

} // namespace ReportLayout
