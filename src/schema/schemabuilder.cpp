// Fresh data files and upgrades. The SQL lives in sql/*.sql, embedded through schema.qrc; this file
// runs it. What is SQLite's own (pragmas, user_version, the statement splitter) stays here.
#include "schema/schemabuilder.h"

#include "common/database.h"
#include "common/datafile.h"
#include "common/sideconnection.h"
#include "schema/passwordhash.h"
#include "schema/serverschema.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryFile>
#include <functional>
#include <mutex>
#include <sqlite3.h>
#include <utility>

// Resources of a static library are not pulled in by the linker unless something names them.
static void initSchemaResources()
{
    Q_INIT_RESOURCE(schema);
}

namespace {

constexpr int kCurrentVersion = 9;

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

QString sqlErrorText(const QSqlError &e)
{
    const QString db = e.databaseText().trimmed();
    return db.isEmpty() ? e.text().trimmed() : db;
}

bool exec(QSqlDatabase &db, const QString &sql, QString *error)
{
    QSqlQuery q(db);
    if (!q.exec(sql)) {
        QString head = sql.simplified();
        if (head.size() > 120)
            head = head.left(120) + QStringLiteral("...");
        setError(error, sqlErrorText(q.lastError()) + QStringLiteral(" [") + head + QLatin1Char(']'));
        return false;
    }
    return true;
}

// The statement without its leading comment lines and blanks, for telling statements apart.
QString statementHead(const QString &statement)
{
    QString s = statement;
    for (;;) {
        s = s.trimmed();
        if (s.startsWith(QLatin1String("--"))) {
            const int nl = s.indexOf(QLatin1Char('\n'));
            s = nl < 0 ? QString() : s.mid(nl + 1);
        } else if (s.startsWith(QLatin1String("/*"))) {
            const int end = s.indexOf(QLatin1String("*/"));
            s = end < 0 ? QString() : s.mid(end + 2);
        } else {
            return s;
        }
    }
}

bool runStatements(QSqlDatabase &db, const QStringList &statements, QString *error)
{
    for (const QString &st : statements) {
        if (!exec(db, st, error))
            return false;
    }
    return true;
}

bool runScript(QSqlDatabase &db, const QString &name, QString *error)
{
    const QString text = SchemaBuilder::scriptText(name);
    if (text.isEmpty()) {
        setError(error, QStringLiteral("missing script ") + name);
        return false;
    }
    return runStatements(db, SchemaBuilder::splitStatements(text), error);
}

// Whether the office is on a PostgreSQL server rather than in a data file.
bool onServer(const QSqlDatabase &db)
{
    return db.driverName() == QLatin1String("QPSQL");
}

bool tableExists(QSqlDatabase &db, const QString &table)
{
    QSqlQuery q(db);
    if (onServer(db)) {
        q.prepare(QStringLiteral("SELECT to_regclass(?) IS NOT NULL"));
        q.addBindValue(table.toLower());
        return q.exec() && q.next() && q.value(0).toBool();
    }
    q.prepare(QStringLiteral(
        "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"));
    q.addBindValue(table);
    return q.exec() && q.next() && q.value(0).toInt() > 0;
}

// The schema version the office records: the file's header, the server's version table.
int officeVersion(QSqlDatabase &db)
{
    return onServer(db) ? ServerSchema::version(db) : SchemaBuilder::fileVersion(db);
}

bool recordVersion(QSqlDatabase &db, int version, QString *error)
{
    return exec(db,
                (onServer(db) ? QStringLiteral("UPDATE schema_version SET version = %1")
                              : QStringLiteral("PRAGMA user_version = %1"))
                    .arg(version),
                error);
}

struct ColumnInfo
{
    QString name;
    QString type;
    bool notNull = false;
    QVariant defaultValue; // the default's SQL text, null when none
    bool primaryKey = false;
};

// Table names come from our own scripts or sqlite_master, never from a user.
QList<ColumnInfo> columnsOf(QSqlDatabase &db, const QString &table)
{
    QList<ColumnInfo> cols;
    QSqlQuery q(db);
    QString quoted = table;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    if (!q.exec(QStringLiteral("PRAGMA table_info(\"%1\")").arg(quoted)))
        return cols;
    while (q.next()) {
        ColumnInfo c;
        c.name = q.value(1).toString();
        c.type = q.value(2).toString();
        c.notNull = q.value(3).toInt() != 0;
        c.defaultValue = q.value(4);
        c.primaryKey = q.value(5).toInt() != 0;
        cols << c;
    }
    return cols;
}

QString quoteIdent(QString name)
{
    name.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// Adds to the file's existing tables the columns that the current schema has and they lack. The
// current schema is built in a private in-memory database to read its columns. A column is added
// with its type and default; NOT NULL only when it has a default (SQLite cannot add it otherwise).
bool addMissingColumns(QSqlDatabase &db, const QStringList &createTables, QString *error)
{
    bool ok = true;
    {
        SideConnection scratch(SideConnection::InMemory{}, QStringLiteral("schema_ref"));
        QSqlDatabase &ref = scratch.db();
        if (!scratch.ok()) {
            setError(error, sqlErrorText(ref.lastError()));
            ok = false;
        } else {
            ok = runStatements(ref, createTables, error);
            QStringList tables;
            if (ok) {
                QSqlQuery q(ref);
                ok = q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT "
                                           "LIKE 'sqlite_%' ORDER BY name"));
                while (ok && q.next())
                    tables << q.value(0).toString();
            }
            for (const QString &table : std::as_const(tables)) {
                if (!ok)
                    break;
                QSet<QString> have;
                for (const ColumnInfo &c : columnsOf(db, table))
                    have.insert(c.name.toLower());
                for (const ColumnInfo &c : columnsOf(ref, table)) {
                    if (have.contains(c.name.toLower()) || c.primaryKey)
                        continue;
                    QString def = quoteIdent(c.name) + QLatin1Char(' ') + c.type;
                    const bool hasDefault =
                        !c.defaultValue.isNull() &&
                        c.defaultValue.toString().compare(QLatin1String("NULL"), Qt::CaseInsensitive) != 0;
                    if (c.notNull && hasDefault)
                        def += QStringLiteral(" NOT NULL");
                    if (hasDefault)
                        def += QStringLiteral(" DEFAULT ") + c.defaultValue.toString();
                    if (!exec(db, QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(quoteIdent(table), def),
                              error)) {
                        ok = false;
                        break;
                    }
                }
            }
        }
    }
    return ok;
}

