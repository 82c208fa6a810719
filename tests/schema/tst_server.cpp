// The office on a PostgreSQL server: the translation of the schema scripts, the fresh server
// database against the fresh file (tables, columns, keys, indexes, reference rows), the search
// fold and the Persian order against the file's, and the move of an office to a server and back.
#include "common/database.h"
#include "common/serverconnection.h"
#include "common/sideconnection.h"
#include "common/textutil.h"
#include "gen/officegen.h"
#include "schema/officemove.h"
#include "schema/passwordhash.h"
#include "schema/schemabuilder.h"
#include "schema/serverschema.h"
#include "testserver.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Both fresh builds get this password. Their stored hashes differ by salt, so the users row is
// checked by verifying this text against the server's hash.
const QString kMaster = QStringLiteral("master123");

// Returns the first column of the first row. A failed query and an empty result both give an
// invalid QVariant, which converts to 0, false or an empty text. The warning is what tells a
// caller that no value was read.
QVariant value(QSqlDatabase db, const QString &sql, const QVariantList &binds = {})
{
    QSqlQuery q(db);
    q.prepare(sql);
    // The values go to the placeholders by position, so the list must follow the order of the
    // question marks in the statement.
    for (const QVariant &v : binds)
        q.addBindValue(v);
    if (!q.exec() || !q.next()) {
        qWarning().noquote() << "query failed:" << sql << q.lastError().text();
        return QVariant();
    }
    return q.value(0);
}

// For statements whose success is itself the answer. Several tests expect a refusal, so a failure
// prints no warning and the text goes out only through error, which stays untouched on success.
bool run(QSqlDatabase db, const QString &sql, QString *error = nullptr)
{
    QSqlQuery q(db);
    if (q.exec(sql))
        return true;
    if (error)
        *error = q.lastError().text();
    return false;
}

// A file that cannot be opened gives the same empty array as an empty one. refusedMoves relies on
// this and reads an empty result as "no file there".
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The tables, views, functions and collations of the database's own schema.
qint64 objectCount(QSqlDatabase db)
{
    // Sequences and indexes count too, so a leftover table shows up strongly: one with an identity
    // primary key adds three, for the table, its sequence and its key index. Callers compare the
    // sum before and after an action; the number itself means nothing.
    return value(db, QStringLiteral(
                         "SELECT (SELECT count(*) FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace WHERE "
                         "n.nspname = current_schema() AND c.relkind IN ('r', 'v', 'S', 'i')) + (SELECT count(*) FROM "
                         "pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace WHERE n.nspname = current_schema()) + "
                         "(SELECT count(*) FROM pg_collation c JOIN pg_namespace n ON n.oid = c.collnamespace WHERE "
                         "n.nspname = current_schema())"))
        .toLongLong();
}

// SQLite keeps here the highest id ever given out per AUTOINCREMENT table, even when that row is
// deleted. Counters at 0 are left out, so a table with a zero entry compares equal to one with no
// entry. The hash makes the row order irrelevant.
QHash<QString, qint64> sequences(QSqlDatabase fileDb)
{
    QHash<QString, qint64> out;
    QSqlQuery q(fileDb);
    q.exec(QStringLiteral("SELECT name, seq FROM sqlite_sequence WHERE seq > 0"));
    while (q.next())
        out.insert(q.value(0).toString(), q.value(1).toLongLong());
    return out;
}

} // namespace

// The translation tests compare text only and run on any machine. The tests listed under the
// server ask database() for a database of their own and share one TestServer. Files go into one
// temporary directory, where each test uses names of its own and removes an old file before making
// it anew.
class TstServer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    // QtTest calls this after each test function, and for data-driven ones after each row, also
    // when the test failed or was skipped. Connections held by Db therefore do not reach the next
    // test.
    void cleanup() { Db::closeAll(); }

    // No server needed.
    void translation_data();
    void translation();
    void scriptsTranslate();

    // On the server.
    void freshServerMatchesFreshFile();
    void foldMatchesFile();
    void orderAndCaseMatchFile();
    void moveThereAndBack();
    void refusedMoves_data();
    void refusedMoves();
    void toolMoves();

private:
    std::optional<ServerAddress> database();
    // Null until the first test that needs a server calls database(), so a run of the translation
    // tests alone starts none.
    std::unique_ptr<TestServer> m_server;
    // Removed with everything in it when the test object goes.
    QTemporaryDir m_dir;
    // Shared by the tests, so one that changes the office must copy it first, as moveThereAndBack
    // and refusedMoves do.
    QString m_office; // a tiny generated office, built once
};

// A failure here keeps QtTest from running any test function, so the others may take m_office for
// granted.
void TstServer::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_office = m_dir.filePath(QStringLiteral("office.mData"));
    QString error;
    QVERIFY2(generateOffice(m_office, OfficeSize::tiny(), &error), qPrintable(error));
}

// Runs after the last cleanup(), so the connections held by Db are closed before the server object
// goes. Without a server the reset does nothing.
void TstServer::cleanupTestCase() { m_server.reset(); }

// Makes the TestServer on first use and asks it for a fresh database on each call. An empty result
// has two meanings, no PostgreSQL at all or a server that failed, and skip() tells them apart.
// Tests call it through SERVER_DATABASE, which turns the first into a skip and the second into a
// failure.
std::optional<ServerAddress> TstServer::database()
{
    if (!m_server)
        m_server = std::make_unique<TestServer>();
    QString error;
    const auto a = m_server->freshDatabase(&error);
    if (!a && !m_server->skip())
        qWarning().noquote() << "no test database:" << error;
    return a;
}

