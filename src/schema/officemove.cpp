// The move of an office between its data file and a server. The rows go over by their keys, a
// slice at a time, so that neither side holds a whole table in memory.
#include "schema/officemove.h"

#include "common/database.h"
#include "common/sideconnection.h"
#include "schema/schemabuilder.h"
#include "schema/serverschema.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <cmath>

namespace {

// Rows read from the source in one slice.
constexpr int kSlice = 2000;
// Rows written by one statement: what a statement of this width may bind.
constexpr int kMaxBound = 900;
// The cap for narrow tables. A table of 3 columns could bind 900 / 3 = 300 rows in one statement
// but gets 200; one of 20 columns is held to 45 by the bound values instead.
constexpr int kMaxRowsPerInsert = 200;

// Decides how a column is tallied and compared: whole sums exactly, real sums within a tolerance,
// texts by the sum of their lengths.
enum class Kind { Integer, Real, Text };

struct Column
{
    QString name;
    Kind kind = Kind::Text;
};

// The order of the columns is the contract between the helpers: the SELECT list, the INSERT list,
// the bound values and the positions in a tally all follow it. The key must identify a row by
// itself, since copying pages through the table on this one column.
struct TableShape
{
    QString name; // as the table script writes it
    QString key;  // its primary key column
    QList<Column> columns;
};

// Callers may pass null when they do not want the text.
void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

// Prefers the database's own message and falls back to the full error text when the driver left
// that part empty, so a failure is not reported as a blank if either is filled.
QString dbText(const QSqlError &e)
{
    const QString db = e.databaseText().trimmed();
    return db.isEmpty() ? e.text().trimmed() : db;
}

// The tables of this program's schema with their columns, read from the schema built in memory.
std::optional<QList<TableShape>> schemaTables(QString *error)
{
    // The shape comes from running the table script itself, so there is no second list of columns
    // to keep in step with it. Only the tables are created here, in memory; no office data is
    // touched.
    SideConnection scratch(SideConnection::InMemory{}, QStringLiteral("move_schema"));
    if (!scratch.ok()) {
        setError(error, scratch.error());
        return std::nullopt;
    }
    for (const QString &st : SchemaBuilder::splitStatements(SchemaBuilder::scriptText(QStringLiteral("001_tables.sql")))) {
        QSqlQuery q(scratch.db());
        if (!q.exec(st)) {
            setError(error, dbText(q.lastError()));
            return std::nullopt;
        }
    }
    QList<TableShape> out;
    for (const QString &table : SchemaBuilder::tableNames()) {
        TableShape shape;
        shape.name = table;
        QSqlQuery q(scratch.db());
        // In the rows of table_info, value 1 is the column's name, 2 its declared type and 5 its
        // place in the primary key, which is 0 for a column outside the key.
        if (!q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table))) {
            setError(error, dbText(q.lastError()));
            return std::nullopt;
        }
        while (q.next()) {
            Column c;
            c.name = q.value(1).toString();
            const QString type = q.value(2).toString().toUpper();
            // The whole declared type has to match, apart from its case. Anything other than
            // INTEGER or REAL counts as text and is tallied by length.
            c.kind = type == QLatin1String("INTEGER") ? Kind::Integer
                     : type == QLatin1String("REAL")  ? Kind::Real
                                                      : Kind::Text;
            if (q.value(5).toInt() == 1)
                shape.key = c.name;
            shape.columns << c;
        }
        if (shape.key.isEmpty() || shape.columns.isEmpty()) {
            setError(error, QStringLiteral("table %1 has no key").arg(table));
            return std::nullopt;
        }
        out << shape;
    }
    return out;
}

QString columnList(const TableShape &t)
{
    QStringList names;
    for (const Column &c : t.columns)
        names << c.name;
    return names.join(QStringLiteral(", "));
}

