// The application object.
#include "app/forms/application.h"

#include "common/forms/messages.h"

#include <exception>

// Wraps Qt's event delivery in a catch-all, so an exception thrown by a receiver ends that one
// event, which is then reported as not handled, instead of unwinding through the event loop.
AgencyApplication::AgencyApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool AgencyApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        Msg::error(activeWindow(), QString::fromLocal8Bit(e.what()));
    } catch (...) {
        Msg::error(activeWindow(), QStringLiteral("خطای ناشناخته در اجرای برنامه"));
    }
    return false;
}