// Skips only when the machine has no PostgreSQL at all; a server that is there and fails, fails.
#define SERVER_DATABASE(name)                                                                                    \
    const auto name = database();                                                                               \
    if (!name && m_server->skip())                                                                              \
        QSKIP(qPrintable(QStringLiteral("no PostgreSQL on this machine: ") + m_server->error()));                \
    QVERIFY2(name, qPrintable(m_server->error()))

// Each row holds one SQLite statement and the exact server statements expected from it, spaces and
// line breaks included. A change in the translator's layout therefore breaks these rows even when
// the SQL means the same.
void TstServer::translation_data()
{
    QTest::addColumn<QString>("sqlite");
    QTest::addColumn<QStringList>("server"); // empty: refused

    // Four things vanish on the way: the comment, AUTOINCREMENT (the identity does its work), the
    // typeof check (a DOUBLE PRECISION column holds nothing but numbers) and NOCASE on a column
    // that is not a key. The check on flag limits values, not types, so it must stay.
    QTest::newRow("keys, types, type checks, a case-blind column")
        << QStringLiteral("CREATE TABLE IF NOT EXISTS t (\n  id INTEGER PRIMARY KEY AUTOINCREMENT, -- the key\n"
                          "  name TEXT NOT NULL COLLATE NOCASE,\n  rate REAL NOT NULL DEFAULT 0\n"
                          "     CHECK (typeof(rate) IN ('real', 'integer')),\n"
                          "  flag INTEGER NOT NULL DEFAULT 0 CHECK (flag IN (0, 1))\n);")
        << QStringList{QStringLiteral("CREATE TABLE IF NOT EXISTS t (\n    id BIGINT GENERATED BY DEFAULT AS IDENTITY "
                                      "PRIMARY KEY,\n    name TEXT NOT NULL,\n    rate DOUBLE PRECISION NOT NULL "
                                      "DEFAULT 0,\n    flag BIGINT NOT NULL DEFAULT 0 CHECK (flag IN (0, 1))\n)")};
    // One statement becomes two. The plain key alone would accept 'Abc' beside 'abc', which the
    // file refuses, so a unique index on the lowered text carries the rule. With the "C" collation
    // lower() changes only A to Z, just as NOCASE does.
    QTest::newRow("a text key compared case-blind keeps its rule in an index")
        << QStringLiteral("CREATE TABLE IF NOT EXISTS cfg (k TEXT NOT NULL PRIMARY KEY COLLATE NOCASE, v TEXT NOT "
                          "NULL DEFAULT '')")
        << QStringList{QStringLiteral("CREATE TABLE IF NOT EXISTS cfg (\n    k TEXT NOT NULL PRIMARY KEY,\n    v TEXT "
                                      "NOT NULL DEFAULT ''\n)"),
                       QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS ux_cfg_k_nocase ON cfg (lower(k COLLATE \"C\"))")};
    // PostgreSQL sorts NULL as the largest value and SQLite as the smallest, hence NULLS FIRST on
    // both keys. Only the key marked NOCASE is wrapped in lower().
    QTest::newRow("a unique case-blind index key")
        << QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS ux_a ON t (idCom, Title COLLATE NOCASE)")
        << QStringList{QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS ux_a ON t (idCom NULLS FIRST, lower(Title COLLATE \"C\") NULLS FIRST)")};
    // The NULLS clause belongs to the key and must come after its collation, while the WHERE
    // condition passes through as written.
    QTest::newRow("Persian order, a partial index")
        << QStringLiteral("CREATE INDEX IF NOT EXISTS ix_a ON t (InsNo COLLATE PERSIAN) WHERE Void = 0")
        << QStringList{QStringLiteral("CREATE INDEX IF NOT EXISTS ix_a ON t (InsNo COLLATE persian NULLS FIRST) WHERE Void = 0")};
    // The commas inside substr() must not split the key list. This is one key with three
    // arguments, so NULLS FIRST appears once, after the closing parenthesis.
    QTest::newRow("an index on an expression")
        << QStringLiteral("CREATE INDEX IF NOT EXISTS ix_b ON t (substr(Cust_BD, 6, 5))")
        << QStringList{QStringLiteral("CREATE INDEX IF NOT EXISTS ix_b ON t (substr(Cust_BD, 6, 5) NULLS FIRST)")};
    // Empty values where the file's order has them: first ascending, last descending.
    QTest::newRow("an index read both ways")
        << QStringLiteral("CREATE INDEX IF NOT EXISTS ix_c ON t (Pay_Date DESC, idPay)")
        << QStringList{QStringLiteral("CREATE INDEX IF NOT EXISTS ix_c ON t (Pay_Date DESC NULLS LAST, idPay NULLS FIRST)")};
    // Inside the quotes the dashes, the semicolon, the double blank and char(9) are plain text and
    // stay. Outside them char(10) becomes chr(10) and the line break shrinks to one blank. The
    // doubled quote in 'it''s' must not be taken for the end of the literal.
    QTest::newRow("rows kept when there, literals untouched")
        << QStringLiteral("INSERT OR IGNORE INTO s (id, txt) VALUES\n    (1, 'a  -- b;  char(9)' || char(10) || "
                          "'it''s')")
        << QStringList{QStringLiteral("INSERT INTO s (id, txt) VALUES (1, 'a  -- b;  char(9)' || chr(10) || 'it''s') "
                                      "ON CONFLICT DO NOTHING")};
    // The input has no IF NOT EXISTS and the output does: the translator writes its own head for a
    // table instead of copying the one it was given.
    QTest::newRow("IS NOT DISTINCT FROM and FALSE are the server's too")
        << QStringLiteral("CREATE TABLE a (x INTEGER, y INTEGER, CHECK (CASE WHEN x IS NULL THEN TRUE ELSE x IS NOT "
                          "DISTINCT FROM y END))")
        << QStringList{QStringLiteral("CREATE TABLE IF NOT EXISTS a (\n    x BIGINT,\n    y BIGINT,\n    CHECK (CASE "
                                      "WHEN x IS NULL THEN TRUE ELSE x IS NOT DISTINCT FROM y END)\n)")};
    // SQLite takes IS between any two values, PostgreSQL only before words such as NULL, TRUE or
    // DISTINCT FROM. Refusing it here names the problem before a server sees the statement.
    QTest::newRow("refused: IS between two values") << QStringLiteral("CREATE TABLE a (x INTEGER, y INTEGER, CHECK (x IS y))")
                                                     << QStringList();
    // PostgreSQL has no GLOB operator, so passing the check through would fail only when the table
    // is made.
    QTest::newRow("refused: GLOB") << QStringLiteral("CREATE TABLE a (d TEXT CHECK (d GLOB '[0-9]*'))") << QStringList();
    QTest::newRow("refused: a type the server schema does not know")
        << QStringLiteral("CREATE TABLE a (b BLOB)") << QStringList();
    // The words after the closing parenthesis must lead to a refusal; dropping them silently would
    // build a table other than the script describes.
    QTest::newRow("refused: WITHOUT ROWID") << QStringLiteral("CREATE TABLE a (k TEXT PRIMARY KEY) WITHOUT ROWID")
                                             << QStringList();
    // OR REPLACE puts the new row in place of the old one, while ON CONFLICT DO NOTHING keeps the
    // old, so it cannot share the translation of OR IGNORE.
    QTest::newRow("refused: a replacing insert") << QStringLiteral("INSERT OR REPLACE INTO a (k) VALUES (1)")
                                                  << QStringList();
    QTest::newRow("refused: a pragma") << QStringLiteral("PRAGMA user_version = 3") << QStringList();
}

void TstServer::translation()
{
    QFETCH(QString, sqlite);
    QFETCH(QStringList, server);
    QString error;
    // The list is optional because a refusal is an empty optional, not an empty list. In the data
    // rows an empty list stands for that refusal.
    const std::optional<QStringList> got = ServerSchema::translate(sqlite, &error);
    if (server.isEmpty()) {
        // The message may be built even when the check passes, so it has to ask got before reading
        // through it.
        QVERIFY2(!got, qPrintable(got ? got->join(u'\n') : QString()));
        QVERIFY(!error.isEmpty());
    } else {
        QVERIFY2(got, qPrintable(error));
        // The order counts as well: a table has to come before the index that is built on it.
        QCOMPARE(*got, server);
    }
}

// Sends the program's real scripts through the translator without a server, so a construct it
// refuses shows up on any machine.
void TstServer::scriptsTranslate()
{
    QString error;
    const auto tables = ServerSchema::tableStatements(&error);
    QVERIFY2(tables, qPrintable(error));
    const auto indexes = ServerSchema::indexStatements(&error);
    QVERIFY2(indexes, qPrintable(error));
    const auto reference = ServerSchema::referenceStatements(&error);
    QVERIFY2(reference, qPrintable(error));
    // One statement per table name: a table lost on the way, or an extra statement among the
    // tables, changes the count.
    QCOMPARE(tables->size(), SchemaBuilder::tableNames().size());
}

// Builds the same empty office twice, on the server and in a file, and compares the two through
// each database's own catalog. The file is the yardstick. The inserts at the end try out what the
// catalogs alone do not prove, so they must follow the row comparison.
void TstServer::freshServerMatchesFreshFile()
{
    // Declares address and may leave the function by a skip or a failure, so it has to stand in
    // the test function itself.
    SERVER_DATABASE(address);
    ServerConnection server(*address);
    QVERIFY2(server.ok(), qPrintable(server.error()));
    QString error;
    QVERIFY2(ServerSchema::createFresh(server.db(), kMaster, &error), qPrintable(error));
    QCOMPARE(ServerSchema::version(server.db()), SchemaBuilder::currentVersion());
    // A second build into the same database is refused and changes nothing.
    const qint64 objects = objectCount(server.db());
    QVERIFY(!ServerSchema::createFresh(server.db(), kMaster, &error));
    QVERIFY2(error.contains(QStringLiteral("خالی نیست")), qPrintable(error));
    QCOMPARE(objectCount(server.db()), objects);

    const QString path = m_dir.filePath(QStringLiteral("fresh.mData"));
    QFile::remove(path);
    QVERIFY2(SchemaBuilder::createFresh(path, kMaster, &error), qPrintable(error));
    SideConnection file(path, true, QStringLiteral("fresh"));
    QVERIFY(file.ok());

    // A file type missing from this map turns into an empty text, which matches no server type, so
    // a new type makes the comparison fail until it is added here.
    const QHash<QString, QString> types = {{QStringLiteral("INTEGER"), QStringLiteral("bigint")},
                                           {QStringLiteral("REAL"), QStringLiteral("double precision")},
                                           {QStringLiteral("TEXT"), QStringLiteral("text")}};
    for (const QString &table : SchemaBuilder::tableNames()) {
        // Columns: the same names in the same order, the same types, NOT NULL and defaults.
        QStringList fileColumns, serverColumns;
        // Each column becomes one line of text, so a mismatch reads clearly. A column "rate REAL
        // NOT NULL DEFAULT 0" gives "rate double precision not null default" on both sides.
        QSqlQuery fq(file.db());
        QVERIFY(fq.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table)));
        while (fq.next()) {
            // Field 5 is the column's place in the primary key, counted from 1, and 0 outside it.
            // A text key, or the second column of a composite key, is therefore not expected to be
            // an identity.
            const bool key = fq.value(5).toInt() == 1 && fq.value(2).toString() == QLatin1String("INTEGER");
            // Names are lowered because PostgreSQL folds unquoted names. Key columns count as NOT
            // NULL even where the script does not say so, since PostgreSQL makes them so. DEFAULT
            // NULL equals no default. Only the presence of a default is compared, because the two
            // databases write the same value differently.
            fileColumns << QStringList{fq.value(1).toString().toLower(), types.value(fq.value(2).toString()),
                                       (fq.value(3).toInt() || fq.value(5).toInt()) ? QStringLiteral("not null")
                                                                                    : QStringLiteral("null"),
                                       key ? QStringLiteral("identity")
                                       : fq.value(4).isNull() || fq.value(4).toString() == QLatin1String("NULL")
                                           ? QStringLiteral("no default")
                                           : QStringLiteral("default")}
                               .join(u' ');
        }
        QSqlQuery sq(server.db());
        // An identity column reports no column_default, so is_identity has to be asked for
        // separately. The order by position matters because the two lists are compared item by
        // item.
        sq.prepare(QStringLiteral("SELECT column_name, data_type, is_nullable, is_identity, column_default IS NOT NULL "
                                  "FROM information_schema.columns WHERE table_schema = current_schema() AND "
                                  "table_name = ? ORDER BY ordinal_position"));
        // The catalog holds the folded name, so the mixed-case name of the script would find no
        // columns.
        sq.addBindValue(table.toLower());
        QVERIFY(sq.exec());
        while (sq.next())
            serverColumns << QStringList{sq.value(0).toString(), sq.value(1).toString(),
                                         sq.value(2).toString() == QLatin1String("YES") ? QStringLiteral("null")
                                                                                      : QStringLiteral("not null"),
                                         sq.value(3).toString() == QLatin1String("YES") ? QStringLiteral("identity")
                                         : sq.value(4).toBool()                        ? QStringLiteral("default")
                                                                                       : QStringLiteral("no default")}
                                 .join(u' ');
        QCOMPARE(serverColumns, fileColumns);

        // Reference and single rows: the same rows, the master's password aside (salted hashes).
        const QString key = keyOf(file.db(), table);
        // The salt makes the stored text differ between the two builds. The count of one takes the
        // place of the row comparison, and the password check shows that the hash on the server is
        // usable.
        if (table == QLatin1String("users")) {
            QCOMPARE(value(server.db(), QStringLiteral("SELECT count(*) FROM users")).toInt(), 1);
            QVERIFY(PasswordHash::verify(
                kMaster, value(server.db(), QStringLiteral("SELECT UserPass FROM users WHERE UserName = 'master'"))
                             .toString()));
        } else {
            QCOMPARE(rowsOf(server.db(), table, key), rowsOf(file.db(), table, key));
        }
    }

    // Indexes: every one of the file's by name, with its uniqueness.
    QSqlQuery fi(file.db());
    // Indexes that SQLite makes itself for PRIMARY KEY and UNIQUE have no CREATE statement and so
    // a NULL sql. They bear internal names that the server does not share, so they are left out.
    QVERIFY(fi.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL")));
    int indexes = 0;
    while (fi.next()) {
        const QString name = fi.value(0).toString();
        // The uniqueness is read from the start of the stored statement, "CREATE UNIQUE INDEX"
        // against "CREATE INDEX".
        const bool unique = value(file.db(), QStringLiteral("SELECT sql LIKE 'CREATE UNIQUE%' FROM sqlite_master "
                                                            "WHERE name = ?"),
                                  {name})
                                .toBool();
        QCOMPARE(value(server.db(), QStringLiteral("SELECT ix.indisunique FROM pg_index ix JOIN pg_class c ON c.oid = "
                                                   "ix.indexrelid WHERE c.relname = ?"),
                       {name.toLower()})
                     .toBool(),
                 unique);
        ++indexes;
    }
    // A floor under the loop: a query that listed hardly any indexes would otherwise pass without
    // comparing much.
    QVERIFY(indexes > 40);

    // The id generators stand past the reference rows: a new payment kind gets the next id.
    QCOMPARE(value(server.db(), QStringLiteral("INSERT INTO tbl_Pay_Type (Pay_Type) VALUES ('x') RETURNING idPay_Type"))
                 .toLongLong(),
             4);
    // The relations hold as in the file: a line of an insurer that is not there is refused.
    QVERIFY(!run(server.db(), QStringLiteral("INSERT INTO tbl_Ins_SubGroup (idCom, idInsgr, Ins_SubGroup) VALUES "
                                             "(999, 1, 'x')")));
    // And so do the checks: a party account naming another owner than its party.
    QVERIFY(run(server.db(), QStringLiteral("INSERT INTO tbl_Customer (idCust, Cust_Family) VALUES (7, 'f')")));
    // Owner 8 against customer 7 is refused. The next insert differs only in that number and is
    // accepted, which shows that the mismatch caused the refusal and not some other column.
    QVERIFY(!run(server.db(), QStringLiteral("INSERT INTO tbl_Accounts (acc_Parrent, idParrent, idCust) VALUES "
                                             "('02', 8, 7)")));
    QVERIFY(run(server.db(), QStringLiteral("INSERT INTO tbl_Accounts (acc_Parrent, idParrent, idCust) VALUES "
                                            "('02', 7, 7)")));
}

// Three folds have to agree: the server's fold_typed, the function of that name registered in
// SQLite, and FoldForSearch in C++, which gives the expected text for the other two.
void TstServer::foldMatchesFile()
{
    SERVER_DATABASE(address);
    ServerConnection server(*address);
    QVERIFY2(server.ok(), qPrintable(server.error()));
    QString error;
    QVERIFY2(ServerSchema::createFresh(server.db(), kMaster, &error), qPrintable(error));
    // The letter i stands for immutable. PostgreSQL accepts only immutable functions in an index
    // expression, so any other value would bar an index on the folded text.
    QCOMPARE(value(server.db(), QStringLiteral("SELECT provolatile FROM pg_proc WHERE proname = 'fold_typed'")).toString(),
             QStringLiteral("i"));
    // The fold needs no tables, so an empty database in memory is enough once the function is
    // registered on its connection.
    SideConnection file(SideConnection::InMemory{}, QStringLiteral("fold"));
    QVERIFY(file.ok() && Db::registerTextFolding(file.db()));

    // The first two entries differ: the null string must come back as NULL, the empty one as an
    // empty text that is not NULL.
    const QStringList texts = {
        QString(),
        QStringLiteral(""),
        QStringLiteral("Plain ASCII 123, no change"),
        QStringLiteral("کیمیا"),                            // keheh, Persian yeh
        QStringLiteral("كيميا"),                            // the Arabic letters, as stored
        QStringLiteral("مصطفى موسى"),                       // alef maksura
        QStringLiteral("۰۱۲۳۴۵۶۷۸۹-٠١٢٣٤٥٦٧٨٩"),             // Persian and Arabic-Indic digits
        QStringLiteral("۱٬۲۵۰٬۰۰۰ ریال"),                     // the Arabic thousands separator
        QStringLiteral("می\u200Cخواهم  دو  فاصله"),           // a zero-width non-joiner, double blanks
        QStringLiteral("گچپژ ۀ ة ؤ إ أ"),                     // letters the fold leaves
        QStringLiteral("\u0643\u064E\u062A\u0627\u0628"),   // a mark between letters
        QStringLiteral("emoji \U0001F600 و ی"),             // beyond the basic plane
    };
    for (const QString &t : texts) {
        // A QVariant made from the type alone is null yet still known as a string, so the driver
        // binds a NULL of text type.
        const QVariant bound = t.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t);
        // The cast gives the server a definite type for the parameter. SQLite looks a function up
        // without one, so the query on the file does without.
        const QVariant onServer = value(server.db(), QStringLiteral("SELECT fold_typed(CAST(? AS TEXT))"), {bound});
        const QVariant inFile = value(file.db(), QStringLiteral("SELECT fold_typed(?)"), {bound});
        // Whether the result is NULL is checked apart from the text, because toString() makes an
        // empty string of both a NULL and an empty value.
        QCOMPARE(onServer.isNull(), t.isNull());
        QCOMPARE(inFile.isNull(), t.isNull());
        if (t.isNull())
            continue;
        QCOMPARE(onServer.toString(), FoldForSearch(t));
        QCOMPARE(inFile.toString(), FoldForSearch(t));
    }
}

