// The generated office holds together: mirrored schedules that follow their revision's terms,
// settlements on their own schedule with settled flags that match the sums, cheques whose rows
// agree, party accounts and shares, terminations on every revision, valid dates, clean keys, and
// the same office for the same seed.
#include "common/counting.h"
#include "common/database.h"
#include "common/jalali.h"
#include "gen/officegen.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The office is always built for this fixed day, so nothing tested here moves with the clock. Many
// queries below write the same day out as '1405/09/21' in their SQL text, so a change here has to
// be made in those strings as well.
const QString kToday = QStringLiteral("1405/09/21");

// Each test that builds an office starts from this size and changes one field at most, so any
// difference in the result comes from that field or from the seed. Fields not set here, such as
// instalmentRows, keep the values of tiny(). The counts 60, 6 and 400 are repeated as literals in
// the tests.
OfficeSize smallOffice(quint64 seed = 7)
{
    // Small, yet large enough that every kind of row turns up: life policies, endorsements of both
    // kinds, cancellations, cheques, partial receipts.
    OfficeSize s = OfficeSize::tiny();
    s.customers = 60;
    s.marketers = 6;
    s.policies = 400;
    s.seed = seed;
    s.today = kToday;
    return s;
}

// Every row of the generated tables as text (the users table is left out: its hash has a random salt).
QByteArray digestOf(const QString &path)
{
    // One running hash takes in every table in turn: the table's name first, then each value
    // followed by a '|'. The separator keeps the pair "ab", "c" apart from "a", "bc", which would
    // otherwise feed in the same bytes.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // The same connection name serves every call, which works because the connection is removed
    // again before the function returns.
    const QString name = QStringLiteral("digest");
    {
        QString error;
        // The inner block exists for this handle and the queries built on it. They must be
        // destroyed before removeDatabase() runs, or Qt warns that the connection is still in use
        // and the name is not released properly.
        QSqlDatabase db = Db::openSideConnection(path, name, true, &error);
        QSqlQuery tables(db);
        // Sorting by name makes the digest independent of the order in which the tables were
        // created. The 'sqlite%' filter leaves out SQLite's own tables, such as sqlite_sequence.
        tables.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                                   "'sqlite%' AND name <> 'users' "
                                   "ORDER BY name"));
        while (tables.next()) {
            const QString t = tables.value(0).toString();
            QSqlQuery rows(db);
            // Rowid order fixes the sequence of rows, so two offices give the same digest only if
            // their rows also sit under keys in the same order. The table name is put into the
            // text because an identifier cannot be bound as a parameter.
            rows.exec(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(t));
            hash.addData(t.toUtf8());
            while (rows.next()) {
                for (int i = 0; i < rows.record().count(); ++i)
                    hash.addData((rows.value(i).toString() + QLatin1Char('|')).toUtf8());
            }
        }
    }
    QSqlDatabase::removeDatabase(name);
    return hash.result();
}

} // namespace

// Qt Test runs the private slots in the order declared, with initTestCase() before them and
// cleanupTestCase() after them. A slot ending in _data supplies the rows for the slot of the same
// name. The tests share the offices built at the start and only query them; those that need a
// different office build it in a temporary directory of their own.
class TestOfficeGen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void sizeAndFeatures();
    void schedulesMirrorEachOther();
    void schedulesFollowTheirTerms_data();
    void schedulesFollowTheirTerms();
    void instalmentRowsAsAsked();
    void settlementsBelongToTheirSchedule();
    void settledFlagsMatchTheSums();
    void chequesHoldTogether();
    void revisionsAndTerminations();
    void partiesHaveAccountsAndShares();
    void datesAreValid_data();
    void datesAreValid();
    void keysAndIntegrity();
    void sameSeedSameOffice();
    void refusals();

private:
    qint64 count(const QString &sql);

    // Holds the three shared database files and deletes them when the test object is destroyed, by
    // which time cleanupTestCase() has closed the connections to them.
    QTemporaryDir m_dir;
    QString m_path;
    // Open from initTestCase() to cleanupTestCase(); count() and most tests read through it.
    QSqlDatabase m_db;
    // The rows of both schedules as the terms give them, and two offices moved to more and fewer.
    qint64 m_naturalRows = 0;
    // Each key is also the file name inside m_dir, and the tests fetch the open connection by it.
    QHash<QString, qint64> m_fitted; // connection name -> instalment rows asked
};

