// Lays a ReportDocument out on pages and draws them: on a printer, into a PDF (PDF/A-1b), as JPEG
// pictures, or on any painter (the print preview). Sizes are points.
//
// A report is prepared once: the rows of its tables are read (a list's rows straight from the
// database), formatted and written to a spool (memory while small, a temporary file beyond), the
// columns get their widths from what they hold, the page turns to landscape when a table is too
// wide for a portrait page, and the pages are counted, keeping only where each page starts. A page
// is then laid out and drawn from the spool whenever it is asked for, so the memory of a report
// does not grow with its rows. Changing the page lays the report out again from the same spool.
#pragma once

#include "platform/output/reportdocument.h"

#include <QImage>
#include <QPageLayout>
#include <QStringList>
#include <functional>
#include <memory>

class QPainter;
class QPagedPaintDevice;

class ReportRenderer
{
public:
    explicit ReportRenderer(const ReportDocument &doc);
    ~ReportRenderer();
    ReportRenderer(const ReportRenderer &) = delete;
    ReportRenderer &operator=(const ReportRenderer &) = delete;

    // The report as printed: once prepared, its fields also hold the printed rows of the first
    // table ({rows}) and that table's totals ({total_k}).
    const ReportDocument &document() const { return m_doc; }
    // The page the report is laid out on (prepares the report when it is not yet).
    QPageLayout pageLayout();
    // A page the user chose: the report is laid out on it as it is, without turning it; the rows
    // are not read again.
    void setPageLayout(const QPageLayout &layout);

    // The share of a long step done, 0 to 100; answering false stops the step.
    using Progress = std::function<bool(int percent)>;
    // Reads the rows, sets the widths and the page and counts the pages (once). False when a list
    // could not be read or the progress stopped it.
    bool prepare(const Progress &progress = {});
    bool stopped() const;
    QString errorString() const;

    // The number of pages (0 when the report could not be prepared).
    int pageCount();
    // Draws one page (0-based). The painter's unit is the point and its origin the page's top-left
    // corner (see beginPage for a paged device).
    void paintPage(QPainter *painter, int page);

    // Draws pages from..to (1-based, inclusive; 0 for the last) on a printer or a PDF writer whose
    // page layout is already set; the painter must be active on it. False when stopped.
    bool paintPages(QPainter *painter, QPagedPaintDevice *device, int from = 1, int to = 0,
                    const Progress &progress = {});
    // Sets the painter's transform so that paintPage draws on `device` in points.
    static void beginPage(QPainter *painter, QPagedPaintDevice *device);

    // A PDF/A-1b file. Written beside the target and moved into place, so a failure (or a stop)
    // leaves no half-written file and an existing file unchanged.
    bool writePdf(const QString &path, QString *error = nullptr, const Progress &progress = {});
    // One JPEG picture per page (quality 100): `<folder>/<prefix>-<n>.jpg`. On failure the pictures
    // already written are removed.
    bool writeJpegs(const QString &folder, const QString &prefix, int dpi = 150, QStringList *files = nullptr,
                    QString *error = nullptr);
    QImage pageImage(int page, int dpi);

    // The tables as laid out, in the order of the body (detail tables left out): the widths of
    // their drawn columns from right to left (the row number's first) and the lines a text takes
    // in one of them (`title`: in the face of the titles).
    QList<QList<qreal>> columnWidths();
    int linesIn(int table, int column, const QString &text, bool title = false);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    ReportDocument m_doc;
};