// An older release kept the passwords as typed; from now on only their hashes are stored.
bool hashPlainPasswords(QSqlDatabase &db, QString *error)
{
    QList<QPair<qint64, QString>> plain;
    {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SELECT rowid, UserPass FROM users"))) {
            setError(error, sqlErrorText(q.lastError()));
            return false;
        }
        while (q.next()) {
            const QString pass = q.value(1).toString();
            if (!PasswordHash::isHash(pass))
                plain.append({q.value(0).toLongLong(), pass.trimmed()});
        }
    }
    for (const auto &[rowid, pass] : std::as_const(plain)) {
        const QString h = PasswordHash::hash(pass);
        if (h.isEmpty()) {
            setError(error, QStringLiteral("password hashing failed"));
            return false;
        }
        QSqlQuery u(db);
        u.prepare(QStringLiteral("UPDATE users SET UserPass = ? WHERE rowid = ?"));
        u.addBindValue(h);
        u.addBindValue(rowid);
        if (!u.exec()) {
            setError(error, sqlErrorText(u.lastError()));
            return false;
        }
    }
    return true;
}

// Version 0 to 1: a file from before versions were kept. Adds the tables, columns, indexes,
// reference rows and single rows it lacks, and replaces passwords kept as typed by their hashes.
// Rows that are there are never changed; a uniqueness rule that the file's data break fails the
// step (and so leaves the file as it was).
bool upgradeFromUnversioned(QSqlDatabase &db, QString *error)
{
    // An office on a server began with a version of its own: nothing there is of before versions.
    if (onServer(db)) {
        setError(error, QStringLiteral("an office on a server without a schema version"));
        return false;
    }
    QStringList tables, others;
    for (const QString &st :
         SchemaBuilder::splitStatements(SchemaBuilder::scriptText(QStringLiteral("001_tables.sql")))) {
        if (statementHead(st).startsWith(QLatin1String("CREATE TABLE"), Qt::CaseInsensitive))
            tables << st;
        else
            others << st;
    }
    if (tables.isEmpty()) {
        setError(error, QStringLiteral("missing script 001_tables.sql"));
        return false;
    }
    if (!runStatements(db, tables, error))
        return false;
    if (!UpgradeSettingsTable(db)) {
        setError(error, QStringLiteral("tbl_Setting cannot be upgraded"));
        return false;
    }
    return addMissingColumns(db, tables, error) && runStatements(db, others, error) &&
           hashPlainPasswords(db, error) && runScript(db, QStringLiteral("002_reference.sql"), error);
}

