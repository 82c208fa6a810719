// The data file's schema: building a fresh file (and never overwriting one), its reference and
// single rows, the keys and relations the forms rely on, the upgrade of older files and the
// refusal of newer ones, the settings-table upgrade, and the password hashes.
#include "common/database.h"
#include "common/globals.h"
#include "schema/passwordhash.h"
#include "schema/schemabuilder.h"
#include "testdb.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

// Runs the schema code against real databases, in two ways. Tests of rows and rules create a
// TestDb, fill it with seed(), send SQL through run() or value() on the shared Db::connection()
// and compare the error kind or the rows that remain. Tests of building and upgrading make a file
// in a temporary folder, with createFresh or makeOldFile, and look at it before and after the call
// under test. Most tests take their cases from a slot of the same name ending in _data, and this
// metatype lets a DbErrorKind travel in such a row. Db::closeAll runs after every case, so no case
// relies on a connection left by another.
Q_DECLARE_METATYPE(DbErrorKind)

namespace {

// The password for files built here. The wrong passwords tried against it are near misses,
// "master124" with another last character and "master12" one character short, so they have to
// change along with it.
const QString kMaster = QStringLiteral("master123");

// Runs one statement on the run's connection and says how it failed.
DbErrorKind run(const QString &sql, QString *text = nullptr)
{
    // Takes the connection that is open at the moment of the call, so a test has to open its file
    // or create its TestDb first.
    QSqlQuery q(Db::connection());
    if (q.exec(sql))
        return DbErrorKind::None;
    // The text is written on failure only. After a statement that succeeds, the caller's string
    // keeps what it held.
    if (text)
        *text = q.lastError().text();
    // Tests compare this kind and not the driver's wording, which lets one expected value serve
    // both the data file and the server.
    return classifyError(q.lastError());
}

// Reads the first column of the first row. The default connection is looked up at each call, so it
// follows whatever file the test has open; a side connection must be passed in. A failing query
// and a query without rows both give an invalid QVariant, which reads as 0 through toInt and as
// empty text through toString.
QVariant value(const QString &sql, QSqlDatabase db = Db::connection())
{
    QSqlQuery q(db);
    if (!q.exec(sql) || !q.next())
        return QVariant();
    return q.value(0);
}

// Goes through the columns SQLite reports for the table. A table that does not exist reports none,
// so the answer is then false and not an error.
bool hasColumn(QSqlDatabase db, const QString &table, const QString &column)
{
    QSqlQuery q(db);
    q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table));
    while (q.next()) {
        // Column 1 of a table_info row is the column's name. SQLite ignores letter case in column
        // names, and so does this comparison.
        if (q.value(1).toString().compare(column, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// A small office: two customers, two marketers with bank accounts, two insurers, three lines (one
// life, one unused), share rows for every marketer and line, party and other accounts, two cash
// boxes, policy 1 with a base revision and a decreasing endorsement and policy 2 (life), both with
// mirrored instalments, and two cash documents (one on an other account, one on customer 2's).
const char *const kSeed[] = {
    "INSERT INTO tbl_Customer (idCust, Cust_Family, Cust_Name) VALUES (1, 'Family1', 'Name1'), (2, "
    "'Family2', 'Name2')",
    "INSERT INTO tbl_Visitors (idVs, VisitorCode, Visitor_Family) VALUES (1, 10, 'Vis1'), (2, 20, 'Vis2')",
    "INSERT INTO tbl_VisAccounts (idVs, Account_No) VALUES (1, '111'), (2, '222')",
    "INSERT INTO tbl_Company (idCom, Company_Name) VALUES (1, 'Alpha'), (2, 'Beta')",
    "INSERT INTO tbl_Ins_SubGroup (idInSbGr, idCom, idInsgr, Ins_SubGroup, isLifeIns) VALUES "
    "(1, 1, 1, 'Line1', 0), (2, 1, 5, 'Life1', 1), (3, 2, 3, 'Unused', 0)",
    "INSERT INTO tbl_Life_Rate (idInSbGr, nLifeYear) VALUES (2, 1), (2, 2), (3, 1)",
    "INSERT INTO tbl_VisRate (idVs, idInSbGr) VALUES (1, 1), (1, 2), (1, 3), (2, 1), (2, 2), (2, 3)",
    "INSERT INTO tbl_Accounts (idAcc, acc_Parrent, idParrent, idCust, Acc_Code) VALUES (201, '02', 1, 1, "
    "'1'), (202, '02', 2, 2, '2')",
    "INSERT INTO tbl_Accounts (idAcc, acc_Parrent, idParrent, idVs, Acc_Code) VALUES (301, '01', 1, 1, "
    "'10'), (302, '01', 2, 2, '20')",
    "INSERT INTO tbl_Accounts (idAcc, Acc_Code, Acc_Title) VALUES (100, 'A1', 'Other')",
    "INSERT INTO tbl_Cash (idCash, Cash_Name) VALUES (1, 'Main'), (2, 'Spare')",
    "INSERT INTO tbl_Ins (idIns, idInSbGr, idCust, idVs, InsNo) VALUES (1, 1, 1, 1, 'P-1'), (2, 2, 1, 1, "
    "'P-2')",
    "INSERT INTO tbl_Rev (idRev, idIns) VALUES (1, 1)",
    "INSERT INTO tbl_Rev (idRev, idIns, Rev, idElType) VALUES (2, 1, '1', 2)",
    "INSERT INTO tbl_Rev (idRev, idIns) VALUES (3, 2)",
    "INSERT INTO tbl_pay_Aghsat (idPayGhest, idRev, pay_Ghest_No, pay_Ghest_Cost) VALUES (1, 1, 0, 100), (2, "
    "1, 1, 100), (3, 2, 0, 50), (4, 3, 0, 70)",
    "INSERT INTO tbl_rec_Aghsat (idRecGhest, idRev, rec_Ghest_No, rec_Ghest_Cost) VALUES (1, 1, 0, 100), (2, "
    "1, 1, 100), (3, 2, 0, 50), (4, 3, 0, 70)",
    "INSERT INTO tbl_DeWi (idDeWi, idCash, idAcc, idStWF, DeWi_No, idDeWi_Type, DeWi_Value, dw_WF) VALUES "
    "(1, 1, 100, 1, 'D-1', 3, 500, 1), (2, 1, 202, 1, 'D-2', 3, 300, -1)",
};

// Runs the seed statements in their written order, which puts parents before children: customers,
// marketers and lines before policies, policies before revisions, revisions before instalments. A
// statement moved ahead of the rows it refers to would be refused by the foreign keys. The first
// failure ends the run and is logged together with its SQL, as the caller only sees false.
bool seed()
{
    for (const char *sql : kSeed) {
        QString text;
        if (run(QString::fromUtf8(sql), &text) != DbErrorKind::None) {
            qWarning() << "seed failed:" << text << sql;
            return false;
        }
    }
    // Comes after the last insert, because the seed gives its own key values, while many
    // statements in the tests leave the key for the database to choose.
    TestDb::keysPastRows();
    return true;
}

// Everything that hangs on policy 1: the policy, its two revisions and both schedules of each.
const QString kPolicy1Rows = QStringLiteral(
    "SELECT (SELECT count(*) FROM tbl_Ins WHERE idIns = 1) + (SELECT count(*) FROM tbl_Rev WHERE idIns = 1)"
    " + (SELECT count(*) FROM tbl_pay_Aghsat WHERE idRev IN (1, 2)) + (SELECT count(*) FROM tbl_rec_Aghsat "
    "WHERE idRev IN (1, 2))");

// Makes an unversioned file (as an older release left it) from a freshly built one.
bool makeOldFile(const QString &path, const QStringList &changes)
{
    // Starts from a complete current file, so the changes only have to name what the older file
    // lacked or held differently. Statements run in the given order, and after one fails the
    // others are skipped. The result is false if the build, the opening, a change or the version
    // reset failed.
    if (!SchemaBuilder::createFresh(path, kMaster))
        return false;
    bool ok = true;
    {
        // The block ends the life of the database handle and the query before removeDatabase is
        // called. Qt warns that a connection is still in use, and its queries stop working, if
        // either one outlives the removal.
        QSqlDatabase db = Db::openSideConnection(path, QStringLiteral("old"), false);
        ok = db.isOpen();
        QSqlQuery q(db);
        for (const QString &sql : changes) {
            if (ok && !q.exec(sql)) {
                qWarning() << sql << q.lastError().text();
                ok = false;
            }
        }
        // A user_version of 0 is what SQLite reports for a file that never had one set, and it is
        // how the upgrade recognises an unversioned file. It is written last, and only when every
        // change went through.
        ok = ok && q.exec(QStringLiteral("PRAGMA user_version = 0"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("old"));
    return ok;
}

// Reads the whole file for comparing it byte by byte. A file that cannot be opened gives a null
// array, which QByteArray treats as equal to an empty one.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Qt Test calls each private slot as a test. Where a slot with the same name and the ending _data
// exists, it is called first to fill a table, and the test then runs once for each row. The
// columns are fetched by name and type, so a QFETCH must match its addColumn exactly.
class TstSchema : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this after each data row too, and also when a failed QVERIFY or QCOMPARE has
    // returned early from the test. By then the test's own QSqlDatabase and QSqlQuery objects are
    // gone.
    void cleanup() { Db::closeAll(); }

    void createFreshBuildsCurrentFile();
    void createFreshRefuses_data();
    void createFreshRefuses();
    void referenceRows_data();
    void referenceRows();
    void defaultsMakeBaseRevision();
    void deletes_data();
    void deletes();
    void constraints_data();
    void constraints();
    void upgradeFromUnversionedFile();
    void failedUpgradeLeavesFileAsItWas();
    void upgradeFoldsChequeIndexes();
    void upgradeRefuses_data();
    void upgradeRefuses();
    void upgradeSettingsTable_data();
    void upgradeSettingsTable();
    void passwordHash_data();
    void passwordHash();
    void splitStatements_data();
    void splitStatements();
};

// Looks at the file on disk first and at its content second. The folder listing has to come before
// the file is opened, because SQLite may keep a journal beside a database in use, and that would
// be mistaken for something createFresh left behind.
void TstSchema::createFreshBuildsCurrentFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mData"));
    QString error;
    QVERIFY2(SchemaBuilder::createFresh(path, kMaster, &error), qPrintable(error));
    // Only the file itself is left in the folder: no temporary file, no journal.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("mData")});
    // Readable and writable by its owner and group, by no one else.
    const QFileDevice::Permissions perms = QFile::permissions(path);
    QVERIFY(perms.testFlag(QFileDevice::WriteOwner) && perms.testFlag(QFileDevice::WriteGroup));
    QVERIFY(!perms.testFlag(QFileDevice::ReadOther));

    QCOMPARE(Db::openDatabase(path), Db::OpenResult::Ok);
    QSqlDatabase db = Db::connection();
    QCOMPARE(SchemaBuilder::fileVersion(db), SchemaBuilder::currentVersion());
    QCOMPARE(value(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    QSqlQuery fk(db);
    QVERIFY(fk.exec(QStringLiteral("PRAGMA foreign_key_check")));
    QVERIFY(!fk.next());

    const QString stored =
        value(QStringLiteral("SELECT UserPass FROM users WHERE UserName = 'master'")).toString();
    // Three separate demands on the stored text: it has the form of a hash, it does not carry the
    // password in readable form, and it accepts the right password.
    QVERIFY(PasswordHash::isHash(stored));
    QVERIFY(!stored.contains(kMaster));
    QVERIFY(PasswordHash::verify(kMaster, stored));
    // One changed last character must be enough for a refusal.
    QVERIFY(!PasswordHash::verify(QStringLiteral("master124"), stored));

    // A current file needs no upgrade and is not changed by one.
    QString upError;
    QVERIFY(SchemaBuilder::upgrade(db, &upError));
    QCOMPARE(SchemaBuilder::fileVersion(db), SchemaBuilder::currentVersion());
}

// Each row has a single reason for refusal, something already at the path, no password or no
// folder, so a row that fails points at the check concerned.
void TstSchema::createFreshRefuses_data()
{
    QTest::addColumn<QByteArray>("existing"); // content of a file already at the path; null = none
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("missingFolder");

    QTest::newRow("a file of text is there") << QByteArray("an office's notes\n") << kMaster << false;
    // QByteArray("") is empty but not null, so the test does create a file of zero bytes. The
    // default QByteArray() in the last two rows is null and creates none.
    QTest::newRow("an empty file is there") << QByteArray("") << kMaster << false;
    // "db" is a marker and not the content: the test replaces it with the bytes of a data file it
    // builds first.
    QTest::newRow("a data file is there") << QByteArray("db") << kMaster << false;
    QTest::newRow("empty master password") << QByteArray() << QString() << false;
    QTest::newRow("folder does not exist") << QByteArray() << kMaster << true;
}

// Prepares the path as the row asks, notes the folder's content, and expects createFresh to fail
// with a message and to leave both the file and the folder as they were.
void TstSchema::createFreshRefuses()
{
    QFETCH(QByteArray, existing);
    QFETCH(QString, password);
    QFETCH(bool, missingFolder);

    QTemporaryDir dir;
    // The missing folder is named inside the temporary one, so it is certain not to exist, and it
    // would show up in the later listing if createFresh made it.
    const QString folder = missingFolder ? dir.filePath(QStringLiteral("no-such-folder")) : dir.path();
    const QString path = QDir(folder).filePath(QStringLiteral("mData"));
    if (existing == "db") {
        // Built with another password than the one tried next, so a file written over it could not
        // have the same bytes. From here on, existing holds the real content for the comparison at
        // the end.
        QVERIFY(SchemaBuilder::createFresh(path, QStringLiteral("first")));
        existing = fileBytes(path);
    } else if (!existing.isNull()) {
        // The file object goes out of scope with this branch, which closes it and writes out its
        // buffer before createFresh looks at the path.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(existing);
    }
    // Directories and hidden entries are listed as well, so a created folder, a leftover temporary
    // file or a journal would all make the second listing differ.
    const QStringList before =
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    QString error;
    QVERIFY(!SchemaBuilder::createFresh(path, password, &error));
    QVERIFY(!error.isEmpty());
    // Whatever was there is untouched, and nothing was added beside it.
    if (!existing.isNull())
        QCOMPARE(fileBytes(path), existing);
    else
        QVERIFY(!QFile::exists(path));
    // For the row with the empty file this is the check that counts. A deleted file would read as
    // a null array and compare equal to the empty content, but its name would be gone from the
    // list.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
}

// Each row pairs a query with the value a freshly built database must give. Several of them put a
// count in front of the value, as in "1:16.3", so that a second row in a table meant to hold one
// is noticed too.
void TstSchema::referenceRows_data()
{
    // Has to run before InsGroupNames is read. The names expected in the table come from the
    // program's own list, so the two cannot drift apart unnoticed.
    InitGlobals();
    QString groups;
    // Entries 1 to 9 are used, giving a text of the form "1=name|2=name|" and so on up to 9. The
    // query below builds the same form from the rows, so a wrong number, name or order makes the
    // texts differ.
    for (int i = 1; i <= 9; ++i)
        groups += QStringLiteral("%1=%2|").arg(i).arg(Vars().InsGroupNames[i]);

    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("the nine groups by number")
        << QStringLiteral("ROWS:SELECT idInsgr || '=' || Ins_Group || '|' FROM tbl_Ins_Group ORDER BY idInsgr")
        << QVariant(groups);
    // The weights read as signs: kinds 0 and 1 count as +1 and kind 2 as -1. A base revision gets
    // kind 0 by default, and the seed uses kind 2 for its decreasing endorsement.
    QTest::newRow("revision kinds and their weights")
        << QStringLiteral("ROWS:SELECT idElType || ':' || WF || ' ' FROM tbl_Elhaghi_Type ORDER BY idElType")
        << QVariant(QStringLiteral("0:1 1:1 2:-1 "));
    QTest::newRow("revision kinds are named")
        << QStringLiteral(
               "SELECT count(*) FROM tbl_Elhaghi_Type WHERE Elhaghi_Type <> '' AND Elhaghi_Type_Title <> ''")
        << QVariant(3);
    QTest::newRow("payment kinds, 1 first")
        << QStringLiteral("ROWS:SELECT idPay_Type || ',' FROM tbl_Pay_Type WHERE Pay_Type <> '' ORDER BY idPay_Type")
        << QVariant(QStringLiteral("1,2,3,"));
    // The join keeps a pair only where both number and name agree, so 3 means that each of the
    // three payment kinds has its counterpart.
    QTest::newRow("receipt kinds mirror the payment kinds")
        << QStringLiteral("SELECT count(*) FROM tbl_rec_Type r JOIN tbl_Pay_Type p ON p.idPay_Type = "
                          "r.idRec_Type AND p.Pay_Type = r.rec_Type")
        << QVariant(3);
    QTest::newRow("cash document states")
        << QStringLiteral("SELECT count(*) FROM tbl_State_WF WHERE State_Title <> ''") << QVariant(3);
    QTest::newRow("eight SMS templates with texts and titles")
        << QStringLiteral("ROWS:SELECT idSmsTemp || ',' FROM tbl_sms_Temp WHERE "
                          "SmsTemp_Temp <> '' AND SmsTemp_Kind_Title <> '' ORDER BY idSmsTemp")
        << QVariant(QStringLiteral("1,2,3,4,5,6,7,8,"));
    // SQLite's LIKE takes square brackets as plain characters. With eight templates in the row
    // above and seven matches here, exactly one has no placeholder.
    QTest::newRow("templates use bracketed placeholders")
        << QStringLiteral("SELECT count(*) FROM tbl_sms_Temp WHERE SmsTemp_Temp LIKE '%[%]%'") << QVariant(7);
    QTest::newRow("one settings row") << QStringLiteral("SELECT count(*) FROM tbl_Setting") << QVariant(1);
    QTest::newRow("style Windows at index 0, smIndex 0")
        << QStringLiteral("SELECT Style_Name || '/' || Style_Index || '/' || smIndex FROM tbl_Setting")
        << QVariant(QStringLiteral("Windows/0/0"));
    // For flags of 0 or 1 the sum reaches 4 only when each of them is on.
    QTest::newRow("all four charts on")
        << QStringLiteral("SELECT sh_Draw_Top_10_Count_Visitors + sh_Draw_Top_10_Count_Customer + "
                          "sh_Draw_Goal_Bazar + sh_Draw_Yearly_State FROM tbl_Setting")
        << QVariant(4);
    // The days before must be above 0, while 0 is allowed for the days after. CASE turns the whole
    // condition into 1 or 0, and an empty column also ends up at 0, because a comparison with null
    // is not true.
    QTest::newRow("reminder windows open ahead")
        << QStringLiteral("SELECT CASE WHEN nDayBefor_Check > 0 AND nDayBefor_Repeat > 0 AND nDayBefor_Ghest > 0 "
                          "AND nDayBefor_Tavalod > 0 AND nDayBefor_Life > 0 AND nDayBefor_Work > 0 "
                          "AND nDayAfter_Check >= 0 AND nDayAfter_Repeat >= 0 AND nDayAfter_Ghest >= 0 "
                          "AND nDayAfter_Tavalod >= 0 AND nDayAfter_Life >= 0 AND nDayAfter_Work >= 0 "
                          "THEN 1 ELSE 0 END FROM tbl_Setting")
        << QVariant(1);
    QTest::newRow("tax percentages within 0 to 100")
        << QStringLiteral("SELECT CASE WHEN Maliat_Afzoode BETWEEN 0 AND 100 AND Maliat_Taklifi BETWEEN 0 AND 100 "
                          "THEN 1 ELSE 0 END FROM tbl_Setting")
        << QVariant(1);
    QTest::newRow("logo row") << QStringLiteral("SELECT count(*) || ':' || max(Logo) FROM tbl_Alarm")
                              << QVariant(QStringLiteral("1:1"));
    QTest::newRow("data version 16.3")
        << QStringLiteral("SELECT count(*) || ':' || max(dbVer) FROM tbl_dbVer")
        << QVariant(QStringLiteral("1:16.3"));
    QTest::newRow("program version row")
        << QStringLiteral("SELECT count(*) FROM tbl_Version WHERE version = %1").arg(ProgramVersionText)
        << QVariant(1);
    QTest::newRow("only the master user")
        << QStringLiteral("ROWS:SELECT UserName FROM users") << QVariant(QStringLiteral("master"));
    // Joining a null value with || gives null, and such a row would vanish from the collected
    // text. The four keys with nothing after the equals sign therefore show that the values are
    // empty texts and not nulls.
    QTest::newRow("installation settings, unset")
        << QStringLiteral("ROWS:SELECT ConfigKey || '=' || ConfigValue || ',' FROM tbl_Config ORDER BY ConfigKey")
        << QVariant(QStringLiteral("SmsApiKey=,SmsSenderLine=,SmsServiceUrl=,UpdateServerUrl=,"));
}

// Runs one query and compares the outcome as text, so an expected number 3 and a count that
// arrives in another numeric type still agree.
void TstSchema::referenceRows()
{
    QFETCH(QString, sql);
    QFETCH(QVariant, expected);
    TestDb t;
    // "ROWS:" reads every row and joins them in their order.
    QVariant got;
    if (sql.startsWith(QLatin1String("ROWS:"))) {
        QSqlQuery q(Db::connection());
        // The five characters of "ROWS:" are a mark for this test and not SQL, so they are cut off
        // first. Order matters in the joined text, which is why queries that return several rows
        // carry an ORDER BY.
        QVERIFY2(q.exec(sql.mid(5)), qPrintable(q.lastError().text()));
        QString all;
        while (q.next())
            all += q.value(0).toString();
        got = all;
    } else {
        got = value(sql);
    }
    QCOMPARE(got.toString(), expected.toString());
}

// Inserts rows with the columns that the saving code fills and then reads back the others. Key 9
// is unused in the seed, so the rows read are the ones inserted here. Joining the columns with ||
// also guards against nulls, since a single null would make the whole text empty.
void TstSchema::defaultsMakeBaseRevision()
{
    TestDb t;
    QVERIFY(seed());
    // The policy saves append the policy without Void and the base revision without Rev and
    // idElType; schedules without condition and policy year; other accounts without a kind.
    QCOMPARE(run(QStringLiteral(
                 "INSERT INTO tbl_Ins (idIns, idInSbGr, idCust, idVs, InsNo) VALUES (9, 1, 2, 2, 'N-9')")),
             DbErrorKind::None);
    QCOMPARE(
        run(QStringLiteral("INSERT INTO tbl_Rev (idRev, idIns, Issue_Date) VALUES (9, 9, '1403/01/01')")),
        DbErrorKind::None);
    QCOMPARE(run(QStringLiteral("INSERT INTO tbl_pay_Aghsat (idRev, pay_Ghest_No, pay_Ghest_Date, "
                                "pay_Ghest_Cost, pay_Ghest_Surcharge) VALUES (9, 0, '1403/01/01', 10, 0)")),
             DbErrorKind::None);
    QCOMPARE(run(QStringLiteral(
                 "INSERT INTO tbl_Accounts (Acc_Code, Acc_Title, Acc_Note) VALUES ('B7', 'Bank', '')")),
             DbErrorKind::None);

    QCOMPARE(value(QStringLiteral(
                       "SELECT Void || ',' || copon_lack || ',' || Void_Date FROM tbl_Ins WHERE idIns = 9"))
                 .toString(),
             QStringLiteral("0,0,0000/00/00"));
    // The join to the kinds shows that the default kind really exists and carries weight 1. The
    // expected "0,0,1,0" is kind, revision number, weight and DontRepeat.
    QCOMPARE(
        value(QStringLiteral(
                  "SELECT r.idElType || ',' || r.Rev || ',' || e.WF || ',' || r.DontRepeat FROM tbl_Rev r "
                  "JOIN tbl_Elhaghi_Type e ON e.idElType = r.idElType WHERE r.idRev = 9"))
            .toString(),
        QStringLiteral("0,0,1,0"));
    // Found both ways the lists and the dashboard look for a base revision.
    QCOMPARE(
        value(QStringLiteral("SELECT count(*) FROM tbl_Rev WHERE idIns = 9 AND Rev = '0' AND idElType = 0"))
            .toInt(),
        1);
    QCOMPARE(value(QStringLiteral(
                       "SELECT pay_Condition || ',' || pay_nLifeYear FROM tbl_pay_Aghsat WHERE idRev = 9"))
                 .toString(),
             QStringLiteral("0,0"));
    // The last two digits answer whether idVs and idCust are null, 1 for yes. "00,0,11" is thus an
    // account in group 00, with parent 0 and tied to neither a marketer nor a customer.
    QCOMPARE(value(QStringLiteral("SELECT acc_Parrent || ',' || idParrent || ',' || CASE WHEN idVs IS NULL THEN 1 ELSE 0 END || "
                                  "CASE WHEN idCust IS NULL THEN 1 ELSE 0 END FROM tbl_Accounts WHERE Acc_Code = 'B7'"))
                 .toString(),
             QStringLiteral("00,0,11"));
    // Rates and shares inserted with their keys only read as 0.
    QCOMPARE(value(QStringLiteral("SELECT Issuance_Rate + Visit_Rate + Method + Cost_FirstYear_Rate + "
                                  "Asset_FirstYear_Rate FROM tbl_Ins_SubGroup WHERE idInSbGr = 3"))
                 .toDouble(),
             0.0);
    QCOMPARE(value(QStringLiteral("SELECT sum(Visitor_Rate) FROM tbl_VisRate")).toDouble(), 0.0);
}

// Each row runs its setup on the seeded office, then one DELETE, and names the expected error kind
// and a count of what is left. For refused deletes the count is that of the untouched rows, which
// shows that nothing was removed on the way to the refusal.
void TstSchema::deletes_data()
{
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QString>("statement");
    QTest::addColumn<DbErrorKind>("kind");
    QTest::addColumn<QString>("check");
    QTest::addColumn<int>("remaining");

    // The placeholder is the instalment's key. In the seed, payable and receivable instalments 1
    // and 2 belong to revision 1, number 3 to revision 2 and number 4 to policy 2.
    const QString payment =
        QStringLiteral("INSERT INTO tbl_Payments (idPayGhest, idPay_Type, Payment) VALUES (%1, 1, 100)");
    const QString receipt =
        QStringLiteral("INSERT INTO tbl_Receives (idRecGhest, idRec_Type, Receive) VALUES (%1, 1, 50)");

    QTest::newRow("policy without settlements goes with revisions and schedules")
        << QStringList() << QStringLiteral("DELETE FROM tbl_Ins WHERE idIns = 1") << DbErrorKind::None
        << kPolicy1Rows << 0;
    // Revision 3 is the only one of policy 2 and has one payable instalment, so 1 means the delete
    // stayed within policy 1.
    QTest::newRow("deleting a policy leaves other policies")
        << QStringList() << QStringLiteral("DELETE FROM tbl_Ins WHERE idIns = 1") << DbErrorKind::None
        << QStringLiteral("SELECT count(*) FROM tbl_pay_Aghsat WHERE idRev = 3") << 1;
    // The untouched total is 9: one policy, two revisions, three payable and three receivable
    // instalments. One payment on instalment 2 must hold back all of them, including the
    // endorsement's rows that have no payment.
    QTest::newRow("policy with a payment on an instalment is refused whole")
        << QStringList{payment.arg(2)} << QStringLiteral("DELETE FROM tbl_Ins WHERE idIns = 1")
        << DbErrorKind::InUse << kPolicy1Rows << 9;
    QTest::newRow("policy with a receipt on an endorsement is refused whole")
        << QStringList{receipt.arg(3)} << QStringLiteral("DELETE FROM tbl_Ins WHERE idIns = 1")
        << DbErrorKind::InUse << kPolicy1Rows << 9;
    // The payment sits on the payable side, while the count looks at the receivable side. It has
    // to be 1 still, as a refused delete must undo the part of the cascade that nothing blocked.
    QTest::newRow("revision with a payment is refused")
        << QStringList{payment.arg(3)} << QStringLiteral("DELETE FROM tbl_Rev WHERE idRev = 2")
        << DbErrorKind::InUse << QStringLiteral("SELECT count(*) FROM tbl_rec_Aghsat WHERE idRev = 2") << 1;
    QTest::newRow("instalment with a payment is refused")
        << QStringList{payment.arg(1)} << QStringLiteral("DELETE FROM tbl_pay_Aghsat WHERE idPayGhest = 1")
        << DbErrorKind::InUse << QStringLiteral("SELECT count(*) FROM tbl_pay_Aghsat WHERE idPayGhest = 1")
        << 1;
    QTest::newRow("policy deletes once its payment is gone")
        << QStringList{payment.arg(2), QStringLiteral("DELETE FROM tbl_Payments")}
        << QStringLiteral("DELETE FROM tbl_Ins WHERE idIns = 1") << DbErrorKind::None << kPolicy1Rows << 0;

    // Marketer 2 is used because both seeded policies belong to marketer 1, whose delete is
    // refused further down.
    QTest::newRow("marketer goes with bank accounts, shares and account")
        << QStringList() << QStringLiteral("DELETE FROM tbl_Visitors WHERE idVs = 2") << DbErrorKind::None
        << QStringLiteral("SELECT (SELECT count(*) FROM tbl_VisAccounts WHERE idVs = 2) + (SELECT count(*) "
                          "FROM tbl_VisRate WHERE idVs = 2)"
                          " + (SELECT count(*) FROM tbl_Accounts WHERE idParrent = 2 AND acc_Parrent = '01')")
        << 0;
    // Needs a customer of its own, as both seeded ones are held back: customer 1 by policies and
    // customer 2 by a cash document on the account.
    QTest::newRow("customer goes with account")
        << QStringList{QStringLiteral("INSERT INTO tbl_Customer (idCust, Cust_Family) VALUES (3, 'F3')"),
                       QStringLiteral("INSERT INTO tbl_Accounts (acc_Parrent, idParrent, idCust, Acc_Code) "
                                      "VALUES ('02', 3, 3, '3')")}
        << QStringLiteral("DELETE FROM tbl_Customer WHERE idCust = 3") << DbErrorKind::None
        << QStringLiteral("SELECT count(*) FROM tbl_Accounts WHERE idParrent = 3 AND acc_Parrent = '02'")
        << 0;
    QTest::newRow("line goes with shares and yearly shares")
        << QStringList() << QStringLiteral("DELETE FROM tbl_Ins_SubGroup WHERE idInSbGr = 3")
        << DbErrorKind::None
        << QStringLiteral("SELECT (SELECT count(*) FROM tbl_VisRate WHERE idInSbGr = 3) + (SELECT count(*) "
                          "FROM tbl_Life_Rate WHERE idInSbGr = 3)")
        << 0;

    QTest::newRow("customer with a policy is refused")
        << QStringList() << QStringLiteral("DELETE FROM tbl_Customer WHERE idCust = 1") << DbErrorKind::InUse
        << QStringLiteral("SELECT (SELECT count(*) FROM tbl_Customer WHERE idCust = 1) + (SELECT count(*) "
                          "FROM tbl_Accounts WHERE idCust = 1)")
        << 2;
    // The five rows are one bank account, three shares and one account. They would go along with a
    // marketer without policies, so all five must survive here.
    QTest::newRow("marketer with a policy is refused")
        << QStringList() << QStringLiteral("DELETE FROM tbl_Visitors WHERE idVs = 1") << DbErrorKind::InUse
        << QStringLiteral("SELECT (SELECT count(*) FROM tbl_VisAccounts WHERE idVs = 1) + (SELECT count(*) "
                          "FROM tbl_VisRate WHERE idVs = 1)"
                          " + (SELECT count(*) FROM tbl_Accounts WHERE idVs = 1)")
        << 5;
    QTest::newRow("line with a policy is refused")
        << QStringList() << QStringLiteral("DELETE FROM tbl_Ins_SubGroup WHERE idInSbGr = 1")
        << DbErrorKind::InUse << QStringLiteral("SELECT count(*) FROM tbl_VisRate WHERE idInSbGr = 1") << 2;
    QTest::newRow("insurer with lines is refused")
        << QStringList() << QStringLiteral("DELETE FROM tbl_Company WHERE idCom = 2") << DbErrorKind::InUse
        << QStringLiteral("SELECT count(*) FROM tbl_Company") << 2;
    QTest::newRow("group with lines is refused")
        << QStringList() << QStringLiteral("DELETE FROM tbl_Ins_Group WHERE idInsgr = 3")
        << DbErrorKind::InUse << QStringLiteral("SELECT count(*) FROM tbl_Ins_Group") << 9;
    // Customer 2 has no policy, so the refusal comes from one step further on: the delete would
    // take account 202 with it, and cash document 2 refers to that account.
    QTest::newRow("customer whose account has a cash document is refused")
        << QStringList() << QStringLiteral("DELETE FROM tbl_Customer WHERE idCust = 2") << DbErrorKind::InUse
        << QStringLiteral("SELECT (SELECT count(*) FROM tbl_Customer WHERE idCust = 2) + (SELECT count(*) "
                          "FROM tbl_Accounts WHERE idAcc = 202)")
        << 2;
    QTest::newRow("cash box with a document is refused")
        << QStringList() << QStringLiteral("DELETE FROM tbl_Cash WHERE idCash = 1") << DbErrorKind::InUse
        << QStringLiteral("SELECT count(*) FROM tbl_Cash") << 2;
    QTest::newRow("cash box without documents goes")
        << QStringList() << QStringLiteral("DELETE FROM tbl_Cash WHERE idCash = 2") << DbErrorKind::None
        << QStringLiteral("SELECT count(*) FROM tbl_Cash") << 1;
    // Cash box 2 can be deleted in the row above. Here the receipt from the setup is the only
    // thing that names it, so the refusal is due to that receipt alone.
    QTest::newRow("cash box named by a receipt is refused")
        << QStringList{QStringLiteral(
               "INSERT INTO tbl_Receives (idRecGhest, idRec_Type, Receive, idCash) VALUES (1, 2, 10, 2)")}
        << QStringLiteral("DELETE FROM tbl_Cash WHERE idCash = 2") << DbErrorKind::InUse
        << QStringLiteral("SELECT count(*) FROM tbl_Cash") << 2;
    QTest::newRow("account with a document is refused")
        << QStringList() << QStringLiteral("DELETE FROM tbl_Accounts WHERE idAcc = 100") << DbErrorKind::InUse
        << QStringLiteral("SELECT count(*) FROM tbl_Accounts WHERE idAcc = 100") << 1;
    QTest::newRow("revision kind in use is refused")
        << QStringList() << QStringLiteral("DELETE FROM tbl_Elhaghi_Type WHERE idElType = 2")
        << DbErrorKind::InUse << QStringLiteral("SELECT count(*) FROM tbl_Elhaghi_Type") << 3;
    // The seed has no payments or receipts. Kind 3 is held by the two cash documents, whose
    // idDeWi_Type points at the payment kinds.
    QTest::newRow("payment kind used by a document is refused")
        << QStringList() << QStringLiteral("DELETE FROM tbl_Pay_Type WHERE idPay_Type = 3")
        << DbErrorKind::InUse << QStringLiteral("SELECT count(*) FROM tbl_Pay_Type") << 3;
}

// Starts every row from a newly seeded database, so a delete that goes through does not affect the
// next row. The setup statements must all succeed, or the refusal could have another cause than
// the one the row names.
void TstSchema::deletes()
{
    QFETCH(QStringList, setup);
    QFETCH(QString, statement);
    QFETCH(DbErrorKind, kind);
    QFETCH(QString, check);
    QFETCH(int, remaining);

    TestDb t;
    QVERIFY(seed());
    for (const QString &sql : setup)
        QCOMPARE(run(sql), DbErrorKind::None);
    QString text;
    QCOMPARE(run(statement, &text), kind);
    // Compared as well as the error kind, because the kind alone does not show whether a refused
    // statement left a part of its cascade behind.
    QCOMPARE(value(check).toInt(), remaining);
    if (TestDb::onServer())
        return; // the server checks every reference as each statement ends
    // The cascades must not leave a child without its parent, whether the delete went through or
    // was refused.
    QSqlQuery fk(Db::connection());
    QVERIFY(fk.exec(QStringLiteral("PRAGMA foreign_key_check")));
    QVERIFY(!fk.next());
}

// Three kinds of refusal are told apart: Duplicate for a value that must be unique, InUse for a
// broken reference and Refused for a value or combination a column rule rejects. InUse covers both
// directions, so a new row that points at a missing parent gives the same kind as deleting a
// parent in use.
void TstSchema::constraints_data()
{
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QString>("statement");
    QTest::addColumn<DbErrorKind>("kind");

    // Line, customer and marketer are all valid seeded keys, so the policy number is the only
    // thing that can cause a refusal.
    const QString policy =
        QStringLiteral("INSERT INTO tbl_Ins (idInSbGr, idCust, idVs, InsNo) VALUES (1, 1, 1, '%1')");
    QTest::newRow("policy number taken")
        << QStringList() << policy.arg(QStringLiteral("P-1")) << DbErrorKind::Duplicate;
    QTest::newRow("policy number taken, other case")
        << QStringList() << policy.arg(QStringLiteral("p-1")) << DbErrorKind::Duplicate;
    QTest::newRow("new policy number")
        << QStringList() << policy.arg(QStringLiteral("P-3")) << DbErrorKind::None;
    QTest::newRow("policy of an unknown marketer")
        << QStringList()
        << QStringLiteral("INSERT INTO tbl_Ins (idInSbGr, idCust, idVs, InsNo) VALUES (1, 1, -1, 'P-4')")
        << DbErrorKind::InUse;
    QTest::newRow("policy of an unknown customer")
        << QStringList()
        << QStringLiteral("INSERT INTO tbl_Ins (idInSbGr, idCust, idVs, InsNo) VALUES (1, 99, 1, 'P-4')")
        << DbErrorKind::InUse;

    QTest::newRow("marketer code taken")
        << QStringList()
        << QStringLiteral("INSERT INTO tbl_Visitors (VisitorCode, Visitor_Family) VALUES (10, 'X')")
        << DbErrorKind::Duplicate;
    QTest::newRow("second share row of a marketer and line")
        << QStringList() << QStringLiteral("INSERT INTO tbl_VisRate (idVs, idInSbGr) VALUES (1, 1)")
        << DbErrorKind::Duplicate;
    // Marketer 3 has to be added first, since the seed already holds a share row for both of its
    // marketers on every line.
    QTest::newRow("share row of a new marketer")
        << QStringList{QStringLiteral(
               "INSERT INTO tbl_Visitors (idVs, VisitorCode, Visitor_Family) VALUES (3, 30, 'V3')")}
        << QStringLiteral("INSERT INTO tbl_VisRate (idVs, idInSbGr) VALUES (3, 1)") << DbErrorKind::None;
    QTest::newRow("second yearly share of a year")
        << QStringList()
        << QStringLiteral(
               "INSERT INTO tbl_Life_Rate (idInSbGr, nLifeYear, Life_Portion_Rate) VALUES (2, 1, 40)")
        << DbErrorKind::Duplicate;
    QTest::newRow("yearly share of a new year")
        << QStringList() << QStringLiteral("INSERT INTO tbl_Life_Rate (idInSbGr, nLifeYear) VALUES (2, 3)")
        << DbErrorKind::None;

    QTest::newRow("second account of a customer")
        << QStringList()
        << QStringLiteral(
               "INSERT INTO tbl_Accounts (acc_Parrent, idParrent, idCust, Acc_Code) VALUES ('02', 1, 1, '1')")
        << DbErrorKind::Duplicate;
    // The keys arrive as texts here. They must be turned into numbers before the comparison, or
    // '1' would pass as different from the stored 1 and the customer would get a second account.
    QTest::newRow("second account of a customer, keys as quoted text")
        << QStringList()
        << QStringLiteral("INSERT INTO tbl_Accounts ( idParrent, "
                          "idCust,acc_Parrent,Acc_Code,Acc_Title,Acc_Note) VALUES ('1','1','02','1','t','-')")
        << DbErrorKind::Duplicate;
    QTest::newRow("account of a new customer, keys as quoted text")
        << QStringList{QStringLiteral("INSERT INTO tbl_Customer (idCust, Cust_Family) VALUES (3, 'F3')")}
        << QStringLiteral("INSERT INTO tbl_Accounts ( idParrent, "
                          "idCust,acc_Parrent,Acc_Code,Acc_Title,Acc_Note) VALUES ('3','3','02','3','t','-')")
        << DbErrorKind::None;
    // The code '11' differs from the '10' of the existing account, so it is the marketer's key and
    // not the code that makes this a duplicate.
    QTest::newRow("second account of a marketer")
        << QStringList()
        << QStringLiteral(
               "INSERT INTO tbl_Accounts (acc_Parrent, idParrent, idVs, Acc_Code) VALUES ('01', 1, 1, '11')")
        << DbErrorKind::Duplicate;
    QTest::newRow("other account code taken, other case")
        << QStringList()
        << QStringLiteral("INSERT INTO tbl_Accounts (Acc_Code, Acc_Title) VALUES ('a1', 'x')")
        << DbErrorKind::Duplicate;
    // Code '1' is already on the account of customer 1, in group 02. This account falls into group
    // 00 by default, and there the code is free, so a code is not required to be unique over all
    // accounts.
    QTest::newRow("other account with a customer's code")
        << QStringList() << QStringLiteral("INSERT INTO tbl_Accounts (Acc_Code, Acc_Title) VALUES ('1', 'x')")
        << DbErrorKind::None;
    // Customer 2 exists, so the reference itself holds. The row is refused because idParrent says
    // 3 while idCust says 2, and the two must name the same customer.
    QTest::newRow("customer account naming another customer")
        << QStringList()
        << QStringLiteral(
               "INSERT INTO tbl_Accounts (acc_Parrent, idParrent, idCust, Acc_Code) VALUES ('02', 3, 2, '3')")
        << DbErrorKind::Refused;
    // A null key satisfies a foreign key, so it takes a rule of its own to refuse this row.
    // Customer 3 is added to make sure that a missing customer is not the reason.
    QTest::newRow("customer account without its customer key")
        << QStringList{QStringLiteral("INSERT INTO tbl_Customer (idCust, Cust_Family) VALUES (3, 'F3')")}
        << QStringLiteral("INSERT INTO tbl_Accounts (acc_Parrent, idParrent, Acc_Code) VALUES ('02', 3, '3')")
        << DbErrorKind::Refused;

    QTest::newRow("payable instalment number taken")
        << QStringList() << QStringLiteral("INSERT INTO tbl_pay_Aghsat (idRev, pay_Ghest_No) VALUES (1, 0)")
        << DbErrorKind::Duplicate;
    QTest::newRow("receivable instalment number taken")
        << QStringList() << QStringLiteral("INSERT INTO tbl_rec_Aghsat (idRev, rec_Ghest_No) VALUES (1, 1)")
        << DbErrorKind::Duplicate;
    // Revision 2 has only number 0 in the seed, so number 1 is free there although revision 1 uses
    // it.
    QTest::newRow("same number in another revision")
        << QStringList() << QStringLiteral("INSERT INTO tbl_pay_Aghsat (idRev, pay_Ghest_No) VALUES (2, 1)")
        << DbErrorKind::None;
    // Swaps the numbers of instalments 1 and 2, which are 0 and 1. The numbers must be unique
    // after each statement, so writing 0 straight onto instalment 2 would collide with instalment
    // 1. Both are parked first, at -1 and -2, and then get 0 and 1. A rule against negative
    // numbers in this column would break that method.
    QTest::newRow("renumbering through negative numbers")
        << QStringList{QStringLiteral("UPDATE tbl_pay_Aghsat SET pay_Ghest_No = -1 WHERE idPayGhest = 2"),
                       QStringLiteral("UPDATE tbl_pay_Aghsat SET pay_Ghest_No = -2 WHERE idPayGhest = 1"),
                       QStringLiteral("UPDATE tbl_pay_Aghsat SET pay_Ghest_No = 0 WHERE idPayGhest = 2")}
        << QStringLiteral("UPDATE tbl_pay_Aghsat SET pay_Ghest_No = 1 WHERE idPayGhest = 1")
        << DbErrorKind::None;
    QTest::newRow("instalment of an unknown revision")
        << QStringList() << QStringLiteral("INSERT INTO tbl_rec_Aghsat (idRev, rec_Ghest_No) VALUES (99, 0)")
        << DbErrorKind::InUse;
    QTest::newRow("settled flag other than 0 and 1")
        << QStringList() << QStringLiteral("UPDATE tbl_pay_Aghsat SET pay_Condition = 2 WHERE idPayGhest = 1")
        << DbErrorKind::Refused;

    // The existing endorsement '1' is of kind 2 and the new one of kind 1. It is refused all the
    // same, so the number must be unique within the policy whatever the kind.
    QTest::newRow("endorsement number taken in the policy")
        << QStringList() << QStringLiteral("INSERT INTO tbl_Rev (idIns, Rev, idElType) VALUES (1, '1', 1)")
        << DbErrorKind::Duplicate;
    // Names no number, so the default '0' applies, and revision 1 already has that number in
    // policy 1. The default together with the unique number is what keeps a policy to one base
    // revision.
    QTest::newRow("second base revision of a policy")
        << QStringList() << QStringLiteral("INSERT INTO tbl_Rev (idIns) VALUES (1)")
        << DbErrorKind::Duplicate;
    QTest::newRow("same endorsement number in another policy")
        << QStringList() << QStringLiteral("INSERT INTO tbl_Rev (idIns, Rev, idElType) VALUES (2, '1', 1)")
        << DbErrorKind::None;
    QTest::newRow("revision of an unknown kind")
        << QStringList() << QStringLiteral("INSERT INTO tbl_Rev (idIns, Rev, idElType) VALUES (2, '2', 7)")
        << DbErrorKind::InUse;
    QTest::newRow("yes/no written as -1")
        << QStringList() << QStringLiteral("UPDATE tbl_Rev SET DontRepeat = -1 WHERE idRev = 1")
        << DbErrorKind::Refused;
    QTest::newRow("termination state out of range")
        << QStringList() << QStringLiteral("UPDATE tbl_Ins SET Void = 4 WHERE idIns = 1")
        << DbErrorKind::Refused;

    QTest::newRow("payment of an unknown kind")
        << QStringList()
        << QStringLiteral("INSERT INTO tbl_Payments (idPayGhest, idPay_Type, Payment) VALUES (1, 9, 10)")
        << DbErrorKind::InUse;
    QTest::newRow("payment of an unknown instalment")
        << QStringList()
        << QStringLiteral("INSERT INTO tbl_Payments (idPayGhest, idPay_Type, Payment) VALUES (99, 1, 10)")
        << DbErrorKind::InUse;
    // The row's statement is a SELECT, which the test also reads: it must return 1. The setup
    // names neither cheque number nor dates, so the condition describes the defaults, where the
    // clearing date is null but the payment date is a text of zeros.
    QTest::newRow("new payment starts uncleared")
        << QStringList{QStringLiteral(
               "INSERT INTO tbl_Payments (idPayGhest, idPay_Type, Payment) VALUES (1, 1, 10)")}
        << QStringLiteral("SELECT 1 FROM tbl_Payments WHERE CheckPass_Date IS NULL AND No_Fish = '' AND "
                          "Payment_Date = '0000/00/00'")
        << DbErrorKind::None;

    QTest::newRow("cash box name taken, other case")
        << QStringList() << QStringLiteral("INSERT INTO tbl_Cash (Cash_Name) VALUES ('main')")
        << DbErrorKind::Duplicate;
    // The seeded D-1 has direction 1 and this one -1. Both directions share one series of numbers,
    // so the other direction does not free a number.
    QTest::newRow("document number taken by a deposit, other case")
        << QStringList()
        << QStringLiteral("INSERT INTO tbl_DeWi (idCash, idAcc, idStWF, DeWi_No, idDeWi_Type, dw_WF) VALUES "
                          "(1, 100, 1, 'd-1', 3, -1)")
        << DbErrorKind::Duplicate;
    QTest::newRow("document without a direction")
        << QStringList()
        << QStringLiteral("INSERT INTO tbl_DeWi (idCash, idAcc, idStWF, DeWi_No, idDeWi_Type) VALUES (1, "
                          "100, 1, 'D-9', 3)")
        << DbErrorKind::Refused;
    // The key 0 belongs to no cash box. It is refused as a broken reference and not read as
    // "none", and the same holds for the -1 and the 0 in the two rows that follow.
    QTest::newRow("document without a cash box")
        << QStringList()
        << QStringLiteral("INSERT INTO tbl_DeWi (idCash, idAcc, idStWF, DeWi_No, idDeWi_Type, dw_WF) VALUES "
                          "(0, 100, 1, 'D-9', 3, 1)")
        << DbErrorKind::InUse;
    QTest::newRow("document without an account")
        << QStringList()
        << QStringLiteral("INSERT INTO tbl_DeWi (idCash, idAcc, idStWF, DeWi_No, idDeWi_Type, dw_WF) VALUES "
                          "(1, -1, 1, 'D-9', 3, 1)")
        << DbErrorKind::InUse;
    QTest::newRow("document without a kind")
        << QStringList()
        << QStringLiteral("INSERT INTO tbl_DeWi (idCash, idAcc, idStWF, DeWi_No, idDeWi_Type, dw_WF) VALUES "
                          "(1, 100, 1, 'D-9', 0, 1)")
        << DbErrorKind::InUse;

    QTest::newRow("user name taken, other case")
        << QStringList() << QStringLiteral("INSERT INTO users (UserName, UserPass) VALUES ('MASTER', 'x')")
        << DbErrorKind::Duplicate;
    QTest::newRow("insurer name taken, other case")
        << QStringList() << QStringLiteral("INSERT INTO tbl_Company (Company_Name) VALUES ('alpha')")
        << DbErrorKind::Duplicate;
    // A title has to be unique only within insurer and group together. The two rows after this one
    // change the group or the insurer and are accepted.
    QTest::newRow("line title taken at the insurer and group")
        << QStringList()
        << QStringLiteral(
               "INSERT INTO tbl_Ins_SubGroup (idCom, idInsgr, Ins_SubGroup) VALUES (1, 1, 'line1')")
        << DbErrorKind::Duplicate;
    QTest::newRow("line title in another group")
        << QStringList()
        << QStringLiteral(
               "INSERT INTO tbl_Ins_SubGroup (idCom, idInsgr, Ins_SubGroup) VALUES (1, 2, 'Line1')")
        << DbErrorKind::None;
    QTest::newRow("line title at another insurer")
        << QStringList()
        << QStringLiteral(
               "INSERT INTO tbl_Ins_SubGroup (idCom, idInsgr, Ins_SubGroup) VALUES (2, 1, 'Line1')")
        << DbErrorKind::None;
    QTest::newRow("line of an unknown group")
        << QStringList()
        << QStringLiteral("INSERT INTO tbl_Ins_SubGroup (idCom, idInsgr, Ins_SubGroup) VALUES (1, 10, 'X')")
        << DbErrorKind::InUse;

    QTest::newRow("day count that is not whole")
        << QStringList() << QStringLiteral("UPDATE tbl_Setting SET nDayBefor_Check = 1.5")
        << DbErrorKind::Refused;
    // A text that reads as a whole number is converted when it is stored, so a value sent in
    // quotes is accepted. The 1.5 above stays a fraction and the '9,5a' below stays a text, and
    // the rules refuse both.
    QTest::newRow("day count typed as text")
        << QStringList() << QStringLiteral("UPDATE tbl_Setting SET nDayBefor_Check = '12'")
        << DbErrorKind::None;
    QTest::newRow("tax percentage that is not a number")
        << QStringList() << QStringLiteral("UPDATE tbl_Setting SET Maliat_Afzoode = '9,5a'")
        << DbErrorKind::Refused;
    QTest::newRow("tax percentage with decimals")
        << QStringList() << QStringLiteral("UPDATE tbl_Setting SET Maliat_Afzoode = '9.5'")
        << DbErrorKind::None;
}

// Runs the setup, then the one statement under test on a seeded database, and compares how it
// failed. None as the expected kind means that the statement must go through, so the rows check
// what the rules allow as well as what they forbid.
void TstSchema::constraints()
{
    QFETCH(QStringList, setup);
    QFETCH(QString, statement);
    QFETCH(DbErrorKind, kind);

    // The row is recognised by the end of its SQL, so a change to that statement in the data slot
    // has to be made here too.
    if (TestDb::onServer() && statement.endsWith(QLatin1String("nDayBefor_Check = 1.5")))
        QSKIP("the server's whole-number column rounds a fraction: the file's rule on the stored kind has no twin");
    TestDb t;
    QVERIFY(seed());
    for (const QString &sql : setup) {
        QString text;
        QVERIFY2(run(sql, &text) == DbErrorKind::None, qPrintable(text));
    }
    QString text;
    // The database's message is logged before the comparison, because a mismatch between two kinds
    // does not tell which rule spoke.
    const DbErrorKind got = run(statement, &text);
    if (got != kind)
        qWarning() << text;
    QCOMPARE(got, kind);
    // A SELECT succeeds even when it finds nothing, so for such rows the value has to be looked at
    // as well.
    if (statement.startsWith(QLatin1String("SELECT")))
        QCOMPARE(value(statement).toInt(), 1);
}

// Takes a current file back to an older state, upgrades it and checks two sides: what was removed
// has to come back, and what the office changed has to stay. The second side matters as much as
// the first, since an upgrade that simply wrote all reference rows again would wipe out edited
// names and texts.
void TstSchema::upgradeFromUnversionedFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mData"));
    // An older file: no installation settings, no smIndex, a column and a rule fewer, a template
    // and a group missing, an edited group name, and passwords kept as typed.
    QVERIFY(makeOldFile(
        path, {QStringLiteral("DROP TABLE tbl_Config"),
               QStringLiteral("ALTER TABLE tbl_Setting DROP COLUMN smIndex"),
               QStringLiteral("ALTER TABLE tbl_Visitors DROP COLUMN Visitor_Job"),
               QStringLiteral("DROP INDEX ux_Ins_InsNo"),
               QStringLiteral("DELETE FROM tbl_sms_Temp WHERE idSmsTemp = 8"),
               QStringLiteral("DELETE FROM tbl_Ins_Group WHERE idInsgr = 9"),
               QStringLiteral("UPDATE tbl_Ins_Group SET Ins_Group = 'Motor TPL' WHERE idInsgr = 1"),
               QStringLiteral("UPDATE tbl_sms_Temp SET SmsTemp_Temp = 'office text' WHERE idSmsTemp = 2"),
               QStringLiteral("UPDATE tbl_Setting SET nDayBefor_Check = 11"),
               QStringLiteral("UPDATE users SET UserPass = 'old-secret' WHERE UserName = 'master'"),
               QStringLiteral("INSERT INTO users (UserName, UserPass) VALUES ('ali', ' pw ')")}));

    QCOMPARE(Db::openDatabase(path), Db::OpenResult::Ok);
    QSqlDatabase db = Db::connection();
    // Opening an unversioned file succeeds and does not upgrade it. The version is still 0 until
    // upgrade() is called.
    QCOMPARE(SchemaBuilder::fileVersion(db), 0);
    QString error;
    QVERIFY2(SchemaBuilder::upgrade(db, &error), qPrintable(error));
    QCOMPARE(SchemaBuilder::fileVersion(db), SchemaBuilder::currentVersion());

    // What was missing is there.
    QCOMPARE(value(QStringLiteral("SELECT count(*) FROM tbl_Config")).toInt(), 4);
    QVERIFY(hasColumn(db, QStringLiteral("tbl_Setting"), QStringLiteral("smIndex")));
    QCOMPARE(value(QStringLiteral("SELECT smIndex FROM tbl_Setting")).toInt(), 0);
    QVERIFY(hasColumn(db, QStringLiteral("tbl_Visitors"), QStringLiteral("Visitor_Job")));
    QCOMPARE(value(QStringLiteral("SELECT count(*) FROM tbl_sms_Temp")).toInt(), 8);
    QCOMPARE(value(QStringLiteral("SELECT count(*) FROM tbl_Ins_Group")).toInt(), 9);
    // Seeding waits until the upgrade is done. It shows that the upgraded tables take a full set
    // of rows, and it supplies policy P-1, against which the 'p-1' below must collide. That
    // collision proves the dropped unique index is back, and that it ignores letter case.
    QVERIFY(seed());
    QCOMPARE(
        run(QStringLiteral("INSERT INTO tbl_Ins (idInSbGr, idCust, idVs, InsNo) VALUES (1, 1, 1, 'p-1')")),
        DbErrorKind::Duplicate);
    // What was there is kept.
    QCOMPARE(value(QStringLiteral("SELECT Ins_Group FROM tbl_Ins_Group WHERE idInsgr = 1")).toString(),
             QStringLiteral("Motor TPL"));
    QCOMPARE(value(QStringLiteral("SELECT SmsTemp_Temp FROM tbl_sms_Temp WHERE idSmsTemp = 2")).toString(),
             QStringLiteral("office text"));
    // "1:11" means that there is still a single settings row and that it keeps the office's own
    // day count.
    QCOMPARE(
        value(QStringLiteral("SELECT count(*) || ':' || max(nDayBefor_Check) FROM tbl_Setting")).toString(),
        QStringLiteral("1:11"));
    // Passwords are hashes now, of the passwords as they were (stored trimmed).
    QCOMPARE(value(QStringLiteral("SELECT count(*) FROM users")).toInt(), 2);
    const QString master =
        value(QStringLiteral("SELECT UserPass FROM users WHERE UserName = 'master'")).toString();
    const QString ali = value(QStringLiteral("SELECT UserPass FROM users WHERE UserName = 'ali'")).toString();
    QVERIFY(PasswordHash::verify(QStringLiteral("old-secret"), master));
    // The password was stored as ' pw ' with blanks around it, and it is the trimmed form that has
    // to match after the upgrade.
    QVERIFY(PasswordHash::verify(QStringLiteral("pw"), ali));

    // A second run finds nothing to do.
    QVERIFY(SchemaBuilder::upgrade(db, &error));
    // Each hashing uses a new salt, so hashing the password a second time would change this text.
    // An equal text shows that the second run left it alone. Had it hashed the hash, the user
    // could no longer log in.
    QCOMPARE(value(QStringLiteral("SELECT UserPass FROM users WHERE UserName = 'ali'")).toString(), ali);
}

// Covers an upgrade where nothing is missing by name. The four indexes exist but are built on the
// stored texts, so the upgrade has to replace them and not merely add what it does not find. The
// rows themselves must not be rewritten.
void TstSchema::upgradeFoldsChequeIndexes()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mData"));
    // A file of the release before: its cheque indexes on the stored texts, and a cheque received
    // with Arabic yeh and kaf and paid on with the Persian yeh.
    const QStringList changes = {
        QStringLiteral("DROP INDEX ix_Payments_ChequeList"), QStringLiteral("DROP INDEX ix_Payments_Cheque"),
        QStringLiteral("DROP INDEX ix_Receives_ChequeList"), QStringLiteral("DROP INDEX ix_Receives_Cheque"),
        QStringLiteral("CREATE INDEX ix_Payments_ChequeList ON tbl_Payments (idPay_Type, Payment_Date, No_Fish, "
                       "Bank_Name, Shobe_Name, CheckPass_Date)"),
        QStringLiteral("CREATE INDEX ix_Payments_Cheque ON tbl_Payments (No_Fish, Bank_Name, Shobe_Name, Payment_Date)"),
        QStringLiteral("CREATE INDEX ix_Receives_ChequeList ON tbl_Receives (idRec_Type, Receive_Date, No_Fish, "
                       "Bank_Name, Shobe_Name, CheckPass_Date)"),
        QStringLiteral("CREATE INDEX ix_Receives_Cheque ON tbl_Receives (No_Fish, Bank_Name, Shobe_Name, Receive_Date)")};
    QVERIFY(makeOldFile(path, changes));
    QCOMPARE(Db::openDatabase(path), Db::OpenResult::Ok);
    QSqlDatabase db = Db::connection();
    QVERIFY(seed());
    // makeOldFile leaves the version at 0. It is set to 8 here so that the upgrade starts from a
    // versioned file.
    QCOMPARE(run(QStringLiteral("PRAGMA user_version = 8")), DbErrorKind::None);
    // All four index names are present again at this point, so the difference reported lies in
    // what the indexes are built on. This confirms the starting state before the upgrade is tried.
    QVERIFY(!SchemaBuilder::missingParts(db).isEmpty());
    // The two bank names look alike and differ only in the last letter, U+064A in the first and
    // U+06CC in the second. Compared as stored they are different texts.
    const QString older = QStringLiteral(u"\u0645\u0644\u064A"), typed = QStringLiteral(u"\u0645\u0644\u06CC");
    QCOMPARE(run(QStringLiteral("INSERT INTO tbl_Payments (idPayGhest, idPay_Type, Payment_Date, No_Fish, Bank_Name) "
                                "VALUES (1, 1, '1400/01/01', '5', '%1'), (1, 1, '1400/01/01', '5', '%2')")
                     .arg(older, typed)),
             DbErrorKind::None);

    QString error;
    QVERIFY2(SchemaBuilder::upgrade(db, &error), qPrintable(error));
    QCOMPARE(SchemaBuilder::fileVersion(db), SchemaBuilder::currentVersion());
    QCOMPARE(SchemaBuilder::missingParts(db), QStringList());
    // The rows keep their texts; one cheque is found through the folded index.
    QCOMPARE(value(QStringLiteral("SELECT group_concat(Bank_Name, '|') FROM tbl_Payments")).toString(),
             older + u'|' + typed);
    // INDEXED BY makes SQLite refuse the query if that index cannot serve it, and value() would
    // then read as 0. Getting 2 therefore shows both that the index is built on fold_typed and
    // that the two spellings of the bank name fold to the same text.
    QCOMPARE(value(QStringLiteral("SELECT count(*) FROM tbl_Payments INDEXED BY ix_Payments_Cheque "
                                  "WHERE Payment_Date = '1400/01/01' AND fold_typed(No_Fish) = '5' "
                                  "AND fold_typed(Bank_Name) = fold_typed('%1')")
                       .arg(typed))
                 .toInt(),
             2);
}

// The numbers 'X' and 'x' count as equal, so the unique index on policy numbers cannot be built
// and the upgrade must fail. Seed statements 0, 1, 3 and 4 are picked by position for the
// customers, marketers, insurers and lines that the two policies refer to, so reordering kSeed
// affects this test.
void TstSchema::failedUpgradeLeavesFileAsItWas()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mData"));
    // Two policies with one number: the rule that the upgrade adds cannot hold, so the step fails.
    QVERIFY(makeOldFile(
        path,
        {QStringLiteral("DROP TABLE tbl_Config"), QStringLiteral("DROP INDEX ux_Ins_InsNo"),
         QStringLiteral("UPDATE users SET UserPass = 'old-secret'"), QString::fromUtf8(kSeed[0]),
         QString::fromUtf8(kSeed[1]), QString::fromUtf8(kSeed[3]), QString::fromUtf8(kSeed[4]),
         QStringLiteral(
             "INSERT INTO tbl_Ins (idInSbGr, idCust, idVs, InsNo) VALUES (1, 1, 1, 'X'), (1, 2, 2, 'x')")}));
    QCOMPARE(Db::openDatabase(path), Db::OpenResult::Ok);
    QSqlDatabase db = Db::connection();
    QString error;
    QVERIFY(!SchemaBuilder::upgrade(db, &error));
    QVERIFY(!error.isEmpty());
    // The version, the table and the password stand for three different kinds of change a
    // successful upgrade makes. All of them must be absent after the failure, so the steps have to
    // take effect together or not at all. A file left half upgraded would no longer match the
    // version it states.
    QCOMPARE(SchemaBuilder::fileVersion(db), 0);
    QCOMPARE(value(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'tbl_Config'")).toInt(),
             0);
    QCOMPARE(value(QStringLiteral("SELECT UserPass FROM users")).toString(), QStringLiteral("old-secret"));
    QCOMPARE(value(QStringLiteral("SELECT count(*) FROM tbl_Ins")).toInt(), 2);
}

void TstSchema::upgradeRefuses_data()
{
    QTest::addColumn<QStringList>("changes"); // applied to a fresh file, which is left unversioned
    QTest::addColumn<int>("version");         // then stored as the file's version

    // The smallest step beyond what the program knows, which pins down the limit: the current
    // version is accepted and the next one is not.
    QTest::newRow("file newer than the program") << QStringList() << SchemaBuilder::currentVersion() + 1;
    QTest::newRow("much newer file") << QStringList{QStringLiteral("CREATE TABLE tbl_Future (x)")} << 99;
    // Version 0 alone is not a reason to refuse, as older files carry it too. A missing tbl_Config
    // is also accepted in the upgrade test above, so the lack of tbl_Setting is what sets this
    // file apart.
    QTest::newRow("unversioned file of another program")
        << QStringList{QStringLiteral("DROP TABLE tbl_Setting"), QStringLiteral("DROP TABLE tbl_Config")}
        << 0;
}

// Gives the file its version, records the SQL of its whole schema, and then tries the upgrade over
// a second connection. The call has to fail with a message, and both version and schema must be
// the same afterwards.
void TstSchema::upgradeRefuses()
{
    QFETCH(QStringList, changes);
    QFETCH(int, version);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mData"));
    QVERIFY(makeOldFile(path, changes));
    QString schemaBefore;
    {
        // Written and read over a connection of its own, in a block of its own, so that its
        // handles are gone before the connection is removed and the upgrade meets a closed file.
        QSqlDatabase db = Db::openSideConnection(path, QStringLiteral("side"), false);
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("PRAGMA user_version = %1").arg(version)));
        // Joins the SQL of all tables and indexes into one text for comparing. Indexes that SQLite
        // makes by itself have no SQL there, and group_concat passes over nulls.
        QVERIFY(q.exec(QStringLiteral("SELECT group_concat(sql, ';') FROM sqlite_master")) && q.next());
        schemaBefore = q.value(0).toString();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("side"));

    const QString name = QStringLiteral("up");
    {
        QSqlDatabase db = Db::openSideConnection(path, name, false);
        QVERIFY(db.isOpen());
        QString error;
        QVERIFY(!SchemaBuilder::upgrade(db, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(SchemaBuilder::fileVersion(db), version);
        // The connection is passed explicitly, since this test never opens the shared one that
        // value() uses by default.
        QCOMPARE(value(QStringLiteral("SELECT group_concat(sql, ';') FROM sqlite_master"), db).toString(),
                 schemaBefore);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// The stored value has a meaning only in the second row. It is 7 there and not 0, so an upgrade
// that reset the column would be noticed.
void TstSchema::upgradeSettingsTable_data()
{
    QTest::addColumn<bool>("dropColumn");
    QTest::addColumn<int>("storedValue"); // when the column is there
    QTest::addColumn<int>("expected");

    QTest::newRow("column missing: added and set to 0") << true << 0 << 0;
    QTest::newRow("column there: left as it is") << false << 7 << 7;
}

// Calls the settings step directly and not as part of a whole upgrade, once on a table without
// smIndex and once on a table that has it.
void TstSchema::upgradeSettingsTable()
{
    QFETCH(bool, dropColumn);
    QFETCH(int, storedValue);
    QFETCH(int, expected);
    if (TestDb::onServer())
        QSKIP("an upgrade step of the data file's settings table");

    TestDb t;
    QSqlDatabase db = Db::connection();
    QSqlQuery q(db);
    if (dropColumn)
        QVERIFY(q.exec(QStringLiteral("ALTER TABLE tbl_Setting DROP COLUMN smIndex")));
    else
        QVERIFY(q.exec(QStringLiteral("UPDATE tbl_Setting SET smIndex = %1").arg(storedValue)));
    // Confirms that the preparation had its effect, as the checks below would also hold for a
    // table that had the column with 0 from the start.
    QCOMPARE(hasColumn(db, QStringLiteral("tbl_Setting"), QStringLiteral("smIndex")), !dropColumn);

    // The second pass always meets a table that has the column. It must succeed without adding the
    // column again, which SQLite would refuse, and without changing the value.
    for (int pass = 0; pass < 2; ++pass) {
        QVERIFY(UpgradeSettingsTable(db));
        QVERIFY(hasColumn(db, QStringLiteral("tbl_Setting"), QStringLiteral("smIndex")));
        // Reads the row count together with the value, so "1:7" also shows that no second settings
        // row was added.
        QCOMPARE(value(QStringLiteral("SELECT count(*) || ':' || smIndex FROM tbl_Setting")).toString(),
                 QStringLiteral("1:%1").arg(expected));
    }
    // Without a settings table there is nothing to upgrade, and that is reported.
    QVERIFY(q.exec(QStringLiteral("DROP TABLE tbl_Setting")));
    QVERIFY(!UpgradeSettingsTable(db));
}

// Holds the password that gets hashed, the text typed later, and whether the two must match.
void TstSchema::passwordHash_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("matches");

    QTest::newRow("same password") << kMaster << kMaster << true;
    QTest::newRow("wrong password") << kMaster << QStringLiteral("master12") << false;
    QTest::newRow("letter case counts") << QStringLiteral("Secret") << QStringLiteral("secret") << false;
    QTest::newRow("empty typed password") << kMaster << QString() << false;
    const QString persian = QString::fromUtf8(
        "\xd8\xb1\xd9\x85\xd8\xb2 \xdb\xb1\xdb\xb2\xdb\xb3"); // letters, a blank and Persian digits
    QTest::newRow("non-Latin password") << persian << persian << true;
    // The typed text lacks only the last digit, so this row fails if characters outside Latin are
    // dropped or replaced by one common sign before hashing.
    QTest::newRow("non-Latin password, digits differ")
        << persian << persian.left(persian.size() - 1) << false;
}

// Hashes the row's password and checks the typed one against it. The checks after that do not
// depend on the typed text and are repeated for every password in the table.
void TstSchema::passwordHash()
{
    QFETCH(QString, password);
    QFETCH(QString, typed);
    QFETCH(bool, matches);

    const QString h = PasswordHash::hash(password);
    QVERIFY(PasswordHash::isHash(h));
    // The text begins with the name of its algorithm, argon2id, in the usual form of such hash
    // strings, which also carries the cost settings and the salt. That is why verify() needs
    // nothing but the password and this text.
    QVERIFY(h.startsWith(QLatin1String("$argon2id$")));
    QCOMPARE(PasswordHash::verify(typed, h), matches);
    // Salted: the same password never gives the same text twice.
    QVERIFY(PasswordHash::hash(password) != h);
    // A password stored as typed, an empty or a damaged hash never matches.
    QVERIFY(!PasswordHash::verify(password, password));
    QVERIFY(!PasswordHash::verify(password, QString()));
    // Cutting four characters off the end damages the hash value but leaves the start intact, so a
    // check of the prefix alone would not catch it.
    QVERIFY(!PasswordHash::verify(password, h.left(h.size() - 4)));
}

// The small scripts each show one place where counting semicolons would give a wrong number. The
// last row takes the script that is really used.
void TstSchema::splitStatements_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("count");

    QTest::newRow("two statements") << QStringLiteral("CREATE TABLE a (x);\nCREATE TABLE b (y);\n") << 2;
    QTest::newRow("semicolon inside a text")
        << QStringLiteral("INSERT INTO a VALUES ('x;y');\nSELECT 1;") << 2;
    // Three semicolons but one statement: those in both kinds of comment do not count, and the
    // closing comment, with nothing to run after it, is not a statement of its own.
    QTest::newRow("semicolon inside a comment")
        << QStringLiteral("-- first; second\nSELECT 1;\n/* a; b */\n") << 1;
    QTest::newRow("last statement without semicolon") << QStringLiteral("SELECT 1; SELECT 2") << 2;
    // The expected number is counted from the script itself, as the lines that begin with "CREATE
    // ". The multiline option lets ^ match at each line start. The row holds as long as every
    // statement in that script is a CREATE written at the start of a line, and no comment or text
    // has such a line.
    QTest::newRow("the table script")
        << SchemaBuilder::scriptText(QStringLiteral("001_tables.sql"))
        << SchemaBuilder::scriptText(QStringLiteral("001_tables.sql"))
               .count(QRegularExpression(QStringLiteral("^CREATE "), QRegularExpression::MultilineOption));
}

void TstSchema::splitStatements()
{
    QFETCH(QString, script);
    QFETCH(int, count);
    // An empty script text would give 0 on both sides and compare equal, so a count of 0 is ruled
    // out first.
    QVERIFY(count > 0);
    QCOMPARE(SchemaBuilder::splitStatements(script).size(), count);
}

// Makes a main function with a QCoreApplication and no graphical part, so the tests also run
// without a display. The moc file is included below it because the class with Q_OBJECT is defined
// in this source and not in a header.
QTEST_GUILESS_MAIN(TstSchema)
#include "tst_schema.moc"
