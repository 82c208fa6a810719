// bench_server: one office on its data file and on a PostgreSQL server, side by side. On each home
// the program's own way (its connection opened as the program opens it, its lists, its workers, its
// save routines) beside the same statements through that home's own client library (the SQLite C
// API; libpq on a connection opened as the program opens its own, statements prepared once and read
// row by row as the program streams them), the same rows made texts where a grid shows them:
//   - the payments made and the payable dues over the whole history: the first page (the run and the
//     rows a grid paints), the page after it, the count and the totals on fresh connections of their
//     own (as the lists' workers count);
//   - a payment saved on an instalment (the settlement routine: the balance read again inside the
//     save, the row written, the instalment's settled flag), one transaction each;
//   - a policy saved (the policies core: checks, the policy, its revision, both schedules).
//   bench_server office.mData postgresql://user:password@host:port/database [--reps N] [--saves N] [--plans]
// --plans prints each list's page statements with the plan each home makes of them.
// The server's database is either empty (the office is moved into it first, and the move timed) or
// holds this office already. Both homes are written to (payments and policies are added): give a
// copy of the data file and a database of its own.
#include "common/database.h"
#include "common/globals.h"
#include "common/serverconnection.h"
#include "common/sideconnection.h"
#include "finance/duelists.h"
#include "finance/settlemententry.h"
#include "finance/settlementlists.h"
#include "platform/serversql.h"
#include "platform/sidestatements.h"
#include "platform/sqllistmodel.h"
#include "policies/policystore.h"
#include "support/benchpolicy.h"
#include "policies/scheduleside.h"
#include "reportframe/reportframe.h"
#include "schema/officemove.h"
#include "schema/serverschema.h"
#include "support/benchsupport.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <chrono>
#include <libpq-fe.h>
#include <atomic>
#include <map>
#include <memory>
#include <sqlite3.h>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
double since(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

const int ShownRows = 40;  // the rows a grid of the screen paints

// One home's client library, statements prepared once each and kept.
class Raw
{
public:
    virtual ~Raw() = default;
    // Runs `sql` (SQLite's words) with `values`; reads every row, the first `shown` made texts as a
    // grid paints them; `first` gets the first row's first value. False with a message on failure.
    // At most `most` rows are read (-1: all); the rest of the statement is given up as the lists give
    // it up after a page.
    virtual bool run(const QString &sql, const QVariantList &values, int shown = 0, qint64 *first = nullptr,
                     int most = -1) = 0;
    virtual QString error() const = 0;
    // The plan the home makes of `sql` with `values`, a line a step.
    QStringList plan(const QString &sql, const QVariantList &values)
    {
        m_planLines.clear();
        m_planning = true;
        run((m_server ? QStringLiteral("EXPLAIN ") : QStringLiteral("EXPLAIN QUERY PLAN ")) + sql, values, 1000);
        m_planning = false;
        return m_planLines;
    }

protected:
    bool m_server = false, m_planning = false;
    QStringList m_planLines;
};

class FileRaw : public Raw
{
public:
    explicit FileRaw(sqlite3 *db) : m_db(db) {}
    ~FileRaw() override
    {
        for (auto &[sql, st] : m_statements)
            sqlite3_finalize(st);
        sqlite3_close(m_db);
    }
    bool run(const QString &sql, const QVariantList &values, int shown, qint64 *first, int most) override
    {
        sqlite3_stmt *&st = m_statements[sql];
        if (!st) {
            const QByteArray text = sql.toUtf8();
            if (sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &st, nullptr) != SQLITE_OK)
                return false;
        }
        QList<QByteArray> keep;
        bindValues(st, values, &keep);
        int rc, row = 0;
        const int columns = sqlite3_column_count(st);
        while ((most < 0 || row < most) && (rc = sqlite3_step(st)) == SQLITE_ROW) {
            if (row == 0 && first)
                *first = sqlite3_column_int64(st, 0);
            if (m_planning)
                m_planLines << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 3)));
            else if (row < shown)
                readCells(st, columns);
            ++row;
        }
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        return rc == SQLITE_DONE || rc == SQLITE_ROW;
    }
    QString error() const override { return QString::fromUtf8(sqlite3_errmsg(m_db)); }

