// Saving new policies through the policies core (checks, policy row, base revision and both
// schedules in one transaction) beside the same rows written straight through SQLite with
// prepared statements, one transaction per policy, on copies of the same data file: a fresh file
// with the disk flush of every commit as the program runs it, the same with the flush off on both
// sides (so that the program's own work shows instead of the disk's), and the generated office.
//   bench_policysave [policies=1000] [rounds=3] [office-mData]
// Without an office file the office is generated (the goal size) in a temporary folder.
#include "common/database.h"
#include "gen/officegen.h"
#include "policies/policystore.h"
#include "support/benchpolicy.h"
#include "schema/schemabuilder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>

namespace {


// Row ids of the parties that every benchmark policy points to: line goes into idInSbGr, customer
// into idCust and visitor into idVs. addParties fills them anew for each copy of the data file,
// since the ids depend on the rows already there.
struct Ids
{
    int line = 0, customer = 0, visitor = 0;
};

bool exec(sqlite3 *db, const char *sql)
{
    char *msg = nullptr;
    // sqlite3_exec allocates the message only when it fails, so it is freed on this path alone.
    if (sqlite3_exec(db, sql, nullptr, nullptr, &msg) != SQLITE_OK) {
        std::fprintf(stderr, "sqlite: %s\n", msg ? msg : "?");
        sqlite3_free(msg);
        return false;
    }
    return true;
}

// The same parties in a file, written before any timing.
Ids addParties(sqlite3 *db)
{
    exec(db, "INSERT INTO tbl_Company (Company_Name) VALUES ('bench insurer')");
    // Each id is read before the next insert on the connection, because sqlite3_last_insert_rowid
    // knows only the latest one. The company comes first because the line's row stores its id.
    const int company = int(sqlite3_last_insert_rowid(db));
    const QByteArray line =
        QStringLiteral("INSERT INTO tbl_Ins_SubGroup (idCom, idInsgr, Ins_SubGroup) VALUES (%1, 3, 'fire')")
            .arg(company)
            .toUtf8();
    exec(db, line.constData());
    Ids ids;
    ids.line = int(sqlite3_last_insert_rowid(db));
    exec(db, "INSERT INTO tbl_Customer (Cust_Family) VALUES ('customer')");
    ids.customer = int(sqlite3_last_insert_rowid(db));
    exec(db, "INSERT INTO tbl_Visitors (VisitorCode, Visitor_Family) VALUES (999999, 'marketer')");
    ids.visitor = int(sqlite3_last_insert_rowid(db));
    return ids;
}

// Opened as the program opens its connection (foreign keys, busy timeout, WAL, full sync, page
// cache, temporary storage, the Persian collation of the name indexes).
sqlite3 *openRaw(const QString &path)
{
    QString error;
    sqlite3 *db = Db::openDirect(path, false, &error);
    if (!db)
        std::fprintf(stderr, "open: %s\n", qPrintable(error));
    return db;
}

// Saves the policies through SavePolicy on the program's own connection and returns the
// milliseconds, or -1 when opening or a save fails, which makes compare give up. Opening,
// upgrading, adding the parties and counting rows all stay outside the clock.
double runCore(const QString &path, int policies, bool flush)
{
    QString error;
    if (Db::openDatabase(path, &error) != Db::OpenResult::Ok || !SchemaBuilder::upgrade(Db::connection(), &error)) {
        std::fprintf(stderr, "open: %s\n", qPrintable(error));
        return -1;
    }
    // The synchronous setting belongs to the connection and is not stored in the file, so each run
    // sets it again after opening; runRaw does the same on its side.
    if (!flush)
        execSql(QStringLiteral("PRAGMA synchronous=OFF"));
    // Counted beforehand because the generated office may already hold receivable rows; only the
    // difference belongs to this run.
    const int before = scalar(QStringLiteral("SELECT count(*) FROM tbl_rec_Aghsat")).value().toInt();
    // The parties go in through a second connection. Each insert commits by itself, so the
    // program's connection sees the rows when the saves begin.
    sqlite3 *raw = openRaw(path);
    const Ids ids = addParties(raw);
    sqlite3_close(raw);

    QElapsedTimer timer;
    timer.start();
    for (int n = 0; n < policies; ++n) {
        PolicySaveRequest r;
        // The policy number and archive number change with n (P-0 and A0, then P-1 and A1), while
        // the line, visitor and customer stay the same for the whole run.
        r.entry = benchPolicyEntry(ids.line, QStringLiteral("bench insurer"), ids.visitor, ids.customer, QStringLiteral("P-%1").arg(n),
                                   QStringLiteral("A%1").arg(n));
        r.checks.groupTitle = QStringLiteral("fire");
        r.checks.msgPleaseCheck = QStringLiteral("-");
        const PolicySaveResult res = SavePolicy(r);
        if (!res.saved()) {
            std::fprintf(stderr, "save %d: %s\n", n, qPrintable(res.message));
            return -1;
        }
    }
    const double ms = timer.nsecsElapsed() / 1e6;
    const int rows = scalar(QStringLiteral("SELECT count(*) FROM tbl_rec_Aghsat")).value().toInt() - before;
    // A check on the work done: each policy should leave BenchInstalments + 1 receivable rows, so
    // 1000 policies should add 1000 times that. A difference is only reported; the timing is still
    // returned.
    if (rows != policies * (BenchInstalments + 1))
        std::fprintf(stderr, "core wrote %d receivable rows\n", rows);
    // Closed after the time is taken, so any checkpoint SQLite runs on closing is not charged to
    // the saves. runRaw likewise closes after its clock stops.
    Db::closeAll();
    return ms;
}

// Writes the policies with five statements prepared once and then bound, stepped and reset for
// each row. Returns the milliseconds, or -1 when the file does not open.
double runRaw(const QString &path, int policies, bool flush)
{
    sqlite3 *db = openRaw(path);
    if (!db)
        return -1;
    if (!flush)
        exec(db, "PRAGMA synchronous=OFF");
    const Ids ids = addParties(db);

    // The rows the core writes, prepared before the clock starts.
    const InstalmentTerms t = benchPolicyTerms();
    const RevisionSchedules s = GenerateSchedules(t);
    // The dates come from the pay schedule but are bound for both schedules by row index, so the
    // rec schedule must have no more rows than pay and the same dates. The list must also outlive
    // the loop, because its bytes are bound without a copy.
    QList<QByteArray> dates;
    for (const ScheduleRow &r : s.pay)
        dates << r.date.toUtf8();
    const QByteArray subject = QStringLiteral("انبار").toUtf8();

    sqlite3_stmt *ins = nullptr, *taken = nullptr, *rev = nullptr, *pay = nullptr, *rec = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO tbl_Ins (idInSbGr, InsNo, idVs, idCust, Subject_Name, Subject_Address, "
                       "Subject_No, copon_lack) VALUES (?, ?, ?, ?, ?, '', '', 0)",
                       -1, &ins, nullptr);
    // The number looked up once more, as the save does for a number typed with the other yeh (the
    // numbers here have none, so there is one spelling).
    sqlite3_prepare_v2(db, "SELECT 1 FROM tbl_Ins WHERE idIns <> ? AND (InsNo = ?) LIMIT 1", -1, &taken,
                       nullptr);
    // Eleven parameters: the policy's id, the archive number, then nine amounts and counts, five
    // for the pay side and four for the rec side. The surcharge has a parameter only on the pay
    // side; the rec discount is a literal 0.
    sqlite3_prepare_v2(db,
                       "INSERT INTO tbl_Rev (idIns, ArchiveNo, DontRepeat, Issue_Date, Start_Date, End_Date, "
                       "End_Date_Old, pay_Ins_Cost, pay_Ins_Surcharge, pay_Due_Date, pay_Ghest_Count, "
                       "pay_Ghest_Type, pay_Ghest_Cost, pay_Prepayment, rec_Ins_Cost, rec_Due_Date, "
                       "rec_Ghest_Count, rec_Ghest_Type, rec_Ghest_Cost, rec_Prepayment, rec_Ins_Discount) "
                       "VALUES (?, ?, 0, '1402/05/31', '1402/06/01', '1403/06/01', '0000/00/00', ?, ?, "
                       "'1402/06/31', ?, 1, ?, ?, ?, '1402/06/31', ?, 1, ?, ?, 0)",
                       -1, &rev, nullptr);
    sqlite3_prepare_v2(db,
                       "INSERT INTO tbl_pay_Aghsat (idRev, pay_Ghest_No, pay_Ghest_Date, pay_Ghest_Cost, "
                       "pay_Ghest_Surcharge, pay_Condition) VALUES (?, ?, ?, ?, ?, 0)",
                       -1, &pay, nullptr);
    sqlite3_prepare_v2(db,
                       "INSERT INTO tbl_rec_Aghsat (idRev, rec_Ghest_No, rec_Ghest_Date, rec_Ghest_Cost, "
                       "rec_Ghest_Discount, rec_Condition) VALUES (?, ?, ?, ?, ?, 0)",
                       -1, &rec, nullptr);

    QElapsedTimer timer;
    timer.start();
    for (int n = 0; n < policies; ++n) {
        const QByteArray no = QStringLiteral("BENCH-%1").arg(n).toUtf8();
        const QByteArray archive = QStringLiteral("A%1").arg(n).toUtf8();
        // Takes the write lock at the start, and everything up to COMMIT is one transaction, so
        // each policy costs one commit, as a save does.
        exec(db, "BEGIN IMMEDIATE");
        sqlite3_bind_int(ins, 1, ids.line);
        // Copied by SQLite because a binding survives the reset, while this buffer ends with the
        // loop's round.
        sqlite3_bind_text(ins, 2, no.constData(), no.size(), SQLITE_TRANSIENT);
        sqlite3_bind_int(ins, 3, ids.visitor);
        sqlite3_bind_int(ins, 4, ids.customer);
        sqlite3_bind_text(ins, 5, subject.constData(), subject.size(), SQLITE_TRANSIENT);
        sqlite3_step(ins);
        // A statement must be reset before it can be bound again; otherwise the next round's binds
        // are refused with SQLITE_MISUSE.
        sqlite3_reset(ins);
        const sqlite3_int64 idIns = sqlite3_last_insert_rowid(db);
        // The new row already carries this number, so its own id is excluded; SQLITE_DONE then
        // means that no other policy has it.
        sqlite3_bind_int64(taken, 1, idIns);
        sqlite3_bind_text(taken, 2, no.constData(), no.size(), SQLITE_TRANSIENT);
        if (sqlite3_step(taken) != SQLITE_DONE)
            std::fprintf(stderr, "raw lookup: the number is taken\n");
        sqlite3_reset(taken);
        sqlite3_bind_int64(rev, 1, idIns);
        sqlite3_bind_text(rev, 2, archive.constData(), archive.size(), SQLITE_TRANSIENT);
        // In the order of the revision's placeholders: pay premium, surcharge, count, instalment
        // and prepayment, then rec premium, count, instalment and prepayment. The first lands in
        // parameter 3 and the ninth in parameter 11.
        const sqlite3_int64 values[] = {t.premium, t.penalties, t.count, t.instalment, t.prepayment,
                                        t.premium, t.count, t.instalment, t.prepayment};
        for (int i = 0; i < 9; ++i)
            sqlite3_bind_int64(rev, 3 + i, values[i]);
        sqlite3_step(rev);
        sqlite3_reset(rev);
        // Read before the schedule rows go in, since each of those inserts replaces the last row
        // id.
        const sqlite3_int64 idRev = sqlite3_last_insert_rowid(db);
        // Both statements take the same five parameters in the same order, so one loop serves
        // both; the adjustment lands in the surcharge column for pay and in the discount column
        // for rec.
        for (sqlite3_stmt *st : {pay, rec}) {
            const QList<ScheduleRow> &rows = st == pay ? s.pay : s.rec;
            for (int i = 0; i < rows.size(); ++i) {
                sqlite3_bind_int64(st, 1, idRev);
                sqlite3_bind_int(st, 2, rows[i].number);
                sqlite3_bind_text(st, 3, dates[i].constData(), dates[i].size(), SQLITE_STATIC);
                sqlite3_bind_int64(st, 4, rows[i].amount);
                sqlite3_bind_int64(st, 5, rows[i].adjustment);
                if (sqlite3_step(st) != SQLITE_DONE)
                    std::fprintf(stderr, "raw insert: %s\n", sqlite3_errmsg(db));
                sqlite3_reset(st);
            }
        }
        exec(db, "COMMIT");
    }
    const double ms = timer.nsecsElapsed() / 1e6;
    // Finalized before closing, because sqlite3_close refuses with SQLITE_BUSY while statements
    // remain. Finalizing a null statement does nothing.
    for (sqlite3_stmt *st : {ins, taken, rev, pay, rec})
        sqlite3_finalize(st);
    sqlite3_close(db);
    return ms;
}


// Median milliseconds of both sides over `rounds` copies of `source`; false on failure.
bool compare(const QTemporaryDir &dir, const QString &source, const char *title, bool flush, int policies, int rounds,
             double *ratio)
{
    QList<double> core, raw;
    for (int round = 0; round < rounds; ++round) {
        const QString a = dir.filePath(QStringLiteral("core%1").arg(round));
        const QString b = dir.filePath(QStringLiteral("raw%1").arg(round));
        // The names repeat in every comparison, and QFile::copy does not overwrite, so the old
        // file must go first. Its -wal and -shm go too, so that no leftover log is taken for the
        // new copy's.
        for (const QString &f : {a, b}) {
            for (const char *suffix : {"", "-wal", "-shm"})
                QFile::remove(f + QLatin1String(suffix));
            QFile::copy(source, f);
        }
        // Alternate the order so that neither side always runs on a warmer machine.
        double c, r;
        if (round % 2 == 0) {
            c = runCore(a, policies, flush);
            r = runRaw(b, policies, flush);
        } else {
            r = runRaw(b, policies, flush);
            c = runCore(a, policies, flush);
        }
        if (c < 0 || r < 0)
            return false;
        core << c;
        raw << r;
    }
    std::sort(core.begin(), core.end());
    std::sort(raw.begin(), raw.end());
    // The middle of the sorted times: index 1 of 3 rounds, index 2 of 4, the higher of the two
    // middle ones. The ratio is between the two medians, not a median of the rounds' ratios.
    const double c = core.at(core.size() / 2), r = raw.at(raw.size() / 2);
    *ratio = c / r;
    // Milliseconds times 1000 over the policies gives microseconds each: 1500 ms for 1000 policies
    // prints 1500 us/policy.
    std::printf("%-34s policies core %8.1f ms (%5.0f us/policy), straight SQLite %8.1f ms, ratio %.2f\n", title, c,
                c * 1000 / policies, r, *ratio);
    std::fflush(stdout);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    Db::configureLibrary(); // before anything uses SQLite
    QCoreApplication app(argc, argv);
    // atoi gives 0 for text that is not a number, and the lower bound turns that into 1, so
    // neither the division per policy nor the median meets an empty run.
    const int policies = argc > 1 ? std::max(1, atoi(argv[1])) : 1000;
    const int rounds = argc > 2 ? std::max(1, atoi(argv[2])) : 3;
    QTemporaryDir dir;
    const QString fresh = dir.filePath(QStringLiteral("fresh"));
    QString error;
    if (!SchemaBuilder::createFresh(fresh, QStringLiteral("bench"), &error)) {
        std::fprintf(stderr, "cannot build the data file: %s\n", qPrintable(error));
        return 1;
    }
    QString office = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    if (office.isEmpty() || !QFile::exists(office)) {
        // A path that was given but does not exist is kept, and the office is generated there,
        // outside the temporary folder, so it remains for later runs.
        if (office.isEmpty())
            office = dir.filePath(QStringLiteral("office"));
        if (!generateOffice(office, OfficeSize::full(), &error)) {
            std::fprintf(stderr, "cannot generate the office: %s\n", qPrintable(error));
            return 1;
        }
    }
    std::printf("saving %d new policies of %d instalments (both schedules), median of %d rounds\n", policies,
                BenchInstalments, rounds);
    double flushed = 0, unflushed = 0, inOffice = 0;
    // The comparisons run in this order and stop at the first that fails, which ends the program
    // with 1.
    if (!compare(dir, fresh, "empty file, flush on:", true, policies, rounds, &flushed) ||
        !compare(dir, fresh, "empty file, flush off on both sides:", false, policies, rounds, &unflushed) ||
        !compare(dir, office, "generated office, flush on:", true, policies, rounds, &inOffice))
        return 1;
    // The flushed ratio is left out of the goal, as the disk dominates it; its own line above
    // still shows it. Missing the goal does not change the exit code.
    std::printf("goal: within 1.50 with the flush off and in the office: %.2f and %.2f\n", unflushed, inOffice);
    return 0;
}