// count(*), then per column its non-empty values and its sum (a text: the sum of its lengths).
// The same statement on both engines.
QString tallySql(const TableShape &t)
{
    // The layout compareTally reads by position: value 0 is the row count, and column i has its
    // count at 1 + 2i and its sum at 2 + 2i.
    QStringList parts{QStringLiteral("count(*)")};
    for (const Column &c : t.columns) {
        // count of a column skips NULL, so a NULL that arrived as 0 or as an empty text shows up
        // here even though the sums stay equal.
        parts << QStringLiteral("count(%1)").arg(c.name);
        switch (c.kind) {
        case Kind::Integer:
            // PostgreSQL widens the sum of big integers to numeric, and the cast brings it back to
            // a type both sides read as a 64-bit integer. A sum over no values is NULL, which
            // becomes 0 on both sides.
            parts << QStringLiteral("COALESCE(CAST(sum(%1) AS BIGINT), 0)").arg(c.name);
            break;
        case Kind::Real:
            parts << QStringLiteral("COALESCE(sum(%1), 0)").arg(c.name);
            break;
        case Kind::Text:
            parts << QStringLiteral("COALESCE(CAST(sum(length(%1)) AS BIGINT), 0)").arg(c.name);
            break;
        }
    }
    return QStringLiteral("SELECT %1 FROM %2").arg(parts.join(QStringLiteral(", ")), t.name);
}

std::optional<QVariantList> tally(QSqlDatabase &db, const TableShape &t, QString *error)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // An aggregate without GROUP BY gives exactly one row, even for an empty table, so a missing
    // row is treated as an error.
    if (!q.exec(tallySql(t)) || !q.next()) {
        setError(error, QStringLiteral("%1: %2").arg(t.name, dbText(q.lastError())));
        return std::nullopt;
    }
    QVariantList out;
    // A table of 3 columns gives 1 + 2 × 3 = 7 values, the same number tallySql selects.
    for (int i = 0; i < 1 + 2 * t.columns.size(); ++i)
        out << q.value(i);
    return out;
}

// Sums of doubles added in another order differ in their last bits; a lost or changed row moves
// them far more than this.
bool sameReal(double a, double b)
{
    // The tolerance grows with the larger sum: for sums near 5,000,000 it is 0.005. The 1.0 is a
    // floor, so sums close to zero are still allowed a difference of 1e-9.
    return std::fabs(a - b) <= 1e-9 * std::max({1.0, std::fabs(a), std::fabs(b)});
}

// Turns two tallies of one table into a list of readable differences. Both must come from tallySql
// for the same shape, or the positions do not line up. It does not stop at the first difference,
// so a single lost row can be reported by the row count and again by several columns.
TableCheck compareTally(const TableShape &t, const QVariantList &source, const QVariantList &target,
                        const QString &sourceName, const QString &targetName)
{
    TableCheck check;
    check.table = t.name;
    check.sourceRows = source.value(0).toLongLong();
    check.targetRows = target.value(0).toLongLong();
    if (check.sourceRows != check.targetRows)
        check.differences << QStringLiteral("شمار ردیفها در %1 %2 و در %3 %4 است.")
                                 .arg(sourceName)
                                 .arg(check.sourceRows)
                                 .arg(targetName)
                                 .arg(check.targetRows);
    for (int i = 0; i < t.columns.size(); ++i) {
        const Column &c = t.columns.at(i);
        // For the third column, i = 2, the counts are at position 5 and the sums at position 6.
        const QVariant &sc = source.value(1 + 2 * i), &tc = target.value(1 + 2 * i);
        const QVariant &ss = source.value(2 + 2 * i), &ts = target.value(2 + 2 * i);
        if (sc.toLongLong() != tc.toLongLong())
            check.differences << QStringLiteral("ستون «%1»: %2 مقدار در %3 و %4 مقدار در %5.")
                                     .arg(c.name)
                                     .arg(sc.toLongLong())
                                     .arg(sourceName)
                                     .arg(tc.toLongLong())
                                     .arg(targetName);
        const bool same = c.kind == Kind::Real ? sameReal(ss.toDouble(), ts.toDouble()) : ss.toLongLong() == ts.toLongLong();
        if (!same)
            check.differences << QStringLiteral("ستون «%1»: %2 %3 در %4 و %5 در %6.")
                                     .arg(c.name,
                                          c.kind == Kind::Text ? QStringLiteral("جمع طول متنها") : QStringLiteral("جمع"),
                                          ss.toString(), sourceName, ts.toString(), targetName);
    }
    return check;
}