private:
    sqlite3 *m_db;
    std::map<QString, sqlite3_stmt *> m_statements;
};

class ServerRaw : public Raw
{
public:
    // Opened as the program opens its connections to the office's server (the office is open on it).
    ServerRaw(const QString &purpose, bool readOnly = false) : m_name(purpose + QStringLiteral("_%1").arg(++serial))
    {
        m_server = true;
        m_db = Db::openSideConnection(QString(), m_name, readOnly, &m_error);
        m_pg = m_db.isOpen() ? Db::serverHandleOf(m_db) : nullptr;
    }
    ~ServerRaw() override
    {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }
    bool ok() const { return m_pg; }
    bool run(const QString &sql, const QVariantList &values, int shown, qint64 *first, int most) override
    {
        auto found = m_statements.find(sql);
        if (found == m_statements.end()) {
            int count = 0;
            const QByteArray text = ServerSql::numbered(ServerSql::translate(sql), &count);
            const QByteArray name = "s" + QByteArray::number(qulonglong(m_statements.size()));
            PGresult *prepared = PQprepare(m_pg, name.constData(), text.constData(), 0, nullptr);
            const bool ok = PQresultStatus(prepared) == PGRES_COMMAND_OK;
            PQclear(prepared);
            if (!ok)
                return false;
            found = m_statements.emplace(sql, name).first;
        }
        QList<QByteArray> texts;
        std::vector<const char *> params;
        for (const QVariant &v : values)
            texts << (v.isNull() ? QByteArray() : v.toString().toUtf8());
        for (int i = 0; i < values.size(); ++i)
            params.push_back(values.at(i).isNull() ? nullptr : texts.at(i).constData());
        // Outside a transaction a statement given up is cancelled, so that its rows are not all sent.
        const bool cancelable = PQtransactionStatus(m_pg) == PQTRANS_IDLE;
        if (!PQsendQueryPrepared(m_pg, found->second.constData(), int(params.size()), params.data(), nullptr, nullptr, 0))
            return false;
        PQsetSingleRowMode(m_pg);
        bool ok = true;
        int row = 0;
        while (PGresult *r = PQgetResult(m_pg)) {
            if (most >= 0 && row >= most && PQresultStatus(r) == PGRES_SINGLE_TUPLE) {
                // Enough rows: the statement is stopped on the server, as a list stops it after a page.
                PQclear(r);
                if (cancelable && PQisBusy(m_pg))
                    if (PGcancel *cancel = PQgetCancel(m_pg)) {
                        char buffer[256];
                        PQcancel(cancel, buffer, sizeof buffer);
                        PQfreeCancel(cancel);
                    }
                while (PGresult *rest = PQgetResult(m_pg))
                    PQclear(rest);
                break;
            }
            const ExecStatusType status = PQresultStatus(r);
            if (status == PGRES_SINGLE_TUPLE) {
                if (row == 0 && first)
                    *first = QByteArray(PQgetvalue(r, 0, 0)).toLongLong();
                if (m_planning)
                    m_planLines << QString::fromUtf8(PQgetvalue(r, 0, 0));
                else if (row++ < shown)
                    for (int c = 0; c < PQnfields(r); ++c)
                        if (!PQgetisnull(r, 0, c))
                            (void)QString::fromUtf8(PQgetvalue(r, 0, c), PQgetlength(r, 0, c));
            } else if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
                ok = false;
            }
            PQclear(r);
        }
        return ok;
    }
    QString error() const override { return m_pg ? QString::fromUtf8(PQerrorMessage(m_pg)) : m_error; }

private:
    static inline std::atomic<int> serial{0};
    QString m_name, m_error;
    QSqlDatabase m_db;
    pg_conn *m_pg = nullptr;
    std::map<QString, QByteArray> m_statements;
};