// Every index statement of the table script (each IF NOT EXISTS, so what a file has is kept).
// The connection has the PERSIAN collation, as every connection of the program does. On a server
// the same statements, translated as the server's schema translates them.
bool runIndexStatements(QSqlDatabase &db, QString *error)
{
    if (onServer(db)) {
        const std::optional<QStringList> indexes = ServerSchema::indexStatements(error);
        return indexes && runStatements(db, *indexes, error);
    }
    QStringList indexes;
    for (const QString &st :
         SchemaBuilder::splitStatements(SchemaBuilder::scriptText(QStringLiteral("001_tables.sql")))) {
        if (statementHead(st).startsWith(QLatin1String("CREATE INDEX"), Qt::CaseInsensitive) ||
            statementHead(st).startsWith(QLatin1String("CREATE UNIQUE INDEX"), Qt::CaseInsensitive))
            indexes << st;
    }
    if (indexes.isEmpty()) {
        setError(error, QStringLiteral("missing script 001_tables.sql"));
        return false;
    }
    return runStatements(db, indexes, error);
}

// Version 1 to 2: the indexes that serve the lists' orders (names in Persian order, the policy
// lists by kind and issue date), in place of the index by kind alone that they make redundant.
bool addListIndexes(QSqlDatabase &db, QString *error)
{
    return runIndexStatements(db, error) && exec(db, QStringLiteral("DROP INDEX IF EXISTS ix_Rev_Kind"), error);
}

// Version 2 to 3: the indexes of the cash lists and balances (box names and account titles in
// Persian order).
bool addCashIndexes(QSqlDatabase &db, QString *error) { return runIndexStatements(db, error); }

// Version 3 to 4: the cheque lists' indexes (kind, date and the cheque's identity), in place of
// the kind-and-date ones they make redundant.
bool addChequeListIndexes(QSqlDatabase &db, QString *error)
{
    return runIndexStatements(db, error) && exec(db, QStringLiteral("DROP INDEX IF EXISTS ix_Payments_KindDate"), error) &&
           exec(db, QStringLiteral("DROP INDEX IF EXISTS ix_Receives_KindDate"), error);
}

// Version 4 to 5: the policy lists of one marketer and of the insurers in their order (policy
// numbers in Persian order), in place of the index by marketer alone that the first makes redundant.
bool addPartyListIndexes(QSqlDatabase &db, QString *error)
{
    return runIndexStatements(db, error) && exec(db, QStringLiteral("DROP INDEX IF EXISTS ix_Ins_Visitor"), error);
}

// Version 5 to 6: instalments of 0 were written open by the policy, endorsement and life saves;
// one of 0 is settled from the start (nothing settled against it reaches its amount). Their flags
// are rewritten by that rule: settled when what was settled against them is at least their amount.
bool settleInstalmentsOfNothing(QSqlDatabase &db, QString *error)
{
    return exec(db,
                QStringLiteral("UPDATE tbl_pay_Aghsat SET pay_Condition = CASE WHEN COALESCE((SELECT SUM(p.Payment) "
                               "FROM tbl_Payments p WHERE p.idPayGhest = tbl_pay_Aghsat.idPayGhest), 0) >= "
                               "pay_Ghest_Cost THEN 1 ELSE 0 END WHERE pay_Ghest_Cost <= 0"),
                error) &&
           exec(db,
                QStringLiteral("UPDATE tbl_rec_Aghsat SET rec_Condition = CASE WHEN COALESCE((SELECT "
                               "SUM(r.Receive + r.Rec_Discount) FROM tbl_Receives r WHERE r.idRecGhest = "
                               "tbl_rec_Aghsat.idRecGhest), 0) >= rec_Ghest_Cost THEN 1 ELSE 0 END "
                               "WHERE rec_Ghest_Cost <= 0"),
                error);
}