// Both sides' tallies of every table into `report`; false when one cannot be read.
bool checkAll(QSqlDatabase &source, QSqlDatabase &target, const QList<TableShape> &tables, MoveReport *report,
              QString *error)
{
    // Collected aside and handed over only when both sides of all tables were read. After a failed
    // read the report keeps the list it had, which both moves have emptied at their start, so
    // allSame stays false.
    QList<TableCheck> checks;
    for (const TableShape &t : tables) {
        const auto s = tally(source, t, error);
        if (!s)
            return false;
        const auto d = tally(target, t, error);
        if (!d)
            return false;
        checks << compareTally(t, *s, *d, report->source, report->target);
    }
    report->tables = checks;
    return true;
}

// An INSERT of `rows` rows of the table, with a placeholder for every value.
QString insertSql(const TableShape &t, int rows)
{
    // For 3 columns and 2 rows the values part is (?,?,?), (?,?,?). The values have to be bound
    // row by row, in column order.
    const QString one = u'(' + QStringList(t.columns.size(), QStringLiteral("?")).join(u',') + u')';
    return QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
        .arg(t.name, columnList(t), QStringList(rows, one).join(QStringLiteral(", ")));
}

bool copyRowsInto(QSqlDatabase &from, QSqlDatabase &to, const TableShape &t, QString *error);

// Copies every row of the table from `from` to `to`, by key order, keeping every value as it is,
// inside a savepoint of the target's transaction: a refused row takes the table's rows back at
// once, so that the target's transaction is usable again when the statements prepared for the
// copy are freed (the caller then rolls it all back).
bool copyRows(QSqlDatabase &from, QSqlDatabase &to, const TableShape &t, QString *error)
{
    QSqlQuery sp(to);
    if (!sp.exec(QStringLiteral("SAVEPOINT move_rows"))) {
        setError(error, QStringLiteral("%1: %2").arg(t.name, dbText(sp.lastError())));
        return false;
    }
    // On success the savepoint is merged into the surrounding transaction and nothing is final
    // until that commits. On failure copyRowsInto has already gone back to the savepoint, so only
    // false is passed on.
    if (copyRowsInto(from, to, t, error))
        return sp.exec(QStringLiteral("RELEASE SAVEPOINT move_rows"));
    return false;
}

bool copyRowsInto(QSqlDatabase &from, QSqlDatabase &to, const TableShape &t, QString *error)
{
    const int width = int(t.columns.size());
    // With 9 columns this is 900 / 9 = 100 rows a statement. The lower limit of 1 keeps a table
    // wider than the bound from giving zero, which would leave the write loop without progress.
    const int perInsert = std::max(1, std::min(kMaxRowsPerInsert, kMaxBound / width));
    QSqlQuery full(to);
    // On a failure the rows go back before `full` and the others are freed (see copyRows).
    auto fail = [&](const QSqlError &e) {
        setError(error, QStringLiteral("%1: %2").arg(t.name, dbText(e)));
        QSqlQuery(to).exec(QStringLiteral("ROLLBACK TO SAVEPOINT move_rows"));
        return false;
    };
    // Prepared once and run again for each full batch; only a shorter remainder needs a statement
    // of its own.
    if (!full.prepare(insertSql(t, perInsert)))
        return fail(full.lastError());
    QList<QVariantList> pending; // rows read and not yet written
    // With false it writes full batches only and leaves the rest waiting, with true it writes the
    // remainder as well. At 100 rows a batch, 2,050 rows make 20 full statements and a last one of
    // 50.
    auto write = [&](bool all) {
        while (pending.size() >= perInsert || (all && !pending.isEmpty())) {
            const int n = int(std::min<qsizetype>(perInsert, pending.size()));
            QSqlQuery part(to);
            QSqlQuery &q = n == perInsert ? full : part;
            if (n != perInsert && !q.prepare(insertSql(t, n)))
                return fail(q.lastError());
            // The values go in the order of the placeholders. Running a query resets its bind
            // position, so the reused statement starts again at its first placeholder.
            for (int r = 0; r < n; ++r)
                for (const QVariant &v : std::as_const(pending.at(r)))
                    q.addBindValue(v);
            if (!q.exec())
                return fail(q.lastError());
            pending.remove(0, n);
        }
        return true;
    };

    const QString select = QStringLiteral("SELECT %1 FROM %2").arg(columnList(t), t.name);
    int keyIndex = 0;
    // Ends without a bound because schemaTables took the key from this same list of columns.
    while (t.columns.at(keyIndex).name != t.key)
        ++keyIndex;
    // Stays invalid until a row has been read, which is how the first slice knows to go without a
    // WHERE.
    QVariant last;
    for (;;) {
        QSqlQuery q(from);
        q.setForwardOnly(true);
        // Each slice continues strictly after the last key read, so no row comes twice and the
        // database need not walk over the rows already copied, as it would with an OFFSET. This
        // holds because the key is unique and the source applies one ordering to both the
        // comparison and the sort.
        q.prepare(last.isValid() ? select + QStringLiteral(" WHERE %1 > ? ORDER BY %1 LIMIT %2").arg(t.key).arg(kSlice)
                                 : select + QStringLiteral(" ORDER BY %1 LIMIT %2").arg(t.key).arg(kSlice));
        if (last.isValid())
            q.addBindValue(last);
        if (!q.exec())
            return fail(q.lastError());
        int read = 0;
        while (q.next()) {
            QVariantList row;
            row.reserve(width);
            for (int i = 0; i < width; ++i)
                row << q.value(i);
            last = row.at(keyIndex);
            pending << row;
            ++read;
            // Writing while reading keeps the waiting rows below one batch after each step,
            // whatever the size of the table.
            if (!write(false))
                return false;
        }
        // next() returns false at the end of the rows and on a read error alike. Without this test
        // a broken read would look like a short last slice and end the copy early.
        if (q.lastError().isValid())
            return fail(q.lastError());
        // A short slice is the last one: 4,500 rows are read as 2,000, 2,000 and 500. With exactly
        // 4,000 a third read finds nothing and ends the loop.
        if (read < kSlice)
            break;
    }
    return write(true);
}