// Puts the same rows into a file and a server database and compares behaviour, not definitions:
// first the order of a Persian sort, then which cash names each side accepts.
void TstServer::orderAndCaseMatchFile()
{
    SERVER_DATABASE(address);
    ServerConnection server(*address);
    QVERIFY2(server.ok(), qPrintable(server.error()));
    QString error;
    QVERIFY2(ServerSchema::createFresh(server.db(), kMaster, &error), qPrintable(error));
    const QString path = m_dir.filePath(QStringLiteral("order.mData"));
    QFile::remove(path);
    QVERIFY2(SchemaBuilder::createFresh(path, kMaster, &error), qPrintable(error));
    SideConnection file(path, false, QStringLiteral("order"));
    QVERIFY(file.ok());

    // The Persian order: the same titles in the same order on both.
    const QStringList names = {
        QStringLiteral("یاسمن"),    QStringLiteral("ياسمن"),    QStringLiteral("آرش"),     QStringLiteral("ارش"),
        QStringLiteral("پرویز"),    QStringLiteral("بهرام"),    QStringLiteral("چمران"),   QStringLiteral("جواد"),
        QStringLiteral("ژیلا"),     QStringLiteral("زهرا"),     QStringLiteral("گلی"),     QStringLiteral("کاوه"),
        QStringLiteral("كاوه"),     QStringLiteral("حسین"),     QStringLiteral("هادی"),    QStringLiteral("وحید"),
        QStringLiteral("می\u200Cنا"), QStringLiteral("مینا"),    QStringLiteral("عباس"),    QStringLiteral("غلام"),
        QStringLiteral("Alpha"),    QStringLiteral("alpha"),    QStringLiteral("ALPHA"),   QStringLiteral("beta"),
        QStringLiteral("Beta"),     QStringLiteral("10"),       QStringLiteral("9"),       QStringLiteral("۱۲"),
        QStringLiteral(" فاصله"),   QStringLiteral("فاصله"),    QStringLiteral("ئیلا"),    QStringLiteral("أحمد"),
        QStringLiteral("اَحمد"),     QStringLiteral("ابراهیم"),  QStringLiteral("ثریا"),    QStringLiteral("شیرین"),
    };
    // The ids are the same on both sides, the first name getting id 1 and code "1". The sort falls
    // back on idAcc, so names the collation holds equal still come in one fixed order.
    for (int i = 0; i < names.size(); ++i) {
        for (QSqlDatabase *db : {&file.db(), &server.db()}) {
            QSqlQuery q(*db);
            q.prepare(QStringLiteral("INSERT INTO tbl_Accounts (idAcc, Acc_Code, Acc_Title) VALUES (?, ?, ?)"));
            q.addBindValue(i + 1);
            q.addBindValue(QString::number(i + 1));
            q.addBindValue(names.at(i));
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        }
    }
    // One text serves both databases: PostgreSQL folds the unquoted PERSIAN to persian, and SQLite
    // ignores case in collation names.
    const QString order = QStringLiteral("SELECT Acc_Title FROM tbl_Accounts ORDER BY Acc_Title COLLATE PERSIAN, idAcc");
    auto column = [&order](QSqlDatabase db) {
        QStringList out;
        QSqlQuery q(db);
        // A failed query puts its error into the list, so the comparison shows the message instead
        // of an unexplained empty list.
        if (!q.exec(order))
            out << q.lastError().text();
        while (q.next())
            out << q.value(0).toString();
        return out;
    };
    QCOMPARE(column(server.db()), column(file.db()));

    // Uniqueness without regard to Latin case, and only to Latin case, on both: the names in
    // turn, each refused when its like is there already.
    const QList<QPair<QString, bool>> steps = {
        {QStringLiteral("main box"), true},     {QStringLiteral("Main Box"), false}, {QStringLiteral("MAIN BOX"), false},
        {QStringLiteral("main box "), true},    {QStringLiteral("ÉTÉ"), true},       {QStringLiteral("été"), true},
        {QStringLiteral("صندوق یک"), true},     {QStringLiteral("صندوق يک"), true},  {QStringLiteral("صندوق یک"), false},
    };
    // The id rises before each step, accepted or not, so no step repeats another's id. "Main Box"
    // arrives with the unused id 1002 and can only collide with "main box" by its name.
    int id = 1000;
    // The trailing blank makes "main box " a new name, and ÉTÉ and été stand side by side because
    // only A to Z are folded. The Persian and the Arabic yeh count as different letters here,
    // unlike in the search fold, so only the exact repeat in the last step is refused.
    for (const auto &[name, accepted] : steps) {
        ++id;
        for (QSqlDatabase *db : {&file.db(), &server.db()}) {
            QSqlQuery q(*db);
            q.prepare(QStringLiteral("INSERT INTO tbl_Cash (idCash, Cash_Name) VALUES (?, ?)"));
            q.addBindValue(id);
            q.addBindValue(name);
            // No transaction is open around these inserts. Inside one, PostgreSQL would reject
            // each statement after the first refusal, and the later steps would fail for the wrong
            // reason.
            QVERIFY2(q.exec() == accepted,
                     qPrintable(QStringLiteral("%1 on %2: %3").arg(name, db->driverName(), q.lastError().text())));
        }
    }
}

