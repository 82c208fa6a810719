// The print preview of every report: the pages as they will print, zoom, page navigation, page
// setup (the report is laid out again for the new page), print, and saving as PDF or as JPEG
// pictures. Modal; the report is laid out once when the preview opens.
#pragma once

#include "platform/reportdocument.h"
#include "platform/reportrenderer.h"

#include <QDialog>
#include <memory>

class QAction;
class QLabel;
class QPrinter;
class QPrintPreviewWidget;

class PrintPreviewDialog : public QDialog
{
    Q_OBJECT
public:
    explicit PrintPreviewDialog(const ReportDocument &doc, QWidget *parent = nullptr);
    ~PrintPreviewDialog() override;

    // Shows the report modally.
    static void preview(const ReportDocument &doc, QWidget *parent);

    ReportRenderer &renderer() { return m_renderer; }
    QPrinter *printer() const { return m_printer.get(); }
    QPrintPreviewWidget *previewWidget() const { return m_preview; }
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
    void paintRequested(QPrinter *printer);
    void updatePageLabel();

    ReportRenderer m_renderer;
    std::unique_ptr<QPrinter> m_printer;
    QPrintPreviewWidget *m_preview = nullptr;
    QLabel *m_pageLabel = nullptr;
};
