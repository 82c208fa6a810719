// The splash window.
#include "app/forms/tsplashform.h"

#include "app/apptexts.h"
#include "app/forms/appicons.h"
#include "common/globals.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QScreen>
#include <QWindow>

// Draws the start-up look and runs the splash window on top of it. The paint function takes its
// painter and rectangle from the caller, so the splash and the login dialog both call it from
// their own paint events. The splash constructor sets up the version and loading lines; showBusy
// later swaps the loading line and forces it onto the screen before a step that blocks the event
// loop.
void paintStartupBackground(QPainter &p, const QRect &r, bool withTitle)
{
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, QColor(0x0D, 0x2C, 0x5A));
    g.setColorAt(0.6, QColor(0x14, 0x4C, 0x8F));
    g.setColorAt(1, QColor(0x1D, 0x6F, 0xB8));
    p.fillRect(r, g);
    // Soft arcs for depth.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 18));
    // The centre lies 60 below the bottom edge, so only the upper part of the circle shows: in a
    // window 292 high it starts at y = 351 - 220 = 131.
    p.drawEllipse(QPoint(r.left() + 40, r.bottom() + 60), 220, 220);
    p.setBrush(QColor(255, 255, 255, 12));
    p.drawEllipse(QPoint(r.right() - 20, r.top() - 40), 160, 160);
    p.setPen(QPen(QColor(0xF2, 0xC1, 0x4E), 2));
    // One row above the last keeps the full 2-pixel pen inside the rectangle.
    p.drawLine(r.left(), r.bottom() - 1, r.right(), r.bottom() - 1);
    if (!withTitle)
        return;
    const QPixmap em = AppIcons::emblem(96);
    // In a window 495 wide the emblem starts at x = 494 - 96 - 28 = 370. The texts below end at 20
    // + (495 - 170) = 345, so the two do not touch.
    p.drawPixmap(r.right() - 96 - 28, r.top() + 34, em);
    QFont title(QStringLiteral("Vazir"));
    title.setPixelSize(44);
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRect(r.left() + 20, r.top() + 30, r.width() - 170, 64), Qt::AlignRight | Qt::AlignVCenter,
               AppTexts::AppTitle());
    QFont tag(QStringLiteral("Vazir"));
    tag.setPixelSize(15);
    p.setFont(tag);
    p.setPen(QColor(0xDC, 0xE8, 0xF7));
    p.drawText(QRect(r.left() + 20, r.top() + 96, r.width() - 170, 26), Qt::AlignRight | Qt::AlignVCenter,
               AppTexts::AboutFa1());
    p.drawText(QRect(r.left() + 20, r.top() + 120, r.width() - 170, 26), Qt::AlignRight | Qt::AlignVCenter,
               AppTexts::AboutFa2());
}

TSplashForm::TSplashForm(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("TSplashForm"));
    setLayoutDirection(Qt::RightToLeft);
    setFixedSize(495, 292);
    setWindowOpacity(0.97);
    lbl_Ver_Fa = new QLabel(versionText(), this);
    lbl_Ver_Fa->setObjectName(QStringLiteral("lbl_Ver_Fa"));
    lbl_Ver_Fa->setStyleSheet(QStringLiteral("color: #F2C14E;"));
    lbl_Ver_Fa->setGeometry(28, 236, 200, 24);
    auto *wait = new QLabel(QStringLiteral("در حال آماده سازی برنامه ..."), this);
    // showBusy finds the label by this name; the two strings must stay the same.
    wait->setObjectName(QStringLiteral("lbl_Loading"));
    wait->setStyleSheet(QStringLiteral("color: #DCE8F7;"));
    wait->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    wait->setGeometry(235, 236, 232, 24);
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// Must run before the blocking step starts, and may itself take about a second while it waits for
// the window to appear.
void TSplashForm::showBusy(const QString &text)
{
    if (auto *wait = findChild<QLabel *>(QStringLiteral("lbl_Loading"))) {
        wait->setText(text);
        // The longer line takes the room left of the version.
        wait->setGeometry(20, 210, width() - 48, 24);
    }
    // A window just shown is drawn only once the window system has put it on the screen: wait for
    // that (briefly), then paint, since the step that follows holds the program.
    QElapsedTimer t;
    t.start();
    // Stops when the window is exposed, hidden, or 1000 ms have passed, so a window that is never
    // exposed cannot hold up the start. User input is left out, so no click or key is acted on
    // halfway through.
    while (isVisible() && (!windowHandle() || !windowHandle()->isExposed()) && t.elapsed() < 1000)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 50);
    // Paints at once; update() would only queue the painting, and the queue stands still during
    // the step that follows.
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Replaces every dot, not just the first: with a decimal comma, 1.2.3 would become 1,2,3.
QString TSplashForm::versionText()
{
    QString v = QString::fromLatin1(ProgramVersionText);
    v.replace(QLatin1Char('.'), QLocale::system().decimalPoint());
    return AppTexts::VersionPrefix() + v;
}

void TSplashForm::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paintStartupBackground(p, rect(), true);
}
