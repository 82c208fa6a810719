// The wait box. It belongs to the program window in front when it is shown: the window manager keeps
// it above that window and with it, never above the windows of other programs.
#include "common/forms/tfrm_process.h"

#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

// A window of its own, kept by the window manager above the program window it belongs to (its
// parent) and with it, never above the windows of other programs.
Tfrm_Process::Tfrm_Process(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Tfrm_Process"));
    setLayoutDirection(Qt::RightToLeft);
    setFixedSize(253, 75);
    setAttribute(Qt::WA_ShowWithoutActivating);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 10, 14, 10);
    layout->setSpacing(6);
    lbl_Msg = new QLabel(WaitBox::defaultMessage(), this);
    lbl_Msg->setObjectName(QStringLiteral("lbl_Msg"));
    lbl_Msg->setAlignment(Qt::AlignCenter);
    lbl_Msg->setWordWrap(true);
    lbl_Msg->setAttribute(Qt::WA_TranslucentBackground);
    QPalette p = lbl_Msg->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    lbl_Msg->setPalette(p);
    QFont f = lbl_Msg->font();
    f.setPointSizeF(qMax(7.0, f.pointSizeF() - 0.5));
    lbl_Msg->setFont(f);
    layout->addWidget(lbl_Msg, 1);

    prgBar = new QProgressBar(this);
    prgBar->setObjectName(QStringLiteral("prgBar"));
    prgBar->setRange(0, 100);
    prgBar->setValue(0);
    prgBar->setTextVisible(false);
    prgBar->setFixedHeight(10);
    // Yellow background, purple-pink gauge (0xFF0080 written blue-green-red is #8000FF).
    prgBar->setStyleSheet(QStringLiteral("QProgressBar { background: #FFFF00; border: 1px solid #444; }"
                                         "QProgressBar::chunk { background: #8000FF; }"));
    prgBar->hide();
    layout->addWidget(prgBar);

    cmd_Stop = new QPushButton(QStringLiteral("توقف"), this);
    cmd_Stop->setObjectName(QStringLiteral("cmd_Stop"));
    cmd_Stop->setAutoDefault(false);
    cmd_Stop->hide();
    layout->addWidget(cmd_Stop, 0, Qt::AlignHCenter);
}

void Tfrm_Process::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(0x1F, 0x4E, 0x8C));
    g.setColorAt(1, QColor(0x0B, 0x25, 0x4A));
    p.fillRect(rect(), g);
    p.setPen(QPen(QColor(0x8F, 0xB8, 0xE8), 1));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

namespace {
QList<WaitBox *> &liveBoxes()
{
    static QList<WaitBox *> boxes;
    return boxes;
}

// The program window the step runs for: the active one (a dialog over the main window included),
// else the modal dialog in front, else the first program window on the screen; never another wait
// box.
QWidget *programWindow()
{
    const auto usable = [](QWidget *w) -> QWidget * {
        while (w && qobject_cast<Tfrm_Process *>(w->window()))
            w = w->window()->parentWidget();
        return w ? w->window() : nullptr;
    };
    if (QWidget *w = usable(QApplication::activeWindow()))
        return w;
    if (QWidget *w = usable(QApplication::activeModalWidget()))
        return w;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && !qobject_cast<Tfrm_Process *>(w) &&
            (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog))
            return w;
    }
    return nullptr;
}
} // namespace

QString WaitBox::defaultMessage()
{
    return QStringLiteral("بارگذاري اطلاعات - لطفا چند لحظه صبر کنيد");
}

WaitBox::WaitBox(const QString &message, Kind kind)
{
    // A box that cannot be made is no reason to refuse the step.
    try {
        QWidget *owner = programWindow();
        m_box = new Tfrm_Process(owner);
        // A box left standing alongside work that outlives its window goes with the window.
        QObject::connect(m_box, &QObject::destroyed, [this] { m_box = nullptr; });
        // It stands with its own window: that window takes no input while the box is up (the
        // step holds the screen thread anyway); a box shown alongside work that runs elsewhere
        // leaves the window working.
        if (owner && kind == Plain)
            m_box->setWindowModality(Qt::WindowModal);
        if (!message.isEmpty())
            m_box->lbl_Msg->setText(message);
        if (kind == Stoppable) {
            m_box->setFixedSize(253, 108);
            m_box->cmd_Stop->show();
            // The stop button takes input; nothing else does while the step runs.
            m_box->setWindowModality(Qt::ApplicationModal);
            m_box->setAttribute(Qt::WA_ShowWithoutActivating, false);
            QObject::connect(m_box->cmd_Stop, &QPushButton::clicked, m_box, [this] { m_stop = true; });
        }
        if (QScreen *screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            m_box->move(area.center() - QPoint(m_box->width() / 2, m_box->height() / 2));
        }
        m_box->show();
        liveBoxes().append(this);
        if (kind != Alongside)
            repaintNow();
    } catch (...) {
        delete m_box;
        m_box = nullptr;
    }
}

WaitBox::~WaitBox()
{
    release();
}

void WaitBox::release()
{
    liveBoxes().removeAll(this);
    if (!m_box)
        return;
    Tfrm_Process *box = m_box;
    m_box = nullptr;
    try {
        box->hide();
    } catch (...) {
    }
    delete box;
}

void WaitBox::closeAll()
{
    const QList<WaitBox *> boxes = liveBoxes();
    for (WaitBox *w : boxes)
        w->release();
}

int WaitBox::openCount()
{
    return int(liveBoxes().size());
}

void WaitBox::setMessage(const QString &message)
{
    if (!m_box)
        return;
    m_box->lbl_Msg->setText(message);
    repaintNow();
}

void WaitBox::setProgress(int percent)
{
    if (!m_box)
        return;
    percent = qBound(0, percent, 100);
    const bool appears = m_box->prgBar->isHidden();
    if (!appears && m_box->prgBar->value() == percent)
        return;
    m_box->prgBar->setVisible(true);
    m_box->prgBar->setValue(percent);
    if (appears || percent == 100 || !m_sincePaint.isValid() || m_sincePaint.elapsed() >= 100)
        repaintNow();
}

bool WaitBox::stopRequested()
{
    if (!m_box || !m_box->cmd_Stop->isVisible())
        return m_stop;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (now - m_lastLook >= 100) {
        m_lastLook = now;
        QCoreApplication::processEvents();
    }
    return m_stop;
}

void WaitBox::repaintNow()
{
    // The step runs on this thread and blocks the event loop: paint now or never. User input is
    // left queued so that nothing else starts while the step runs.
    m_box->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_sincePaint.start();
}