// Takes an office from file to server and from there to a second file, then compares all three row
// by row. The server is compared directly too, since an error made on the way there and undone on
// the way back would not show in the files.
void TstServer::moveThereAndBack()
{
    SERVER_DATABASE(address);
    // The office with what a plain copy would lose: a double with binary noise, texts with double
    // blanks and a zero-width non-joiner, an empty text beside a NULL, and ids handed out and
    // deleted (the next id is past them, not past the largest id left).
    const QString source = m_dir.filePath(QStringLiteral("move-source.mData"));
    QFile::remove(source);
    QVERIFY(QFile::copy(m_office, source));
    qint64 deletedCustomer = 0;
    {
        // The block ends this connection before the bytes of the file are read, so the snapshot is
        // taken with the preparing connection gone.
        SideConnection file(source, false, QStringLiteral("prepare"));
        QVERIFY(file.ok());
        QSqlDatabase &db = file.db();
        // The sum is stored as 0.30000000000000004. A copy that went through a text of 15 digits
        // would bring back 0.3 and fail the comparison.
        QVERIFY(run(db, QStringLiteral("UPDATE tbl_Ins_SubGroup SET Visit_Rate = 0.1 + 0.2 WHERE idInSbGr = (SELECT "
                                       "min(idInSbGr) FROM tbl_Ins_SubGroup)")));
        QVERIFY(run(db, QStringLiteral("UPDATE tbl_Customer SET Cust_Note = 'دو  فاصله و می\u200Cخواهم', "
                                       "Cust_Email = NULL, Cust_Job = '' WHERE idCust = (SELECT min(idCust) FROM "
                                       "tbl_Customer)")));
        QVERIFY(run(db, QStringLiteral("INSERT INTO tbl_Customer (Cust_Family) VALUES ('رفته')")));
        // The row just inserted has the largest id, because the counter hands out ids above all
        // earlier ones. If the office ended at 50, this row is 51, is deleted next, and the first
        // new customer after the move must be 52.
        deletedCustomer = value(db, QStringLiteral("SELECT max(idCust) FROM tbl_Customer")).toLongLong();
        QVERIFY(run(db, QStringLiteral("DELETE FROM tbl_Customer WHERE idCust = %1").arg(deletedCustomer)));
    }
    // Taken after the changes above, so that any later difference can only come from the move.
    const QByteArray sourceBytes = fileBytes(source);

    ServerConnection server(*address);
    QVERIFY2(server.ok(), qPrintable(server.error()));
    MoveReport there;
    QString error;
    QVERIFY2(OfficeMove::toServer(source, server.db(), &there, &error), qPrintable(error + u'\n' + there.text()));
    QVERIFY2(there.allSame(), qPrintable(there.text()));
    // The report must name as many tables as the schema has, otherwise allSame() could hold while
    // a table was not looked at.
    QCOMPARE(there.tables.size(), SchemaBuilder::tableNames().size());
    QCOMPARE(fileBytes(source), sourceBytes); // the source is only read
    QCOMPARE(ServerSchema::version(server.db()), SchemaBuilder::currentVersion());
    // The count is held against the generator's own number, not against the source. It stays 0 if
    // the report has no entry for tbl_Ins.
    qint64 policies = 0;
    for (const TableCheck &t : there.tables)
        if (t.table == QLatin1String("tbl_Ins"))
            policies = t.targetRows;
    QCOMPARE(policies, qint64(OfficeSize::tiny().policies));

    const QString back = m_dir.filePath(QStringLiteral("move-back.mData"));
    // toFile refuses to write over an existing file, so the target has to be absent.
    QFile::remove(back);
    MoveReport backReport;
    QVERIFY2(OfficeMove::toFile(server.db(), back, &backReport, &error), qPrintable(error + u'\n' + backReport.text()));
    QVERIFY2(backReport.allSame(), qPrintable(backReport.text()));

    // Every row of every table, value by value, as it was.
    SideConnection a(source, true, QStringLiteral("source"));
    SideConnection b(back, true, QStringLiteral("back"));
    QVERIFY(a.ok() && b.ok());
    for (const QString &table : SchemaBuilder::tableNames()) {
        // The key is read from the source once and used for all three, so that each side is read
        // by the same key.
        const QString key = keyOf(a.db(), table);
        const QStringList before = rowsOf(a.db(), table, key);
        QCOMPARE(rowsOf(b.db(), table, key), before);
        QCOMPARE(rowsOf(server.db(), table, key), before);
    }
    // The rows alone do not make an office: the new file must also have all parts of the schema
    // and the current version.
    QCOMPARE(SchemaBuilder::missingParts(b.db()), QStringList());
    QCOMPARE(SchemaBuilder::fileVersion(b.db()), SchemaBuilder::currentVersion());
    // The ids handed out stay handed out, on the server and back in the file.
    QCOMPARE(sequences(b.db()), sequences(a.db()));
    // Two empty maps would be equal as well, so one entry is pinned: the customer counter must
    // still stand at the deleted id.
    QCOMPARE(sequences(a.db()).value(QStringLiteral("tbl_Customer")), deletedCustomer);
    // This insert changes the server's rows, so it has to come after all comparisons.
    QCOMPARE(value(server.db(), QStringLiteral("INSERT INTO tbl_Customer (Cust_Family) VALUES ('تازه') RETURNING idCust"))
                 .toLongLong(),
             deletedCustomer + 1);
}