// Version 6 to 7: the per-policy dues' indexes (the revisions of a policy in order, the open
// instalments of a revision).
bool addPolicyDuesIndexes(QSqlDatabase &db, QString *error) { return runIndexStatements(db, error); }

// Version 7 to 8: the policies of a line by subject (the policy form's list of earlier subjects), in
// place of the index by line alone that it makes redundant.
bool addSubjectIndex(QSqlDatabase &db, QString *error)
{
    return runIndexStatements(db, error) && exec(db, QStringLiteral("DROP INDEX IF EXISTS ix_Ins_SubGroup"), error);
}

// Version 8 to 9: a cheque's number, bank and branch compare folded (both kafs, the yehs, the
// digits as one), so the cheque indexes are built on the folded texts in place of the stored ones
// (same names, other keys: the old ones go first).
bool foldChequeIndexes(QSqlDatabase &db, QString *error)
{
    for (const char *name : {"ix_Payments_ChequeList", "ix_Payments_Cheque", "ix_Receives_ChequeList", "ix_Receives_Cheque"})
        if (!exec(db, QStringLiteral("DROP INDEX IF EXISTS %1").arg(QLatin1String(name)), error))
            return false;
    return runIndexStatements(db, error);
}

using Step = std::function<bool(QSqlDatabase &, QString *)>;

// steps[v] brings an office from version v to v + 1. Each is written once for the file and the
// server: portable SQL, or the table script's statements, which the server gets translated.
const QList<Step> &upgradeSteps()
{
    static const QList<Step> steps = {upgradeFromUnversioned, addListIndexes,       addCashIndexes,
                                      addChequeListIndexes,   addPartyListIndexes, settleInstalmentsOfNothing,
                                      addPolicyDuesIndexes,   addSubjectIndex,     foldChequeIndexes};
    return steps;
}

// An index as the schema means it: its table, whether it is unique, and its key columns (name or
// "<expr>", direction and collation), so that two files can be compared whatever their SQL text.
struct IndexShape
{
    QString table;
    bool unique = false;
    QStringList keys;
    friend bool operator==(const IndexShape &, const IndexShape &) = default;
};

QHash<QString, IndexShape> indexesOf(QSqlDatabase &db)
{
    QHash<QString, IndexShape> out;
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT name, tbl_name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL")))
        return out;
    QList<QPair<QString, QString>> names;
    while (q.next())
        names.append({q.value(0).toString(), q.value(1).toString()});
    for (const auto &[name, table] : std::as_const(names)) {
        IndexShape shape;
        shape.table = table.toLower();
        QSqlQuery list(db);
        if (list.exec(QStringLiteral("PRAGMA index_list(%1)").arg(quoteIdent(table)))) {
            while (list.next())
                if (list.value(1).toString().compare(name, Qt::CaseInsensitive) == 0)
                    shape.unique = list.value(2).toInt() != 0;
        }
        QSqlQuery info(db);
        if (info.exec(QStringLiteral("PRAGMA index_xinfo(%1)").arg(quoteIdent(name)))) {
            while (info.next()) {
                if (info.value(5).toInt() == 0) // not a key column (the rowid at the end)
                    continue;
                const QString column = info.value(1).isNull() ? QStringLiteral("<expr>") : info.value(2).toString().toLower();
                shape.keys << column + (info.value(3).toInt() ? QStringLiteral(" desc ") : QStringLiteral(" asc ")) +
                                  info.value(4).toString().toUpper();
            }
        }
        out.insert(name.toLower(), shape);
    }
    return out;
}