// Builds the plain office first, because the row targets of the other two are worked out from its
// count. When a check fails in this slot, Qt Test does not go on to the test slots, so they can
// rely on all three offices being open.
void TestOfficeGen::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_path = m_dir.filePath(QStringLiteral("mData"));
    QString error;
    QVERIFY2(generateOffice(m_path, smallOffice(), &error), qPrintable(error));
    m_db = Db::openSideConnection(m_path, QStringLiteral("office"), true, &error);
    QVERIFY2(m_db.isOpen(), qPrintable(error));
    // Both schedules are added together because instalmentRows counts the rows of the two tables
    // as one total.
    m_naturalRows = count(QStringLiteral("SELECT (SELECT count(*) FROM tbl_pay_Aghsat) + "
                                         "(SELECT count(*) FROM tbl_rec_Aghsat)"));
    // A floor on the size, so that taking 398 rows away below still leaves a schedule worth
    // testing.
    QVERIFY(m_naturalRows > 1000);
    // Both offsets are even because the two schedules mirror each other: 402 more rows means 201
    // on each side, and 398 fewer means 199 off each side. An odd offset would be refused, as
    // instalmentRowsAsAsked() checks.
    for (const auto &[name, rows] : {std::pair{QStringLiteral("more"), m_naturalRows + 402},
                                     std::pair{QStringLiteral("fewer"), m_naturalRows - 398}}) {
        OfficeSize size = smallOffice();
        size.instalmentRows = rows;
        const QString path = m_dir.filePath(name);
        QVERIFY2(generateOffice(path, size, &error), qPrintable(error));
        // The returned handle is dropped at once, but Qt keeps the connection registered under its
        // name, and later tests get it back with QSqlDatabase::database(name, false).
        QVERIFY2(Db::openSideConnection(path, name, true, &error).isOpen(), qPrintable(error));
        // Recorded only after the office was built and opened, so the cleanup goes through
        // connections that exist.
        m_fitted.insert(name, rows);
    }
}

void TestOfficeGen::cleanupTestCase()
{
    m_db.close();
    // Assigning an empty handle lets go of the member's reference to the connection. Without it,
    // removeDatabase() on the next line would find the connection still in use.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("office"));
    for (const QString &name : m_fitted.keys()) {
        // The false asks for the registered connection without opening it. The temporary handle is
        // gone at the end of the statement, so the removal that follows finds no user left.
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
}

// Runs a query that yields a single number and returns the first column of its first row. On
// failure it logs the SQL and returns -1, a value that fails the "== 0" checks and the "> 0"
// checks alike, so a mistyped query cannot pass as an empty result there. A NULL result reads as
// 0.
qint64 TestOfficeGen::count(const QString &sql)
{
    QSqlQuery q(m_db);
    if (!q.exec(sql) || !q.next()) {
        qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        return -1;
    }
    return q.value(0).toLongLong();
}

void TestOfficeGen::sizeAndFeatures()
{
    // Customers, marketers and policies are the numbers set in smallOffice(); the 3 companies come
    // from tiny().
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM tbl_Customer")), 60);
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM tbl_Visitors")), 6);
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM tbl_Company")), 3);
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM tbl_Ins")), 400);
    // Every kind of row the office's lists and reminders deal with is there.
    const QStringList present = {
        "SELECT count(*) FROM tbl_Rev WHERE idElType = 1",
        "SELECT count(*) FROM tbl_Rev WHERE idElType = 2",
        "SELECT count(*) FROM tbl_Ins i JOIN tbl_Ins_SubGroup s ON s.idInSbGr = i.idInSbGr WHERE s.idInsgr = "
        "5",
        "SELECT count(*) FROM tbl_Ins WHERE Void <> 0",
        "SELECT count(*) FROM tbl_Rev WHERE Rev = '0' AND DontRepeat = 1",
        "SELECT count(*) FROM tbl_Ins WHERE copon_lack = 1",
        "SELECT count(*) FROM tbl_Payments WHERE idPay_Type = 1",
        "SELECT count(*) FROM tbl_Receives WHERE idRec_Type = 1 AND CheckPass_Date IS NULL",
        "SELECT count(*) FROM tbl_Receives WHERE idRec_Type = 1 AND CheckPass_Date IS NOT NULL",
        "SELECT count(*) FROM tbl_Receives WHERE Rec_Discount <> 0",
        "SELECT count(*) FROM tbl_rec_Aghsat a WHERE rec_Condition = 0 AND EXISTS "
        "(SELECT 1 FROM tbl_Receives r WHERE r.idRecGhest = a.idRecGhest)",
        "SELECT count(*) FROM tbl_pay_Aghsat WHERE pay_Condition = 0 AND pay_Ghest_Date <= '1405/09/21' "
        "AND pay_Ghest_Cost > 0",
        "SELECT count(*) FROM tbl_DeWi",
    };
    // The failing query itself is the message, so the report shows which kind of row is absent.
    for (const QString &sql : present)
        QVERIFY2(count(sql) > 0, qPrintable(sql));
    // Most instalments already due are settled.
    const qint64 due =
        count(QStringLiteral("SELECT count(*) FROM tbl_rec_Aghsat WHERE rec_Ghest_Date <= '1405/09/21' "
                             "AND rec_Ghest_Cost > 0"));
    const qint64 settled = count(QStringLiteral("SELECT count(*) FROM tbl_rec_Aghsat WHERE rec_Ghest_Date <= "
                                                "'1405/09/21' AND rec_Condition = 1"));
    QVERIFY(due > 0);
    // The share is tested in whole numbers: at least 70 percent must be settled. With 1000
    // instalments due, 700 settled gives 7000 >= 7000 and passes, while 699 gives 6990 and fails.
    QVERIFY2(settled * 10 >= due * 7, qPrintable(QStringLiteral("%1 of %2").arg(settled).arg(due)));
}

void TestOfficeGen::schedulesMirrorEachOther()
{
    // Every revision needs at least one row on the pay side. The comparisons below walk over
    // existing rows, so a revision with no schedule at all would go unnoticed by them.
    QCOMPARE(count(QStringLiteral(
                 "SELECT count(*) FROM tbl_Rev r WHERE NOT EXISTS (SELECT 1 FROM tbl_pay_Aghsat a "
                 "WHERE a.idRev = r.idRev)")),
             0);
    // The join below starts from the pay side and would not show a surplus row on the rec side;
    // equal totals cover that case.
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM tbl_pay_Aghsat")),
             count(QStringLiteral("SELECT count(*) FROM tbl_rec_Aghsat")));
    // Rows are paired by revision and instalment number. The LEFT JOIN keeps a pay row that has no
    // partner, and the IS NULL test then counts it as a mismatch.
    QCOMPARE(
        count(QStringLiteral(
            "SELECT count(*) FROM tbl_pay_Aghsat p LEFT JOIN tbl_rec_Aghsat r ON r.idRev = p.idRev AND "
            "r.rec_Ghest_No = p.pay_Ghest_No WHERE r.idRecGhest IS NULL OR r.rec_Ghest_Date <> "
            "p.pay_Ghest_Date OR r.rec_Ghest_Cost <> p.pay_Ghest_Cost OR r.rec_nLifeYear <> p.pay_nLifeYear "
            "OR r.rec_Ghest_Discount <> 0")),
        0);
    // The customer's terms are written equal to the insurer's.
    QCOMPARE(
        count(QStringLiteral(
            "SELECT count(*) FROM tbl_Rev WHERE rec_Ins_Cost <> pay_Ins_Cost OR rec_Due_Date <> pay_Due_Date "
            "OR rec_Ghest_Count <> pay_Ghest_Count OR rec_Ghest_Type <> pay_Ghest_Type OR rec_Ghest_Cost <> "
            "pay_Ghest_Cost OR rec_Prepayment <> pay_Prepayment OR rec_Ins_Discount <> 0")),
        0);
}

