// Database back-fill: only missing account and share rows are added, in one transaction, and the
// contents version is raised but never lowered.
#include "admin/admintexts.h"
#include "admin/databasebackfill.h"
#include "common/commontexts.h"
#include "common/globals.h"
#include "testdb.h"

#include <QtTest>

namespace {

// Reads a one-value query as a number; a NULL, or text that is not a number, comes out as 0.
int count(const QString &sql) { return scalar(sql).value().toInt(); }

// Row ids handed back by the inserts in makeOffice, so that a test can ask for one party's account
// by id. vs1 and c1 already have something set, vs2 and c3 have no first name, and c2 is the plain
// case.
struct Office
{
    qint64 vs1, vs2, c1, c2, c3;
    int lines;
};

// Two marketers (the second without a first name), three customers, three lines; the first
// customer already has its account and the first marketer one of its share rows.
Office makeOffice()
{
    Office o;
    const qint64 com = insert(QStringLiteral("INSERT INTO tbl_Company (Company_Name) VALUES (?)"), {QStringLiteral("بیمه الف")});
    // The new lines need a group to point at, so the lowest one already in the database is used.
    const qint64 group = scalar(QStringLiteral("SELECT MIN(idInsgr) FROM tbl_Ins_Group")).value().toLongLong();
    for (const char *n : {"a", "b", "c"})
        insert(QStringLiteral("INSERT INTO tbl_Ins_SubGroup (idCom, idInsgr, Ins_SubGroup) VALUES (?, ?, ?)"),
               {com, group, QString::fromLatin1(n)});
    // Counted over the whole table after the inserts, so lines that were there before are included
    // and the expected 2 * lines share rows hold either way.
    o.lines = count(QStringLiteral("SELECT count(*) FROM tbl_Ins_SubGroup"));
    // The codes 101 and 102 are given by hand, apart from the row id the insert returns, because a
    // marketer's account carries both: the code in Acc_Code and the id in idParrent.
    o.vs1 = insert(QStringLiteral("INSERT INTO tbl_Visitors (VisitorCode, Visitor_Name, Visitor_Family) VALUES (?, ?, ?)"),
                   {101, QStringLiteral("علی"), QStringLiteral("رضایی")});
    o.vs2 = insert(QStringLiteral("INSERT INTO tbl_Visitors (VisitorCode, Visitor_Name, Visitor_Family) VALUES (?, NULL, ?)"),
                   {102, QStringLiteral("کریمی")});
    o.c1 = insert(QStringLiteral("INSERT INTO tbl_Customer (Cust_Name, Cust_Family) VALUES (?, ?)"),
                  {QStringLiteral("سارا"), QStringLiteral("احمدی")});
    o.c2 = insert(QStringLiteral("INSERT INTO tbl_Customer (Cust_Name, Cust_Family) VALUES (?, ?)"),
                  {QStringLiteral("مینا"), QStringLiteral("نوری")});
    o.c3 = insert(QStringLiteral("INSERT INTO tbl_Customer (Cust_Name, Cust_Family) VALUES (NULL, ?)"),
                  {QStringLiteral("بی نام")});
    // The title 'existing' is the mark by which the tests see that this account was neither
    // replaced nor renamed.
    insert(QStringLiteral("INSERT INTO tbl_Accounts (idParrent, idCust, acc_Parrent, Acc_Code, Acc_Title, Acc_Note) "
                          "VALUES (?, ?, '02', ?, 'existing', '-')"),
           {o.c1, o.c1, QString::number(o.c1)});
    // One pair of marketer and line is set beforehand, with a rate other than zero; the remaining
    // pairs are left for the run to add.
    insert(QStringLiteral("INSERT INTO tbl_VisRate (idVs, idInSbGr, Visitor_Rate) "
                          "VALUES (?, (SELECT MIN(idInSbGr) FROM tbl_Ins_SubGroup), 40)"),
           {o.vs1});
    return o;
}

// An UPDATE changes only rows that are there: on an empty tbl_dbVer it succeeds and stores
// nothing.
void setVersion(double v) { QVERIFY(execSql(QStringLiteral("UPDATE tbl_dbVer SET dbVer = ?"), {v})); }
double version() { return scalar(QStringLiteral("SELECT dbVer FROM tbl_dbVer")).value().toDouble(); }

} // namespace