// Builds every table and index of the schema in `file` (an empty file) and lets `fill` write its
// rows, in one transaction; records the schema version and checks the foreign keys before it
// commits.
bool buildInto(const QString &file, const SchemaBuilder::Fill &fill, int version, QString *error)
{
    bool ok = false;
    {
        SideConnection side(file, false, QStringLiteral("schema_build"));
        QSqlDatabase &db = side.db();
        if (!side.ok()) {
            setError(error, side.error());
        } else {
            // A single self-contained file: no -wal beside it while it is moved into place. The
            // program switches its own connections to WAL when it opens the file.
            ok = exec(db, QStringLiteral("PRAGMA journal_mode=DELETE"), error);
            if (ok) {
                Transaction t(db);
                ok = t.ok();
                if (!ok)
                    setError(error, sqlErrorText(t.lastError()));
                ok = ok && runScript(db, QStringLiteral("001_tables.sql"), error) && fill(db, error);
                ok = ok && exec(db, QStringLiteral("PRAGMA user_version = %1").arg(version), error);
                if (ok) {
                    QSqlQuery fk(db);
                    ok = fk.exec(QStringLiteral("PRAGMA foreign_key_check")) && !fk.next();
                    if (!ok)
                        setError(error, QStringLiteral("the rows break a foreign key"));
                }
                if (ok && !t.commit()) {
                    setError(error, sqlErrorText(t.lastError()));
                    ok = false;
                }
            }
        }
    }
    return ok;
}

void removeWithCompanions(const QString &file)
{
    for (const char *suffix : {"", "-journal", "-wal", "-shm"})
        QFile::remove(file + QLatin1String(suffix));
}

} // namespace

int SchemaBuilder::currentVersion()
{
    return kCurrentVersion;
}

QString SchemaBuilder::scriptText(const QString &name)
{
    static std::once_flag once;
    std::call_once(once, [] { initSchemaResources(); });
    QFile f(QStringLiteral(":/schema/sql/") + name);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

QStringList SchemaBuilder::splitStatements(const QString &script)
{
    // SQLite's own tokenizer decides where a statement ends, so a ';' inside a text literal or a
    // comment never splits one.
    QStringList out;
    const QStringList pieces = script.split(QLatin1Char(';'));
    QString current;
    for (int i = 0; i < pieces.size(); ++i) {
        current += pieces.at(i);
        if (i + 1 < pieces.size())
            current += QLatin1Char(';');
        const QByteArray utf8 = current.toUtf8();
        if (i + 1 == pieces.size() || sqlite3_complete(utf8.constData())) {
            if (!statementHead(current).isEmpty())
                out << current.trimmed();
            current.clear();
        }
    }
    return out;
}

bool SchemaBuilder::createFresh(const QString &path, const QString &masterPassword, QString *error)
{
    if (masterPassword.isEmpty()) {
        setError(error, QStringLiteral("کلمه عبور کاربر master نمی تواند خالی باشد."));
        return false;
    }
    const QString masterHash = PasswordHash::hash(masterPassword);
    if (masterHash.isEmpty()) {
        setError(error, QStringLiteral("ساختن رمز کلمه عبور ممکن نشد."));
        return false;
    }
    return createFrom(
        path,
        [&masterHash](QSqlDatabase &db, QString *detail) {
            if (!runScript(db, QStringLiteral("002_reference.sql"), detail))
                return false;
            QSqlQuery q(db);
            q.prepare(QStringLiteral("UPDATE users SET UserPass = ? WHERE UserName = 'master'"));
            q.addBindValue(masterHash);
            if (!q.exec() || q.numRowsAffected() != 1) {
                setError(detail, QStringLiteral("master user: ") + sqlErrorText(q.lastError()));
                return false;
            }
            return true;
        },
        error);
}

bool SchemaBuilder::createFrom(const QString &path, const Fill &fill, QString *error, int version)
{
    const QFileInfo target(path);
    if (path.isEmpty() || target.exists() || target.isSymLink()) {
        setError(error, QStringLiteral("فایل بانک اطلاعاتی از قبل وجود دارد و بازنویسی نمی شود: ") + path);
        return false;
    }
    const QDir dir = target.absoluteDir();
    if (!dir.exists()) {
        setError(error, QStringLiteral("پوشه بانک اطلاعاتی وجود ندارد: ") + dir.path());
        return false;
    }

    QString tmpPath;
    {
        QTemporaryFile tmp(dir.filePath(target.fileName() + QStringLiteral(".XXXXXX.tmp")));
        tmp.setAutoRemove(false);
        if (!tmp.open()) {
            setError(error,
                     QStringLiteral("ساختن فایل موقت در پوشه بانک اطلاعاتی ممکن نشد: ") + tmp.errorString());
            return false;
        }
        tmpPath = tmp.fileName();
    }

    QString detail;
    if (!buildInto(tmpPath, fill, version < 0 ? kCurrentVersion : version, &detail)) {
        removeWithCompanions(tmpPath);
        setError(error, QStringLiteral("ساختن بانک اطلاعاتی ممکن نشد: ") + detail);
        return false;
    }
    // QFile::rename never replaces an existing file, so a file that appeared meanwhile survives.
    if (QFileInfo::exists(path) || !QFile::rename(tmpPath, path)) {
        removeWithCompanions(tmpPath);
        setError(error, QStringLiteral("فایل بانک اطلاعاتی از قبل وجود دارد و بازنویسی نمی شود: ") + path);
        return false;
    }
    removeWithCompanions(tmpPath); // a -journal left beside the temporary name, if any
    // The temporary file was private to its maker; the data file is shared by the office's users
    // of the machine's group, and by nobody else.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                                    QFileDevice::WriteUser | QFileDevice::ReadGroup |
                                    QFileDevice::WriteGroup);
    return true;
}