struct RawStatementList
{
    QString sql;
    QVariantList values;
};

// The home the run is on.
struct Home
{
    QString name;
    QString path;                          // the data file; empty on the server
    std::optional<ServerAddress> server;   // the server's address; nullopt on the file
    // A connection of the baseline's own, opened as the program opens its connections.
    std::unique_ptr<Raw> open(const QString &purpose, bool readOnly = false) const
    {
        if (server) {
            auto raw = std::make_unique<ServerRaw>(purpose, readOnly);
            if (!raw->ok())
                return nullptr;
            return raw;
        }
        QTextStream err(stderr);
        sqlite3 *db = openBaseline("bench_server", path, err, readOnly);
        return db ? std::make_unique<FileRaw>(db) : nullptr;
    }
    // A save's start as the program's saves start: on the file BEGIN IMMEDIATE, on a server BEGIN
    // and the office's write lock.
    bool beginSave(Raw &raw) const
    {
        if (!server)
            return raw.run(QStringLiteral("BEGIN IMMEDIATE"), {});
        return raw.run(QStringLiteral("BEGIN"), {}) &&
               raw.run(QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(Db::OfficeWriteLock), {});
    }
    bool openAsTheProgram(QString *error) const
    {
        if (server)
            return Db::openServer(*server, error) == Db::OpenResult::Ok;
        return ::openAsTheProgram(path, error);
    }
};

// The statements one after another on a fresh connection of their own, as a worker counts.
bool onFreshConnection(const Home &home, const QList<RawStatementList> &statements)
{
    std::unique_ptr<Raw> raw = home.open(QStringLiteral("bench_count"), true);
    if (!raw)
        return false;
    for (const RawStatementList &s : statements)
        if (!raw->run(s.sql, s.values))
            return false;
    return true;
}

struct Figures
{
    std::vector<double> ours, base;
    QString result;
    Spread oursSpread() const { return Spread::of(ours); }
    Spread baseSpread() const { return Spread::of(base); }
    double ratio() const
    {
        std::vector<double> r;
        for (size_t i = 0; i < ours.size() && i < base.size(); ++i)
            r.push_back(base[i] > 0 ? ours[i] / base[i] : 0);
        return r.empty() ? 0 : median(r);
    }
};

struct ListCase
{
    QString name;
    QString select;
    QList<ListColumn> columns;
    SqlFilter filter;
    QString initialSort;
    QString tieBreak;
    QList<ReportTotal> totals;
};

QList<ListCase> listCases(const QString &from, const QString &to)
{
    const ScheduleSide pay = ScheduleSide::Pay;
    const SqlFilter dues = DueLists::dueFilter(pay, from, to, false);
    return {{QStringLiteral("payments made"), SettlementLists::listSql(pay), SettlementLists::listColumns(pay),
             SettlementLists::listFilter(pay, from, to), SettlementLists::initialSortField(pay),
             SettlementLists::tieBreak(pay),
             {SettlementLists::expectedTotal(pay, from, to), SettlementLists::settledTotal(pay, from, to)}},
            {QStringLiteral("payable dues"), DueLists::listSql(pay), DueLists::listColumns(pay), dues,
             DueLists::initialSort(pay), DueLists::tieBreak(pay),
             {DueLists::expectedTotal(pay, dues), DueLists::settledTotal(pay, dues)}}};
}

void showRows(SqlListModel &m, int from, int to)
{
    for (int r = from; r < std::min(to, m.rowCount()); ++r)
        for (int c = 0; c < m.columnCount(); ++c)
            (void)m.data(m.index(r, c), Qt::DisplayRole);
}

// A list's first page, its page after, its count and totals: the program's beside the baseline's.
bool showPlans = false;

// The program's way and the baseline's in turn, the one that goes first alternating from run to
// run, so that neither always runs on a warmer machine.
template <class A, class B> void inTurn(int run, A &&ours, B &&baseline)
{
    if (run % 2 == 0) {
        ours();
        baseline();
    } else {
        baseline();
        ours();
    }
}