// The word in the first column chooses what refusedMoves prepares. A word that no branch there
// knows leaves a good office and an empty database, and a move to the server then succeeds and
// fails the row. The last column is only a fragment, so the rest of the message may change freely.
void TstServer::refusedMoves_data()
{
    QTest::addColumn<QString>("change"); // what makes the move impossible
    QTest::addColumn<bool>("toServer");
    QTest::addColumn<QString>("message"); // a part of the Persian refusal

    QTest::newRow("the database is not empty") << QStringLiteral("server table") << true << QStringLiteral("خالی نیست");
    QTest::newRow("the database orders texts by a language")
        << QStringLiteral("language order") << true << QStringLiteral("LOCALE 'C'");
    QTest::newRow("the file is missing") << QStringLiteral("no file") << true << QStringLiteral("پیدا نشد");
    QTest::newRow("the file is older") << QStringLiteral("older file") << true << QStringLiteral("قدیمی است");
    QTest::newRow("the file has a column the program does not know")
        << QStringLiteral("unknown column") << true << QStringLiteral("نمی شناسد");
    QTest::newRow("a row the server refuses, after the tables were made")
        << QStringLiteral("text in a number") << true << QStringLiteral("tbl_Customer");
    QTest::newRow("back over an existing file") << QStringLiteral("existing file") << false
                                                << QStringLiteral("بازنویسی نمی شود");
    QTest::newRow("back from a database without an office") << QStringLiteral("no office") << false
                                                            << QStringLiteral("دفتری از این برنامه ندارد");
}