int SchemaBuilder::fileVersion(QSqlDatabase db)
{
    if (!db.isOpen())
        return -1;
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA user_version")) || !q.next())
        return -1;
    return q.value(0).toInt();
}

QStringList SchemaBuilder::tablesAddedAfter(int version)
{
    // The installation settings came with the first versioned file.
    if (version < 1)
        return {QStringLiteral("tbl_Config")};
    return {};
}

QStringList SchemaBuilder::tableNames()
{
    static const QStringList names = [] {
        QStringList out;
        for (const QString &st : splitStatements(scriptText(QStringLiteral("001_tables.sql")))) {
            const QString head = statementHead(st).simplified();
            const QString prefix = QStringLiteral("CREATE TABLE IF NOT EXISTS ");
            if (head.startsWith(prefix, Qt::CaseInsensitive))
                out << head.mid(prefix.size()).section(QLatin1Char(' '), 0, 0).section(QLatin1Char('('), 0, 0);
        }
        return out;
    }();
    return names;
}

QStringList SchemaBuilder::missingParts(QSqlDatabase db)
{
    QStringList missing;
    {
        SideConnection scratch(SideConnection::InMemory{}, QStringLiteral("schema_cmp"));
        QSqlDatabase &ref = scratch.db();
        QString error;
        if (!scratch.ok() || !runScript(ref, QStringLiteral("001_tables.sql"), &error)) {
            missing << QStringLiteral("ساختار جدولهای برنامه برای مقایسه ساخته نشد: ") + error;
        } else {
            QSqlQuery q(ref);
            QStringList tables;
            if (q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                                      "'sqlite_%' ORDER BY rowid")))
                while (q.next())
                    tables << q.value(0).toString();
            for (const QString &table : std::as_const(tables)) {
                if (!tableExists(db, table)) {
                    missing << QStringLiteral("جدول «%1» در فایل وجود ندارد.").arg(table);
                    continue;
                }
                QSet<QString> have;
                for (const ColumnInfo &c : columnsOf(db, table))
                    have.insert(c.name.toLower());
                for (const ColumnInfo &c : columnsOf(ref, table))
                    if (!have.contains(c.name.toLower()))
                        missing << QStringLiteral("ستون «%1» جدول «%2» در فایل وجود ندارد.").arg(c.name, table);
            }
            const QHash<QString, IndexShape> fileIndexes = indexesOf(db);
            QSqlQuery idx(ref);
            QList<QPair<QString, QString>> indexNames;
            if (idx.exec(QStringLiteral("SELECT name, tbl_name FROM sqlite_master WHERE type = 'index' AND sql IS "
                                        "NOT NULL ORDER BY rowid")))
                while (idx.next())
                    indexNames.append({idx.value(0).toString(), idx.value(1).toString()});
            const QHash<QString, IndexShape> refIndexes = indexesOf(ref);
            for (const auto &[index, table] : std::as_const(indexNames)) {
                const auto it = fileIndexes.constFind(index.toLower());
                if (it == fileIndexes.constEnd())
                    missing << QStringLiteral("شاخص «%1» جدول «%2» در فایل وجود ندارد.").arg(index, table);
                else if (!(*it == refIndexes.value(index.toLower())))
                    missing << QStringLiteral("شاخص «%1» جدول «%2» در فایل با ساختار برنامه یکسان نیست.")
                                   .arg(index, table);
            }
        }
    }
    return missing;
}