bool measureList(const Home &home, const ListCase &c, int reps, Raw &raw, std::map<QString, Figures> *out)
{
    SqlListModel model;
    model.setQuery(c.select, c.columns);
    model.setFilter(c.filter);
    model.setDefaultOrder(model.columnIndex(c.initialSort), Qt::DescendingOrder);
    model.setTieBreak(c.tieBreak);
    SideStatements totals;
    bool totalsIn = false, good = true;
    QObject::connect(&totals, &SideStatements::finished, [&](quint64, bool ok) {
        good = good && ok;
        totalsIn = true;
    });
    QList<SideStatements::Statement> totalStatements;
    QList<RawStatementList> rawTotals;
    for (const ReportTotal &t : c.totals) {
        totalStatements.append({t.selectSql + t.filter.whereClause(), t.filter.values});
        rawTotals << RawStatementList{t.selectSql + t.filter.whereClause(), t.filter.values};
    }
    Figures &first = (*out)[c.name + QStringLiteral(", first page")];
    Figures &next = (*out)[c.name + QStringLiteral(", the page after")];
    Figures &counts = (*out)[c.name + QStringLiteral(", count and totals")];
    for (int r = 0; r <= reps && good; ++r) {
        const auto ours = [&] {
            auto start = Clock::now();
            if (!model.refresh()) {
                good = false;
                return;
            }
            showRows(model, 0, ShownRows);
            const double a = since(start);
            start = Clock::now();
            if (model.canFetchMore())
                model.fetchMore();
            showRows(model, 256, 256 + ShownRows);
            const double b = since(start);
            start = Clock::now();
            totalsIn = rawTotals.isEmpty();
            model.computeTotalsInBackground();
            if (!rawTotals.isEmpty())
                totals.start(home.path, totalStatements);
            good = waitUntil([&] { return model.totalsKnown() && totalsIn; }) && good;
            const double t = since(start);
            if (r > 0) {
                first.ours.push_back(a);
                next.ours.push_back(b);
                counts.ours.push_back(t);
            }
            first.result = QString::number(model.totalRows()) + QStringLiteral(" rows");
        };
        const auto baseline = [&] {
            // The statements the list ran, read again after a run of its own (kept out of the clock).
            model.refresh();
            QVariantList pageValues, nextValues;
            const QString page = model.firstPageStatement(&pageValues);
            const QString after = model.nextPageStatement(&nextValues);
            const QString statement = model.statement();
            const QString base = statement.left(statement.lastIndexOf(QStringLiteral(" ORDER BY ")));
            if (r == 0 && showPlans) {
                QTextStream e(stderr);
                for (const auto &[what, sql, values] : {std::tuple{"first page", page, pageValues}, std::tuple{"page after", after, nextValues}}) {
                    e << home.name << ", " << c.name << ", " << what << ": " << (home.server ? ServerSql::translate(sql) : sql) << "\n";
                    for (const QString &line : raw.plan(sql, values))
                        e << "    " << line << "\n";
                }
            }
            QList<RawStatementList> countStatements{
                {QStringLiteral("SELECT COUNT(*) FROM (") + base + QStringLiteral(") AS q"), c.filter.values}};
            for (const ListColumn &col : c.columns)
                if (col.total)
                    countStatements << RawStatementList{QStringLiteral("SELECT SUM(q.\"") + col.field +
                                                            QStringLiteral("\") FROM (") + base + QStringLiteral(") AS q"),
                                                        c.filter.values};
            auto start = Clock::now();
            good = raw.run(page, pageValues, ShownRows, nullptr, 256) && good;
            const double a = since(start);
            start = Clock::now();
            good = (after.isEmpty() || raw.run(after, nextValues, ShownRows, nullptr, 256)) && good;
            const double b = since(start);
            start = Clock::now();
            bool countOk = true, totalsOk = true;
            std::thread countThread([&] { countOk = onFreshConnection(home, countStatements); });
            std::thread totalsThread([&] { totalsOk = rawTotals.isEmpty() || onFreshConnection(home, rawTotals); });
            countThread.join();
            totalsThread.join();
            good = good && countOk && totalsOk;
            const double t = since(start);
            if (r > 0) {
                first.base.push_back(a);
                next.base.push_back(b);
                counts.base.push_back(t);
            }
            if (!good)
                QTextStream(stderr) << "bench_server: " << c.name << ": " << raw.error() << "\n";
        };
        inTurn(r, ours, baseline);
    }
    return good;
}

