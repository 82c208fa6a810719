// bench_startup: the program's start on an empty office and on the offices given, as a clerk gets
// it: every start is the first start of a fresh process (the benchmark runs itself once per start,
// nothing warmed within the process, no start thrown away), run offscreen as the program runs it
// (lock, fonts, the database, the login, the first showing). Timed from the login window closing,
// so that the password's check (a deliberately slow hash, the same at every size) is on neither
// side: the main window painted, the dashboard's counts and charts in, and the longest stall of the
// screen thread from the painted window until a second after the counts are in. The stall is the
// longest wait between two answers of the event loop to a timer that asks it every 2 ms: what a
// clerk's key or click would wait. The empty office is the baseline: a large office should not
// stall the window longer than an empty one. The offices are started in turn in every repetition,
// and each figure is given as its median with the least and the most of its starts, beside the
// load average the starts ran under.
//   bench_startup [office-mData ...] [--reps N] [--each]
// --each prints every start's figures as well.
// Each office is copied into a program folder of its own first (the start writes to its data file)
// and brought to this program's schema there, as the first start of a new release does; the
// originals are never opened.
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
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTimer>

#include <algorithm>
#include <ctime>

namespace {

// One start, in milliseconds from the login window closing.
struct Times
{
    double painted = -1;  // the main window's first painting
    double counted = -1;  // the dashboard's counts and charts in
    double input = -1;    // from here on no stall of the screen thread is longer than Stall
    double stall = -1;    // the longest stall after the painting
    double stallAt = -1;  // when it began
    double stallBusy = -1;   // the processor time the screen thread spent in it
    double stallQueued = -1; // the time it was ready but waited for a processor (the rest it slept)
};

constexpr double Stall = 50;  // a stall a clerk would feel
constexpr int TickMs = 2;     // how often the event loop is asked
constexpr int SettleMs = 1000; // watched after the counts are in: what they set off on the screen

// Watches one start: the login closing, the first painting of the main window, then the answers of
// the event loop to a timer from the painting on.
class StartWatch : public QObject
{
public:
    explicit StartWatch(Times &times) : m_times(times)
    {
        m_clock.start();
        m_ticks.setTimerType(Qt::PreciseTimer);
        m_ticks.setInterval(TickMs);
        QObject::connect(&m_ticks, &QTimer::timeout, this, [this] {
            m_answers.push_back(ms());
            m_sched.push_back(schedMs());
        });
    }
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (m_loginClosed < 0 && e->type() == QEvent::Hide && qobject_cast<TLoginForm *>(o))
            m_loginClosed = ms();
        if (m_painted < 0 && e->type() == QEvent::Paint) {
            const auto *w = qobject_cast<QWidget *>(o);
            if (w && qobject_cast<Tfrm_main *>(w->window())) {
                m_painted = ms();
                m_ticks.start(); // its first answer comes once the painting is done
            }
        }
        return false;
    }
    void counted()
    {
        if (m_counted < 0)
            m_counted = ms();
    }
    bool loggedIn() const { return m_loginClosed >= 0; }
    // Stops watching and works the figures out; false when the start did not get that far.
    bool finish()
    {
        m_ticks.stop();
        if (m_loginClosed < 0 || m_painted < 0 || m_counted < 0 || m_answers.size() < 2)
            return false;
        m_times.painted = m_painted - m_loginClosed;
        m_times.counted = m_counted - m_loginClosed;
        m_times.input = m_answers.front() - m_loginClosed;
        m_times.stall = 0;
        for (size_t i = 1; i < m_answers.size(); ++i) {
            const double gap = m_answers[i] - m_answers[i - 1];
            if (gap > m_times.stall) {
                m_times.stall = gap;
                m_times.stallAt = m_answers[i - 1] - m_loginClosed;
                m_times.stallBusy = m_sched[i].first - m_sched[i - 1].first;
                m_times.stallQueued = m_sched[i].second - m_sched[i - 1].second;
            }
            if (gap > Stall)
                m_times.input = m_answers[i] - m_loginClosed;
        }
        return true;
    }

private:
    double ms() const { return m_clock.nsecsElapsed() / 1e6; }
    std::pair<double, double> schedMs() { return m_schedule.ms(); }
    ThreadSchedule m_schedule;
    QElapsedTimer m_clock;
    Times &m_times;
    QTimer m_ticks;
    double m_loginClosed = -1, m_painted = -1, m_counted = -1;
    std::vector<double> m_answers;
    std::vector<std::pair<double, double>> m_sched;
};