void TestOfficeGen::schedulesFollowTheirTerms_data()
{
    QTest::addColumn<QString>("office");
    // An empty name stands for the main office held in m_db; the other two are connection names
    // registered in initTestCase().
    QTest::newRow("as the terms give them") << QString();
    QTest::newRow("moved to more rows") << QStringLiteral("more");
    QTest::newRow("moved to fewer rows") << QStringLiteral("fewer");
}

// Recomputes every schedule from the terms stored on its revision. It runs for the fitted offices
// too, which proves that reaching a requested row count changed the terms along with the rows, not
// the rows alone.
void TestOfficeGen::schedulesFollowTheirTerms()
{
    QFETCH(QString, office);
    const QSqlDatabase db = office.isEmpty() ? m_db : QSqlDatabase::database(office, false);
    QVERIFY(db.isOpen());
    // Each revision's rows are rebuilt from its stored terms by the stepping rule and compared.
    QSqlQuery revs(db);
    // The second column picks the rule to apply: only the base revision (idElType 0) of a policy
    // in group 5 follows the life rule. An endorsement on a life policy is checked by the other
    // rule.
    QVERIFY(revs.exec(QStringLiteral(
        "SELECT r.idRev, s.idInsgr = 5 AND r.idElType = 0, r.Issue_Date, r.pay_Ins_Cost, "
        "r.pay_Ins_Surcharge, "
        "r.pay_Due_Date, r.pay_Ghest_Count, r.pay_Ghest_Type, r.pay_Ghest_Cost, r.pay_Prepayment, "
        "r.Duration, "
        "r.pay_Ghest_Rate FROM tbl_Rev r JOIN tbl_Ins i ON i.idIns = r.idIns JOIN tbl_Ins_SubGroup s ON "
        "s.idInSbGr = i.idInSbGr ORDER BY r.idRev")));
    // Counted so that the test fails if one of the two branches was never entered.
    int lifeSeen = 0, nonLifeSeen = 0;
    while (revs.next()) {
        const qint64 idRev = revs.value(0).toLongLong();
        const bool life = revs.value(1).toBool();
        const QString issue = revs.value(2).toString();
        const qint64 premium = revs.value(3).toLongLong();
        const qint64 surcharge = revs.value(4).toLongLong();
        const QString due = revs.value(5).toString();
        const int n = revs.value(6).toInt();
        const int type = revs.value(7).toInt();
        const qint64 amount = revs.value(8).toLongLong();
        const qint64 prepay = revs.value(9).toLongLong();
        const int years = revs.value(10).toInt();
        const double rate = revs.value(11).toDouble();

        QSqlQuery rows(db);
        rows.prepare(
            QStringLiteral("SELECT pay_Ghest_No, pay_Ghest_Date, pay_Ghest_Cost, pay_Ghest_Surcharge, "
                           "pay_nLifeYear FROM tbl_pay_Aghsat WHERE idRev = ? ORDER BY pay_Ghest_No"));
        rows.addBindValue(idRev);
        QVERIFY(rows.exec());
        // Both begin at the due date, which is the date of instalment 1. After each row
        // AddJalaliMonths() moves shown on to the date expected of the next row.
        QString shown = due, anchor = due;
        qint64 sum = 0;
        // Life schedules are numbered from 1; the others have a row 0 that holds the prepayment.
        int expectedNo = life ? 1 : 0;
        if (life) {
            ++lifeSeen;
            // For life policies the type is an index into this table and not a number of months:
            // type 3 means a step of 4 months, type 5 a step of 12.
            static const int monthsPer[] = {1, 2, 3, 4, 6, 12};
            // Must come before the lines below, which divide by years and use type as an array
            // index.
            QVERIFY(years >= 1 && type >= 0 && type <= 5);
            QCOMPARE(n, InstalmentCount(years, type));
            QCOMPARE(premium, LifePremiumTotal(years, n, rate, Currency::fromRials(amount)).roundedRials());
            // For a life policy the stored prepayment repeats the amount of one instalment; no
            // separate row is written for it.
            QCOMPARE(prepay, amount);
            // Instalments in one policy year: 80 instalments over 20 years give 4.
            const int per = n / years;
            qint64 step = amount;
            while (rows.next()) {
                const int no = rows.value(0).toInt();
                QCOMPARE(no, expectedNo);
                QCOMPARE(rows.value(1).toString(), shown);
                QCOMPARE(rows.value(2).toLongLong(), step);
                // With 4 instalments a year, number 4 gives (4 - 1) / 4 + 1 = 1 and number 5 gives
                // 2, so the year changes right after each full set.
                QCOMPARE(rows.value(4).toInt(), (no - 1) / per + 1);
                // The sum is held against the stored premium after the loop, within one part in
                // 100000: a premium of 500,000,000 may differ by up to 5,000.
                sum += step;
                AddJalaliMonths(shown, anchor, monthsPer[type]);
                // The raise takes effect after the last instalment of a year and builds on the
                // amount already raised. With 4 a year, a rate of 10 and a first amount of
                // 1,000,000, rows 1 to 4 are 1,000,000, rows 5 to 8 are 1,100,000 and row 9 is
                // 1,210,000. An exact half rounds to the even rial: 10 percent of 1005 is 100.5
                // and adds 100.
                if (no % per == 0)
                    step += *roundHalfEven(static_cast<long double>(step) * rate / 100);
                ++expectedNo;
            }
            // The numbers were checked one by one from 1, so ending at n + 1 means exactly n rows,
            // without a gap or a repeat.
            QCOMPARE(expectedNo, n + 1);
            // Each row's raise is rounded to a rial while the premium keeps four decimals until the end:
            // the two differ by a small fraction.
            QVERIFY2(qAbs(sum - premium) * 100000 <= premium,
                     qPrintable(QStringLiteral("%1 against %2").arg(sum).arg(premium)));
        } else {
            ++nonLifeSeen;
            // Row 0 has to exist even when nothing is prepaid; its amount is then 0.
            QVERIFY(rows.next());
            QCOMPARE(rows.value(0).toInt(), 0);
            // The prepayment falls on the issue date; the due date applies from instalment 1 on.
            QCOMPARE(rows.value(1).toString(), issue);
            QCOMPARE(rows.value(2).toLongLong(), prepay);
            // The whole surcharge sits on row 0, and the loop below expects 0 on each later row.
            QCOMPARE(rows.value(3).toLongLong(), surcharge);
            sum = prepay;
            expectedNo = 1;
            while (rows.next()) {
                QCOMPARE(rows.value(0).toInt(), expectedNo);
                QCOMPARE(rows.value(1).toString(), shown);
                QCOMPARE(rows.value(2).toLongLong(), amount);
                QCOMPARE(rows.value(3).toLongLong(), 0);
                QCOMPARE(rows.value(4).toInt(), 0);
                sum += amount;
                // Here the type is itself the number of months between two instalments, unlike the
                // life branch, which looks it up in monthsPer.
                AddJalaliMonths(shown, anchor, type);
                ++expectedNo;
            }
            QCOMPARE(expectedNo, n + 1);
            // No tolerance here, as all instalments are equal whole amounts: a prepayment of 400
            // and 3 instalments of 200 must give a premium of exactly 1000.
            QCOMPARE(sum, premium);
            QVERIFY(prepay >= 0 && surcharge <= premium);
            // Without instalments, row 0 carries the whole premium, and the due date must hold the
            // text that marks an absent date.
            if (n == 0)
                QCOMPARE(due, QStringLiteral("0000/00/00"));
        }
    }
    QVERIFY(lifeSeen > 0 && nonLifeSeen > 0);
}

