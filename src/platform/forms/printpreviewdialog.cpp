// Print preview dialog over QPrintPreviewWidget, drawing pages through ReportRenderer.
#include "platform/forms/printpreviewdialog.h"

#include "common/forms/formconventions.h"
#include "platform/forms/savefile.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QAction *addCommand(QToolBar *bar, QStyle::StandardPixmap icon, const QString &text, const QString &name,
                    QObject *receiver, std::function<void()> slot, const QKeySequence &key = {}, bool iconOnly = false)
{
    QAction *a = bar->addAction(bar->style()->standardIcon(icon), text);
    if (iconOnly)
        if (auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(a)))
            button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    a->setObjectName(name);
    a->setToolTip(text);
    if (!key.isEmpty())
        a->setShortcut(key);
    QObject::connect(a, &QAction::triggered, receiver, [slot] { slot(); });
    return a;
}

} // namespace

PrintPreviewDialog::PrintPreviewDialog(const ReportDocument &doc, QWidget *parent)
    : QDialog(parent), m_renderer(doc), m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setObjectName(QStringLiteral("frm_PrintPreview"));
    setWindowTitle(doc.field(ReportDocument::Title).isEmpty() ? QStringLiteral("پیش نمایش چاپ")
                                                              : doc.field(ReportDocument::Title));
    setLayoutDirection(Qt::RightToLeft);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    m_printer->setPageLayout(doc.pageLayout());
    m_printer->setDocName(windowTitle());

    m_preview = new QPrintPreviewWidget(m_printer.get(), this);
    // (the tool bar reads right to left: "previous" stands on the right and points right)
    m_preview->setObjectName(QStringLiteral("pnl_Preview"));
    m_preview->setLayoutDirection(Qt::LeftToRight); // pages in reading order of the page numbers
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, &PrintPreviewDialog::paintRequested);
    connect(m_preview, &QPrintPreviewWidget::previewChanged, this, &PrintPreviewDialog::updatePageLabel);

    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("tlb_Preview"));
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    addCommand(bar, QStyle::SP_DialogYesButton, QStringLiteral("چاپ"), QStringLiteral("cmd_PreviewPrint"), this,
               [this] { print(); }, QKeySequence::Print);
    addCommand(bar, QStyle::SP_FileDialogDetailedView, QStringLiteral("تنظیم صفحه"),
               QStringLiteral("cmd_PreviewPageSetup"), this, [this] { pageSetup(); });
    addCommand(bar, QStyle::SP_DialogSaveButton, QStringLiteral("ذخیره PDF"), QStringLiteral("cmd_PreviewPdf"), this,
               [this] { askSavePdf(); });
    addCommand(bar, QStyle::SP_DialogSaveButton, QStringLiteral("ذخیره تصویر JPEG"), QStringLiteral("cmd_PreviewJpeg"),
               this, [this] { askSaveJpegs(); });
    bar->addSeparator();
    addCommand(bar, QStyle::SP_ArrowUp, QStringLiteral("بزرگ نمایی"), QStringLiteral("cmd_PreviewZoomIn"), this,
               [this] { m_preview->zoomIn(); }, QKeySequence::ZoomIn, true);
    addCommand(bar, QStyle::SP_ArrowDown, QStringLiteral("کوچک نمایی"), QStringLiteral("cmd_PreviewZoomOut"), this,
               [this] { m_preview->zoomOut(); }, QKeySequence::ZoomOut, true);
    addCommand(bar, QStyle::SP_TitleBarNormalButton, QStringLiteral("تمام صفحه"), QStringLiteral("cmd_PreviewFitPage"),
               this, [this] { m_preview->fitInView(); }, {}, true);
    addCommand(bar, QStyle::SP_TitleBarMaxButton, QStringLiteral("عرض صفحه"), QStringLiteral("cmd_PreviewFitWidth"),
               this, [this] { m_preview->fitToWidth(); }, {}, true);
    bar->addSeparator();
    addCommand(bar, QStyle::SP_MediaSeekForward, QStringLiteral("صفحه قبل"), QStringLiteral("cmd_PreviewPrevious"),
               this, [this] { m_preview->setCurrentPage(qMax(1, m_preview->currentPage() - 1)); },
               QKeySequence(Qt::Key_PageUp), true);
    m_pageLabel = new QLabel(bar);
    m_pageLabel->setObjectName(QStringLiteral("lbl_PreviewPage"));
    m_pageLabel->setMinimumWidth(90);
    m_pageLabel->setAlignment(Qt::AlignCenter);
    bar->addWidget(m_pageLabel);
    addCommand(bar, QStyle::SP_MediaSeekBackward, QStringLiteral("صفحه بعد"), QStringLiteral("cmd_PreviewNext"), this,
               [this] { m_preview->setCurrentPage(qMin(m_preview->pageCount(), m_preview->currentPage() + 1)); },
               QKeySequence(Qt::Key_PageDown), true);
    bar->addSeparator();
    addCommand(bar, QStyle::SP_DialogCloseButton, QStringLiteral("بستن"), QStringLiteral("cmd_PreviewClose"), this,
               [this] { reject(); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_preview, 1);
    resize(1000, 760);
    m_preview->fitToWidth();
}

