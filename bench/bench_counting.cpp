// bench_counting: the counting routines over a generated office, each case beside the same
// statement run straight through the SQLite C API in the same run.
//   bench_counting [path-to-mData] [--size full|tenth|tiny] [--reps N] [--today yyyy/mm/dd]
// An existing file is used as it is; otherwise the office is generated (there, or in a temporary
// folder). Today defaults to the office's latest issue date, so the reminder windows fall where the
// generated instalments, cheques and renewals are.
#include "common/counting.h"
#include "common/database.h"
#include "common/jalali.h"
#include "support/benchsupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlQuery>
#include <sqlite3.h>

#include <functional>
#include <optional>

namespace {

// One bound value as the baseline binds it, converted before the clock runs.
struct RawValue
{
    // Selects which of the other two fields holds the value: i when true, text when false. The
    // unselected one keeps its default and is not bound.
    bool isInt = false;
    qint64 i = 0;
    // UTF-8 bytes owned by this struct. rawCount binds them without a copy, so the struct has to
    // outlive the statement that uses it.
    QByteArray text;
};

// One count, with its values in two forms: filter for the routines and raw for the C API. makeCall
// fills both from the same list in the same order, so the nth placeholder gets the same value on
// either side.
struct Call
{
    SqlFilter filter;
    std::vector<RawValue> raw;
};

// One line of the printed table. A repetition runs all of calls in sequence, and the times are
// later divided by their number.
struct Case
{
    QString name;
    QString table;
    bool nextId = false; // NextIdByCount instead of CountWhere
    std::vector<Call> calls;
};

// Keeps the condition and values as given for the routines, and converts the values once more for
// the baseline. The conversion happens here, while the cases are being built, so it costs the
// baseline nothing when timed.
Call makeCall(const QString &condition, const QVariantList &values)
{
    Call c;
    c.filter.condition = condition;
    c.filter.values = values;
    for (const QVariant &v : values) {
        RawValue r;
        // Both integer widths end up as 64-bit integers. Other types go through their string form
        // and are bound as text.
        if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong) {
            r.isInt = true;
            r.i = v.toLongLong();
        } else {
            r.text = v.toString().toUtf8();
        }
        c.raw.push_back(r);
    }
    return c;
}

// The statement the routines run, through the C API: prepare, bind, step, finalize.
std::optional<qint64> rawCount(sqlite3 *db, const QByteArray &sql, const std::vector<RawValue> &values)
{
    sqlite3_stmt *st = nullptr;
    // On failure SQLite leaves st null, so this early return has nothing to finalize.
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK)
        return std::nullopt;
    // SQLite numbers its parameters from 1, hence the pre-increment below: the first value is
    // bound at index 1. The text is bound as SQLITE_STATIC, meaning SQLite reads the caller's
    // bytes in place until the statement is finalized.
    int n = 0;
    for (const RawValue &v : values) {
        if (v.isInt)
            sqlite3_bind_int64(st, ++n, v.i);
        else
            sqlite3_bind_text(st, ++n, v.text.constData(), int(v.text.size()), SQLITE_STATIC);
    }
    // Stays empty unless a row arrives. A plain count(*) yields one row even when nothing matches,
    // so empty means the step failed, while zero is a real count.
    std::optional<qint64> result;
    if (sqlite3_step(st) == SQLITE_ROW)
        result = sqlite3_column_int64(st, 0);
    // Runs whether or not the step gave a row. A statement left open here would keep sqlite3_close
    // in main from closing the connection.
    sqlite3_finalize(st);
    return result;
}

// First column of each result row as a string. A query that fails gives an empty list, just as one
// without rows does, and a case built from that list alone is then skipped.
QStringList column(const QString &sql)
{
    QStringList out;
    QSqlQuery q(Db::connection());
    if (q.exec(sql)) {
        while (q.next())
            out << q.value(0).toString();
    }
    return out;
}

