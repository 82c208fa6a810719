// The policy reports' statements on a small office whose rows lie on and just outside every bound:
// the renewal lists with each choice, the birthday window within a month and across the new year,
// the issuance statistics by group and the issuance list with its signed totals; and the SMS
// hand-over of the renewal and birthday lists selecting exactly the list's rows.
#include "common/database.h"
#include "common/jalali.h"
#include "officerows.h"
#include "platform/documentchain.h"
#include "platform/sqllistmodel.h"
#include "policyreports/policyreports.h"
#include "sms/smslists.h"
#include "testdb.h"

#include <QSet>
#include <QSqlRecord>
#include <QTest>

using namespace OfficeRows;
using namespace PolicyReports;

namespace {

// Both ends belong to the window: R2 ends on 1402/05/10 and R3 on 1402/06/09 and both are
// expected, while R1 and R4 end one day outside and are not. The dates are zero-padded texts, so
// their text order is their date order.
const QString kFrom = QStringLiteral("1402/05/10");
const QString kTo = QStringLiteral("1402/06/09");

// Adds one revision to the policy idIns. The kinds used here are 0 for the base policy, 1 for an
// increasing endorsement and 2 for a decreasing one. A dontRepeat of 1 marks the row as renewed,
// which keeps it off the renewal lists. The returned key is what issuance() hangs its instalment
// on.
int rev(int idIns, const QString &no, int kind, const QString &end, const QString &issue, qint64 cost,
        qint64 surcharge = 0, int dontRepeat = 0)
{
    return insert(QStringLiteral("INSERT INTO tbl_Rev (idIns, Rev, idElType, End_Date, Issue_Date, pay_Ins_Cost,"
                                 " pay_Ins_Surcharge, rec_Ins_Discount, DontRepeat) VALUES (?, ?, ?, ?, ?, ?, ?, 0, ?)"),
                  {idIns, no, kind, end, issue, cost, surcharge, dontRepeat});
}

// Adds the policy alone, without dates or costs; a test must pass the returned key to rev() before
// the policy has anything to list. A voidState of 1 makes it a cancelled policy.
int ins(int idLine, int idCust, int idVs, const QString &insNo, int voidState = 0)
{
    return insert(QStringLiteral("INSERT INTO tbl_Ins (idInSbGr, idCust, idVs, InsNo, Void) VALUES (?, ?, ?, ?, ?)"),
                  {idLine, idCust, idVs, insNo, voidState});
}

// Keys of the rows that renewalOffice() inserts, so that a test can choose an insurer or a line by
// key without relying on the numbers the database hands out.
struct Office
{
    int comA = 0, comB = 0, fireA = 0, motorA = 0, lifeA = 0, fireB = 0;
};

// Renewal rows by end date around [kFrom, kTo]; labels are "InsNo/Rev".
Office renewalOffice()
{
    Office o;
    // The zero birth date matters to smsHandOver(), which fills this office too: the customer must
    // not add a third row to the birthday list.
    const int cust = customer(QStringLiteral("احمدی"), QStringLiteral("0000/00/00"), QStringLiteral("علی"));
    // The first name is a single blank, so that renewalComputedFields() can check that no
    // separator is left behind the family name.
    const int vis = visitor(1, QStringLiteral("بازاریاب"), QStringLiteral(" "));
    o.comA = company(QStringLiteral("الف"));
    o.comB = company(QStringLiteral("ب"));
    o.fireA = line(o.comA, 3, QStringLiteral("آتش"));
    o.motorA = line(o.comA, 1, QStringLiteral("ثالث"));
    o.lifeA = line(o.comA, 5, QStringLiteral("عمر"));
    o.fireB = line(o.comB, 3, QStringLiteral("آتش ب"));
    // One issue date for every row, far before the window, so a list that went by issue date
    // instead of end date would come out empty.
    const QString issue = QStringLiteral("1401/05/01");
    // Ends on 1402/05/09, the last day that is too early.
    rev(ins(o.fireA, cust, vis, QStringLiteral("R1")), QStringLiteral("0"), 0, JalaliAddDays(kFrom, -1), issue, 1);
    rev(ins(o.fireA, cust, vis, QStringLiteral("R2")), QStringLiteral("0"), 0, kFrom, issue, 1);
    rev(ins(o.fireA, cust, vis, QStringLiteral("R3")), QStringLiteral("0"), 0, kTo, issue, 1);
    // Ends on 1402/06/10, the first day that is too late.
    rev(ins(o.fireA, cust, vis, QStringLiteral("R4")), QStringLiteral("0"), 0, JalaliAddDays(kTo, 1), issue, 1);
    // Its end date is the same as R2's, so the DontRepeat mark is the one thing that can keep it
    // out.
    rev(ins(o.fireA, cust, vis, QStringLiteral("R5")), QStringLiteral("0"), 0, kFrom, issue, 1, 0, 1); // renewed
    // A cancelled policy inside the window; the lists are expected to keep it.
    rev(ins(o.fireA, cust, vis, QStringLiteral("R6"), 1), QStringLiteral("0"), 0, JalaliAddDays(kFrom, 2), issue, 1);
    rev(ins(o.lifeA, cust, vis, QStringLiteral("R7")), QStringLiteral("0"), 0, JalaliAddDays(kFrom, 3), issue, 1);
    const int r8 = ins(o.fireA, cust, vis, QStringLiteral("R8"));
    // The base of R8 ends outside the window and is marked as renewed, while its endorsement below
    // ends on 1402/05/14 unmarked. The list must therefore show "R8/1" without "R8/0", which
    // proves that it judges the revision and not the policy.
    rev(r8, QStringLiteral("0"), 0, QStringLiteral("1403/01/01"), issue, 1, 0, 1);
    rev(r8, QStringLiteral("1"), 2, JalaliAddDays(kFrom, 4), issue, 1);
    rev(ins(o.motorA, cust, vis, QStringLiteral("M1")), QStringLiteral("0"), 0, JalaliAddDays(kFrom, 5), issue, 1);
    // The one row of the second insurer. It shares group 3 with R2, which separates a choice by
    // group from a choice by insurer.
    rev(ins(o.fireB, cust, vis, QStringLiteral("B1")), QStringLiteral("0"), 0, JalaliAddDays(kFrom, 6), issue, 1);
    return o;
}

// Runs a list's select with its filter and returns its rows in the given order as "InsNo/Rev". The
// select has to deliver both columns under these names, and the filter's values are bound in the
// order in which its clause uses them.
QStringList labelsOf(const QString &sql, const SqlFilter &f, const QString &order)
{
    SqlQuery q(sql + f.whereClause() + QStringLiteral(" ORDER BY ") + order);
    q.bindAll(f.values);
    // QVERIFY returns from the function without a value, so it can't be used in a helper that
    // returns a list. qFatal ends the whole test program instead and prints the statement that
    // failed.
    if (!q.exec())
        qFatal("%s\n%s", qPrintable(q.lastError().text()), qPrintable(sql));
    QStringList out;
    while (q.next()) {
        const QString r = q.value(QStringLiteral("Rev")).toString();
        out << q.value(QStringLiteral("InsNo")).toString() + QLatin1Char('/') + r;
    }
    return out;
}

// Sorted by family name, so the expected lists of birthdayWindow_data() have to be written in
// alphabetical order: first the "e" names, then "f", then "m".
QStringList familiesOf(const SqlFilter &f)
{
    SqlQuery q(birthdaySelect() + f.whereClause() + QStringLiteral(" ORDER BY Cust_Family"));
    q.bindAll(f.values);
    if (!q.exec())
        qFatal("%s", qPrintable(q.lastError().text()));
    QStringList out;
    while (q.next())
        out << q.value(QStringLiteral("Cust_Family")).toString();
    return out;
}

// The keys come back as a set, because the caller compares which rows are listed and not their
// order. A row listed twice would count once here.
QSet<qint64> keysOf(SqlListModel &m, const QString &field)
{
    QSet<qint64> keys;
    // rowCount() covers the rows loaded so far, so the model has to be drained before the loop
    // below reads it.
    while (m.canFetchMore())
        m.fetchMore();
    for (int r = 0; r < m.rowCount(); ++r)
        keys << m.value(r, field).toLongLong();
    return keys;
}

} // namespace

