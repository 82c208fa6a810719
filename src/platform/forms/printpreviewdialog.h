// The print preview of every report: the pages as they will print, zoom, page navigation, page
// setup (the report is laid out again for the new page), print, and saving as PDF or as JPEG
// pictures. Modal. The report is prepared before the preview opens, with its progress in the wait
// box and a stop button; the preview then draws only the pages on the screen, each when it comes
// into view, so a report of thousands of pages opens as quickly as a short one.
#pragma once

#include "platform/output/reportdocument.h"
#include "platform/output/reportrenderer.h"

#include <QAbstractScrollArea>
#include <QDialog>
#include <QHash>
#include <QImage>
#include <memory>

class QAction;
class QLabel;
class QPrinter;

// The pages of a report one under another, drawn as they come into view.
class ReportPageView : public QAbstractScrollArea
{
    Q_OBJECT
public:
    ReportPageView(ReportRenderer *renderer, QWidget *parent = nullptr);

    int pageCount() const;
    // The page (1-based) at the top of the view.
    int currentPage() const;
    void setCurrentPage(int page);
    qreal zoom() const { return m_zoom; }
    void setZoom(qreal zoom);
    void zoomIn();
    void zoomOut();
    void fitToWidth();
    void fitInView();
    // After the report was laid out again: its pages and their size anew.
    void relayout();

signals:
    void currentPageChanged(int page);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    QSize pageSize() const;
    void updateScrollBars();
    QImage picture(int page);

    ReportRenderer *m_renderer;
    qreal m_zoom = 1;
    enum class Fit { None, Width, Page } m_fit = Fit::Width;
    QHash<int, QImage> m_pictures; // pages drawn lately, at the present zoom
    QList<int> m_recent;
    int m_lastPage = -1;
};

class PrintPreviewDialog : public QDialog
{
    Q_OBJECT
public:
    // A report prepared already (see prepare()); a report not prepared is prepared here, without
    // a wait box.
    explicit PrintPreviewDialog(std::unique_ptr<ReportRenderer> renderer, QWidget *parent = nullptr);
    explicit PrintPreviewDialog(const ReportDocument &doc, QWidget *parent = nullptr);
    ~PrintPreviewDialog() override;

    // Prepares a report with its progress in the wait box, which can stop it; a list that cannot
    // be read is told. False when it was stopped or failed (nothing is shown then).
    static bool prepare(ReportRenderer &renderer, QWidget *parent);
    // How long a step of a report runs before its wait box shows (and the events the box lets
    // through start to be handled): 400 ms, so that a short report shows none.
    static int waitBoxAfterMs;
    // Prepares the report and shows it modally; false when nothing was shown.
    static bool preview(const ReportDocument &doc, QWidget *parent);
    // Shows a prepared report modally.
    static void showReport(std::unique_ptr<ReportRenderer> renderer, QWidget *parent);
    // Qt's print dialog as the program runs it, for pages 1 to `pages`: it offers printers only.
    // Its file output is off: that dialog opens the file it is given itself, before the program
    // could refuse the data file, and proposes one in the working folder; a file is written by the
    // preview's PDF and picture saves instead, whose dialog refuses the data file. True when a
    // printer was chosen; false, with a message when it chose none, otherwise.
    static bool choosePrinter(QPrinter *printer, int pages, QWidget *parent);

    ReportRenderer &renderer() { return *m_renderer; }
    QPrinter *printer() const { return m_printer.get(); }
    ReportPageView *pageView() const { return m_view; }
    int currentPage() const;
    int pageCount();

    // The commands of the tool bar, also for tests.
    void print();
    void pageSetup();
    void setPageLayout(const QPageLayout &layout);
    bool savePdf(const QString &path);
    bool saveJpegs(const QString &folder, const QString &prefix);
    void askSavePdf();
    void askSaveJpegs();

private:
    void build();
    void updatePageLabel();

    std::unique_ptr<ReportRenderer> m_renderer;
    std::unique_ptr<QPrinter> m_printer;
    ReportPageView *m_view = nullptr;
    QLabel *m_pageLabel = nullptr;
};