// Unsettled payable instalments, `count` of them, that no payment of this run has touched.
QList<int> openInstalments(int count, int skip)
{
    QList<int> ids;
    SqlQuery q(QStringLiteral("SELECT idPayGhest FROM tbl_pay_Aghsat WHERE pay_Condition = 0 AND pay_Ghest_Cost > 1000 "
                              "ORDER BY idPayGhest LIMIT ? OFFSET ?"));
    q.bindAll({count, skip});
    if (q.exec())
        while (q.next())
            ids << q.value(0).toInt();
    return ids;
}

// A payment of 1 rial in cash on each instalment: the settlement routine beside its statements.
bool measurePayments(const Home &home, int reps, int saves, Raw &raw, Figures *f)
{
    int kind = -1;
    for (const Choice &c : SettlementEntry::KindChoices(ScheduleSide::Pay))
        if (kind < 0 && c.id != 1)
            kind = c.id;
    const QList<int> ids = openInstalments((reps + 1) * saves * 2, 0);
    if (ids.size() < (reps + 1) * saves * 2)
        return false;
    const ScheduleSideNames &n = SideNames(ScheduleSide::Pay);
    const QString balance = QStringLiteral(
        "SELECT a.pay_Ghest_Cost, a.pay_Ghest_Date, (SELECT COALESCE(CAST(SUM(st.Payment) AS BIGINT), 0) FROM "
        "tbl_Payments st WHERE st.idPayGhest = a.idPayGhest), 0 FROM tbl_pay_Aghsat a WHERE a.idPayGhest = ?");
    const QString insert = QStringLiteral(
        "INSERT INTO tbl_Payments (idPayGhest, idPay_Type, Payment_Date, Payment, No_Fish, No_Govahi, Bank_Name, "
        "Shobe_Name, Account_No, Pay_Note) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING idPay");
    const QString settled = QStringLiteral("SELECT a.idPayGhest, a.pay_Ghest_Cost, %1 FROM tbl_pay_Aghsat a WHERE a.idPayGhest = ?")
                                .arg(n.settledSum(QStringLiteral("a")));
    const QString flag = QStringLiteral("UPDATE tbl_pay_Aghsat SET pay_Condition = ? WHERE idPayGhest = ?");
    const QString today = Vars().TodayJalali;
    int next = 0;
    bool good = true;
    for (int r = 0; r <= reps && good; ++r) {
        const auto ours = [&] {
            const auto start = Clock::now();
            for (int i = 0; i < saves && good; ++i) {
                SettlementEntry::Input in;
                in.date = today;
                in.kind = kind;
                in.amount = 1;
                const EntryOutcome saved = SettlementEntry::Save(ScheduleSide::Pay, ids.at(next++), -1, in);
                if (!saved.ok()) {
                    QTextStream(stderr) << "bench_server: the payment was refused: " << saved.message << "\n";
                    good = false;
                }
            }
            if (r > 0)
                f->ours.push_back(since(start) / saves);
        };
        const auto baseline = [&] {
            const auto start = Clock::now();
            for (int i = 0; i < saves && good; ++i) {
                const int id = ids.at(next++);
                qint64 cost = 0;
                good = home.beginSave(raw) && raw.run(balance, {id}, 1, &cost) &&
                       raw.run(insert, {id, kind, today, 1, QString(), QString(), QString(), QString(), QString(), QString()}) &&
                       raw.run(settled, {id}, 1) && raw.run(flag, {0, id}) && raw.run(QStringLiteral("COMMIT"), {}) && good;
                if (!good)
                    QTextStream(stderr) << "bench_server: payment baseline: " << raw.error() << "\n";
            }
            if (r > 0)
                f->base.push_back(since(start) / saves);
        };
        inTurn(r, ours, baseline);
    }
    f->result = QStringLiteral("%1 payments").arg(next);
    return good;
}

