// Print preview dialog: a view that draws the visible pages through ReportRenderer, and the
// commands around it.
#include "platform/forms/printpreviewdialog.h"

#include "common/database.h"
#include "common/forms/formconventions.h"
#include "common/forms/messages.h"
#include "common/forms/qtpersiantexts.h"
#include "common/forms/tfrm_process.h"
#include "platform/forms/savefile.h"
#include "platform/platformtexts.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPaintEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <optional>

namespace {

// The same gap is used by the fit calculations, the scroll range and the painting. Page i (from
// zero) starts at Gap + i * (page height + Gap), so these places must keep to one formula or pages
// and scroll positions drift apart.
constexpr int Gap = 12;          // around and between pages, in pixels
// A limit on memory: each kept picture is a whole page at the current zoom and screen ratio.
constexpr int PicturesKept = 8;  // pages kept drawn

// The receiver is the context of the connection, so the slot is no longer called once the receiver
// is destroyed. With iconOnly the text survives as the tool tip; the style is set on the button
// the tool bar made for the action, which exists only after addAction.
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

// The progress of a step of a report: a wait box with a stop button, shown once the step has
// taken long enough to be worth it (a short report shows none).
class LongStep
{
public:
    // The clock starts here, not at the first progress call, so time spent before the renderer
    // first reports counts towards the wait.
    explicit LongStep(const QString &message) : m_message(message) { m_clock.start(); }

    // The returned callback captures this object, so the LongStep must outlive the call it is
    // handed to. Callers put both in one block.
    ReportRenderer::Progress progress()
    {
        return [this](int percent) {
            if (!m_wait) {
                // Until the delay has passed the callback answers true, which means go on. With
                // the delay at 400, calls at 100 and 390 ms show nothing and a call at 400 ms
                // creates the box.
                if (m_clock.elapsed() < PrintPreviewDialog::waitBoxAfterMs)
                    return true;
                m_wait.emplace(m_message, WaitBox::Stoppable);
            }
            if (percent != m_shown) {
                m_shown = percent;
                m_wait->setProgress(percent);
            }
            // False is how a press of the stop button reaches the renderer.
            return !m_wait->stopRequested();
        };
    }

private:
    QString m_message;
    QElapsedTimer m_clock;
    // Empty until the box is needed; it is destroyed together with the step.
    std::optional<WaitBox> m_wait;
    // Starts at -1 so that a first report of 0 percent still differs and is shown.
    int m_shown = -1;
};

} // namespace

// Shared by every dialog and read at each progress call, so a change applies even to a step
// already running.
int PrintPreviewDialog::waitBoxAfterMs = 400;

// ---- the page view ------------------------------------------------------------------------------

ReportPageView::ReportPageView(ReportRenderer *renderer, QWidget *parent)
    : QAbstractScrollArea(parent), m_renderer(renderer)
{
    setObjectName(QStringLiteral("pnl_Preview"));
    // The dialog runs right to left and its children would inherit that. The horizontal scroll bar
    // must grow to the right here, because paintEvent subtracts its value from x.
    setLayoutDirection(Qt::LeftToRight);
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    verticalScrollBar()->setSingleStep(40);
    horizontalScrollBar()->setSingleStep(40);
}

int ReportPageView::pageCount() const
{
    return m_renderer->pageCount();
}

QSize ReportPageView::pageSize() const
{
    // Points are 1/72 inch. A page of 595 x 842 points at zoom 1 on a 96 dpi screen gives a factor
    // of 1.333 and a size of 793 x 1123 pixels. The minimum of 1 keeps a tiny page from having an
    // empty picture.
    const QSizeF points = m_renderer->pageLayout().fullRectPoints().size();
    const qreal px = m_zoom * logicalDpiX() / 72.0;
    return QSize(qMax(1, qRound(points.width() * px)), qMax(1, qRound(points.height() * px)));
}

void ReportPageView::setZoom(qreal zoom)
{
    // The page must be read before m_zoom changes, because currentPage() divides the scroll
    // position by the page height at the current zoom.
    const int page = currentPage();
    // The lower bound also catches the fit methods when the view is narrower than its gaps: a
    // width of 20 leaves room of -4, and the negative zoom becomes 0.1.
    m_zoom = qBound<qreal>(0.1, zoom, 6);
    // Kept pictures have the size of the old zoom. Both containers are cleared together, since
    // m_recent must list just the pages held in m_pictures.
    m_pictures.clear();
    m_recent.clear();
    // The range has to fit the new page height before the page is set again, or the scroll bar
    // would clamp the new position to the old range.
    updateScrollBars();
    setCurrentPage(page);
    viewport()->update();
}

