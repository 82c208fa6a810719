// bench_recount: what a clerk waits for when the dashboard recounts while the reminder lists are open.
// The program is set up on a copy of each office as a clerk's start sets it up (today the office's
// latest issue date, the reminder windows around it, every form registered), in a real main window
// (offscreen, 1366 x 768) with its dashboard; the nine reminder lists are opened from their panels
// as tabs, each put on its first row (or its last, read there as the navigator's last-row button
// reads it), and the payables tab is shown, as a clerk working through it all day has it. Then,
// again and again, a payment is saved on an instalment of the payables window (a small part of it,
// so the instalment stays due) through the program's settlement routine, and the recount is asked
// for as the payment form asks for it. Measured: the longest stall of the screen thread from the
// request until a second after the counts are in and the shown tab is back on the clerk's row (the
// longest wait between two answers of the event loop to a timer that asks it every 2 ms: what a key
// or a click would wait); then each of the other reminder tabs is shown in turn, and the longest
// stall a switch causes. Checked on the way: every tab's caption is its category's count, and every
// tab comes back to the clerk's row (by its key) once it is shown.
//   bench_recount office.mData [big.mData ...] [--reps N] [--rows first|last|both] [--each]
// --each prints every stall as it is measured.
// Each office is copied into a folder of its own and brought to this program's schema there (the
// payments are written to the copy); the originals are never opened.
#include "app/forms/dashboard.h"
#include "app/forms/formregistration.h"
#include "app/forms/tfrm_main.h"
#include "common/database.h"
#include "common/forms/formregistry.h"
#include "common/globals.h"
#include "finance/settlemententry.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/listview.h"
#include "platform/sqllistmodel.h"
#include "reminders/forms/reminderlistform.h"
#include "reminders/reminderdashboard.h"
#include "schema/schemabuilder.h"
#include "support/benchsupport.h"
#include "support/officeforms.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTabWidget>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>

namespace {

constexpr double Stall = 50;   // a stall a clerk would feel
constexpr int TickMs = 2;      // how often the event loop is asked
constexpr int SettleMs = 1000; // watched after the counts are in and the shown tab is on its row
constexpr int SwitchSettleMs = 300;

// The answers of the event loop to a timer, while it runs.
class StallProbe
{
public:
    StallProbe()
    {
        m_ticks.setTimerType(Qt::PreciseTimer);
        m_ticks.setInterval(TickMs);
        QObject::connect(&m_ticks, &QTimer::timeout, [this] {
            m_answers.push_back(now());
            m_sched.push_back(schedMs());
        });
    }
    void start()
    {
        m_answers.clear();
        m_sched.clear();
        m_clock.start();
        m_answers.push_back(0);
        m_sched.push_back(schedMs());
        m_ticks.start();
    }
    // The longest wait between two answers, up to now.
    double stop()
    {
        m_answers.push_back(now()); // a stall that ends the watch counts too
        m_sched.push_back(schedMs());
        m_ticks.stop();
        double worst = 0;
        for (size_t i = 1; i < m_answers.size(); ++i)
            if (m_answers[i] - m_answers[i - 1] > worst) {
                worst = m_answers[i] - m_answers[i - 1];
                m_busy = m_sched[i].first - m_sched[i - 1].first;
                m_queued = m_sched[i].second - m_sched[i - 1].second;
            }
        return worst;
    }
    double now() const { return m_clock.nsecsElapsed() / 1e6; }
    // Of the longest wait: the processor time the screen thread spent, and the time it was ready
    // but waited for a processor (the rest it slept).
    double busy() const { return m_busy; }
    double queued() const { return m_queued; }

private:
    std::pair<double, double> schedMs() { return m_schedule.ms(); }
    ThreadSchedule m_schedule;
    std::vector<std::pair<double, double>> m_sched;
    double m_busy = 0, m_queued = 0;