struct Parties
{
    QString insurer;
    int line = 0, customer = 0, visitor = 0;
};

// An insurer, a line, a customer and a marketer of the run's own (`tag` keeps their names apart
// from an earlier run's on the same office).
std::optional<Parties> addParties(const QString &tag)
{
    const auto key = [](const QString &sql, const QVariantList &values) -> int {
        SqlQuery q(sql);
        q.bindAll(values);
        return q.exec() && q.next() ? q.value(0).toInt() : 0;
    };
    Parties p;
    p.insurer = QStringLiteral("bench insurer ") + tag;
    const int company = key(QStringLiteral("INSERT INTO tbl_Company (Company_Name) VALUES (?) RETURNING idCom"), {p.insurer});
    p.line = key(QStringLiteral("INSERT INTO tbl_Ins_SubGroup (idCom, idInsgr, Ins_SubGroup) VALUES (?, 3, 'fire') "
                                "RETURNING idInSbGr"),
                 {company});
    p.customer = key(QStringLiteral("INSERT INTO tbl_Customer (Cust_Family) VALUES (?) RETURNING idCust"),
                     {QStringLiteral("customer ") + tag});
    p.visitor = key(QStringLiteral("INSERT INTO tbl_Visitors (VisitorCode, Visitor_Family) SELECT COALESCE(MAX(VisitorCode), 0) + 1, "
                                   "'marketer' FROM tbl_Visitors RETURNING idVs"),
                    {});
    if (!company || !p.line || !p.customer || !p.visitor)
        return std::nullopt;
    return p;
}