void ReportPageView::zoomIn()
{
    // Leaving the fit mode keeps the next resize from overwriting the zoom chosen by hand.
    m_fit = Fit::None;
    setZoom(m_zoom * 1.25);
}

void ReportPageView::zoomOut()
{
    m_fit = Fit::None;
    // Undoes one zoomIn() step unless a bound was hit: from 5, zooming in stops at 6, and zooming
    // out then gives 4.8.
    setZoom(m_zoom / 1.25);
}

void ReportPageView::fitToWidth()
{
    // The mode is remembered so that resizeEvent() and relayout() can fit again.
    m_fit = Fit::Width;
    const QSizeF points = m_renderer->pageLayout().fullRectPoints().size();
    const int room = viewport()->width() - 2 * Gap;
    // With a view 900 wide and a page of 595 points at 96 dpi, 876 pixels of room over 793.3 gives
    // a zoom of about 1.10.
    setZoom(room / (points.width() * logicalDpiX() / 72.0));
}

void ReportPageView::fitInView()
{
    m_fit = Fit::Page;
    const QSizeF points = m_renderer->pageLayout().fullRectPoints().size();
    const qreal px = logicalDpiX() / 72.0;
    // The tighter direction decides. In a view of 900 x 700, a page of 595 x 842 points at 96 dpi
    // would allow 1.10 by width but 0.60 by height, so 0.60 is used.
    setZoom(qMin((viewport()->width() - 2 * Gap) / (points.width() * px),
                 (viewport()->height() - 2 * Gap) / (points.height() * px)));
}

// To be called after the renderer's page layout or page count has changed: the drawn pages are
// dropped, and the zoom and scroll range are worked out again under the current fit mode.
void ReportPageView::relayout()
{
    m_pictures.clear();
    m_recent.clear();
    // No real page has this number, so the next scroll reports the page even if its number is the
    // same as before.
    m_lastPage = -1;
    if (m_fit == Fit::Width)
        fitToWidth();
    else if (m_fit == Fit::Page)
        fitInView();
    else
        setZoom(m_zoom);
}

// Counts from 1, and gives 0 for a report without pages. picture() and the loop in paintEvent()
// count from 0.
int ReportPageView::currentPage() const
{
    const int n = pageCount();
    if (n <= 0)
        return 0;
    // The page at the top of the view; the last one once the view has reached the end.
    if (verticalScrollBar()->maximum() > 0 && verticalScrollBar()->value() >= verticalScrollBar()->maximum())
        return n;
    const int step = pageSize().height() + Gap;
    // A page becomes current when its position is within a quarter step of the top. With a step of
    // 1000, position 740 gives 990 / 1000 + 1 = 1, and position 750 gives 1000 / 1000 + 1 = 2.
    return qBound(1, (verticalScrollBar()->value() + step / 4) / qMax(1, step) + 1, n);
}

void ReportPageView::setCurrentPage(int page)
{
    const int n = pageCount();
    if (n <= 0)
        return;
    page = qBound(1, page, n);
    // Leaves the page one gap below the top of the view. The scroll bar clamps the value, so the
    // last pages may stand lower.
    verticalScrollBar()->setValue((page - 1) * (pageSize().height() + Gap));
    viewport()->update();
}