// Each row prepares one obstacle, records the state of both sides, tries the move, and then checks
// the reason given and that both sides are as recorded. The record must follow the preparation, or
// the obstacle itself would count as a change.
void TstServer::refusedMoves()
{
    QFETCH(QString, change);
    QFETCH(bool, toServer);
    QFETCH(QString, message);
    SERVER_DATABASE(fresh);
    // A copy that can be changed, because one row replaces the database it was given with another.
    std::optional<ServerAddress> address = fresh;
    if (change == QLatin1String("language order")) {
        // A database whose default order is English's (ICU, which every server build of ours has).
        ServerConnection admin(m_server->address());
        const QString name = fresh->database + QStringLiteral("_en");
        // template0 is needed because a copy of another template must keep that template's
        // encoding and locale. LOCALE is 'C' here too and the English order comes from ICU_LOCALE
        // alone, so a look at LOCALE by itself would not notice the difference.
        QVERIFY2(run(admin.db(), QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8' LOCALE 'C' "
                                                "LOCALE_PROVIDER icu ICU_LOCALE 'en-US'")
                                     .arg(name)),
                 "no ICU database");
        address = fresh->withDatabase(name);
    }
    ServerConnection server(*address);
    QVERIFY2(server.ok(), qPrintable(server.error()));
    // Declared after server, so it runs before server is destroyed, and also when a check below
    // leaves the function early. The extra database would otherwise stay behind after a failed
    // row.
    auto dropLanguageDatabase = qScopeGuard([&] {
        if (change != QLatin1String("language order"))
            return;
        // A database cannot be dropped from a connection to itself, so this one is closed and the
        // drop goes through the server's own address. FORCE ends whatever other sessions are left.
        server.close();
        ServerConnection admin(m_server->address());
        run(admin.db(), QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(address->database));
    });

    const QString file = m_dir.filePath(QStringLiteral("refused.mData"));
    QFile::remove(file);
    // "existing file" has no branch of its own: the copied office is itself the obstacle, since
    // the move back finds its target taken. The two rows left out here need the file to be absent.
    if (change != QLatin1String("no file") && change != QLatin1String("no office"))
        QVERIFY(QFile::copy(m_office, file));
    if (change == QLatin1String("server table"))
        QVERIFY(run(server.db(), QStringLiteral("CREATE TABLE notes (x integer)")));
    if (change == QLatin1String("older file") || change == QLatin1String("unknown column") ||
        change == QLatin1String("text in a number")) {
        SideConnection db(file, false, QStringLiteral("change"));
        QVERIFY(db.ok());
        // The last choice works because SQLite keeps a text that it cannot turn into a number,
        // even in a numeric column. The server's typed column refuses 'many', and that happens
        // only while rows are being copied, when the tables are already made.
        const QString sql = change == QLatin1String("older file")
                                ? QStringLiteral("PRAGMA user_version = %1").arg(SchemaBuilder::currentVersion() - 1)
                            : change == QLatin1String("unknown column")
                                ? QStringLiteral("ALTER TABLE tbl_Customer ADD COLUMN Cust_Extra TEXT")
                                : QStringLiteral("UPDATE tbl_Customer SET Cust_Credit = 'many' WHERE idCust = (SELECT "
                                                 "max(idCust) FROM tbl_Customer)");
        QVERIFY(run(db.db(), sql));
    }
    const QByteArray before = fileBytes(file);
    // For the row that fails during the copy, this count is what shows that the tables made before
    // the failure are gone again.
    const qint64 objects = objectCount(server.db());

    MoveReport report;
    QString error;
    if (toServer)
        QVERIFY(!OfficeMove::toServer(file, server.db(), &report, &error));
    else
        QVERIFY(!OfficeMove::toFile(server.db(), file, &report, &error));
    QVERIFY2(error.contains(message), qPrintable(error));
    // Nothing changed on either side.
    QCOMPARE(objectCount(server.db()), objects);
    // No bytes before means no file before, so after a refused move back there must be no new file
    // either.
    QCOMPARE(QFile::exists(file), !before.isEmpty());
    QCOMPARE(fileBytes(file), before);
    // Looks for leftovers of a half-written target: a file named refused.mData.tmp, for example,
    // would be listed and fail the row.
    QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("refused.mData*")}, QDir::Files).filter(QStringLiteral(".tmp")),
             QStringList());
}