bool SchemaBuilder::upgrade(QSqlDatabase db, QString *error)
{
    int from = officeVersion(db);
    const auto newer = [&error](int version) {
        setError(error,
                 QStringLiteral("نسخه بانک اطلاعاتی (%1) از نسخه ای که این برنامه می شناسد (%2) جدیدتر است. "
                                "لطفا نسخه جدید برنامه را نصب کنید.")
                     .arg(version)
                     .arg(kCurrentVersion));
        return false;
    };
    if (from < 0) {
        setError(error, QStringLiteral("نسخه بانک اطلاعاتی خوانده نشد."));
        return false;
    }
    if (from > kCurrentVersion)
        return newer(from);
    if (from == kCurrentVersion)
        return true;
    if (!tableExists(db, QStringLiteral("tbl_Setting"))) {
        setError(error, QStringLiteral("این فایل، بانک اطلاعاتی این برنامه نیست."));
        return false;
    }
    // Every step and the new version in one transaction: the office is of its old version or of
    // this one, whatever stops the upgrade. The transaction holds the write lock (one save at a
    // time), so a second copy of the program upgrading the same office waits for the first and
    // then finds the office current.
    const QList<Step> &steps = upgradeSteps();
    QString detail;
    Transaction t(db);
    bool ok = t.ok();
    if (!ok)
        detail = sqlErrorText(t.lastError());
    // The server's notices of indexes already there are no news.
    if (ok && onServer(db))
        ok = exec(db, QStringLiteral("SET LOCAL client_min_messages = warning"), &detail);
    if (ok) {
        const int now = officeVersion(db);
        if (now == kCurrentVersion)
            return t.commit();
        if (now > kCurrentVersion)
            return newer(now);
        ok = now >= 0;
        if (!ok)
            detail = sqlErrorText(db.lastError());
        from = ok ? now : from;
    }
    for (int v = from; ok && v < kCurrentVersion; ++v)
        ok = v < steps.size() && steps.at(v)(db, &detail);
    ok = ok && recordVersion(db, kCurrentVersion, &detail);
    if (ok && !t.commit()) {
        detail = sqlErrorText(t.lastError());
        ok = false;
    }
    if (!ok) {
        // The message says what happened in Persian; the database's own text goes to the log.
        qWarning().noquote() << "upgrade of the office's schema failed:" << detail;
        setError(error, QStringLiteral("به روز رسانی بانک اطلاعاتی از نسخه %1 به نسخه %2 ممکن نشد: ")
                            .arg(from)
                            .arg(kCurrentVersion) +
                            dbConditionText(detail));
        return false;
    }
    return true;
}

bool UpgradeSettingsTable(QSqlDatabase db)
{
    if (!db.isOpen())
        return false;
    const QList<ColumnInfo> cols = columnsOf(db, QStringLiteral("tbl_Setting"));
    if (cols.isEmpty())
        return false;
    for (const ColumnInfo &c : cols) {
        if (c.name.compare(QLatin1String("smIndex"), Qt::CaseInsensitive) == 0)
            return true;
    }
    Transaction t(db);
    if (!t.ok())
        return false;
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("ALTER TABLE tbl_Setting ADD COLUMN smIndex INTEGER NOT NULL DEFAULT 0")) ||
        !q.exec(QStringLiteral("UPDATE tbl_Setting SET smIndex = 0")))
        return false;
    return t.commit();
}
