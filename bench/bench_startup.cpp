// bench_startup: the program's start on an empty office and on the offices given, run offscreen
// as the program runs it (lock, fonts, the database, the login, the first showing): from the login
// accepted to the main window painted, to the window taking input (its event loop answering, from
// then on, within 60 ms every time it is asked), and to the dashboard counted. The empty office is the
// baseline: the window should take input as fast in a large office as in an empty one.
//   bench_startup [office-mData ...] [--reps N]
// Each office is copied into a program folder of its own first (the start writes to its data file)
// and brought to this program's schema there, as the first start of a new release does.
#include "app/forms/startup.h"
#include "app/forms/tfrm_main.h"
#include "app/forms/tloginform.h"
#include "common/database.h"
#include "common/globals.h"
#include "schema/schemabuilder.h"
#include "support/benchsupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTemporaryDir>
#include <QTimer>

namespace {

struct Times
{
    double loginClosed = -1, painted = -1, input = -1, counted = -1;
};

// Watches the first painting of the main window, then how soon the event loop answers from there
// on: a timer asks it every 10 ms, and a step that holds the loop shows as a long wait between two
// answers. The window takes input from the answer that ends the last wait of more than 60 ms (a
// user would feel the window stop); from the first answer when there is none.
class StartWatch : public QObject
{
public:
    static constexpr double Block = 60;

    StartWatch(const QElapsedTimer &clock, Times &times) : m_clock(clock), m_times(times)
    {
        m_ticks.setTimerType(Qt::PreciseTimer);
        m_ticks.setInterval(10);
        QObject::connect(&m_ticks, &QTimer::timeout, this, [this] { m_answers.push_back(ms()); });
    }
    bool eventFilter(QObject *o, QEvent *e) override
    {
        const auto *w = qobject_cast<QWidget *>(o);
        // The password is checked before the login closes (a deliberately slow hash, the same at
        // every size): what follows is what the office's size could change.
        if (m_times.loginClosed < 0 && e->type() == QEvent::Hide && qobject_cast<TLoginForm *>(o))
            m_times.loginClosed = ms();
        if (m_times.painted < 0 && e->type() == QEvent::Paint && w && qobject_cast<Tfrm_main *>(w->window())) {
            m_times.painted = ms();
            m_answers.push_back(m_times.painted);
            m_ticks.start();
        }
        return false;
    }
    // Stops watching and sets the time the window took input from.
    void finish()
    {
        m_ticks.stop();
        if (m_answers.size() < 2)
            return;
        m_times.input = m_answers[1];
        for (size_t i = 1; i < m_answers.size(); ++i)
            if (m_answers[i] - m_answers[i - 1] > Block)
                m_times.input = m_answers[i];
    }

private:
    double ms() const { return m_clock.nsecsElapsed() / 1e6; }
    const QElapsedTimer &m_clock;
    Times &m_times;
    QTimer m_ticks;
    std::vector<double> m_answers; // the painting, then each answer of the loop
};

// One start: the login answered as soon as it shows; milliseconds from the login accepted.
std::optional<Times> startOnce(const QString &folder, const QString &lockPath)
{
    ResetVars();
    QElapsedTimer clock;
    QTimer login;
    login.setInterval(1);
    QObject::connect(&login, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *f = qobject_cast<TLoginForm *>(w); f && f->isVisible()) {
                login.stop();
                f->Edit1->setText(QStringLiteral("master"));
                f->Edit2->setText(QStringLiteral("master123"));
                clock.start();
                f->cmd_Enter->click();
                return;
            }
        }
    });
    login.start();
    Times times;
    // Waited for in the event loop, as the program waits: the wait takes no processor.
    QEventLoop loop;
    StartWatch watch(clock, times);
    qApp->installEventFilter(&watch);
    StartupOptions o;
    o.appPath = folder + QLatin1Char('/');
    o.lockPath = lockPath;
    o.splash = true;
    std::optional<Times> t;
    {
        ProgramStart start(o);
        if (start.start() == ProgramStart::Outcome::Running) {
            Tfrm_main *m = start.mainWindow();
            QObject::connect(m, &Tfrm_main::dashboardRecounted, m, [&] {
                if (times.counted >= 0)
                    return;
                times.counted = clock.nsecsElapsed() / 1e6;
                // The window is watched a little longer: what the counts set off on the screen too.
                QTimer::singleShot(300, &loop, &QEventLoop::quit);
            });
            QTimer::singleShot(60000, &loop, &QEventLoop::quit);
            loop.exec();
            watch.finish();
            if (times.loginClosed >= 0 && times.painted >= 0 && times.input >= 0 && times.counted >= 0)
                t = times;
        }
    }
    qApp->removeEventFilter(&watch);
    QCoreApplication::processEvents();
    return t;
}

} // namespace

