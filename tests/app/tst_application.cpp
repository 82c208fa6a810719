// The application object: an error that escapes an event handler is shown and the program goes on.
#include "apptestutil.h"

#include "app/forms/application.h"

#include <QTest>
#include <stdexcept>

namespace {
// Its event() throws on QEvent::User and counts each QEvent::User + 1, so one object shows both
// the failure and the delivery that follows it.
class Thrower : public QObject
{
public:
    int handled = 0;
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::User)
            throw std::runtime_error("خطای آزمایشی");
        if (e->type() == QEvent::User + 1) {
            ++handled;
            return true;
        }
        return QObject::event(e);
    }
};
} // namespace

class TstApplication : public QObject
{
    Q_OBJECT
private slots:
    void anEscapedErrorIsShownAndTheLoopGoesOn()
    {
        MessageLog log;
        Thrower t;
        QCoreApplication::postEvent(&t, new QEvent(QEvent::User));
        QCoreApplication::postEvent(&t, new QEvent(QEvent::Type(QEvent::User + 1)));
        // Both posted events are delivered inside this one call, in posting order. The throw from
        // the first must be absorbed on the way out of event(), or the second never raises handled
        // to 1.
        QCoreApplication::sendPostedEvents(&t);
        QCOMPARE(log.texts(), QStringList{QStringLiteral("خطای آزمایشی")});
        QCOMPARE(log.boxes.first().icon, QMessageBox::Critical);
        QCOMPARE(t.handled, 1); // the next event was still delivered
    }
};

int main(int argc, char **argv)
{
    // Qt picks the platform while the application object is built, so this must run before it. A
    // QT_QPA_PLATFORM that is already set is kept.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    AgencyApplication app(argc, argv);
    TstApplication tc;
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_application.moc"