void ReportPageView::updateScrollBars()
{
    const QSize page = pageSize();
    // Computed in 64 bits, because many pages at a high zoom can pass the range of int; the result
    // is capped before it goes to the scroll bar. Three pages of 1123 pixels make 3 * 1135 + 12 =
    // 3417, so a view 800 high scrolls from 0 to 2617.
    const qint64 height = qint64(pageCount()) * (page.height() + Gap) + Gap;
    verticalScrollBar()->setRange(0, int(qMin<qint64>(INT_MAX / 2, qMax<qint64>(0, height - viewport()->height()))));
    verticalScrollBar()->setPageStep(viewport()->height());
    horizontalScrollBar()->setRange(0, qMax(0, page.width() + 2 * Gap - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
}

void ReportPageView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The fit methods end in setZoom(), which updates the scroll bars itself; only a free zoom
    // needs the direct call.
    if (m_fit == Fit::Width)
        fitToWidth();
    else if (m_fit == Fit::Page)
        fitInView();
    else
        updateScrollBars();
}

// Called when either scroll bar moves. Nothing is shifted on screen: the view is repainted, and
// paintEvent() reads the positions from the scroll bars. The signal goes out only when the page
// number changes, not at each step of the scroll.
void ReportPageView::scrollContentsBy(int dx, int dy)
{
    Q_UNUSED(dx) Q_UNUSED(dy)
    viewport()->update();
    const int page = currentPage();
    if (page != m_lastPage) {
        m_lastPage = page;
        emit currentPageChanged(page);
    }
}

// Takes a page index from 0 and draws the page on first use, so only pages that come into view
// cost time.
QImage ReportPageView::picture(int page)
{
    const auto it = m_pictures.constFind(page);
    if (it != m_pictures.constEnd())
        return *it;
    const qreal ratio = devicePixelRatioF();
    // The picture is made in device pixels: a page of 793 x 1123 on a screen with ratio 2 gets
    // 1586 x 2246, which keeps its text sharp.
    const QSize size = pageSize() * ratio;
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    // The page is laid out in points; the picture holds it at the view's zoom (a ratio, never a
    // whole number of pixels a point, which would draw a page at a fraction of its picture).
    const QSizeF points = m_renderer->pageLayout().fullRectPoints().size();
    p.scale(size.width() / points.width(), size.height() / points.height());
    m_renderer->paintPage(&p, page);
    p.end();
    // Set only after painting. Set earlier, the painter would apply the ratio on top of the scale
    // above. With it, drawImage() shows the picture at its logical page size.
    img.setDevicePixelRatio(ratio);
    m_pictures.insert(page, img);
    m_recent.append(page);
    // The picture drawn longest ago goes first; using a kept picture does not move it back in the
    // queue. The image returned stays valid after its removal, as QImage shares its data by
    // reference count.
    while (m_recent.size() > PicturesKept)
        m_pictures.remove(m_recent.takeFirst());
    return img;
}

void ReportPageView::paintEvent(QPaintEvent *event)
{
    QPainter p(viewport());
    const int n = pageCount();
    if (n <= 0)
        return;
    const QSize page = pageSize();
    const int step = page.height() + Gap;
    const int top = verticalScrollBar()->value();
    // Centres a page narrower than the view and otherwise keeps one gap at the left, from where
    // the horizontal scroll bar moves it.
    const int x = qMax(Gap, (viewport()->width() - page.width()) / 2) - horizontalScrollBar()->value();
    // Only pages that can touch the view are visited. With a step of 1135, a position of 2000 and
    // a view 800 high, first is 1988 / 1135 = 1 and last is 2800 / 1135 = 2. The estimate may
    // include a page that lies just outside, which the intersection test skips.
    const int first = qMax(0, (top - Gap) / step);
    const int last = qMin(n - 1, (top + viewport()->height()) / step);
    for (int i = first; i <= last; ++i) {
        const QRect r(x, Gap + i * step - top, page.width(), page.height());
        if (!r.intersects(event->rect()))
            continue;
        // The shadow goes first, so that the page covers all of it but the right and bottom edges.
        p.fillRect(r.translated(3, 3), QColor(0, 0, 0, 90));
        p.drawImage(r.topLeft(), picture(i));
        p.setPen(QColor(0x60, 0x60, 0x60));
        // A one pixel pen draws the right and bottom lines one pixel beyond the rectangle, hence
        // the adjustment.
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }
}

// ---- the dialog ---------------------------------------------------------------------------------

PrintPreviewDialog::PrintPreviewDialog(std::unique_ptr<ReportRenderer> renderer, QWidget *parent)
    : QDialog(parent), m_renderer(std::move(renderer)), m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    build();
}

PrintPreviewDialog::PrintPreviewDialog(const ReportDocument &doc, QWidget *parent)
    : PrintPreviewDialog(std::make_unique<ReportRenderer>(doc), parent)
{
}