int main(int argc, char *argv[])
{
    Db::configureLibrary(); // before anything uses SQLite
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);
    const QStringList args = app.arguments();
    const int reps = intOption(args, QStringLiteral("--reps"), 5);
    const QStringList offices = plainArguments(args);
    QTemporaryDir dir;
    struct Office
    {
        QString name, folder;
        qint64 instalments = 0;
    };
    QList<Office> list;
    {
        const QString folder = dir.filePath(QStringLiteral("empty"));
        QDir().mkpath(folder);
        QString error;
        if (!SchemaBuilder::createFresh(folder + QStringLiteral("/mData"), QStringLiteral("master123"), &error)) {
            err << "bench_startup: " << error << "\n";
            return 1;
        }
        list << Office{QStringLiteral("empty office"), folder, 0};
    }
    for (int k = 0; k < offices.size(); ++k) {
        const QString folder = dir.filePath(QStringLiteral("office%1").arg(k));
        QDir().mkpath(folder);
        if (!QFile::copy(offices.at(k), folder + QStringLiteral("/mData"))) {
            err << "bench_startup: cannot copy " << offices.at(k) << "\n";
            return 1;
        }
        QFile::setPermissions(folder + QStringLiteral("/mData"), QFile::ReadOwner | QFile::WriteOwner);
        list << Office{offices.at(k), folder, 0};
    }
    for (Office &o : list) {
        if (Db::openDatabase(o.folder + QStringLiteral("/mData")) == Db::OpenResult::Ok) {
            QString error;
            if (!SchemaBuilder::upgrade(Db::connection(), &error)) {
                err << "bench_startup: " << o.name << ": " << error << "\n";
                return 1;
            }
            o.instalments = scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM tbl_pay_Aghsat) + "
                                                  "(SELECT COUNT(*) FROM tbl_rec_Aghsat)"))
                                .value_or(QVariant(0))
                                .toLongLong();
        }
        Db::closeAll();
    }

    const QString lock = dir.filePath(QStringLiteral("agency.lock"));
    struct Medians
    {
        double painted, input, afterLogin, counted;
    };
    QList<Medians> medians;
    for (const Office &o : std::as_const(list)) {
        startOnce(o.folder, lock); // warm the caches
        std::vector<double> painted, input, afterLogin, counted;
        for (int r = 0; r < reps; ++r) {
            const std::optional<Times> t = startOnce(o.folder, lock);
            if (!t) {
                err << "bench_startup: the start of " << o.name << " did not reach the main window\n";
                return 1;
            }
            painted.push_back(t->painted);
            input.push_back(t->input);
            afterLogin.push_back(t->input - t->loginClosed);
            counted.push_back(t->counted);
        }
        medians << Medians{median(painted), median(input), median(afterLogin), median(counted)};
    }
    out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8\n")
               .arg(QStringLiteral("office"), -40)
               .arg(QStringLiteral("instalments"), 12)
               .arg(QStringLiteral("painted ms"), 11)
               .arg(QStringLiteral("input ms"), 9)
               .arg(QStringLiteral("x empty"), 8)
               .arg(QStringLiteral("after login"), 12)
               .arg(QStringLiteral("x empty"), 8)
               .arg(QStringLiteral("counted ms"), 11);
    for (int k = 0; k < list.size(); ++k)
        out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8\n")
                   .arg(list.at(k).name, -40)
                   .arg(list.at(k).instalments, 12)
                   .arg(medians.at(k).painted, 11, 'f', 1)
                   .arg(medians.at(k).input, 9, 'f', 1)
                   .arg(medians.at(k).input / std::max(0.001, medians.at(0).input), 8, 'f', 2)
                   .arg(medians.at(k).afterLogin, 12, 'f', 1)
                   .arg(medians.at(k).afterLogin / std::max(0.001, medians.at(0).afterLogin), 8, 'f', 2)
                   .arg(medians.at(k).counted, 11, 'f', 1);
    out << "\nmedians of " << reps << " starts, from the login accepted: painted, the main window on the screen; "
        << "input, the window\ntaking input (its event loop answering within 60 ms from then on); after login, the "
        << "same from the login\nclosed (after the password's check, a deliberately slow hash the same at every "
        << "size); counted, the\ndashboard's counts and charts in. Goal: input within 1.1 times the empty office's.\n";
    return 0;
}