// The default office is the yardstick's size; a smaller one holds exactly the rows asked, and a
// number it cannot hold is refused with nothing left behind.
void TestOfficeGen::instalmentRowsAsAsked()
{
    // These sizes are only compared as numbers; no office of a million rows is built here.
    QCOMPARE(OfficeSize().instalmentRows, 1000000);
    QCOMPARE(OfficeSize::full().instalmentRows, 1000000);
    QCOMPARE(OfficeSize::full().policies, 50000);
    QCOMPARE(OfficeSize::tenth().instalmentRows, OfficeSize::full().instalmentRows / 10);
    QCOMPARE(OfficeSize::tenth().policies, OfficeSize::full().policies / 10);

    for (auto it = m_fitted.cbegin(); it != m_fitted.cend(); ++it) {
        QSqlQuery q(QSqlDatabase::database(it.key(), false));
        QVERIFY(q.exec(QStringLiteral("SELECT (SELECT count(*) FROM tbl_pay_Aghsat), "
                                      "(SELECT count(*) FROM tbl_rec_Aghsat), (SELECT count(*) FROM tbl_Ins)")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toLongLong() + q.value(1).toLongLong(), it.value());
        // The policy count is unchanged, so the rows were gained or lost within the schedules and
        // not by adding or dropping policies.
        QCOMPARE(q.value(2).toInt(), 400);
    }

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("refused"));
    OfficeSize odd = smallOffice();
    // The natural total is even, since both schedules have the same number of rows. One more makes
    // it odd, and no pair of equal schedules can add up to that.
    odd.instalmentRows = m_naturalRows + 1;
    OfficeSize tooMany = smallOffice();
    // Ten times the natural total is more than 400 policies can be stretched to hold.
    tooMany.instalmentRows = m_naturalRows * 10;
    // Both attempts use the same path, which also requires the first refusal to leave no file
    // there for the second to trip over.
    for (const OfficeSize &s : {odd, tooMany}) {
        QString error;
        QVERIFY(!generateOffice(path, s, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!QFileInfo::exists(path));
    }
}

// Each query looks for rows that break one rule, so every count has to be 0. Dates are compared as
// text, which gives calendar order because they are stored as year/month/day with leading zeros;
// datesAreValid() checks that form.
void TestOfficeGen::settlementsBelongToTheirSchedule()
{
    // Keys point at rows of the right schedule (the foreign keys), amounts are positive, and nothing
    // is settled before its revision was issued, after the policy ended its life, or (other than a
    // post-dated cheque) after today.
    const QStringList none = {
        "SELECT count(*) FROM tbl_Payments p LEFT JOIN tbl_pay_Aghsat a ON a.idPayGhest = p.idPayGhest "
        "WHERE a.idPayGhest IS NULL OR p.Payment <= 0",
        "SELECT count(*) FROM tbl_Receives r LEFT JOIN tbl_rec_Aghsat a ON a.idRecGhest = r.idRecGhest "
        "WHERE a.idRecGhest IS NULL OR r.Receive <= 0 OR r.Rec_Discount < 0",
        "SELECT count(*) FROM tbl_Payments p JOIN tbl_pay_Aghsat a ON a.idPayGhest = p.idPayGhest "
        "JOIN tbl_Rev v ON v.idRev = a.idRev WHERE p.Payment_Date < v.Issue_Date",
        "SELECT count(*) FROM tbl_Receives r JOIN tbl_rec_Aghsat a ON a.idRecGhest = r.idRecGhest "
        "JOIN tbl_Rev v ON v.idRev = a.idRev WHERE r.Receive_Date < v.Issue_Date",
        "SELECT count(*) FROM tbl_Payments p JOIN tbl_pay_Aghsat a ON a.idPayGhest = p.idPayGhest "
        "JOIN tbl_Rev v ON v.idRev = a.idRev JOIN tbl_Ins i ON i.idIns = v.idIns "
        "WHERE i.Void <> 0 AND p.Payment_Date > i.Void_Date",
        "SELECT count(*) FROM tbl_Receives r JOIN tbl_rec_Aghsat a ON a.idRecGhest = r.idRecGhest "
        "JOIN tbl_Rev v ON v.idRev = a.idRev JOIN tbl_Ins i ON i.idIns = v.idIns "
        "WHERE i.Void <> 0 AND r.Receive_Date > i.Void_Date",
        "SELECT count(*) FROM tbl_Payments WHERE idPay_Type <> 1 AND Payment_Date > '1405/09/21'",
        "SELECT count(*) FROM tbl_Receives WHERE idRec_Type <> 1 AND Receive_Date > '1405/09/21'",
        "SELECT count(*) FROM tbl_Rev WHERE Issue_Date > '1405/09/21'",
    };
    for (const QString &sql : none)
        QVERIFY2(count(sql) == 0, qPrintable(sql));
}

void TestOfficeGen::settledFlagsMatchTheSums()
{
    // Settled exactly when the settlements reach the amount (an instalment of 0 from the start);
    // never above it.
    QCOMPARE(count(QStringLiteral(
                 "SELECT count(*) FROM tbl_pay_Aghsat a LEFT JOIN (SELECT idPayGhest, "
                 "sum(Payment) AS s FROM tbl_Payments GROUP BY idPayGhest) p ON p.idPayGhest = a.idPayGhest "
                 "WHERE a.pay_Condition <> (CASE WHEN COALESCE(p.s, 0) >= a.pay_Ghest_Cost THEN 1 ELSE 0 END) "
                 "OR COALESCE(p.s, 0) > a.pay_Ghest_Cost")),
             0);
    // On the customer's side a discount counts toward the amount: 900 received with a discount of
    // 100 settles an instalment of 1000. With 900 alone the flag must stay 0.
    QCOMPARE(count(QStringLiteral(
                 "SELECT count(*) FROM tbl_rec_Aghsat a LEFT JOIN (SELECT idRecGhest, "
                 "sum(Receive + Rec_Discount) AS s FROM tbl_Receives GROUP BY idRecGhest) r "
                 "ON r.idRecGhest = a.idRecGhest WHERE a.rec_Condition <> (CASE WHEN "
                 "COALESCE(r.s, 0) >= a.rec_Ghest_Cost THEN 1 ELSE 0 END) OR COALESCE(r.s, 0) > a.rec_Ghest_Cost")),
             0);
}

// A cheque has no key of its own. Rows belong to the same cheque when number, bank, branch and
// date agree, in one table or across both.
void TestOfficeGen::chequesHoldTogether()
{
    // An uncleared cheque has a NULL CheckPass_Date, and comparing NULL is never true in SQL, so
    // the date rules pass over it. In the last query COALESCE turns NULL into '-', because
    // count(DISTINCT) skips NULLs: a cheque cleared in one row and open in another then counts 2
    // and is reported.
    const QStringList none = {
        // A cheque names its number, bank and branch; other kinds are never cleared.
        "SELECT count(*) FROM tbl_Payments WHERE idPay_Type = 1 AND (No_Fish = '' OR Bank_Name = '' "
        "OR Shobe_Name = '')",
        "SELECT count(*) FROM tbl_Receives WHERE idRec_Type = 1 AND (No_Fish = '' OR Bank_Name = '' "
        "OR Shobe_Name = '')",
        "SELECT count(*) FROM tbl_Payments WHERE idPay_Type <> 1 AND CheckPass_Date IS NOT NULL",
        "SELECT count(*) FROM tbl_Receives WHERE idRec_Type <> 1 AND CheckPass_Date IS NOT NULL",
        // Cleared on or after its date, never after today.
        "SELECT count(*) FROM tbl_Payments WHERE CheckPass_Date < Payment_Date OR CheckPass_Date > "
        "'1405/09/21'",
        "SELECT count(*) FROM tbl_Receives WHERE CheckPass_Date < Receive_Date OR CheckPass_Date > "
        "'1405/09/21'",
        // The rows of one cheque, in either table, are cleared together.
        "SELECT count(*) FROM (SELECT No_Fish, Bank_Name, Shobe_Name, d FROM (SELECT No_Fish, Bank_Name, "
        "Shobe_Name, Payment_Date AS d, CheckPass_Date AS c FROM tbl_Payments WHERE idPay_Type = 1 UNION ALL "
        "SELECT No_Fish, Bank_Name, Shobe_Name, Receive_Date, CheckPass_Date FROM tbl_Receives WHERE "
        "idRec_Type = 1) GROUP BY No_Fish, Bank_Name, Shobe_Name, d HAVING count(DISTINCT COALESCE(c, '-')) "
        "> 1)",
    };
    for (const QString &sql : none)
        QVERIFY2(count(sql) == 0, qPrintable(sql));
    // One cheque pays several instalments, and a customer's cheque is passed on to the insurer.
    QVERIFY(
        count(QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM tbl_Payments WHERE idPay_Type = 1 GROUP BY "
                             "No_Fish, Bank_Name, Shobe_Name, Payment_Date HAVING count(*) > 1)")) > 0);
    // The join finds a payment and a receipt that share all four parts of a cheque's identity.
    QVERIFY(count(QStringLiteral(
                "SELECT count(*) FROM tbl_Payments p JOIN tbl_Receives r ON r.No_Fish = p.No_Fish "
                "AND r.Bank_Name = p.Bank_Name AND r.Shobe_Name = p.Shobe_Name AND "
                "r.Receive_Date = p.Payment_Date WHERE p.idPay_Type = 1")) > 0);
}

