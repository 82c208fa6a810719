// Lays a ReportDocument out on pages and draws them: on a printer, into a PDF (PDF/A-1b), as JPEG
// pictures, or on any painter (the print preview). The layout is made once, in points, for the page
// layout in force; changing the page layout lays the report out again.
#pragma once

#include "platform/reportdocument.h"

#include <QImage>
#include <QPageLayout>
#include <QStringList>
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

    const ReportDocument &document() const { return m_doc; }
    QPageLayout pageLayout() const { return m_doc.pageLayout(); }
    void setPageLayout(const QPageLayout &layout);

    int pageCount();
    // Draws one page (0-based). The painter's unit is the point and its origin the page's top-left
    // corner (see beginPage for a paged device).
    void paintPage(QPainter *painter, int page);

    // Draws pages from..to (1-based, inclusive; 0 for the last) on a printer or a PDF writer whose
    // page layout is already set; the painter must be active on it.
    void paintPages(QPainter *painter, QPagedPaintDevice *device, int from = 1, int to = 0);
    // Sets the painter's transform so that paintPage draws on `device` in points.
    static void beginPage(QPainter *painter, QPagedPaintDevice *device);

    // A PDF/A-1b file. Written beside the target and moved into place, so a failure leaves no
    // half-written file and an existing file unchanged.
    bool writePdf(const QString &path, QString *error = nullptr);
    // One JPEG picture per page (quality 100): `<folder>/<prefix>-<n>.jpg`. On failure the pictures
    // already written are removed.
    bool writeJpegs(const QString &folder, const QString &prefix, int dpi = 150, QStringList *files = nullptr,
                    QString *error = nullptr);
    QImage pageImage(int page, int dpi);

private:
    struct Layout;
    void ensureLayout();

    ReportDocument m_doc;
    std::unique_ptr<Layout> m_layout;
};