// Every test that reads rows opens its own TestDb and fills it itself, so the tests don't depend
// on the order in which they run.
class TstPolicyReports : public QObject
{
    Q_OBJECT
private slots:
    void renewalRows_data()
    {
        // The list names are turned into the enum by renewalRows(). Insurer and line are given as
        // short names because their keys don't exist until the office has been inserted for the
        // row.
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("insurer"); // "", "A", "B"
        QTest::addColumn<int>("group");       // 0: none
        QTest::addColumn<QString>("line");    // "", "fireA", "none" (an empty line box)
        QTest::addColumn<QStringList>("expected");
        // In order of end date: R2 on the first day, then R6, R7, R8/1, M1 and B1 two to six days
        // later, and R3 on the last day.
        const QStringList all = {"R2/0", "R6/0", "R7/0", "R8/1", "M1/0", "B1/0", "R3/0"};
        QTest::newRow("overall: endorsement, cancelled and life kept, renewed and outside left")
            << "all" << "" << 0 << "" << all;
        QTest::newRow("one insurer") << "company" << "A" << 0 << ""
                                     << QStringList{"R2/0", "R6/0", "R7/0", "R8/1", "M1/0", "R3/0"};
        // Group 3 crosses both insurers: B1 of the second one stays, while life (R7) and motor
        // (M1) drop out.
        QTest::newRow("group, every insurer") << "group" << "" << 3 << ""
                                              << QStringList{"R2/0", "R6/0", "R8/1", "B1/0", "R3/0"};
        QTest::newRow("group and insurer") << "group" << "B" << 3 << "" << QStringList{"B1/0"};
        QTest::newRow("life group") << "group" << "" << 5 << "" << QStringList{"R7/0"};
        // The line belongs to insurer A, so B1 is missing here although it is in the same group.
        QTest::newRow("line") << "subgroup" << "A" << 3 << "fireA" << QStringList{"R2/0", "R6/0", "R8/1", "R3/0"};
        // An empty line box is not the same as no choice of line: it must give an empty list and
        // not the whole group.
        QTest::newRow("empty line box lists nothing") << "subgroup" << "B" << 1 << "none" << QStringList{};
    }
    void renewalRows()
    {
        QFETCH(QString, list);
        QFETCH(QString, insurer);
        QFETCH(int, group);
        QFETCH(QString, line);
        QFETCH(QStringList, expected);
        // Qt runs this function once for each data row, so each row gets a fresh database and a
        // newly filled office.
        TestDb db;
        QVERIFY2(db.ok(), qPrintable(db.error()));
        const Office o = renewalOffice();
        // Fields that the data row doesn't name keep their defaults, and the first row expects
        // those defaults to narrow nothing.
        RenewalChoice c;
        if (insurer == QLatin1String("A"))
            c.idCom = o.comA;
        if (insurer == QLatin1String("B"))
            c.idCom = o.comB;
        if (group)
            c.idInsgr = group;
        if (line == QLatin1String("fireA"))
            c.idInSbGr = o.fireA;
        // -1 stands for the empty line box and matches no line's key.
        if (line == QLatin1String("none"))
            c.idInSbGr = -1;
        // Any text other than the first three ends up as BySubGroup, so a new data row must spell
        // its list exactly as it is compared here.
        const RenewalList kind = list == QLatin1String("all")       ? RenewalList::All
                                 : list == QLatin1String("company") ? RenewalList::ByCompany
                                 : list == QLatin1String("group")   ? RenewalList::ByGroup
                                                                    : RenewalList::BySubGroup;
        // The key as second sort column gives rows with the same end date a fixed order, so the
        // comparison can't depend on how the database happens to return them.
        QCOMPARE(labelsOf(renewalSelect(kind), renewalFilter(kFrom, kTo, c),
                          QStringLiteral("tbl_Rev.End_Date, tbl_Rev.idRev")),
                 expected);
    }