// The policy's Void holds the kind of termination, while a revision's Void holds only 0 or 1: a
// policy with Void 3 expects 1 on each of its revisions. The queries therefore compare r.Void with
// (i.Void <> 0).
void TestOfficeGen::revisionsAndTerminations()
{
    // One base revision per policy, numbered '0' and of kind 0; endorsements numbered otherwise.
    QCOMPARE(
        count(QStringLiteral("SELECT count(*) FROM tbl_Ins i WHERE (SELECT count(*) FROM tbl_Rev r WHERE "
                             "r.idIns = i.idIns AND r.Rev = '0' AND r.idElType = 0) <> 1")),
        0);
    // SQLite yields 0 or 1 for each bracket, so the row is counted when exactly one of the two
    // conditions holds. This checks the rule in both directions at once.
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM tbl_Rev WHERE (Rev = '0') <> (idElType = 0)")), 0);
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM tbl_Rev WHERE idElType <> 0 AND DontRepeat <> 0")),
             0);
    // A termination is written on the policy and mirrored on every revision.
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM tbl_Rev r JOIN tbl_Ins i ON i.idIns = r.idIns WHERE "
                                  "r.Void <> (i.Void <> 0) OR r.Void_Date <> i.Void_Date")),
             0);
    // A termination kind and a termination date go together: neither may be present without the
    // other.
    QCOMPARE(
        count(QStringLiteral("SELECT count(*) FROM tbl_Ins WHERE (Void = 0) <> (Void_Date = '0000/00/00')")),
        0);
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM tbl_Ins i JOIN tbl_Rev r ON r.idIns = i.idIns AND "
                                  "r.idElType = 0 WHERE i.Void <> 0 AND i.Void_Date < r.Issue_Date")),
             0);
    // Surrender and withdrawal belong to life policies; the coupon to motor liability.
    QCOMPARE(
        count(QStringLiteral("SELECT count(*) FROM tbl_Ins i JOIN tbl_Ins_SubGroup s ON s.idInSbGr = "
                             "i.idInSbGr WHERE (i.Void IN (2, 3) AND s.idInsgr <> 5) OR (i.copon_lack = 1 "
                             "AND s.idInsgr <> 1)")),
        0);
    // Cover starts on or after the issue and runs forward.
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM tbl_Rev WHERE End_Date <= Start_Date OR Start_Date < "
                                  "Issue_Date")),
             0);
}