// Needs m_renderer and m_printer, which the constructor sets before its body runs.
void PrintPreviewDialog::build()
{
    const ReportDocument &doc = m_renderer->document();
    setObjectName(QStringLiteral("frm_PrintPreview"));
    setWindowTitle(doc.field(ReportDocument::Title).isEmpty() ? PlatformTexts::PreviewTitle
                                                              : doc.field(ReportDocument::Title));
    setLayoutDirection(Qt::RightToLeft);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    m_printer->setPageLayout(m_renderer->pageLayout());
    m_printer->setDocName(windowTitle());

    m_view = new ReportPageView(m_renderer.get(), this);
    // The signal can already fire in the fitToWidth() call at the end of this method, by which
    // time m_pageLabel exists.
    connect(m_view, &ReportPageView::currentPageChanged, this, &PrintPreviewDialog::updatePageLabel);

    // (the tool bar reads right to left: "previous" stands on the right and points right)
    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("tlb_Preview"));
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    addCommand(bar, QStyle::SP_DialogYesButton, PlatformTexts::PreviewPrint, QStringLiteral("cmd_PreviewPrint"), this,
               [this] { print(); }, QKeySequence::Print);
    addCommand(bar, QStyle::SP_FileDialogDetailedView, PlatformTexts::PreviewPageSetup,
               QStringLiteral("cmd_PreviewPageSetup"), this, [this] { pageSetup(); });
    addCommand(bar, QStyle::SP_DialogSaveButton, PlatformTexts::PreviewSavePdf, QStringLiteral("cmd_PreviewPdf"), this,
               [this] { askSavePdf(); });
    addCommand(bar, QStyle::SP_DialogSaveButton, PlatformTexts::PreviewSaveJpeg, QStringLiteral("cmd_PreviewJpeg"),
               this, [this] { askSaveJpegs(); });
    bar->addSeparator();
    addCommand(bar, QStyle::SP_ArrowUp, PlatformTexts::PreviewZoomIn, QStringLiteral("cmd_PreviewZoomIn"), this,
               [this] { m_view->zoomIn(); }, QKeySequence::ZoomIn, true);
    addCommand(bar, QStyle::SP_ArrowDown, PlatformTexts::PreviewZoomOut, QStringLiteral("cmd_PreviewZoomOut"), this,
               [this] { m_view->zoomOut(); }, QKeySequence::ZoomOut, true);
    addCommand(bar, QStyle::SP_TitleBarNormalButton, PlatformTexts::PreviewFitPage, QStringLiteral("cmd_PreviewFitPage"),
               this, [this] { m_view->fitInView(); }, {}, true);
    addCommand(bar, QStyle::SP_TitleBarMaxButton, PlatformTexts::PreviewFitWidth, QStringLiteral("cmd_PreviewFitWidth"),
               this, [this] { m_view->fitToWidth(); }, {}, true);
    bar->addSeparator();
    addCommand(bar, QStyle::SP_MediaSkipForward, PlatformTexts::PreviewFirstPage, QStringLiteral("cmd_PreviewFirst"), this,
               [this] { m_view->setCurrentPage(1); }, QKeySequence(Qt::CTRL | Qt::Key_Home), true);
    addCommand(bar, QStyle::SP_MediaSeekForward, PlatformTexts::PreviewPriorPage, QStringLiteral("cmd_PreviewPrevious"),
               this, [this] { m_view->setCurrentPage(qMax(1, m_view->currentPage() - 1)); },
               QKeySequence(Qt::Key_PageUp), true);
    m_pageLabel = new QLabel(bar);
    m_pageLabel->setObjectName(QStringLiteral("lbl_PreviewPage"));
    m_pageLabel->setMinimumWidth(90);
    m_pageLabel->setAlignment(Qt::AlignCenter);
    bar->addWidget(m_pageLabel);
    addCommand(bar, QStyle::SP_MediaSeekBackward, PlatformTexts::PreviewNextPage, QStringLiteral("cmd_PreviewNext"), this,
               [this] { m_view->setCurrentPage(qMin(m_view->pageCount(), m_view->currentPage() + 1)); },
               QKeySequence(Qt::Key_PageDown), true);
    addCommand(bar, QStyle::SP_MediaSkipBackward, PlatformTexts::PreviewLastPage, QStringLiteral("cmd_PreviewLast"), this,
               [this] { m_view->setCurrentPage(m_view->pageCount()); }, QKeySequence(Qt::CTRL | Qt::Key_End), true);
    bar->addSeparator();
    addCommand(bar, QStyle::SP_DialogCloseButton, PlatformTexts::PreviewClose, QStringLiteral("cmd_PreviewClose"), this,
               [this] { reject(); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_view, 1);
    resize(1000, 760);
    // The view may not have its final size yet. This call also sets the fit mode, so each later
    // resize fits the page again.
    m_view->fitToWidth();
    // Needed besides the signal: a report that fits in the view never scrolls, and so never
    // announces a page.
    updatePageLabel();
}