// Stops at the first refused statement. The message carries its first 120 characters with the
// blanks collapsed, enough to tell which one it was. It opens no transaction, so undoing the
// earlier statements is up to the caller.
bool execAll(QSqlDatabase &db, const QStringList &statements, QString *error)
{
    for (const QString &st : statements) {
        QSqlQuery q(db);
        if (!q.exec(st)) {
            setError(error, dbText(q.lastError()) + QStringLiteral(" [") + st.simplified().left(120) + u']');
            return false;
        }
    }
    return true;
}

QString serverName(QSqlDatabase &db)
{
    return QStringLiteral("سرور (%1)").arg(db.databaseName());
}

const QString kFileName = QStringLiteral("فایل");

// The columns of every table of the office on the server, by lower-case names.
std::optional<QHash<QString, QSet<QString>>> serverColumns(QSqlDatabase &db, QString *error)
{
    QSqlQuery q(db);
    // PostgreSQL folds unquoted names to lower case while the table script may mix cases, so both
    // sides of the later comparison are lowered.
    if (!q.exec(QStringLiteral("SELECT table_name, column_name FROM information_schema.columns WHERE table_schema = "
                               "current_schema()"))) {
        setError(error, dbText(q.lastError()));
        return std::nullopt;
    }
    QHash<QString, QSet<QString>> out;
    while (q.next())
        out[q.value(0).toString().toLower()].insert(q.value(1).toString().toLower());
    return out;
}

// Which of the schema's columns a side lacks, and which it has that the schema does not know.
QStringList columnMismatches(const QList<TableShape> &tables, const QHash<QString, QSet<QString>> &have,
                             const QString &where)
{
    QStringList out;
    for (const TableShape &t : tables) {
        const auto it = have.constFind(t.name.toLower());
        // A missing table is reported once, without a line for each of its columns.
        if (it == have.constEnd()) {
            out << QStringLiteral("جدول «%1» در %2 نیست.").arg(t.name, where);
            continue;
        }
        QSet<QString> known;
        for (const Column &c : t.columns) {
            known.insert(c.name.toLower());
            if (!it->contains(c.name.toLower()))
                out << QStringLiteral("ستون «%1» جدول «%2» در %3 نیست.").arg(c.name, t.name, where);
        }
        // Unknown columns count as problems because the copy selects only the columns of the
        // schema, and their values would be left behind silently. Unknown tables are not looked
        // for: the loop follows the schema's own tables.
        for (const QString &c : *it)
            if (!known.contains(c))
                out << QStringLiteral("ستون «%1» جدول «%2» در %3 را این برنامه نمی شناسد و منتقل نمی شد.")
                           .arg(c, t.name, where);
    }
    return out;
}