// Each test builds a TestDb of its own, sets the stored version and then calls run, so no test
// depends on the rows or the version left by another.
class TestBackfill : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this before each test function and again before each data row.
    void init() { ResetVars(); InitGlobals(); }

    void addsOnlyWhatIsMissing()
    {
        TestDb db;
        const Office o = makeOffice();
        // The version has to be below 16.3, or the run answers UpToDate and adds no rows at all.
        setVersion(16.0);
        // Party accounts the registers would have added are not there in an old file.
        QVERIFY(execSql(QStringLiteral("DELETE FROM tbl_Accounts WHERE acc_Parrent IN ('01', '02') AND Acc_Title <> 'existing'")));
        // Taken after the DELETE and before the run, so any difference later comes from the run
        // itself.
        const int otherAccounts = count(QStringLiteral("SELECT count(*) FROM tbl_Accounts WHERE acc_Parrent = '00'"));

        QList<int> progress;
        const DatabaseBackfill::Result r = DatabaseBackfill::run([&](int p) { progress << p; });
        QCOMPARE(r.outcome, DatabaseBackfill::Outcome::Done);
        QCOMPARE(r.message, AdminTexts::BackfillDone);
        QCOMPARE(progress.last(), 100);
        // QCOMPARE compares doubles with a small tolerance, so 16.3 need not be stored bit for
        // bit.
        QCOMPARE(version(), 16.3);

        // One account per party, the existing one untouched.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM tbl_Accounts WHERE acc_Parrent = '02'")), 3);
        // Neither marketer has an account after the DELETE above, so both of these are new, while
        // one of the three customer accounts was there before.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM tbl_Accounts WHERE acc_Parrent = '01'")), 2);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM tbl_Accounts WHERE acc_Parrent = '00'")), otherAccounts);
        QCOMPARE(scalar(QStringLiteral("SELECT Acc_Title FROM tbl_Accounts WHERE idCust = ?"), {o.c1}).value().toString(),
                 QStringLiteral("existing"));
        // The title is prefix, family name, separator, first name, in that order: for c2 the
        // family name نوری comes before مینا.
        QCOMPARE(scalar(QStringLiteral("SELECT Acc_Title FROM tbl_Accounts WHERE idCust = ?"), {o.c2}).value().toString(),
                 AdminTexts::CustomerAccountPrefix + QStringLiteral("نوری") + AdminTexts::AccountTitleSeparator +
                     QStringLiteral("مینا"));
        // A customer has no code of its own, so the row id serves as the account code; for a
        // marketer it is VisitorCode.
        QCOMPARE(scalar(QStringLiteral("SELECT Acc_Code FROM tbl_Accounts WHERE idCust = ?"), {o.c2}).value().toString(),
                 QString::number(o.c2));
        // Without a first name the title stays empty, with no prefix or family name alone. An
        // empty and a null QString compare equal, so either one passes.
        QCOMPARE(scalar(QStringLiteral("SELECT Acc_Title FROM tbl_Accounts WHERE idCust = ?"), {o.c3}).value().toString(), QString());
        QCOMPARE(scalar(QStringLiteral("SELECT Acc_Title FROM tbl_Accounts WHERE idVs = ?"), {o.vs1}).value().toString(),
                 AdminTexts::VisitorAccountPrefix + QStringLiteral("رضایی") + AdminTexts::AccountTitleSeparator +
                     QStringLiteral("علی"));
        // In SQL a NULL joined with || makes the whole text NULL, so this one comparison also
        // shows that code, note and idParrent are all filled.
        QCOMPARE(scalar(QStringLiteral("SELECT Acc_Code || '|' || Acc_Note || '|' || idParrent FROM tbl_Accounts WHERE idVs = ?"),
                        {o.vs2}).value()
                     .toString(),
                 QStringLiteral("102|-|%1").arg(o.vs2));
        QCOMPARE(scalar(QStringLiteral("SELECT Acc_Title FROM tbl_Accounts WHERE idVs = ?"), {o.vs2}).value().toString(), QString());

        // One share row per marketer and line; the one already set keeps its rate.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM tbl_VisRate")), 2 * o.lines);
        // The total alone could hide one pair stored twice and another missing. With three lines,
        // for example, both this count of distinct pairs and the total must be 6.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM (SELECT idVs, idInSbGr FROM tbl_VisRate GROUP BY 1, 2) AS t")),
                 2 * o.lines);
        // The sum is still the 40 set beforehand, so the added rows bring no rate with them.
        QCOMPARE(scalar(QStringLiteral("SELECT SUM(Visitor_Rate) FROM tbl_VisRate")).value().toDouble(), 40.0);
    }

    void secondRunAddsNothing()
    {
        TestDb db;
        const Office o = makeOffice();
        setVersion(16.0);
        QVERIFY(DatabaseBackfill::run().outcome == DatabaseBackfill::Outcome::Done);
        const int accounts = count(QStringLiteral("SELECT count(*) FROM tbl_Accounts"));
        const int shares = count(QStringLiteral("SELECT count(*) FROM tbl_VisRate"));
        // The first run raised the version to 16.3, which would end the second one early as
        // UpToDate. Lowering it again makes the second run really look for missing rows.
        setVersion(16.0);
        const DatabaseBackfill::Result again = DatabaseBackfill::run();
        QCOMPARE(again.outcome, DatabaseBackfill::Outcome::Done);
        QCOMPARE(again.accountsAdded, 0);
        QCOMPARE(again.sharesAdded, 0);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM tbl_Accounts")), accounts);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM tbl_VisRate")), shares);
        Q_UNUSED(o);
    }

    void versionRule_data()
    {
        // The rows close in on the limit from both sides. 16.29 would become 16.3 if rounded to
        // one decimal and would then be skipped, so the comparison has to be finer than that.
        QTest::addColumn<double>("stored");
        QTest::addColumn<bool>("runs");
        QTest::addColumn<double>("after");
        QTest::newRow("16.0 is raised") << 16.0 << true << 16.3;
        QTest::newRow("16.29 is raised") << 16.29 << true << 16.3;
        QTest::newRow("16.3 is up to date") << 16.3 << false << 16.3;
        QTest::newRow("16.4 is never lowered") << 16.4 << false << 16.4;
        QTest::newRow("17 is never lowered") << 17.0 << false << 17.0;
    }
    void versionRule()
    {
        QFETCH(double, stored);
        QFETCH(bool, runs);
        QFETCH(double, after);
        TestDb db;
        makeOffice();
        setVersion(stored);
        const int accounts = count(QStringLiteral("SELECT count(*) FROM tbl_Accounts"));
        const DatabaseBackfill::Result r = DatabaseBackfill::run();
        QCOMPARE(r.outcome, runs ? DatabaseBackfill::Outcome::Done : DatabaseBackfill::Outcome::UpToDate);
        QCOMPARE(r.message, runs ? AdminTexts::BackfillDone : AdminTexts::DatabaseUpToDate);
        QCOMPARE(version(), after);
        // makeOffice leaves accounts missing in every row of the table, so the count must grow
        // exactly when the run is expected to work.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM tbl_Accounts")) > accounts, runs);
    }

    void missingVersionRowIsWritten()
    {
        TestDb db;
        QVERIFY(execSql(QStringLiteral("DELETE FROM tbl_dbVer")));
        // With no row there is no stored version, which is not the same as being up to date: the
        // run goes ahead.
        QVERIFY(!DatabaseBackfill::storedVersion4());
        QCOMPARE(DatabaseBackfill::run().outcome, DatabaseBackfill::Outcome::Done);
        QCOMPARE(version(), 16.3);
        // The version must be inserted once; reading it back alone would not show a second row.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM tbl_dbVer")), 1);
    }

    void failureKeepsNothing()
    {
        TestDb db;
        makeOffice();
        setVersion(16.0);
        // Gives the run marketer accounts it can add, while the trigger below refuses the customer
        // ones. Whatever was added before the refusal has to be gone afterwards.
        QVERIFY(execSql(QStringLiteral("DELETE FROM tbl_Accounts WHERE acc_Parrent = '01'")));
        // A refusal that is not "already there" part-way through the run.
        QVERIFY(testTrigger(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tbl_Accounts WHEN NEW.acc_Parrent = '02' "
                                       "BEGIN SELECT RAISE(ABORT, 'disk says no'); END")));
        const int accounts = count(QStringLiteral("SELECT count(*) FROM tbl_Accounts"));
        const int shares = count(QStringLiteral("SELECT count(*) FROM tbl_VisRate"));
        const DatabaseBackfill::Result r = DatabaseBackfill::run();
        QCOMPARE(r.outcome, DatabaseBackfill::Outcome::Failed);
        QVERIFY(r.message != AdminTexts::BackfillDone);
        QVERIFY(r.message.endsWith(CommonTexts::DatabaseFailed));
        // The database's own text stays out of the message shown to the user, which ends with the
        // general one instead.
        QVERIFY(!r.message.contains(QLatin1String("disk says no")));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM tbl_Accounts")), accounts);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM tbl_VisRate")), shares);
        QCOMPARE(version(), 16.0);
    }

    void versionTextAddress()
    {
        TestDb db;
        // With no server set the result holds a value, and that value is empty; the missing value
        // is kept for a failed read further down.
        QVERIFY(DatabaseBackfill::versionTextUrl().value().isEmpty());
        QVERIFY(execSql(QStringLiteral("UPDATE tbl_Config SET ConfigValue = 'http://127.0.0.1:8080/' "
                                       "WHERE ConfigKey = 'UpdateServerUrl'")));
        // The setting is stored with a slash at its end, which must be dropped before the path is
        // joined on.
        QCOMPARE(DatabaseBackfill::versionTextUrl().value(),
                 QStringLiteral("http://127.0.0.1:8080") + AdminTexts::DbVersionPath);
        // An unreadable settings table is a failure, never "no server".
        QVERIFY(execSql(QStringLiteral("DROP TABLE tbl_Config")));
        QString error;
        QVERIFY(!DatabaseBackfill::versionTextUrl(Db::connection(), &error));
        QVERIFY(!error.isEmpty());
    }
};

// Makes a main without a graphical application, so the tests run with no display.
QTEST_GUILESS_MAIN(TestBackfill)
#include "tst_backfill.moc"