PrintPreviewDialog::~PrintPreviewDialog() = default;

// False stands for both a failure and a stop by the user. Only the failure is told, since the user
// knows of the stop.
bool PrintPreviewDialog::prepare(ReportRenderer &renderer, QWidget *parent)
{
    bool ok = false;
    {
        // The inner block destroys the step, and any wait box with it, before the message is
        // shown.
        LongStep step(PlatformTexts::PreparingPrint);
        ok = renderer.prepare(step.progress());
    }
    if (!ok && !renderer.stopped())
        Msg::error(parent, PlatformTexts::PrintReadFailed + u'\n' + dbConditionText(renderer.errorString()));
    return ok;
}

// Returns true once the dialog has been shown and closed again, whatever the user did in it; false
// means it never opened.
bool PrintPreviewDialog::preview(const ReportDocument &doc, QWidget *parent)
{
    auto renderer = std::make_unique<ReportRenderer>(doc);
    if (!prepare(*renderer, parent))
        return false;
    showReport(std::move(renderer), parent);
    return true;
}

void PrintPreviewDialog::showReport(std::unique_ptr<ReportRenderer> renderer, QWidget *parent)
{
    PrintPreviewDialog dialog(std::move(renderer), parent);
    showMaximisedOnScreen(&dialog);
    dialog.exec();
}

int PrintPreviewDialog::currentPage() const
{
    return m_view->currentPage();
}

int PrintPreviewDialog::pageCount()
{
    return m_renderer->pageCount();
}

void PrintPreviewDialog::updatePageLabel()
{
    m_pageLabel->setText(PlatformTexts::PreviewPageOf.arg(m_view->currentPage()).arg(m_view->pageCount()));
}

// Used by the page setup and by print() when the printer's page differs.
void PrintPreviewDialog::setPageLayout(const QPageLayout &layout)
{
    m_printer->setPageLayout(layout);
    // The layout is read back from the printer, which may not take over every layout as given, so
    // preview and paper use the same one.
    m_renderer->setPageLayout(m_printer->pageLayout());
    {
        LongStep step(PlatformTexts::PreparingPrint);
        // Another page size divides the report into pages anew, so this comes before relayout(),
        // which relies on the page count.
        m_renderer->prepare(step.progress());
    }
    m_view->relayout();
    updatePageLabel();
}

void PrintPreviewDialog::pageSetup()
{
    // The setup dialog edits the printer's own layout, so it first gets the previewed one. After a
    // cancel the renderer is left as it was.
    m_printer->setPageLayout(m_renderer->pageLayout());
    QPageSetupDialog dialog(m_printer.get(), this);
    dialog.setObjectName(QStringLiteral("dlg_PageSetup"));
    if (dialog.exec() == QDialog::Accepted)
        setPageLayout(m_printer->pageLayout());
}

// The dialog writes the choice into the printer passed in. The child lookups below depend on the
// names Qt gives the widgets of its own dialog; where a widget is not found, its step is skipped.
bool PrintPreviewDialog::choosePrinter(QPrinter *printer, int pages, QWidget *parent)
{
    QPrintDialog dialog(printer, parent);
    dialog.setObjectName(QStringLiteral("dlg_Print"));
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    // The box of the file name stays hidden and disabled with the file output off (the dialog opens
    // the named file only while the box is enabled); the name it proposed is dropped as well.
    if (auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("filename"))) {
        name->clear();
        name->setEnabled(false);
    }
    // The printer's type comes from the print system in English for a queue without a maker's
    // driver; the dialog writes it anew for each printer chosen, this after it.
    auto *type = dialog.findChild<QLabel *>(QStringLiteral("type"));
    const auto persianType = [type] {
        if (type)
            type->setText(QtPersianTexts::printerType(type->text()));
    };
    // Called once by hand for the printer already selected, for which no index change is
    // signalled.
    persianType();
    if (auto *printers = dialog.findChild<QComboBox *>(QStringLiteral("printers")))
        connect(printers, &QComboBox::currentIndexChanged, &dialog, persianType);
    // Keeps the range valid for a report of no pages, which would otherwise run from 1 to 0.
    dialog.setMinMax(1, qMax(1, pages));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // A printer without a name is Qt's file output: whatever the dialog did, nothing goes to a file.
    if (printer->outputFormat() != QPrinter::NativeFormat || printer->printerName().isEmpty() ||
        !printer->outputFileName().isEmpty()) {
        SaveFile::warn(parent, PlatformTexts::NoPrinter, QStringLiteral("msg_NoPrinter"));
        return false;
    }
    return true;
}