    // The joined names and "line / group" are built as texts (`+` on texts would give 0).
    void renewalComputedFields()
    {
        TestDb db;
        QVERIFY(db.ok());
        const Office o = renewalOffice();
        RenewalChoice c;
        // Insurer B has the single row B1 in the window, so one next() reaches it and a second one
        // must fail.
        c.idCom = o.comB;
        const SqlFilter f = renewalFilter(kFrom, kTo, c);
        SqlQuery q(renewalSelect(RenewalList::ByCompany) + f.whereClause());
        q.bindAll(f.values);
        QVERIFY(q.exec() && q.next());
        // Family and first name are joined by the Arabic comma U+060C and a space.
        QCOMPARE(q.value(QStringLiteral("Cust_FN")).toString(), QStringLiteral("احمدی\u060C علی"));
        QCOMPARE(q.value(QStringLiteral("Vis_FN")).toString(), QStringLiteral("بازاریاب")); // blank name
        // The group's name is taken from the row itself, so the test checks how the text is put
        // together and doesn't depend on what the group is called.
        QCOMPARE(q.value(QStringLiteral("InsName")).toString(), QStringLiteral("آتش ب / ") +
                                                                  q.value(QStringLiteral("Ins_Group")).toString());
        QVERIFY(!q.next());
        // The overall list has no InsName.
        SqlQuery all(renewalSelect(RenewalList::All) + QStringLiteral(" LIMIT 1"));
        QVERIFY(all.exec());
        // indexOf() gives -1 for a column that the result doesn't have. The columns are known
        // without looking at any row, so one row is enough for the statement.
        QCOMPARE(all.query().record().indexOf(QStringLiteral("InsName")), -1);
    }