    QElapsedTimer m_clock;
    QTimer m_ticks;
    std::vector<double> m_answers;
};

// Lets the events run for `ms`, or until `done()` holds and then `settleMs` more.
template <class C> void runEvents(C &&done, int settleMs, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    qint64 doneAt = -1;
    QTimer tick;
    tick.start(1);
    while (t.elapsed() < timeoutMs) {
        if (doneAt < 0 && done())
            doneAt = t.elapsed();
        if (doneAt >= 0 && t.elapsed() - doneAt >= settleMs)
            return;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

// The fields that name a row of each list: the instalment, the revision, the customer, the cheque.
QStringList keyOf(ReminderKind k)
{
    switch (k) {
    case ReminderKind::Payments:
    case ReminderKind::LifePayments:
        return {QStringLiteral("idPayGhest")};
    case ReminderKind::Receives:
    case ReminderKind::LifeReceives:
        return {QStringLiteral("idRecGhest")};
    case ReminderKind::Renewals:
    case ReminderKind::CouponLack:
        return {QStringLiteral("idRev")};
    case ReminderKind::Birthdays:
        return {QStringLiteral("idCust")};
    case ReminderKind::ChequePayments:
        return {QStringLiteral("No_Fish"), QStringLiteral("Bank_Name"), QStringLiteral("Shobe_Name"),
                QStringLiteral("Payment_Date")};
    case ReminderKind::ChequeReceives:
        return {QStringLiteral("No_Fish"), QStringLiteral("Bank_Name"), QStringLiteral("Shobe_Name"),
                QStringLiteral("Receive_Date")};
    }
    return {};
}

QStringList rowKey(ReminderListForm *f)
{
    QStringList key;
    for (const QString &field : keyOf(f->kind()))
        key << f->currentValue(field).toString();
    return key;
}

struct Tab
{
    int index = -1;
    ReminderListForm *form = nullptr;
    QStringList key; // the clerk's row
    qint64 rows = 0; // rows read to put it there
};

struct Round
{
    std::vector<double> recount, switching;
    std::vector<double> recountBusy, switchingBusy; // the screen thread's processor time in them
    double followMs = 0; // the shown tab back on its row after the counts, worst
    int captionsWrong = 0, rowsLost = 0;
    QString load;
};

QString kindName(ReminderKind k)
{
    static const char *const names[] = {"payables", "receivables", "life payables", "life receivables", "renewals",
                                        "cheques paid", "cheques received", "birthdays", "missing coupons"};
    return QString::fromLatin1(names[indexOf(k)]);
}

// One office: the window, the nine tabs on their first or last rows, `reps` payments.
bool runOffice(const QString &path, bool last, int reps, bool each, Round *round, QTextStream &out, QTextStream &err)
{
    QString error;
    if (!openAsTheProgram(path, &error)) {
        err << "bench_recount: " << error << "\n";
        return false;
    }
    static QString messages; // what the forms said (answered No), kept for the program's run
    static QTextStream said(&messages);
    OfficeForms forms;
    if (!forms.start(said, &error)) {
        err << "bench_recount: " << error << "\n";
        return false;
    }
    Dashboard::install();
    auto m = std::make_unique<Tfrm_main>();
    m->LoadDashboardSettings();
    m->setGeometry(0, 0, 1366, 768);
    m->show();
    bool counted = false;
    QObject::connect(m.get(), &Tfrm_main::dashboardRecounted, m.get(), [&] { counted = true; });
    m->RefreshDashboard();
    runEvents([&] { return counted; }, 0, 600000);
    if (!counted) {
        err << "bench_recount: the first recount did not end\n";
        return false;
    }

    // The nine lists, opened from their menu items as a clerk opens them.
    std::vector<Tab> tabs;
    int payables = -1;
    for (ReminderKind k : AllReminderKinds) {
        m->fire(QString::fromLatin1(ReminderDashboard::info(k).menuName));
        auto *f = m->pgc_Main->currentWidget() ? m->pgc_Main->currentWidget()->findChild<ReminderListForm *>() : nullptr;
        if (!f) {
            err << "bench_recount: the list of " << kindName(k) << " did not open\n";
            return false;
        }
        runEvents([] { return true; }, 50, 1000);
        // The last row as the navigator's last-row button reaches it: the rest of the list read.
        SqlListModel *lm = f->model();
        if (last)
            while (lm->canFetchMore(QModelIndex()))
                lm->fetchMore(QModelIndex());
        f->grid()->moveToRow(last ? lm->rowCount() - 1 : 0);
        Tab t{m->pgc_Main->currentIndex(), f, rowKey(f), f->model()->rowCount()};
        if (k == ReminderKind::Payments)
            payables = t.index;
        tabs.push_back(t);
    }
    out << "  " << (last ? "last" : "first") << " rows:";
    for (const Tab &t : tabs)
        out << " " << kindName(t.form->kind()) << " " << t.rows;
    out << " (rows read to the clerk's row)\n" << Qt::flush;
    m->pgc_Main->setCurrentIndex(payables);
    runEvents([] { return true; }, 200, 2000);

    // The instalments paid on: open payables of the window, none the clerk's row.
    const ReminderList &pl = tabs.at(size_t(payables)).form->reminderList();
    QSqlQuery q(Db::connection());
    q.prepare(QStringLiteral("SELECT tbl_pay_Aghsat.idPayGhest FROM ") +
              pl.select.mid(pl.select.lastIndexOf(QStringLiteral(" FROM ")) + 6) + pl.filter.whereClause() +
              QStringLiteral(" ORDER BY tbl_pay_Aghsat.idPayGhest LIMIT ") + QString::number(reps + 2));
    for (const QVariant &v : pl.filter.values)
        q.addBindValue(v);
    std::vector<int> paidOn;
    if (!q.exec())
        err << "bench_recount: " << q.lastError().text() << "\n";
    else
        while (q.next())
            if (QStringList{q.value(0).toString()} != tabs.at(size_t(payables)).key)
                paidOn.push_back(q.value(0).toInt());
    if (int(paidOn.size()) < reps) {
        err << "bench_recount: the payables window holds too few instalments\n";
        return false;
    }

    // A payment in cash (any kind but the cheque's, which would join the cheque lists).
    int kind = -1;
    for (const Choice &c : SettlementEntry::KindChoices(ScheduleSide::Pay))
        if (kind < 0 && c.id != 1)
            kind = c.id;
    StallProbe probe;
    for (int r = 0; r < reps; ++r) {
        SettlementEntry::Input in;
        in.date = Vars().TodayJalali;
        in.kind = kind;
        in.amount = 1;
        const EntryOutcome saved = SettlementEntry::Save(ScheduleSide::Pay, paidOn[size_t(r)], -1, in);
        if (!saved.ok()) {
            err << "bench_recount: the payment was refused: " << saved.message << "\n";
            return false;
        }
        counted = false;
        Tab &shown = tabs.at(size_t(payables));
        probe.start();
        Shell::requestDashboardRecount();
        double countedAt = -1, followedAt = -1;
        runEvents(
            [&] {
                if (counted && countedAt < 0)
                    countedAt = probe.now();
                if (countedAt >= 0 && followedAt < 0 && !shown.form->findingRow() && rowKey(shown.form) == shown.key)
                    followedAt = probe.now();
                return countedAt >= 0 && followedAt >= 0;
            },
            SettleMs, 120000);
        round->recount.push_back(probe.stop());
        round->recountBusy.push_back(probe.busy());
        if (each)
            out << QStringLiteral("    recount: stall %1 ms (busy %2, queued %3)\n")
                       .arg(round->recount.back(), 0, 'f', 1)
                       .arg(probe.busy(), 0, 'f', 1)
                       .arg(probe.queued(), 0, 'f', 1)
                << Qt::flush;
        if (followedAt < 0) {
            ++round->rowsLost;
            followedAt = probe.now();
        }
        round->followMs = std::max(round->followMs, followedAt - countedAt);
        // The other tabs, each shown in turn; then the payables again.
        double worstSwitch = 0, worstBusy = 0;
        for (Tab &t : tabs) {
            if (t.index == payables)
                continue;
            probe.start();
            QElapsedTimer showing;
            showing.start();
            m->pgc_Main->setCurrentIndex(t.index); // the tab's list runs here when it follows
            const double showMs = showing.nsecsElapsed() / 1e6;
            runEvents([] { return false; }, 0, SwitchSettleMs);
            runEvents([&] { return !t.form->findingRow() && rowKey(t.form) == t.key; }, SwitchSettleMs, 20000);
            const double stall = probe.stop();
            if (each)
                out << QStringLiteral("    %1: stall %2 ms (busy %3, queued %4), of which the switch itself %5 ms\n")
                           .arg(kindName(t.form->kind()))
                           .arg(stall, 0, 'f', 1)
                           .arg(probe.busy(), 0, 'f', 1)
                           .arg(probe.queued(), 0, 'f', 1)
                           .arg(showMs, 0, 'f', 1)
                    << Qt::flush;
            if (stall > worstSwitch) {
                worstSwitch = stall;
                worstBusy = probe.busy();
            }
            if (rowKey(t.form) != t.key)
                ++round->rowsLost;
            const ReminderKind k = t.form->kind();
            const QString tabText = m->pgc_Main->tabText(t.index);
            if (k != ReminderKind::Renewals && tabText != Dashboard::of(*m)->state().menuCaption(k))
                ++round->captionsWrong;
        }
        round->switching.push_back(worstSwitch);
        round->switchingBusy.push_back(worstBusy);
        m->pgc_Main->setCurrentIndex(payables);
        runEvents([&] { return rowKey(shown.form) == shown.key; }, 200, 20000);
    }
    m.reset();
    Db::closeAll();
    FormRegistry::clear();
    return true;
}

QString spread(std::vector<double> v)
{
    if (v.empty())
        return QStringLiteral("-");
    std::sort(v.begin(), v.end());
    return QStringLiteral("%1 (%2 to %3)").arg(median(v), 0, 'f', 1).arg(v.front(), 0, 'f', 1).arg(v.back(), 0, 'f', 1);
}

} // namespace

int main(int argc, char *argv[])
{
    Db::configureLibrary();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    app.setLayoutDirection(Qt::RightToLeft);
    QTextStream out(stdout), err(stderr);
    const QStringList args = app.arguments();
    const int reps = intOption(args, QStringLiteral("--reps"), 5);
    const bool each = args.contains(QStringLiteral("--each"));
    const int at = int(args.indexOf(QStringLiteral("--rows")));
    const QString rows = at >= 0 && at + 1 < args.size() ? args.at(at + 1) : QStringLiteral("both");
    QStringList offices = plainArguments(args);
    offices.removeAll(rows);
    if (offices.isEmpty()) {
        err << "bench_recount: give the path of an office's mData\n";
        return 1;
    }
    QTemporaryDir dir;
    QList<bool> lasts;
    if (rows != QLatin1String("last"))
        lasts << false;
    if (rows != QLatin1String("first"))
        lasts << true;
    struct Line
    {
        QString office;
        bool last;
        Round round;
    };
    QList<Line> lines;
    for (int k = 0; k < offices.size(); ++k) {
        const QString copy = dir.filePath(QStringLiteral("office%1.mData").arg(k));
        if (!QFile::copy(offices.at(k), copy)) {
            err << "bench_recount: cannot copy " << offices.at(k) << "\n";
            return 1;
        }
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        if (Db::openDatabase(copy) != Db::OpenResult::Ok) {
            err << "bench_recount: cannot open " << copy << "\n";
            return 1;
        }
        QString error;
        if (!SchemaBuilder::upgrade(Db::connection(), &error)) {
            err << "bench_recount: " << error << "\n";
            return 1;
        }
        Db::closeAll();
        for (bool last : std::as_const(lasts)) {
            out << offices.at(k) << ":\n" << Qt::flush;
            Line l{offices.at(k), last, {}};
            const QString before = loadAverage();
            if (!runOffice(copy, last, reps, each, &l.round, out, err))
                return 1;
            l.round.load = before + QStringLiteral(" / ") + loadAverage();
            lines << l;
        }
    }
    out << "\n"
        << QStringLiteral("%1 %2 %3 %4 %5 %6  %7\n")
               .arg(QStringLiteral("office"), -24)
               .arg(QStringLiteral("rows"), 5)
               .arg(QStringLiteral("recount stall (busy), ms"), 34)
               .arg(QStringLiteral("tab switch stall (busy), ms"), 34)
               .arg(QStringLiteral("back on row"), 11)
               .arg(QStringLiteral("wrong"), 5)
               .arg(QStringLiteral("load before / after"));
    for (const Line &l : std::as_const(lines))
        out << QStringLiteral("%1 %2 %3 %4 %5 %6  %7\n")
                   .arg(l.office.right(24), -24)
                   .arg(l.last ? QStringLiteral("last") : QStringLiteral("first"), 5)
                   .arg(spread(l.round.recount) + QStringLiteral(" (%1)").arg(median(l.round.recountBusy), 0, 'f', 1), 34)
                   .arg(spread(l.round.switching) + QStringLiteral(" (%1)").arg(median(l.round.switchingBusy), 0, 'f', 1), 34)
                   .arg(l.round.followMs, 11, 'f', 0)
                   .arg(l.round.captionsWrong + l.round.rowsLost, 5)
                   .arg(l.round.load);
    out << "\nmedian (least to most) of " << reps
        << " payments per line. recount stall: the longest wait of the screen thread's event loop (asked\nevery "
        << TickMs << " ms) from the recount's request until " << SettleMs
        << " ms after its counts are in and the shown tab is back on the clerk's\nrow, with the screen thread's processor time in it in brackets (the rest of it the thread waited for\na processor or slept); tab switch stall: the "
           "longest such wait when each other reminder tab is shown in turn after the\nrecount (until it is on "
           "the clerk's row, and "
        << SwitchSettleMs << " ms more); back on row: the worst time from the counts in to the\nshown tab on the "
        << "clerk's row; wrong: captions that differ from their category's count and rows not\nfound again "
           "(should be 0). Goal: no stall over "
        << Stall << " ms.\n";
    return 0;
}