// The start itself, in this process (the child): the login answered as soon as it shows.
int startOnce(const QString &folder, const QString &lockPath)
{
    QTextStream out(stdout), err(stderr);
    Times times;
    StartWatch watch(times);
    qApp->installEventFilter(&watch);
    QTimer login;
    login.setInterval(1);
    QObject::connect(&login, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *f = qobject_cast<TLoginForm *>(w); f && f->isVisible()) {
                login.stop();
                f->Edit1->setText(QStringLiteral("master"));
                f->Edit2->setText(QStringLiteral("master123"));
                f->cmd_Enter->click();
                return;
            }
        }
    });
    login.start();
    StartupOptions o;
    o.appPath = folder + QLatin1Char('/');
    o.lockPath = lockPath;
    o.splash = true;
    bool ok = false;
    {
        ProgramStart start(o);
        if (start.start() == ProgramStart::Outcome::Running) {
            // Waited for in the event loop, as the program waits: the wait takes no processor.
            QEventLoop loop;
            Tfrm_main *m = start.mainWindow();
            QObject::connect(m, &Tfrm_main::dashboardRecounted, m, [&] {
                watch.counted();
                QTimer::singleShot(SettleMs, &loop, &QEventLoop::quit);
            });
            QTimer::singleShot(120000, &loop, &QEventLoop::quit);
            loop.exec();
            ok = watch.finish();
        }
    }
    qApp->removeEventFilter(&watch);
    if (!ok) {
        err << "bench_startup: the start of " << folder << " did not reach the counted dashboard\n";
        return 1;
    }
    out << QStringLiteral("start %1 %2 %3 %4 %5 %6 %7\n")
               .arg(times.painted, 0, 'f', 2)
               .arg(times.counted, 0, 'f', 2)
               .arg(times.input, 0, 'f', 2)
               .arg(times.stall, 0, 'f', 2)
               .arg(times.stallAt, 0, 'f', 2)
               .arg(times.stallBusy, 0, 'f', 2)
               .arg(times.stallQueued, 0, 'f', 2);
    return 0;
}