std::optional<QHash<QString, QSet<QString>>> fileColumns(QSqlDatabase &db, const QList<TableShape> &tables,
                                                         QString *error)
{
    QHash<QString, QSet<QString>> out;
    for (const TableShape &t : tables) {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(t.name))) {
            setError(error, dbText(q.lastError()));
            return std::nullopt;
        }
        // A table the file lacks gives no rows and no error. It is left out of the result, so
        // columnMismatches reports a missing table and not one without columns.
        bool any = false;
        QSet<QString> cols;
        while (q.next()) {
            any = true;
            cols.insert(q.value(1).toString().toLower());
        }
        if (any)
            out.insert(t.name.toLower(), cols);
    }
    return out;
}

// The largest id every AUTOINCREMENT table of the file ever handed out, by table name.
std::optional<QHash<QString, qint64>> fileIdsHandedOut(QSqlDatabase &db, QString *error)
{
    QSqlQuery q(db);
    QHash<QString, qint64> out;
    // This can lie above the largest id still present. If row 120 was the last one added and then
    // deleted, seq is still 120 while max(id) may be 119; moving seq keeps 120 from being given
    // out again.
    if (!q.exec(QStringLiteral("SELECT name, seq FROM sqlite_sequence"))) {
        setError(error, dbText(q.lastError()));
        return std::nullopt;
    }
    while (q.next())
        out.insert(q.value(0).toString(), q.value(1).toLongLong());
    return out;
}

// What empties the database's own schema of an office: its tables (with their id generators),
// views, functions and collations.
std::optional<QStringList> emptyingStatements(QSqlDatabase &db, QString *error)
{
    QSqlQuery q(db);
    // The query only writes the DROP statements; the caller runs them. The casts through regclass
    // and regprocedure give names quoted where needed, and for a function its argument types too.
    // IF EXISTS is needed because the CASCADE of an earlier statement may already have removed a
    // later object.
    if (!q.exec(QStringLiteral(
            "SELECT 'DROP TABLE IF EXISTS ' || c.oid::regclass::text || ' CASCADE' FROM pg_class c "
            "  JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = current_schema() AND "
            "c.relkind IN ('r', 'p') "
            "UNION ALL SELECT 'DROP VIEW IF EXISTS ' || c.oid::regclass::text || ' CASCADE' FROM pg_class c "
            "  JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = current_schema() AND "
            "c.relkind = 'v' "
            "UNION ALL SELECT 'DROP FUNCTION IF EXISTS ' || p.oid::regprocedure::text || ' CASCADE' FROM "
            "pg_proc p "
            "  JOIN pg_namespace n ON n.oid = p.pronamespace WHERE n.nspname = current_schema() "
            "UNION ALL SELECT 'DROP COLLATION IF EXISTS ' || quote_ident(n.nspname) || '.' || "
            "quote_ident(c.collname) "
            "  || ' CASCADE' FROM pg_collation c JOIN pg_namespace n ON n.oid = c.collnamespace "
            "  WHERE n.nspname = current_schema()"))) {
        setError(error, QStringLiteral("بانک اطلاعاتی سرور خوانده نشد: ") + dbText(q.lastError()));
        return std::nullopt;
    }
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// The server's own words stay in the message after the Persian one: whoever moves an office reads
// them to mend what stopped it.
QString refusal(const QString &text) { return QStringLiteral("انتقال انجام نشد و چیزی تغییر نکرد: ") + text; }

} // namespace

bool MoveReport::allSame() const
{
    // An empty report means no tally was taken, which must not pass for agreement: both moves
    // finish only when this returns true.
    if (tables.isEmpty())
        return false;
    for (const TableCheck &t : tables)
        if (!t.same())
            return false;
    return true;
}