void TestOfficeGen::partiesHaveAccountsAndShares()
{
    // Comparing the subquery with <> 1 catches a customer with no account as well as one with two.
    // The code is compared as text, hence the CAST.
    QCOMPARE(
        count(QStringLiteral("SELECT count(*) FROM tbl_Customer c WHERE (SELECT count(*) FROM tbl_Accounts a "
                             "WHERE a.acc_Parrent = '02' AND a.idParrent = c.idCust AND a.idCust = c.idCust "
                             "AND a.Acc_Code = CAST(c.idCust AS TEXT)) <> 1")),
        0);
    // A marketer's account code is taken from VisitorCode, whereas a customer's is the row id.
    QCOMPARE(
        count(QStringLiteral("SELECT count(*) FROM tbl_Visitors v WHERE (SELECT count(*) FROM tbl_Accounts a "
                             "WHERE a.acc_Parrent = '01' AND a.idParrent = v.idVs AND a.idVs = v.idVs "
                             "AND a.Acc_Code = CAST(v.VisitorCode AS TEXT)) <> 1")),
        0);
    // Account titles start with the fixed party caption.
    QCOMPARE(
        count(QStringLiteral("SELECT count(*) FROM tbl_Accounts a JOIN tbl_Customer c ON c.idCust = a.idCust "
                             "WHERE a.Acc_Title <> ('\u0645\u0634\u062a\u0631\u06cc - ' || c.Cust_Family || "
                             "' - ' || c.Cust_Name)")),
        0);
    // One rate for each pairing of marketer and subgroup: 6 marketers need 6 times as many rows as
    // there are subgroups.
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM tbl_VisRate")),
             count(QStringLiteral("SELECT count(*) FROM tbl_Visitors")) *
                 count(QStringLiteral("SELECT count(*) FROM tbl_Ins_SubGroup")));
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM tbl_Ins_SubGroup s WHERE s.isLifeIns = 1 AND (SELECT "
                                  "count(*) FROM tbl_Life_Rate l WHERE l.idInSbGr = s.idInSbGr) <> 30")),
             0);
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM tbl_Ins_SubGroup WHERE isLifeIns <> (idInsgr = 5)")),
             0);
    // Typed texts are stored as the boxes store them: kaf for keheh, the Arabic yeh for alef maksura,
    // the Persian yeh as typed.
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM tbl_Customer WHERE Cust_Family LIKE '%\u06a9%' OR "
                                  "Cust_Name LIKE '%\u06a9%' OR Cust_Family LIKE '%\u0649%' OR "
                                  "Cust_Name LIKE '%\u0649%'")),
             0);
    // Shows that the stored names do contain the Persian yeh, which the storing rule must leave
    // alone.
    QVERIFY(count(QStringLiteral("SELECT count(*) FROM tbl_Customer WHERE Cust_Family LIKE '%\u06cc%'")) > 0);
}