// One start in a fresh process of this program.
std::optional<Times> startInNewProcess(const QString &folder, const QString &lockPath, QTextStream &err)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--start"), folder, QStringLiteral("--lock"), lockPath});
    if (!p.waitForFinished(180000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        err << p.readAllStandardError();
        return std::nullopt;
    }
    for (const QByteArray &line : p.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> f = line.trimmed().split(' ');
        if (f.size() == 8 && f[0] == "start")
            return Times{f[1].toDouble(), f[2].toDouble(), f[3].toDouble(), f[4].toDouble(),
                         f[5].toDouble(), f[6].toDouble(), f[7].toDouble()};
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char *argv[])
{
    Db::configureLibrary(); // before anything uses SQLite
    // Without a platform named, the starts run offscreen on a screen of an office computer's size
    // (1366 x 768, where the main window lays its panels out as a clerk sees them).
    const bool ownScreen = qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
    if (ownScreen)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);
    const QStringList args = app.arguments();
    if (args.size() == 5 && args.at(1) == QLatin1String("--start") && args.at(3) == QLatin1String("--lock"))
        return startOnce(args.at(2), args.at(4));

    const int reps = intOption(args, QStringLiteral("--reps"), 5);
    const bool each = args.contains(QStringLiteral("--each"));
    const QStringList offices = plainArguments(args);
    QTemporaryDir dir;
    // Each program folder gets the fonts the program's own folder has (build/dist/Fonts), as a
    // clerk's start registers them.
    const QDir fonts(QCoreApplication::applicationDirPath() + QStringLiteral("/../dist/Fonts"));
    if (!fonts.exists())
        err << "bench_startup: no fonts in " << fonts.path() << "; the starts run with the system's\n";
    const auto layOut = [&fonts](const QString &folder) {
        QDir().mkpath(folder + QStringLiteral("/Fonts"));
        for (const QString &f : fonts.entryList(QDir::Files))
            QFile::copy(fonts.filePath(f), folder + QStringLiteral("/Fonts/") + f);
    };
    struct Office
    {
        QString name, folder;
        qint64 instalments = 0;
    };
    QList<Office> list;
    {
        const QString folder = dir.filePath(QStringLiteral("empty"));
        layOut(folder);
        QString error;
        if (!SchemaBuilder::createFresh(folder + QStringLiteral("/mData"), QStringLiteral("master123"), &error)) {
            err << "bench_startup: " << error << "\n";
            return 1;
        }
        list << Office{QStringLiteral("empty office"), folder, 0};
    }
    for (int k = 0; k < offices.size(); ++k) {
        const QString folder = dir.filePath(QStringLiteral("office%1").arg(k));
        layOut(folder);
        if (!QFile::copy(offices.at(k), folder + QStringLiteral("/mData"))) {
            err << "bench_startup: cannot copy " << offices.at(k) << "\n";
            return 1;
        }
        QFile::setPermissions(folder + QStringLiteral("/mData"), QFile::ReadOwner | QFile::WriteOwner);
        list << Office{QFileInfo(offices.at(k)).fileName(), folder, 0};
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
    if (ownScreen) {
        QFile screen(dir.filePath(QStringLiteral("screen.json")));
        if (!screen.open(QIODevice::WriteOnly) ||
            screen.write(R"({"screens": [{"name": "office", "x": 0, "y": 0, "width": 1366, "height": 768,)"
                         R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})") < 0) {
            err << "bench_startup: cannot write " << screen.fileName() << "\n";
            return 1;
        }
        screen.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screen.fileName().toLocal8Bit());
    }
    // The offices' starts interleaved: each repetition starts every office once, in turn, each
    // repetition beginning one office further on, so that a change of the machine's load or of what
    // its caches hold falls on every office alike and none always follows the same one.
    struct Samples
    {
        std::vector<double> painted, counted, input, stall;
        Times worst;
    };
    std::vector<Samples> samples(size_t(list.size()));
    std::vector<double> loads; // the one-minute load average before each repetition
    const QString loadBefore = loadAverage();
    for (int r = 0; r < reps; ++r) {
        loads.push_back(loadAverage().section(QLatin1Char(' '), 0, 0).toDouble());
        for (int i = 0; i < list.size(); ++i) {
            const int k = (r + i) % int(list.size());
            const Office &o = list.at(k);
            const std::optional<Times> t = startInNewProcess(o.folder, lock, err);
            if (!t) {
                err << "bench_startup: the start of " << o.name << " did not reach the counted dashboard\n";
                return 1;
            }
            if (each)
                out << QStringLiteral("  rep %1 %2: painted %3, counted %4, input %5, stall %6 at %7 (busy %8, queued %9)\n")
                           .arg(r + 1)
                           .arg(o.name.right(24))
                           .arg(t->painted, 0, 'f', 1)
                           .arg(t->counted, 0, 'f', 1)
                           .arg(t->input, 0, 'f', 1)
                           .arg(t->stall, 0, 'f', 1)
                           .arg(t->stallAt, 0, 'f', 0)
                           .arg(t->stallBusy, 0, 'f', 1)
                           .arg(t->stallQueued, 0, 'f', 1)
                    << Qt::flush;
            Samples &s = samples[size_t(k)];
            s.painted.push_back(t->painted);
            s.counted.push_back(t->counted);
            s.input.push_back(t->input);
            s.stall.push_back(t->stall);
            if (t->stall > s.worst.stall)
                s.worst = *t;
        }
    }
    loads.push_back(loadAverage().section(QLatin1Char(' '), 0, 0).toDouble());
    const Spread emptyStall = Spread::of(samples[0].stall);
    out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8\n")
               .arg(QStringLiteral("office"), -24)
               .arg(QStringLiteral("instalments"), 11)
               .arg(QStringLiteral("painted"), 22)
               .arg(QStringLiteral("counted"), 24)
               .arg(QStringLiteral("input"), 24)
               .arg(QStringLiteral("stall"), 20)
               .arg(QStringLiteral("x empty"), 7)
               .arg(QStringLiteral("worst stall (at, busy, queued)"), 31);
    for (int k = 0; k < list.size(); ++k) {
        const Samples &s = samples[size_t(k)];
        const Spread stall = Spread::of(s.stall);
        out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8\n")
                   .arg(list.at(k).name.right(24), -24)
                   .arg(list.at(k).instalments, 11)
                   .arg(Spread::of(s.painted).text(1), 22)
                   .arg(Spread::of(s.counted).text(1), 24)
                   .arg(Spread::of(s.input).text(1), 24)
                   .arg(stall.text(1), 20)
                   .arg(stall.median / std::max(0.001, emptyStall.median), 7, 'f', 2)
                   .arg(QStringLiteral("%1 (%2, %3, %4)")
                            .arg(s.worst.stall, 0, 'f', 1)
                            .arg(s.worst.stallAt, 0, 'f', 0)
                            .arg(s.worst.stallBusy, 0, 'f', 1)
                            .arg(s.worst.stallQueued, 0, 'f', 1),
                        31);
    }
    const auto [leastLoad, mostLoad] = std::minmax_element(loads.begin(), loads.end());
    out << "\nload average: " << loadBefore << " before, " << loadAverage() << " after; the one-minute figure "
        << QString::number(*leastLoad, 'f', 2) << " to " << QString::number(*mostLoad, 'f', 2)
        << " between repetitions\n";
    out << "\non " << (ownScreen ? QByteArray("an offscreen screen of 1366 x 768") : qgetenv("QT_QPA_PLATFORM"))
        << "; ms from the login window closing, the median (the least to the most) of " << reps
        << " starts of each office,\nthe offices started in turn in every repetition, each start the first start of a "
           "fresh process.\npainted: the main window's first painting; counted: the dashboard's counts and charts in; "
           "input: the\nwindow taking input from then on (no stall longer than "
        << Stall << " ms after it); stall: the longest wait of the screen\nthread's event loop (asked every " << TickMs
        << " ms) from the painted window until " << SettleMs
        << " ms after the counts; x empty: the median stall\nagainst the empty office's; worst: the worst start's stall, "
           "when it began, the processor time the screen\nthread spent in it and the time it was ready but waited for a "
           "processor (the rest it slept).\nGoal: no stall over "
        << Stall << " ms, and none longer than the empty office's.\n";
    return 0;
}