// Runs every case through the routines on the run's connection and through the C API on `raw`;
// false when any count differs.
bool runCases(sqlite3 *raw, QString today, int reps, QTextStream &out)
{
    // This handle and the queries made on it are locals, so they are gone by the time main calls
    // Db::closeAll().
    QSqlDatabase qdb = Db::connection();
    if (today.isEmpty())
        today = scalar(QStringLiteral("SELECT max(Issue_Date) FROM tbl_Rev")).value().toString();
    // Also covers an office without revisions, where max() has no date to give.
    if (!IsValidJalaliDate(today))
        today = JalaliToday();
    // day(-30) is the date thirty days before today and day(7) the one a week after. The results
    // are compared as text by BETWEEN, which includes both ends.
    const auto day = [&today](int n) { return JalaliAddDays(today, n); };
    out << "today " << today << ", " << reps << " repetitions per case\n\n";

    // Values for the cases that look one thing up per call, spread over the office.
    const qint64 revisions = scalar(QStringLiteral("SELECT max(idRev) FROM tbl_Rev")).value().toLongLong();
    // Integer division spreads a thousand ids from 1 up to at most the highest id. With 5000
    // revisions they are 1, 6, 11 and so on to 4996; with 10, each id comes up a hundred times.
    // Without revisions the list stays empty.
    std::vector<qint64> revIds;
    for (int k = 0; k < 1000 && revisions > 0; ++k)
        revIds.push_back(1 + (qint64(k) * revisions) / 1000);
    QStringList mobiles = column(QStringLiteral(
        "SELECT Cust_Mobile_1 FROM tbl_Customer WHERE Cust_Mobile_1 <> '' AND idCust % 50 = 7 LIMIT 100"));
    // Adds a hundred misses to the hits above, from 09991000000 to 09991783981, so both outcomes
    // are measured.
    for (int k = 0; k < 100; ++k)
        mobiles << QStringLiteral("0999%1").arg(1000000 + k * 7919); // numbers nobody has
    // The customer import looks every row up by national code, customer code and archive code;
    // half the rows are customers already there.
    QSqlQuery importQuery(qdb);
    importQuery.exec(QStringLiteral("SELECT Cust_MeliCode, Cust_CompCode, Cust_Archive_No FROM tbl_Customer "
                                    "WHERE idCust % 50 = 11 LIMIT 100"));
    // Each entry holds the three codes in the order of the columns array further down; the two
    // orders must stay the same.
    QList<QStringList> imported;
    while (importQuery.next())
        imported << QStringList{importQuery.value(0).toString(), importQuery.value(1).toString(),
                                importQuery.value(2).toString()};
    for (int k = 0; k < 100; ++k)
        imported << QStringList{QString::number(1000000000LL + k * 104729), QString::number(900000 + k),
                                QStringLiteral("Z-%1").arg(k)};
    QSqlQuery chequeQuery(qdb);
    chequeQuery.exec(QStringLiteral("SELECT No_Fish, Bank_Name, Shobe_Name, Receive_Date FROM tbl_Receives "
                                    "WHERE idRec_Type = 1 AND idRec % 97 = 3 LIMIT 200"));
    // Kept as variants rather than strings so that makeCall can still tell integers from text.
    QList<QVariantList> cheques;
    while (chequeQuery.next())
        cheques << QVariantList{chequeQuery.value(0), chequeQuery.value(1), chequeQuery.value(2),
                                chequeQuery.value(3)};
    const QStringList receiptDays = column(QStringLiteral(
        "SELECT DISTINCT Receive_Date FROM tbl_Receives WHERE idRec % 211 = 5 ORDER BY 1 LIMIT 200"));

    // %1 takes the comparison operator, so one subquery serves both the non-life case (<>) and the
    // life case (=).
    const QString inForce = QStringLiteral(
        "idRev IN (SELECT r.idRev FROM tbl_Rev r JOIN tbl_Ins i ON i.idIns = r.idIns "
        "JOIN tbl_Ins_SubGroup s ON s.idInSbGr = i.idInSbGr WHERE i.Void = 0 AND s.idInsgr %1 5)");
    std::vector<Case> cases;
    // Adds a case made of a single call. Cases are run and printed in the order they are added.
    const auto one = [&cases](const QString &name, const QString &table, const QString &cond,
                              const QVariantList &values, bool nextId = false) {
        cases.push_back({name, table, nextId, {makeCall(cond, values)}});
    };
    one(QStringLiteral("open payables due -30..+7 days"), QStringLiteral("tbl_pay_Aghsat"),
        QStringLiteral("pay_Condition = 0 AND pay_Ghest_Cost <> 0 AND pay_Ghest_Date BETWEEN ? AND ?"),
        {day(-30), day(7)});
    one(QStringLiteral("open receivables due -30..+7 days"), QStringLiteral("tbl_rec_Aghsat"),
        QStringLiteral("rec_Condition = 0 AND rec_Ghest_Cost <> 0 AND rec_Ghest_Date BETWEEN ? AND ?"),
        {day(-30), day(7)});
    one(QStringLiteral("open non-life payables, policies in force"), QStringLiteral("tbl_pay_Aghsat"),
        QStringLiteral("pay_Condition = 0 AND pay_Ghest_Cost <> 0 AND pay_Ghest_Date BETWEEN ? AND ? AND ") +
            inForce.arg(QStringLiteral("<>")),
        {day(-30), day(7)});
    one(QStringLiteral("open life receivables, policies in force"), QStringLiteral("tbl_rec_Aghsat"),
        QStringLiteral("rec_Condition = 0 AND rec_Ghest_Cost <> 0 AND rec_Ghest_Date BETWEEN ? AND ? AND ") +
            inForce.arg(QStringLiteral("=")),
        {day(-30), day(15)});
    one(QStringLiteral("uncleared cheque payments -30..+7 days"), QStringLiteral("tbl_Payments"),
        QStringLiteral("idPay_Type = 1 AND CheckPass_Date IS NULL AND Payment_Date BETWEEN ? AND ?"),
        {day(-30), day(7)});
    one(QStringLiteral("uncleared cheque receipts -30..+7 days"), QStringLiteral("tbl_Receives"),
        QStringLiteral("idRec_Type = 1 AND CheckPass_Date IS NULL AND Receive_Date BETWEEN ? AND ?"),
        {day(-30), day(7)});
    one(QStringLiteral("renewals due -7..+30 days"), QStringLiteral("tbl_Rev"),
        QStringLiteral("Rev = '0' AND DontRepeat = 0 AND End_Date BETWEEN ? AND ?"), {day(-7), day(30)});
    // Compares month and day without the year. SQL substr counts from 1 and QString::mid from 0,
    // so substr(..., 6, 5) and mid(5) both turn 1370/04/15 into 04/15.
    one(QStringLiteral("birthdays -1..+3 days"), QStringLiteral("tbl_Customer"),
        QStringLiteral("Cust_BD <> '0000/00/00' AND substr(Cust_BD, 6, 5) BETWEEN ? AND ?"),
        {day(-1).mid(5), day(3).mid(5)});

    Case byRevision{
        QStringLiteral("unsettled payables of one revision"), QStringLiteral("tbl_pay_Aghsat"), false, {}};
    Case byRevisionRec{
        QStringLiteral("unsettled receivables of one revision"), QStringLiteral("tbl_rec_Aghsat"), false, {}};
    // Both cases get the same ids, so payables and receivables are looked up for the same
    // revisions.
    for (qint64 id : revIds) {
        byRevision.calls.push_back(makeCall(QStringLiteral("idRev = ? AND pay_Condition = 0"), {id}));
        byRevisionRec.calls.push_back(makeCall(QStringLiteral("idRev = ? AND rec_Condition = 0"), {id}));
    }
    // push_back stores a copy, so the calls have to be filled in before this point.
    cases.push_back(byRevision);
    cases.push_back(byRevisionRec);
    Case byCheque{QStringLiteral("rows of one received cheque"), QStringLiteral("tbl_Receives"), false, {}};
    for (const QVariantList &c : std::as_const(cheques))
        byCheque.calls.push_back(makeCall(
            QStringLiteral("No_Fish = ? AND Bank_Name = ? AND Shobe_Name = ? AND Receive_Date = ?"), c));
    cases.push_back(byCheque);
    Case byMobile{
        QStringLiteral("customers by mobile (no index)"), QStringLiteral("tbl_Customer"), false, {}};
    // The number is passed twice because each placeholder takes its own value.
    for (const QString &m : std::as_const(mobiles))
        byMobile.calls.push_back(makeCall(QStringLiteral("Cust_Mobile_1 = ? OR Cust_Mobile_2 = ?"), {m, m}));
    cases.push_back(byMobile);
    Case byImport{QStringLiteral("import: national, customer, archive code"),
                  QStringLiteral("tbl_Customer"),
                  false,
                  {}};
    for (const QStringList &row : std::as_const(imported)) {
        static const char *const columns[] = {"Cust_MeliCode", "Cust_CompCode", "Cust_Archive_No"};
        for (int k = 0; k < 3; ++k) {
            // Empty codes are not looked up, so a customer taken from the office may add fewer
            // than three calls.
            if (!row.at(k).isEmpty())
                byImport.calls.push_back(
                    makeCall(QStringLiteral("%1 = ?").arg(QLatin1String(columns[k])), {row.at(k)}));
        }
    }
    cases.push_back(byImport);

    Case nextDoc{QStringLiteral("next: cash document number"), QStringLiteral("tbl_DeWi"), true, {}};
    // The same unfiltered count two hundred times over, since this number depends on the whole
    // table.
    for (int k = 0; k < 200; ++k)
        nextDoc.calls.push_back(makeCall(QString(), {}));
    cases.push_back(nextDoc);
    Case nextDay{QStringLiteral("next: receipt of the day"), QStringLiteral("tbl_Receives"), true, {}};
    for (const QString &d : receiptDays)
        nextDay.calls.push_back(makeCall(QStringLiteral("Receive_Date = ?"), {d}));
    cases.push_back(nextDay);
    one(QStringLiteral("next: payable instalment (whole table)"), QStringLiteral("tbl_pay_Aghsat"), QString(),
        {}, true);

    BenchTable table;
    bool allMatch = true;
    for (const Case &c : cases) {
        // Nothing to measure, and the per-call division below would divide by zero.
        if (c.calls.empty())
            continue;
        // Built before timing starts, with sql[k] belonging to calls[k]. The table name is filled
        // in before the where clause is appended, so a percent sign in a condition is left alone.
        std::vector<QByteArray> sql;
        for (const Call &call : c.calls)
            sql.push_back(
                (QStringLiteral("SELECT count(*) FROM \"%1\"").arg(c.table) + call.filter.whereClause())
                    .toUtf8());
        qint64 oursTotal = 0, rawTotal = 0;
        // Set by either side and not reset between repetitions, so one failed call marks the whole
        // case.
        bool failed = false;
        const auto ours = [&] {
            // Starting again from zero leaves the total of one repetition, not the sum of them
            // all.
            oursTotal = 0;
            for (const Call &call : c.calls) {
                // NextIdByCount's result is taken as the count plus one, so one is subtracted to
                // compare it with the baseline: a next number of 13 adds 12. A negative count adds
                // nothing.
                const auto n = c.nextId ? NextIdByCount(c.table, call.filter, qdb)
                                        : CountWhere(c.table, call.filter, qdb);
                if (!n)
                    failed = true;
                else
                    oursTotal += c.nextId ? *n - 1 : std::max(0, *n);
            }
        };
        const auto baseline = [&] {
            rawTotal = 0;
            for (size_t k = 0; k < c.calls.size(); ++k) {
                const auto n = rawCount(raw, sql[k], c.calls[k].raw);
                if (!n)
                    failed = true;
                else
                    rawTotal += *n;
            }
        };
        // Both totals are filled in by these runs, so they can be compared only afterwards.
        const Comparison cmp = compareRuns(reps, ours, baseline);
        const int calls = int(c.calls.size());
        QString note;
        // A failed call counts as a mismatch even if the totals happen to agree.
        if (failed || oursTotal != rawTotal) {
            note = QStringLiteral("MISMATCH: baseline counted %1").arg(rawTotal);
            allMatch = false;
        }
        table.add({c.name, calls, QString::number(oursTotal), cmp.ours / calls, cmp.baseline / calls, note});
    }
    table.print(out, QStringLiteral("ours ms"), QStringLiteral("C API ms"));
    out << "\nFigures are medians per call; \"result\" is the rows counted by one repetition (all its "
           "calls).\n"
           "ours: CountWhere / NextIdByCount through QtSql (each call checks the table name and prepares\n"
           "the statement); C API: the same statement prepared, bound, stepped and finalized directly.\n";
    return allMatch;
}

} // namespace