PrintPreviewDialog::~PrintPreviewDialog() = default;

void PrintPreviewDialog::preview(const ReportDocument &doc, QWidget *parent)
{
    PrintPreviewDialog dialog(doc, parent);
    showMaximisedOnScreen(&dialog);
    dialog.exec();
}

int PrintPreviewDialog::currentPage() const
{
    return m_preview->currentPage();
}

int PrintPreviewDialog::pageCount()
{
    return m_renderer.pageCount();
}

void PrintPreviewDialog::paintRequested(QPrinter *printer)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QPainter painter(printer);
    m_renderer.paintPages(&painter, printer, 1, 0);
    painter.end();
    QApplication::restoreOverrideCursor();
}

void PrintPreviewDialog::updatePageLabel()
{
    m_pageLabel->setText(QStringLiteral("صفحه %1 از %2").arg(m_preview->currentPage()).arg(m_preview->pageCount()));
}

void PrintPreviewDialog::setPageLayout(const QPageLayout &layout)
{
    m_printer->setPageLayout(layout);
    m_renderer.setPageLayout(m_printer->pageLayout());
    m_preview->updatePreview();
}

void PrintPreviewDialog::pageSetup()
{
    QPageSetupDialog dialog(m_printer.get(), this);
    dialog.setObjectName(QStringLiteral("dlg_PageSetup"));
    if (dialog.exec() == QDialog::Accepted)
        setPageLayout(m_printer->pageLayout());
}

void PrintPreviewDialog::print()
{
    QPrintDialog dialog(m_printer.get(), this);
    dialog.setObjectName(QStringLiteral("dlg_Print"));
    dialog.setMinMax(1, m_renderer.pageCount());
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The printer's page may differ from the previewed one.
    m_renderer.setPageLayout(m_printer->pageLayout());
    QPainter painter;
    if (!painter.begin(m_printer.get())) {
        SaveFile::warn(this, QStringLiteral("چاپگر آماده چاپ نیست."), QStringLiteral("msg_PrintFailed"));
        return;
    }
    const bool range = m_printer->printRange() == QPrinter::PageRange;
    m_renderer.paintPages(&painter, m_printer.get(), range ? m_printer->fromPage() : 1, range ? m_printer->toPage() : 0);
    painter.end();
    m_preview->updatePreview();
}

bool PrintPreviewDialog::savePdf(const QString &path)
{
    QString error;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = m_renderer.writePdf(path, &error);
    QApplication::restoreOverrideCursor();
    if (!ok)
        SaveFile::warn(this, QStringLiteral("فایل PDF ساخته نشد.\n") + error, QStringLiteral("msg_PdfFailed"));
    return ok;
}

bool PrintPreviewDialog::saveJpegs(const QString &folder, const QString &prefix)
{
    QString error;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = m_renderer.writeJpegs(folder, prefix, 150, nullptr, &error);
    QApplication::restoreOverrideCursor();
    if (!ok)
        SaveFile::warn(this, QStringLiteral("تصاویر گزارش ساخته نشد.\n") + error, QStringLiteral("msg_JpegFailed"));
    return ok;
}

void PrintPreviewDialog::askSavePdf()
{
    const QString path = SaveFile::ask(this, QStringLiteral("ذخیره PDF"), QStringLiteral("فایل PDF (*.pdf)"),
                                       QStringLiteral("pdf"), windowTitle());
    if (!path.isEmpty() && savePdf(path))
        SaveFile::inform(this, QStringLiteral("فایل PDF ذخیره شد."), QStringLiteral("msg_PdfDone"));
}

void PrintPreviewDialog::askSaveJpegs()
{
    // One picture per page: the chosen name is the first page's, the others follow with their numbers.
    const QString path = SaveFile::ask(this, QStringLiteral("ذخیره تصویر JPEG"), QStringLiteral("تصویر JPEG (*.jpg)"),
                                       QStringLiteral("jpg"), windowTitle());
    if (path.isEmpty())
        return;
    const QFileInfo fi(path);
    if (saveJpegs(fi.absolutePath(), fi.completeBaseName()))
        SaveFile::inform(this, QStringLiteral("تصاویر گزارش ذخیره شد."), QStringLiteral("msg_JpegDone"));
}