void PrintPreviewDialog::print()
{
    // Without a printer the dialog would offer an empty list, and its print button would print
    // nothing at all.
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        SaveFile::warn(this, PlatformTexts::NoPrinter, QStringLiteral("msg_NoPrinter"));
        return;
    }
    m_printer->setPageLayout(m_renderer->pageLayout());
    if (!choosePrinter(m_printer.get(), m_renderer->pageCount(), this))
        return;
    // The printer's page may differ from the previewed one.
    if (!(m_printer->pageLayout().fullRectPoints() == m_renderer->pageLayout().fullRectPoints() &&
          m_printer->pageLayout().margins() == m_renderer->pageLayout().margins()))
        setPageLayout(m_printer->pageLayout());
    QPainter painter;
    if (!painter.begin(m_printer.get())) {
        SaveFile::warn(this, PlatformTexts::PrinterNotReady, QStringLiteral("msg_PrintFailed"));
        return;
    }
    // Page numbers are taken from the dialog only for a chosen range; any other choice passes 1
    // and 0.
    const bool range = m_printer->printRange() == QPrinter::PageRange;
    {
        LongStep step(PlatformTexts::Printing);
        if (!m_renderer->paintPages(&painter, m_printer.get(), range ? m_printer->fromPage() : 1,
                                    range ? m_printer->toPage() : 0, step.progress()))
            m_printer->abort();
    }
    painter.end();
}

bool PrintPreviewDialog::savePdf(const QString &path)
{
    QString error;
    bool ok = false;
    {
        LongStep step(PlatformTexts::Printing);
        ok = m_renderer->writePdf(path, &error, step.progress());
    }
    // A stop by the user arrives as this error text and gets no message, though the method still
    // returns false.
    if (!ok && error != QLatin1String("stopped"))
        SaveFile::warn(this, PlatformTexts::PdfFailed + u'\n' + dbConditionText(error), QStringLiteral("msg_PdfFailed"));
    return ok;
}

bool PrintPreviewDialog::saveJpegs(const QString &folder, const QString &prefix)
{
    QString error;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = m_renderer->writeJpegs(folder, prefix, 150, nullptr, &error);
    // Restored before the message, which would otherwise appear under a wait cursor. Each override
    // needs its own restore.
    QApplication::restoreOverrideCursor();
    if (!ok)
        SaveFile::warn(this, PlatformTexts::JpegFailed + u'\n' + dbConditionText(error), QStringLiteral("msg_JpegFailed"));
    return ok;
}

void PrintPreviewDialog::askSavePdf()
{
    const QString path = SaveFile::ask(this, PlatformTexts::PreviewSavePdf, PlatformTexts::PdfFilter,
                                       QStringLiteral("pdf"), windowTitle());
    // An empty path means that no file was chosen. Failures have been told by savePdf(), so only
    // success is left to tell here.
    if (!path.isEmpty() && savePdf(path))
        SaveFile::inform(this, PlatformTexts::PdfSaved, QStringLiteral("msg_PdfDone"));
}

void PrintPreviewDialog::askSaveJpegs()
{
    // One picture per page: the chosen name is the first page's, the others follow with their numbers.
    const QString path = SaveFile::ask(this, PlatformTexts::PreviewSaveJpeg, PlatformTexts::JpegFilter,
                                       QStringLiteral("jpg"), windowTitle());
    if (path.isEmpty())
        return;
    const QFileInfo fi(path);
    // completeBaseName() cuts only the last suffix: "/out/report.v2.jpg" gives the folder "/out"
    // and the prefix "report.v2".
    if (saveJpegs(fi.absolutePath(), fi.completeBaseName()))
        SaveFile::inform(this, PlatformTexts::JpegSaved, QStringLiteral("msg_JpegDone"));
}