int main(int argc, char *argv[])
{
    Db::configureLibrary(); // before anything uses SQLite
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    int reps = 15;
    QString today;
    // Stops one short of the end because an option needs a value after it; an option given last is
    // ignored.
    for (int i = 1; i + 1 < args.size(); ++i) {
        // Text that is not a number converts to 0 and is raised to 1, so there is at least one
        // repetition.
        if (args.at(i) == QLatin1String("--reps"))
            reps = std::max(1, args.at(i + 1).toInt());
        else if (args.at(i) == QLatin1String("--today"))
            today = NormalizedJalaliDate(args.at(i + 1));
    }

    BenchOffice office;
    QString error;
    // Receives the full argument list, since the loop above picks out just --reps and --today.
    if (!prepareOffice(args, &office, &error)) {
        err << "bench_counting: " << error << "\n";
        return 1;
    }
    describeOffice(out, office);
    // Has to succeed before runCases, which takes its connection from Db::connection().
    if (!openAsTheProgram(office.path, &error)) {
        err << "bench_counting: " << error << "\n";
        return 1;
    }
    // A second connection for the baseline, separate from the one the routines use and closed
    // separately below.
    sqlite3 *raw = openBaseline("bench_counting", office.path, err);
    if (!raw)
        return 1;
    // The run's connection is closed only once every query on it is gone.
    const bool allMatch = runCases(raw, today, reps, out);
    sqlite3_close(raw);
    Db::closeAll();
    // A count that differs gives exit code 1, like a failed start, so a script can use the run as
    // a check.
    return allMatch ? 0 : 1;
}