void TestOfficeGen::datesAreValid_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<bool>("noneAllowed");
    // The flag says whether a column may hold '0000/00/00' for an absent date. The two
    // CheckPass_Date columns have it false because an uncleared cheque is NULL there, and NULLs
    // are left out by the query.
    const struct
    {
        const char *table, *column;
        bool none;
    } columns[] = {
        {"tbl_Customer", "Cust_BD", true},
        {"tbl_Visitors", "Visitor_BD", true},
        {"tbl_Ins", "Void_Date", true},
        {"tbl_Rev", "Issue_Date", false},
        {"tbl_Rev", "Start_Date", false},
        {"tbl_Rev", "End_Date", false},
        {"tbl_Rev", "pay_Due_Date", true},
        {"tbl_Rev", "Void_Date", true},
        {"tbl_pay_Aghsat", "pay_Ghest_Date", false},
        {"tbl_rec_Aghsat", "rec_Ghest_Date", false},
        {"tbl_Payments", "Payment_Date", false},
        {"tbl_Payments", "CheckPass_Date", false},
        {"tbl_Receives", "Receive_Date", false},
        {"tbl_Receives", "CheckPass_Date", false},
        {"tbl_DeWi", "DeWi_Date", false},
        {"tbl_DeWi", "Cheque_Date", true},
    };
    for (const auto &c : columns)
        QTest::newRow((QByteArray(c.table) + '.' + c.column).constData())
            << QString::fromLatin1(c.table) << QString::fromLatin1(c.column) << c.none;
}