    void birthdayWindow_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("expected");
        // m0704 and m0713 are born one day outside the two ends and must be missing.
        QTest::newRow("within a month, both ends") << "07/05" << "07/12" << QStringList{"m0705", "m0712"};
        // Month 7 has 30 days, so 07/31 is no real date. It must still be accepted as a bound and
        // take in m0730.
        QTest::newRow("day 31 of a 30-day month as upper bound")
            << "07/13" << "07/31" << QStringList{"m0713", "m0730"};
        // The start is later in the year than the end, so the window runs from 12/20 to the year's
        // end and on from 01/01 to 01/10. f0111 falls one day behind it.
        QTest::newRow("across the new year") << "12/20" << "01/10" << QStringList{"e1230", "f0105"};
        // This day exists in leap years alone, so a window built from real dates of an ordinary
        // year could lose it.
        QTest::newRow("Esfand 30 alone") << "12/30" << "12/30" << QStringList{"e1230"};
        QTest::newRow("whole year: no date never matches")
            << "01/01" << "12/31" << QStringList{"e1230", "f0105", "f0111", "m0704", "m0705", "m0712", "m0713", "m0730"};
        // Month 13 makes the start invalid. If it were handled like a window across the new year,
        // f0105 would be listed; the expected result is nobody.
        QTest::newRow("not a month/day") << "13/01" << "01/10" << QStringList{};
    }
    void birthdayWindow()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, expected);
        TestDb db;
        QVERIFY(db.ok());
        // The families are named after their month and day, so a failed comparison shows at once
        // which birthday was wrong. The years differ because they must play no part.
        for (const auto &[family, bd] : QList<QPair<QString, QString>>{{"m0704", "1360/07/04"},
                                                                     {"m0705", "1361/07/05"},
                                                                     {"m0712", "1362/07/12"},
                                                                     {"m0713", "1362/07/13"},
                                                                     {"m0730", "1362/07/30"},
                                                                     {"e1230", "1399/12/30"},
                                                                     {"f0105", "1370/01/05"},
                                                                     {"f0111", "1370/01/11"},
                                                                     {"empty", ""},
                                                                     {"zero", "0000/00/00"}})
            customer(family, bd);
        QCOMPARE(familiesOf(birthdayFilter(from, to)), expected);
    }

    void birthdayCaption()
    {
        // Both parts are padded to two digits, which the comparison with stored birth dates like
        // 1361/07/05 needs.
        QCOMPARE(monthDay(7, 5), QStringLiteral("07/05"));
        QCOMPARE(birthdayCaptionDates(1403, QStringLiteral("07/05"), QStringLiteral("07/12")),
                 qMakePair(QStringLiteral("1403/07/05"), QStringLiteral("1403/07/12")));
        // The end lies before the start within the year, so it belongs to the following one:
        // 1403/12/20 to 1404/01/10.
        QCOMPARE(birthdayCaptionDates(1403, QStringLiteral("12/20"), QStringLiteral("01/10")),
                 qMakePair(QStringLiteral("1403/12/20"), QStringLiteral("1404/01/10")));
    }

    // Issued in [1402/01/01, 1402/06/31]: fire (group 3) of insurer A has a base of 1,000 with a
    // surcharge of 10, an increasing endorsement of 200, a decreasing one of 300 and a cancelled
    // policy of 500, and one base issued a day early; motor (group 1) of insurer B a base of 100.
    // A receipt with a discount of 7, dated outside the window, is against the fire base.
    void issuance_data()
    {
        QTest::addColumn<bool>("oneInsurerB");
        QTest::newRow("every insurer") << false;
        QTest::newRow("insurer B") << true;
    }
    void issuance()
    {
        QFETCH(bool, oneInsurerB);
        TestDb db;
        QVERIFY(db.ok());
        const int cust = customer(QStringLiteral("مشتری"));
        const int vis = visitor(1, QStringLiteral("بازاریاب"));
        const int comA = company(QStringLiteral("الف"));
        const int comB = company(QStringLiteral("ب"));
        const int fire = line(comA, 3, QStringLiteral("آتش"));
        const int motor = line(comB, 1, QStringLiteral("ثالث"));
        const QString from = QStringLiteral("1402/01/01"), to = QStringLiteral("1402/06/31");
        const QString end = QStringLiteral("1403/01/01");
        const int p9 = ins(fire, cust, vis, QStringLiteral("9"));
        // Issued on the first day of the window, while revision 2 below is issued on its last day,
        // so both bounds are checked as inclusive.
        const int base = rev(p9, QStringLiteral("0"), 0, end, from, 1000, 10);
        rev(p9, QStringLiteral("1"), 1, end, QStringLiteral("1402/03/01"), 200);
        rev(p9, QStringLiteral("2"), 2, end, to, 300);
        rev(ins(fire, cust, vis, QStringLiteral("10"), 1), QStringLiteral("0"), 0, end, QStringLiteral("1402/02/01"), 500);
        // Issued one day before the window. Its cost of 5,000 is larger than all the others
        // together, so it would show in any sum it slipped into.
        rev(ins(fire, cust, vis, QStringLiteral("11")), QStringLiteral("0"), 0, end, QStringLiteral("1401/12/29"), 5000);
        rev(ins(motor, cust, vis, QStringLiteral("2")), QStringLiteral("0"), 0, end, QStringLiteral("1402/04/01"), 100);
        const int rec = instalment("rec", base, 1, QStringLiteral("1402/02/01"), 1000);
        // 993 received and 7 of discount make up the instalment of 1,000. The receipt is dated
        // 1403/02/01, so the discount can be found only by the issue date of the revision it
        // belongs to and not by its own date.
        insert(QStringLiteral("INSERT INTO tbl_Receives (idRecGhest, idRec_Type, Receive_Date, Receive, Rec_Discount)"
                              " VALUES (?, 2, '1403/02/01', 993, 7)"),
               {rec});

        const qint64 idCom = oneInsurerB ? comB : AllInsurers;
        const IssuanceStatistics s = issuanceStatistics(from, to, idCom);
        QVERIFY2(s.ok, qPrintable(s.error.text()));
        // The statistics have one row for each group from 1 to 9 in this order, also for groups
        // without a policy, so group n is found at index n - 1.
        QCOMPARE(s.rows.size(), 9);
        for (int i = 0; i < 9; ++i)
            QCOMPARE(s.rows.at(i).idInsgr, qint64(i + 1));
        const GroupIssuance &g1 = s.rows.at(0), &g3 = s.rows.at(2), &g2 = s.rows.at(1);
        QCOMPARE(g1.count, std::optional<qint64>(1));
        QCOMPARE(g1.value, std::optional<qint64>(100));
        QVERIFY(!g1.discount); // no receipt: an empty cell
        // A group without revisions has no values at all, which is different from zeros. The
        // totals below do become 0 when there is nothing to add.
        QVERIFY(!g2.count && !g2.value && !g2.surcharge && !g2.discount);
        if (oneInsurerB) {
            QVERIFY(!g3.count && !g3.discount);
            QCOMPARE(s.totalCount, 1);
            QCOMPARE(s.totalValue, 100);
            QCOMPARE(s.totalDiscount, 0);
        } else {
            // Every revision counted, unsigned.
            QCOMPARE(g3.count, std::optional<qint64>(4));
            // 1,000 + 200 + 300 + 500: the decreasing endorsement and the cancelled policy are
            // added like the rest.
            QCOMPARE(g3.value, std::optional<qint64>(2000));
            QCOMPARE(g3.surcharge, std::optional<qint64>(10));
            QCOMPARE(g3.discount, std::optional<qint64>(7));
            QCOMPARE(s.totalCount, 5);
            // The 2,000 of fire and the 100 of motor.
            QCOMPARE(s.totalValue, 2100);
            QCOMPARE(s.totalSurcharge, 10);
            QCOMPARE(s.totalDiscount, 7);
        }

        // The list: the same revisions, by policy number descending as text ("9" before "10").
        const SqlFilter f = issuanceListFilter(from, to, idCom);
        const QStringList rows = labelsOf(issuanceListSelect(), f, issuanceListOrder());
        // As text "9" sorts above "2" and "2" above "10"; within policy 9 the newest revision
        // comes first.
        QCOMPARE(rows, oneInsurerB ? QStringList{"2/0"} : (QStringList{"9/2", "9/1", "9/0", "2/0", "10/0"}));
        // Its totals weigh each revision by its kind's sign: the decreasing endorsement subtracts.
        const QList<ReportTotal> totals = issuanceListTotals(from, to, idCom);
        QCOMPARE(totals.size(), 4);
        // The order of the totals is fixed: count, premium and surcharge are the first three of
        // the four.
        const TotalResult count = RunTotal(totals.at(0)), pay = RunTotal(totals.at(1)), sur = RunTotal(totals.at(2));
        QVERIFY(count.ok && pay.ok && sur.ok);
        QCOMPARE(count.value, rows.size());
        // This gives 1,500 where the statistics gave 2,100. The difference of 600 is twice the
        // decreasing endorsement of 300, which is subtracted here and added there.
        QCOMPARE(pay.value, oneInsurerB ? 100 : 1000 + 200 - 300 + 500 + 100);
        QCOMPARE(sur.value, oneInsurerB ? 0 : 10);
    }

    // The sending forms list exactly the rows of the list's last run, also across the new year;
    // before a run they list nobody.
    void smsHandOver()
    {
        TestDb db;
        QVERIFY(db.ok());
        const Office o = renewalOffice();
        // 12/25 and 01/03 lie on either side of the new year inside the window used below. The
        // third customer is born on 02/01, outside it, and the last one has no usable date.
        for (const auto &[family, bd] : QList<QPair<QString, QString>>{
                 {"e1225", "1360/12/25"}, {"f0103", "1361/01/03"}, {"m0101x", "1362/02/01"}, {"zero", "0000/00/00"}})
            customer(family, bd);

        RenewalChoice c;
        c.idCom = o.comA;
        SmsListRequest r;
        r.source = SmsListSource::RenewalList;
        r.filter = renewalFilter(kFrom, kTo, c);
        SqlListModel sms;
        const SmsListSpec renewals = SmsLists::repeat({documentChainFrom, PolicyNumberColumn});
        SmsLists::setUp(&sms, renewals, r);
        QVERIFY(sms.refresh());
        // The filter is already set and would match rows, so the empty list comes from hasRun
        // alone.
        QCOMPARE(sms.totalRows(), 0); // not run
        r.hasRun = true;
        // The request has changed, so the model is set up again before it is refreshed.
        SmsLists::setUp(&sms, renewals, r);
        QVERIFY2(sms.refresh(), qPrintable(sms.lastError().text()));
        // The expected keys are read straight from the document chain with the same filter, so the
        // two sides share the condition but not the way the rows are fetched.
        SqlQuery q(QStringLiteral("SELECT tbl_Rev.idRev FROM ") + documentChainFrom(QStringLiteral("tbl_Rev")) +
                   r.filter.whereClause());
        q.bindAll(r.filter.values);
        QVERIFY(q.exec());
        QSet<qint64> listed;
        while (q.next())
            listed << q.value(0).toLongLong();
        // R2, R6, R7, R8/1, M1 and R3. Without this count, two empty sets would pass the
        // comparison below.
        QCOMPARE(listed.size(), 6);
        QCOMPARE(keysOf(sms, QStringLiteral("idRev")), listed);

        SmsListRequest b;
        b.source = SmsListSource::BirthdayList;
        b.filter = birthdayFilter(QStringLiteral("12/20"), QStringLiteral("01/10"));
        b.hasRun = true;
        SqlListModel cust;
        SmsLists::setUp(&cust, SmsLists::customers(true), b);
        QVERIFY2(cust.refresh(), qPrintable(cust.lastError().text()));
        // e1225 and f0103.
        QCOMPARE(cust.totalRows(), 2);
    }
};

// The class is declared in a .cpp file, so the moc output has to be included at its end, or the
// class's meta-object code would be missing when linking.
QTEST_MAIN(TstPolicyReports)
#include "tst_policyreports.moc"