QString MoveReport::text() const
{
    QStringList lines;
    lines << QStringLiteral("از %1 به %2:").arg(source, target);
    for (const TableCheck &t : tables) {
        if (t.same())
            lines << QStringLiteral("  %1: %2 ردیف؛ شمار و جمع همه ستونها برابر است.").arg(t.table).arg(t.targetRows);
        else
            lines << QStringLiteral("  %1: برابر نیست. %2").arg(t.table, t.differences.join(u' '));
    }
    lines << (allSame() ? QStringLiteral("همه %1 جدول در دو سو برابرند.").arg(tables.size())
                        : QStringLiteral("دو سو برابر نیستند."));
    return lines.join(u'\n');
}

namespace OfficeMove {

// The refusals that need no change on the server come first. From then on dropping, creating,
// copying and tallying share one server transaction, committed only when all tallies agree, so
// each failure after its start leads to the same rollback. The report is filled even when the
// caller passed none, because the decision rests on it.
bool toServer(const QString &filePath, QSqlDatabase server, MoveReport *report, QString *error,
              bool replaceOffice)
{
    MoveReport local;
    MoveReport &r = report ? *report : local;
    // Clears what an earlier run left, so a move refused before the tally leaves a report without
    // tables.
    r = MoveReport();
    r.source = kFileName;
    r.target = serverName(server);
    if (!QFileInfo(filePath).isFile()) {
        setError(error, refusal(QStringLiteral("فایل بانک اطلاعاتی پیدا نشد: ") + filePath));
        return false;
    }
    QString detail;
    const auto tables = schemaTables(&detail);
    if (!tables) {
        setError(error, refusal(detail));
        return false;
    }
    SideConnection file(filePath, true, QStringLiteral("move_source"));
    if (!file.ok()) {
        setError(error, refusal(QStringLiteral("فایل بانک اطلاعاتی باز نشد: ") + dbConditionText(file.error())));
        return false;
    }
    const int version = SchemaBuilder::fileVersion(file.db());
    // Only a file of exactly the current version goes over, because the server's tables are built
    // from the current script. An older file has to be upgraded first.
    if (version != SchemaBuilder::currentVersion()) {
        setError(error,
                 refusal(version < 0 ? QStringLiteral("این فایل، بانک اطلاعاتی این برنامه نیست.")
                         : version > SchemaBuilder::currentVersion()
                             ? QStringLiteral("نسخه فایل (%1) از نسخه ای که این برنامه می شناسد (%2) جدیدتر است.")
                                   .arg(version)
                                   .arg(SchemaBuilder::currentVersion())
                             : QStringLiteral("نسخه فایل (%1) قدیمی است؛ پیش از انتقال یک بار برنامه را روی آن باز "
                                              "کنید تا به نسخه %2 برسد.")
                                   .arg(version)
                                   .arg(SchemaBuilder::currentVersion())));
        return false;
    }
    QStringList problems = SchemaBuilder::missingParts(file.db());
    // The columns are compared only when no part is missing, so the message names the more basic
    // problem alone.
    if (problems.isEmpty()) {
        const auto have = fileColumns(file.db(), *tables, &detail);
        if (!have) {
            setError(error, refusal(dbConditionText(detail)));
            return false;
        }
        problems = columnMismatches(*tables, *have, kFileName);
    }
    if (!problems.isEmpty()) {
        setError(error, refusal(problems.join(u' ')));
        return false;
    }
    // Without replaceOffice the version is taken as 0, which leads to the emptiness check below:
    // an existing office is then refused. With it, a version above 0 marks an office to drop, and
    // a server of version 0 must still be empty.
    const int serverVersion = replaceOffice ? ServerSchema::version(server) : 0;
    if (serverVersion > SchemaBuilder::currentVersion()) {
        setError(error,
                 refusal(QStringLiteral("نسخه بانک اطلاعاتی سرور (%1) از نسخه ای که این برنامه می شناسد (%2) "
                                        "جدیدتر است.")
                             .arg(serverVersion)
                             .arg(SchemaBuilder::currentVersion())));
        return false;
    }
    if (serverVersion < 0) {
        setError(error,
                 refusal(QStringLiteral("بانک اطلاعاتی سرور خوانده نشد: ") + dbText(server.lastError())));
        return false;
    }
    if (serverVersion == 0 && !ServerSchema::checkEmpty(server, &detail)) {
        setError(error, refusal(detail));
        return false;
    }

    // The file as of one moment: the reads below see no save a desk makes meanwhile.
    ReadSnapshot snapshot(file.db());
    if (!snapshot.ok()) {
        setError(error, refusal(dbConditionText(snapshot.error())));
        return false;
    }
    const auto handedOut = fileIdsHandedOut(file.db(), &detail);
    const auto tableSql = ServerSchema::tableStatements(&detail);
    const auto indexSql = ServerSchema::indexStatements(&detail);
    // From here on ok is a chain: the first failing step turns it false, later steps are skipped
    // by the short circuit, and detail keeps the message of the step that failed.
    bool ok = handedOut && tableSql && indexSql;
    ok = ok && server.transaction();
    // transaction() reports only true or false, so its reason has to be fetched from the
    // connection.
    if (!ok && detail.isEmpty())
        detail = dbText(server.lastError());
    // The office there goes in the same transaction: a desk's open work holds it no longer than a
    // save waits, and what is left must be nothing at all.
    if (ok && serverVersion > 0) {
        const auto dropping = emptyingStatements(server, &detail);
        // Put in front of the drops so that they already apply to them. A lock held by another
        // session then gives an error after 5 seconds instead of an open-ended wait, and the
        // notices of CASCADE stay quiet. SET LOCAL ends with the transaction, so the connection
        // gets its own settings back.
        const QStringList quietAndPatient{QStringLiteral("SET LOCAL lock_timeout = '5s'"),
                                          QStringLiteral("SET LOCAL client_min_messages = warning")};
        ok = dropping && execAll(server, quietAndPatient + *dropping, &detail) &&
             ServerSchema::checkEmpty(server, &detail);
    }
    ok = ok && execAll(server, ServerSchema::preambleStatements(), &detail) && execAll(server, *tableSql, &detail);
    for (const TableShape &t : *tables)
        ok = ok && copyRows(file.db(), server, t, &detail);
    // The indexes after the rows: one sort each, instead of a step of every index at every row.
    ok = ok && execAll(server, *indexSql, &detail) && ServerSchema::setIdentitiesPast(server, *handedOut, &detail) &&
         execAll(server, ServerSchema::versionStatements(SchemaBuilder::currentVersion()), &detail) &&
         checkAll(file.db(), server, *tables, &r, &detail);
    // Separates a step that failed, which has its own message, from a copy that ran through but
    // whose tallies differ. The tally reads the rows inside the still open transaction, before
    // others can see them.
    const bool agree = ok && r.allSame();
    if (ok && !agree)
        detail = QStringLiteral("جدولهای دو سو برابر نشدند؛ هیچ چیز روی سرور نماند.");
    // A refused commit clears ok, so it takes the same way out as the other failures below.
    if (agree && !server.commit()) {
        detail = dbText(server.lastError());
        ok = false;
    }
    if (!ok || !agree) {
        // PostgreSQL undoes CREATE and DROP with the transaction as well, so an office dropped
        // above is back after this.
        server.rollback();
        setError(error, refusal(detail));
        return false;
    }
    return true;
}

bool toFile(QSqlDatabase server, const QString &filePath, MoveReport *report, QString *error)
{
    MoveReport local;
    MoveReport &r = report ? *report : local;
    r = MoveReport();
    r.source = serverName(server);
    r.target = kFileName;
    const QFileInfo target(filePath);
    // exists() follows a link and is false when its target is gone, so a dangling link has to be
    // asked for separately.
    if (filePath.isEmpty() || target.exists() || target.isSymLink()) {
        setError(error, refusal(QStringLiteral("فایل بانک اطلاعاتی از قبل وجود دارد و بازنویسی نمی شود: ") + filePath));
        return false;
    }
    QString detail;
    const auto tables = schemaTables(&detail);
    if (!tables) {
        setError(error, refusal(detail));
        return false;
    }
    // An office of an older release is copied as it is, into a file of its version: opening the
    // file (or restoring it) runs the upgrade steps on it as on any older file.
    const int version = ServerSchema::version(server);
    // Version 0 means there is no office and a negative one that the server could not be read; a
    // version above the current one is refused as unknown to this program.
    if (version < 1 || version > SchemaBuilder::currentVersion()) {
        setError(error, refusal(version < 0 ? QStringLiteral("بانک اطلاعاتی سرور خوانده نشد: ") + dbText(server.lastError())
                                : version == 0
                                    ? QStringLiteral("بانک اطلاعاتی «%1» روی سرور دفتری از این برنامه ندارد.")
                                          .arg(server.databaseName())
                                    : QStringLiteral("نسخه بانک اطلاعاتی سرور (%1) با نسخه این برنامه (%2) یکی نیست.")
                                          .arg(version)
                                          .arg(SchemaBuilder::currentVersion())));
        return false;
    }
    // The server as of one moment, and nothing written there.
    QSqlQuery begin(server);
    // Begun by statement because transaction() cannot ask for this isolation. All slices, the ids
    // and the tally then read the same state, even while others save. After this point there is no
    // return before the ROLLBACK below.
    if (!begin.exec(QStringLiteral("START TRANSACTION ISOLATION LEVEL REPEATABLE READ, READ ONLY"))) {
        setError(error, refusal(dbText(begin.lastError())));
        return false;
    }
    bool ok = true;
    {
        const auto have = serverColumns(server, &detail);
        ok = have.has_value();
        // Compared with the current tables whatever the version, since the SELECT of copyRows
        // names exactly those columns.
        const QStringList problems = ok ? columnMismatches(*tables, *have, r.source) : QStringList();
        if (!problems.isEmpty()) {
            detail = problems.join(u' ');
            ok = false;
        }
    }
    const auto handedOut = ok ? ServerSchema::identitiesHandedOut(server, &detail) : std::nullopt;
    ok = ok && handedOut;
    ok = ok && SchemaBuilder::createFrom(
                   filePath,
                   [&](QSqlDatabase &db, QString *fillError) {
                       for (const TableShape &t : *tables)
                           if (!copyRows(server, db, t, fillError))
                               return false;
                       // Every id the office handed out on the server stays used in the file.
                       for (auto it = handedOut->cbegin(); it != handedOut->cend(); ++it) {
                           const TableShape *t = nullptr;
                           for (const TableShape &one : *tables)
                               if (one.name == it.key())
                                   t = &one;
                           // Skips a name that is not a table of the schema and a generator that
                           // has not handed out an id yet.
                           if (!t || it.value() <= 0)
                               continue;
                           // sqlite_sequence has no unique constraint on the name, so an upsert is
                           // not possible: the row the copy may have created is deleted first,
                           // then one is inserted.
                           QSqlQuery del(db), ins(db);
                           del.prepare(QStringLiteral("DELETE FROM sqlite_sequence WHERE name = ?"));
                           del.addBindValue(t->name);
                           // Takes the larger of the server's id and the largest key copied. With
                           // 120 handed out and 118 the largest key left, seq becomes 120 and the
                           // next id is 121; with 50 and 80 it becomes 80.
                           ins.prepare(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) SELECT ?, max(?, "
                                                      "COALESCE((SELECT max(%1) FROM %2), 0))")
                                           .arg(t->key, t->name));
                           ins.addBindValue(t->name);
                           ins.addBindValue(it.value());
                           if (!del.exec() || !ins.exec()) {
                               setError(fillError, dbText(del.lastError().isValid() ? del.lastError() : ins.lastError()));
                               return false;
                           }
                       }
                       // Tallied inside the fill step, so a difference makes it return false and
                       // the move fail.
                       if (!checkAll(server, db, *tables, &r, fillError))
                           return false;
                       if (!r.allSame()) {
                           setError(fillError, QStringLiteral("جدولهای دو سو برابر نشدند؛ فایلی ساخته نشد."));
                           return false;
                       }
                       return true;
                   },
                   &detail, version);
    QSqlQuery end(server);
    // Runs after success and failure alike, before the result is looked at, so the server
    // connection is not left inside an open transaction.
    end.exec(QStringLiteral("ROLLBACK")); // it wrote nothing
    if (!ok) {
        setError(error, refusal(detail));
        return false;
    }
    return true;
}

} // namespace OfficeMove