// Runs the command line tool as a separate process and judges it by exit code and output: 0 for a
// finished move, 1 for a refused one. Each direction is run twice, and the second run is refused
// because the first one filled the target.
void TstServer::toolMoves()
{
    SERVER_DATABASE(address);
    const QString tool = QDir(qEnvironmentVariable("AGENCY_DIST_DIR")).filePath(QStringLiteral("mkdata"));
    // A missing tool is a failure and not a skip, unlike a missing PostgreSQL.
    QVERIFY2(QFile::exists(tool), qPrintable(tool));
    // The password goes in the environment, as the tool's users are told to give it.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // PostgreSQL's client library reads this variable when a connection names no password. It is
    // set only in the environment handed to the tool, not in the test's own.
    env.insert(QStringLiteral("PGPASSWORD"), address->password);
    // The address given as an argument is made from this copy, so a successful move shows that the
    // password was taken from the environment.
    ServerAddress noPassword = *address;
    noPassword.password.clear();
    // Waits up to two minutes for the tool. Both output streams are joined, so the checks need not
    // know on which one a message comes.
    auto mkdata = [&](const QStringList &args, QString *out) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(tool, args);
        p.waitForFinished(120000);
        *out = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
        return p.exitCode();
    };
    QString out;
    // The exit code alone does not show that the data was compared, so the line saying that the
    // two sides are equal must be there too.
    QCOMPARE(mkdata({QStringLiteral("--move"), m_office, noPassword.displayText()}, &out), 0);
    QVERIFY2(out.contains(QStringLiteral("برابرند")), qPrintable(out));
    // Into the same database again: refused, the office there as it was.
    QCOMPARE(mkdata({QStringLiteral("--move"), m_office, noPassword.displayText()}, &out), 1);
    QVERIFY2(out.contains(QStringLiteral("خالی نیست")), qPrintable(out));
    const QString back = m_dir.filePath(QStringLiteral("tool-back.mData"));
    // The target must be absent, or the first move back would be refused like the second one
    // below.
    QFile::remove(back);
    QCOMPARE(mkdata({QStringLiteral("--move-back"), noPassword.displayText(), back}, &out), 0);
    QVERIFY(QFile::exists(back));
    QCOMPARE(mkdata({QStringLiteral("--move-back"), noPassword.displayText(), back}, &out), 1);
}

// Runs the slots under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TstServer)
#include "tst_server.moc"