void TestOfficeGen::datesAreValid()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(bool, noneAllowed);
    QSqlQuery q(m_db);
    // Distinct values are enough, since the same day needs checking only once. Both uses of %1 are
    // filled by the one column name.
    QVERIFY(q.exec(QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE %1 IS NOT NULL").arg(column, table)));
    int seen = 0;
    while (q.next()) {
        const QString d = q.value(0).toString();
        if (noneAllowed && d == QLatin1String("0000/00/00"))
            continue;
        // A date must also equal its own normalised form. The text comparisons in the other tests
        // depend on a single spelling for each day.
        QVERIFY2(IsValidJalaliDate(d) && d == NormalizedJalaliDate(d), qPrintable(d));
        // Only real dates are counted, so a column holding nothing but absent dates fails the
        // final check instead of passing untested.
        ++seen;
    }
    QVERIFY(seen > 0);
}

void TestOfficeGen::keysAndIntegrity()
{
    QSqlQuery q(m_db);
    QVERIFY(q.exec(QStringLiteral("PRAGMA foreign_key_check")));
    QVERIFY(!q.next());
    QVERIFY(q.exec(QStringLiteral("PRAGMA integrity_check")) && q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("ok"));
    // The indexes dropped for the build are all back.
    QVERIFY(count(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = "
                                 "'ix_PayAghsat_Due'")) == 1);
    // New rows added by the program must not reuse a generated key.
    QCOMPARE(count(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = 'tbl_pay_Aghsat'")),
             count(QStringLiteral("SELECT max(idPayGhest) FROM tbl_pay_Aghsat")));
}

// Compares contents through digestOf() and not the files byte by byte. The office from
// initTestCase() used the default seed 7 and serves as the first of the pair; seed 8 shows that
// the seed really has an effect.
void TestOfficeGen::sameSeedSameOffice()
{
    QTemporaryDir dir;
    const QString again = dir.filePath(QStringLiteral("again"));
    const QString other = dir.filePath(QStringLiteral("other"));
    QString error;
    QVERIFY2(generateOffice(again, smallOffice(), &error), qPrintable(error));
    QVERIFY2(generateOffice(other, smallOffice(8), &error), qPrintable(error));
    const QByteArray first = digestOf(m_path);
    QCOMPARE(digestOf(again), first);
    QVERIFY(digestOf(other) != first);
}

void TestOfficeGen::refusals()
{
    // An existing file is never overwritten, and a bad size or day builds nothing.
    const QByteArray before = digestOf(m_path);
    // Size and digest are both taken before the attempt, as the digest leaves out the users table.
    const qint64 bytes = QFileInfo(m_path).size();
    QString error;
    QVERIFY(!generateOffice(m_path, smallOffice(), &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(QFileInfo(m_path).size(), bytes);
    QCOMPARE(digestOf(m_path), before);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bad"));
    OfficeSize noCustomers = smallOffice();
    noCustomers.customers = 0;
    OfficeSize badDay = smallOffice();
    // There is no month 13, so the day is invalid although its form is right.
    badDay.today = QStringLiteral("1405/13/01");
    for (const OfficeSize &s : {noCustomers, badDay}) {
        // Emptied before each attempt, or the message of an earlier refusal would satisfy the
        // isEmpty() check below.
        error.clear();
        QVERIFY(!generateOffice(path, s, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!QFileInfo::exists(path));
        // Neither the final file nor one with the .building suffix may remain after a refusal.
        QVERIFY(!QFileInfo::exists(path + QStringLiteral(".building")));
    }
}

// The guiless main creates a QCoreApplication, so the test runs without a display. The moc include
// after it is needed because a class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestOfficeGen)
#include "tst_officegen.moc"
