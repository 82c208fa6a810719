// The registry of forms and the modal opening.
#include "common/forms/formregistry.h"

#include "common/forms/formconventions.h"
#include "common/forms/messages.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QHash>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

QHash<QString, FormRegistry::Factory> &factories()
{
    static QHash<QString, FormRegistry::Factory> map;
    return map;
}

Shell *&shellPtr()
{
    static Shell *s = nullptr;
    return s;
}

// Ends a local loop when the watched window hides (closing hides it).
class HideWatcher : public QObject
{
public:
    HideWatcher(QWidget *w, QEventLoop *loop) : QObject(w), m_loop(loop) { w->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *ev) override
    {
        if (ev->type() == QEvent::Hide)
            m_loop->quit();
        return false;
    }

private:
    QEventLoop *m_loop;
};

} // namespace

void FormHost::placeOverOpener(QWidget *form, QWidget *opener)
{
    if (!form || !form->isWindow())
        return;
    if (!opener)
        opener = form->parentWidget() ? form->parentWidget()->window() : QApplication::activeWindow();
    if (!opener || opener == form || !opener->isVisible())
        return;
    opener = opener->window();
    const bool maximised = form->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
    if (maximised) {
        // It takes the screen's free area as it shows: only its transient parent is set.
        form->winId();
        if (QWindow *w = form->windowHandle(); w && opener->windowHandle())
            w->setTransientParent(opener->windowHandle());
        return;
    }
    // Its size as it will show: polished (fonts, style) and laid out.
    form->ensurePolished();
    if (QLayout *l = form->layout())
        l->activate();
    if (!form->testAttribute(Qt::WA_Resized))
        form->adjustSize();
    // The window manager's frame: as it frames the opener, and at least a title bar and borders.
    QMargins frame(4, 30, 4, 4);
    if (QWindow *w = opener->windowHandle()) {
        const QMargins m = w->frameMargins();
        frame = QMargins(qMax(frame.left(), m.left()), qMax(frame.top(), m.top()), qMax(frame.right(), m.right()),
                         qMax(frame.bottom(), m.bottom()));
    }
    // Whole on the opener's screen, frame and all: a form taller or wider than the room there is
    // made smaller (its layout takes the rest), as far as its least size allows.
    const QRect area = opener->screen() ? opener->screen()->availableGeometry() : QRect();
    if (area.isValid()) {
        const int roomWidth = area.width() - frame.left() - frame.right();
        const int roomHeight = area.height() - frame.top() - frame.bottom();
        if (form->width() > roomWidth || form->height() > roomHeight)
            form->resize(qMax(form->minimumWidth(), qMin(form->width(), roomWidth)),
                         qMax(form->minimumHeight(), qMin(form->height(), roomHeight)));
    }
    // Centred on the opener. A window moved before it is first shown is placed by its frame's
    // corner; where there is room it keeps a title bar's height from the top all the same, so that
    // its title stays on the screen also where the position is taken for the window's own.
    const QSize framed = form->size().grownBy(frame);
    QPoint at = opener->frameGeometry().center() - QPoint(framed.width() / 2, framed.height() / 2);
    if (area.isValid()) {
        const int lowest = qMax(area.top(), area.bottom() + 1 - framed.height());
        at.setX(qBound(area.left(), at.x(), qMax(area.left(), area.right() + 1 - framed.width())));
        at.setY(qBound(qMin(area.top() + frame.top(), lowest), at.y(), lowest));
    }
    form->move(at);
    // The window manager keeps the form above its opener and places it over it as well.
    form->winId();
    if (QWindow *w = form->windowHandle(); w && opener->windowHandle())
        w->setTransientParent(opener->windowHandle());
}

namespace FormRegistry {

void add(const QString &objectName, Factory factory) { factories().insert(objectName, std::move(factory)); }

bool has(const QString &objectName) { return factories().contains(objectName); }

QWidget *create(const QString &objectName)
{
    const auto it = factories().constFind(objectName);
    if (it == factories().constEnd() || !it.value())
        return nullptr;
    return it.value()();
}

QStringList names()
{
    QStringList list = factories().keys();
    list.sort();
    return list;
}

void clear() { factories().clear(); }

} // namespace FormRegistry

namespace FormHost {

QString notReadyText() { return QStringLiteral("این بخش در این نگارش هنوز آماده نیست."); }

void showNotReady(QWidget *parent) { Msg::info(parent, notReadyText()); }

void execModal(QWidget *form)
{
    if (!form)
        return;
    QPointer<QWidget> guard(form);
    FormBehaviour::attach(form);
    placeOverOpener(form);
    struct Release
    {
        QPointer<QWidget> &w;
        ~Release() { delete w.data(); }
    } release{guard};
    if (auto *dlg = qobject_cast<QDialog *>(form)) {
        dlg->exec();
        return;
    }
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    form->setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    new HideWatcher(form, &loop);
    form->show();
    if (form->isVisible())
        loop.exec(QEventLoop::DialogExec);
}

bool openModal(const QString &objectName, QWidget *parent)
{
    QWidget *form = FormRegistry::create(objectName);
    if (!form) {
        showNotReady(parent);
        return false;
    }
    execModal(form);
    return true;
}

} // namespace FormHost

namespace InsurerLogos {
namespace {
Provider &provider()
{
    static Provider p;
    return p;
}
} // namespace
void setProvider(Provider p) { provider() = std::move(p); }
QPixmap picture(int number) { return provider() ? provider()(number) : QPixmap(); }
} // namespace InsurerLogos

Shell *Shell::instance() { return shellPtr(); }

void Shell::setInstance(Shell *shell) { shellPtr() = shell; }

void Shell::requestDashboardRecount()
{
    if (Shell *s = instance())
        s->RefreshDashboard();
}

QPixmap Shell::currentInsurerLogo()
{
    if (Shell *s = instance())
        return s->insurerLogo();
    return QPixmap();
}