// Policies saved through the policies core beside the same rows written straight.
bool measurePolicies(const Home &home, int reps, int saves, Raw &raw, Figures *f)
{
    const QString tag = home.name + QString::number(QDateTime::currentSecsSinceEpoch());
    const std::optional<Parties> parties = addParties(tag);
    if (!parties)
        return false;
    const InstalmentTerms t = benchPolicyTerms();
    const RevisionSchedules s = GenerateSchedules(t);
    const QString ins = QStringLiteral("INSERT INTO tbl_Ins (idInSbGr, InsNo, idVs, idCust, Subject_Name, Subject_Address, "
                                       "Subject_No, copon_lack) VALUES (?, ?, ?, ?, ?, '', '', 0) RETURNING idIns");
    // The number looked up once more after the write, as the save does: on a server through the
    // lower-cased key its unique index holds (the numbers here have no yeh: one spelling).
    const QString taken = home.server
                              ? QStringLiteral("SELECT 1 FROM tbl_Ins WHERE idIns <> ? AND (lower(InsNo COLLATE \"C\") = ?) LIMIT 1")
                              : QStringLiteral("SELECT 1 FROM tbl_Ins WHERE idIns <> ? AND (InsNo = ?) LIMIT 1");
    const QString rev = QStringLiteral(
        "INSERT INTO tbl_Rev (idIns, ArchiveNo, DontRepeat, Issue_Date, Start_Date, End_Date, End_Date_Old, "
        "pay_Ins_Cost, pay_Ins_Surcharge, pay_Due_Date, pay_Ghest_Count, pay_Ghest_Type, pay_Ghest_Cost, "
        "pay_Prepayment, rec_Ins_Cost, rec_Due_Date, rec_Ghest_Count, rec_Ghest_Type, rec_Ghest_Cost, "
        "rec_Prepayment, rec_Ins_Discount) VALUES (?, ?, 0, '1402/05/31', '1402/06/01', '1403/06/01', "
        "'0000/00/00', ?, ?, '1402/06/31', ?, 1, ?, ?, ?, '1402/06/31', ?, 1, ?, ?, 0) RETURNING idRev");
    const QString payRow = QStringLiteral("INSERT INTO tbl_pay_Aghsat (idRev, pay_Ghest_No, pay_Ghest_Date, pay_Ghest_Cost, "
                                          "pay_Ghest_Surcharge, pay_Condition) VALUES (?, ?, ?, ?, ?, 0)");
    const QString recRow = QStringLiteral("INSERT INTO tbl_rec_Aghsat (idRev, rec_Ghest_No, rec_Ghest_Date, rec_Ghest_Cost, "
                                          "rec_Ghest_Discount, rec_Condition) VALUES (?, ?, ?, ?, ?, 0)");
    int next = 0;
    bool good = true;
    for (int r = 0; r <= reps && good; ++r) {
        const auto ours = [&] {
            const auto start = Clock::now();
            for (int i = 0; i < saves && good; ++i) {
                const QString no = QStringLiteral("BS-%1-%2").arg(tag).arg(next++);
                PolicySaveRequest request;
                request.entry = benchPolicyEntry(parties->line, parties->insurer, parties->visitor, parties->customer, no, no);
                request.checks.groupTitle = QStringLiteral("fire");
                request.checks.msgPleaseCheck = QStringLiteral("-");
                const PolicySaveResult res = SavePolicy(request);
                if (!res.saved()) {
                    QTextStream(stderr) << "bench_server: the policy was refused: " << res.message << "\n";
                    good = false;
                }
            }
            if (r > 0)
                f->ours.push_back(since(start) / saves);
        };
        const auto baseline = [&] {
            const auto start = Clock::now();
            for (int i = 0; i < saves && good; ++i) {
                const QString no = QStringLiteral("BR-%1-%2").arg(tag).arg(next++);
                qint64 idIns = 0, idRev = 0;
                good = home.beginSave(raw) &&
                       raw.run(ins, {parties->line, no, parties->visitor, parties->customer, QStringLiteral("انبار")}, 0,
                               &idIns) &&
                       raw.run(taken, {idIns, home.server ? no.toLower() : no}) &&
                       raw.run(rev, {idIns, no, t.premium, t.penalties, t.count, t.instalment, t.prepayment, t.premium,
                                     t.count, t.instalment, t.prepayment},
                               0, &idRev) &&
                       good;
                for (const ScheduleRow &row : s.pay)
                    good = good && raw.run(payRow, {idRev, row.number, row.date, row.amount, row.adjustment});
                for (const ScheduleRow &row : s.rec)
                    good = good && raw.run(recRow, {idRev, row.number, row.date, row.amount, row.adjustment});
                good = good && raw.run(QStringLiteral("COMMIT"), {});
                if (!good)
                    QTextStream(stderr) << "bench_server: policy baseline: " << raw.error() << "\n";
            }
            if (r > 0)
                f->base.push_back(since(start) / saves);
        };
        inTurn(r, ours, baseline);
    }
    f->result = QStringLiteral("%1 policies").arg(next);
    return good;
}

// Every case on one home, the program's connection opened first.
bool runHome(const Home &home, int reps, int saves, std::map<QString, Figures> *out, QTextStream &err)
{
    QString error;
    if (!home.openAsTheProgram(&error)) {
        err << "bench_server: " << home.name << ": " << error << "\n";
        return false;
    }
    std::unique_ptr<Raw> raw = home.open(QStringLiteral("bench_baseline"));
    if (!raw) {
        err << "bench_server: " << home.name << ": the baseline's connection did not open\n";
        return false;
    }
    const QString lastIssue =
        scalar(QStringLiteral("SELECT MAX(Issue_Date) FROM tbl_Rev")).value_or(QVariant()).toString();
    bool good = true;
    for (const ListCase &c : listCases(QStringLiteral("1111/11/11"), lastIssue))
        good = measureList(home, c, reps, *raw, out) && good;
    good = measurePayments(home, reps, saves, *raw, &(*out)[QStringLiteral("a payment saved")]) && good;
    good = measurePolicies(home, reps, saves, *raw, &(*out)[QStringLiteral("a policy saved")]) && good;
    raw.reset();
    Db::closeAll();
    return good;
}

} // namespace

