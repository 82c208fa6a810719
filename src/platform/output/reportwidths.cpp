// The width choice of a report's table: whole lines where they fit, then the text columns
// narrowed where it wraps the fewest rows, then every column in proportion.
#include "platform/output/reportwidths.h"

#include <algorithm>

namespace ReportLayout {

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

} // namespace ReportLayout