int main(int argc, char **argv)
{
    Db::configureLibrary(); // before anything uses SQLite
    QCoreApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);
    const QStringList args = app.arguments();
    const QStringList plain = plainArguments(args);
    InitGlobalsForDate(QDate::currentDate()); // the payments are dated today, as a clerk's are
    if (plain.size() < 2) {
        err << "bench_server office.mData postgresql://user:password@host:port/database [--reps N] [--saves N]\n";
        return 2;
    }
    const int reps = intOption(args, QStringLiteral("--reps"), 5);
    const int saves = intOption(args, QStringLiteral("--saves"), 20);
    showPlans = args.contains(QStringLiteral("--plans"));
    QString error;
    const std::optional<ServerAddress> address = ServerAddress::fromUrl(plain.at(1), &error);
    if (!address) {
        err << "bench_server: " << error << "\n";
        return 2;
    }
    out << "load average at the start: " << loadAverage() << "\n";
    {
        ServerConnection probe(*address, QStringLiteral("bench_probe"));
        if (!probe.ok()) {
            err << "bench_server: " << probe.error() << "\n";
            return 1;
        }
        if (ServerSchema::checkEmpty(probe.db())) {
            MoveReport report;
            QElapsedTimer t;
            t.start();
            if (!OfficeMove::toServer(plain.at(0), probe.db(), &report, &error)) {
                err << "bench_server: the move failed: " << error << "\n";
                return 1;
            }
            out << "the office moved to the server in " << t.elapsed() / 1000.0 << " s\n";
        }
    }
    const Home homes[] = {{QStringLiteral("file"), plain.at(0), std::nullopt},
                          {QStringLiteral("server"), QString(), address}};
    std::map<QString, Figures> figures[2];
    bool good = true;
    for (int h = 0; h < 2; ++h) {
        good = runHome(homes[h], reps, saves, &figures[h], err) && good;
        out << "after the " << homes[h].name << ": load average " << loadAverage() << "\n" << Qt::flush;
    }
    out << "\nmedians of " << reps << " runs (least to most), ms; saves per call; x: the median of each run's program / baseline\n";
    out << QStringLiteral("%1 | %2 | %3 | %4\n")
               .arg(QStringLiteral("case"), -40)
               .arg(QStringLiteral("file: program, baseline, x"), -52)
               .arg(QStringLiteral("server: program, baseline, x"), -52)
               .arg(QStringLiteral("server / file"));
    for (const auto &[name, file] : figures[0]) {
        const auto found = figures[1].find(name);
        if (found == figures[1].end())
            continue;
        const Figures &server = found->second;
        const auto cell = [](const Figures &f) {
            return QStringLiteral("%1, %2, x%3").arg(f.oursSpread().text(2), f.baseSpread().text(2)).arg(f.ratio(), 0, 'f', 2);
        };
        const double fileMs = file.oursSpread().median, serverMs = server.oursSpread().median;
        out << QStringLiteral("%1 | %2 | %3 | %4\n")
                   .arg(name, -40)
                   .arg(cell(file), -52)
                   .arg(cell(server), -52)
                   .arg(fileMs > 0 ? serverMs / fileMs : 0, 0, 'f', 2);
    }
    for (const auto &[name, f] : figures[0])
        if (!f.result.isEmpty())
            out << name << ": " << f.result << "\n";
    out << "load average at the end: " << loadAverage() << "\n";
    if (!good)
        err << "bench_server: a case failed\n";
    return good ? 0 : 1;
}
