// The nine reminder counts on an office whose rows lie just inside, on and just outside both bounds
// of every window, with the rows each category must leave out (settled, zero, cancelled, the other
// group, cleared, other settlement kinds, endorsements, rows marked not to renew).
#include "common/jalali.h"
#include "officerows.h"
#include "reminders/reminderdashboard.h"
#include "reminders/reminderselection.h"
#include "testdb.h"

#include <QTest>

using namespace OfficeRows;

namespace {

ReminderWindows testWindows() { return sampleWindows(); }

QString day(const QString &d, int n)
{
    return JalaliAddDays(d, n);
}

// Writes the office; every row that a category must count is marked "in" in a comment.
void buildOffice(const ReminderWindows &w)
{
    const int cust = customer(QStringLiteral("مشتری"), QStringLiteral("1365/06/15"));
    const int vis = visitor(1, QStringLiteral("بازاریاب"));
    const int com = company(QStringLiteral("بیمه"));
    const int fire = line(com, 3, QStringLiteral("آتش"));
    const int motor = line(com, 1, QStringLiteral("ثالث"));
    const int life = line(com, 5, QStringLiteral("عمر"));

    // Non-life instalments, both sides on the same dates.
    const Policy p1 = policy(fire, cust, vis, QStringLiteral("P1"));
    const QString ga = w.DateAfter_Ghest, gb = w.DateBefor_Ghest;
    int no = 0;
    for (const char *side : {"pay", "rec"}) {
        no = 0;
        instalment(side, p1.idRev, no++, day(ga, -1), 100);      // out
        instalment(side, p1.idRev, no++, ga, 100);               // in
        instalment(side, p1.idRev, no++, day(ga, 1), 100);       // in
        instalment(side, p1.idRev, no++, day(gb, -1), 100);      // in
        instalment(side, p1.idRev, no++, gb, 100);               // in
        instalment(side, p1.idRev, no++, day(gb, 1), 100);       // out
        instalment(side, p1.idRev, no++, ga, 100, true);         // settled: out
        instalment(side, p1.idRev, no++, ga, 0);                 // nothing owed: out
    }
    // A receivable the payable side does not have, so that swapped tables show.
    instalment("rec", p1.idRev, no++, day(ga, 3), 100); // in (receivable)
    // An endorsement's instalments count like the base revision's.
    const int e1 = endorsement(p1.idIns, QStringLiteral("1"));
    instalment("pay", e1, 1, day(ga, 2), 50); // in
    instalment("rec", e1, 1, day(ga, 2), 50); // in
    // Cancelled, surrendered and withdrawn policies are left out; a motor policy counts.
    for (int v = 1; v <= 3; ++v) {
        const Policy pv = policy(fire, cust, vis, QStringLiteral("V%1").arg(v), v);
        instalment("pay", pv.idRev, 1, ga, 100);
        instalment("rec", pv.idRev, 1, ga, 100);
    }
    const Policy pm = policy(motor, cust, vis, QStringLiteral("M1"));
    const int motorPay = instalment("pay", pm.idRev, 1, gb, 100); // in
    instalment("rec", pm.idRev, 1, gb, 100);                      // in

    // Life instalments.
    const Policy pl = policy(life, cust, vis, QStringLiteral("L1"));
    const QString la = w.DateAfter_Life, lb = w.DateBefor_Life;
    for (const char *side : {"pay", "rec"}) {
        instalment(side, pl.idRev, 0, day(la, -1), 100); // out
        instalment(side, pl.idRev, 1, la, 100);          // in
        instalment(side, pl.idRev, 2, lb, 100);          // in
        instalment(side, pl.idRev, 3, day(lb, 1), 100);  // out
        instalment(side, pl.idRev, 4, la, 100, true);    // settled: out
        instalment(side, pl.idRev, 5, ga, 0);            // nothing owed: out
    }
    instalment("pay", pl.idRev, 6, ga, 100); // in (payable only)
    const Policy plv = policy(life, cust, vis, QStringLiteral("L2"), 1);
    instalment("pay", plv.idRev, 1, la, 100); // cancelled: out
    instalment("rec", plv.idRev, 1, la, 100);

    // Renewals: base revisions by end date.
    const QString ra = w.DateAfter_Repeat, rb = w.DateBefor_Repeat;
    policy(fire, cust, vis, QStringLiteral("R1"), 0, false, day(ra, -1));       // out
    policy(fire, cust, vis, QStringLiteral("R2"), 0, false, ra);                // in
    policy(fire, cust, vis, QStringLiteral("R3"), 0, false, rb);                // in
    policy(fire, cust, vis, QStringLiteral("R4"), 0, false, day(rb, 1));        // out
    policy(fire, cust, vis, QStringLiteral("R5"), 0, false, ra, {}, true);      // not to renew: out
    policy(fire, cust, vis, QStringLiteral("R6"), 1, false, day(ra, 5));        // cancelled: in
    policy(life, cust, vis, QStringLiteral("R7"), 0, false, day(ra, 6));        // life: in
    const Policy r8 = policy(fire, cust, vis, QStringLiteral("R8"));
    endorsement(r8.idIns, QStringLiteral("1"), day(ra, 7));                     // endorsement: out

    // Cheques paid: one row per instalment a cheque pays.
    const QString ka = w.DateAfter_Check, kb = w.DateBefor_Check;
    const int payRow = motorPay;
    payment(payRow, 1, day(ka, -1), 10, QStringLiteral("c1"));                  // out
    payment(payRow, 1, ka, 10, QStringLiteral("c2"));                           // in
    payment(payRow, 1, kb, 10, QStringLiteral("c3"));                           // in
    payment(payRow, 1, day(kb, 1), 10, QStringLiteral("c4"));                   // out
    payment(payRow, 1, day(ka, 2), 10, QStringLiteral("c5"), QStringLiteral("1402/05/20")); // cleared: out
    payment(payRow, 2, day(ka, 2), 10, QStringLiteral("slip"));                 // a slip: out
    // One cheque paying three instalments adds three.
    const Policy pc = policy(fire, cust, vis, QStringLiteral("C1"));
    for (int i = 1; i <= 3; ++i) {
        const int g = instalment("pay", pc.idRev, i, QStringLiteral("1401/01/01"), 100, true);
        payment(g, 1, day(ka, 4), 100, QStringLiteral("c6")); // in x3
    }
    // Cheques received.
    const int recRow = instalment("rec", pc.idRev, 1, QStringLiteral("1401/01/01"), 100, true);
    receipt(recRow, 1, day(ka, -1), 10, QStringLiteral("d1"));                  // out
    receipt(recRow, 1, ka, 10, QStringLiteral("d2"));                           // in
    receipt(recRow, 1, kb, 10, QStringLiteral("d3"));                           // in
    receipt(recRow, 1, day(kb, 1), 10, QStringLiteral("d4"));                   // out
    receipt(recRow, 1, ka, 10, QStringLiteral("d5"), QStringLiteral("1402/05/06")); // cleared: out
    receipt(recRow, 3, ka, 10, QString());                                      // cash: out

    // Birthdays across the new year (the fixture's first customer, born 1365/06/15, is out).
    customer(QStringLiteral("b1"), QStringLiteral("1360/12/24")); // out
    customer(QStringLiteral("b2"), QStringLiteral("1360/12/25")); // in
    customer(QStringLiteral("b3"), QStringLiteral("1399/12/30")); // in: leap day, end of the old year
    customer(QStringLiteral("b4"), QStringLiteral("1370/01/01")); // in
    customer(QStringLiteral("b5"), QStringLiteral("1370/01/05")); // in
    customer(QStringLiteral("b6"), QStringLiteral("1370/01/06")); // out
    customer(QStringLiteral("b7"));                               // no birth date: out

    // Missing coupons: policies of every state; endorsements do not add policies.
    const Policy c1 = policy(motor, cust, vis, QStringLiteral("K1"), 0, true); // in
    endorsement(c1.idIns, QStringLiteral("1"));
    endorsement(c1.idIns, QStringLiteral("2"));
    policy(motor, cust, vis, QStringLiteral("K2"), 1, true);                    // cancelled: in
}

} // namespace

class TstReminderSelection : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void counts_data();
    void counts();
    void birthdayWindows_data();
    void birthdayWindows();
    void failingCountLeavesTheOthers();
    void windowsNotSetCountNothing();
};

void TstReminderSelection::counts_data()
{
    QTest::addColumn<ReminderKind>("kind");
    QTest::addColumn<int>("expected");
    QTest::newRow("payables") << ReminderKind::Payments << 6;
    QTest::newRow("receivables") << ReminderKind::Receives << 7;
    QTest::newRow("life payables") << ReminderKind::LifePayments << 3;
    QTest::newRow("life receivables") << ReminderKind::LifeReceives << 2;
    QTest::newRow("renewals") << ReminderKind::Renewals << 4;
    QTest::newRow("cheques paid") << ReminderKind::ChequePayments << 5;
    QTest::newRow("cheques received") << ReminderKind::ChequeReceives << 2;
    QTest::newRow("birthdays") << ReminderKind::Birthdays << 4;
    QTest::newRow("missing coupons") << ReminderKind::CouponLack << 2;
}

void TstReminderSelection::counts()
{
    QFETCH(ReminderKind, kind);
    QFETCH(int, expected);
    TestDb db;
    const ReminderWindows w = testWindows();
    buildOffice(w);
    QString error;
    const auto n = ReminderSelection::of(kind, w).count(Db::connection(), &error);
    QVERIFY2(n.has_value(), qPrintable(error));
    QCOMPARE(*n, expected);
    // The recount of the panel gives the same figure.
    QCOMPARE(ReminderDashboard::countAll(w).counts[indexOf(kind)].value_or(-1), expected);
    // So do the rows the category's list selects with all its joins (the coupon list shows a
    // policy once per revision; the counter counts the policies).
    const ReminderSelection sel = ReminderSelection::of(kind, w);
    SqlQuery listed(QStringLiteral("SELECT COUNT(%1) FROM %2%3")
                        .arg(kind == ReminderKind::CouponLack ? QStringLiteral("DISTINCT tbl_Ins.idIns")
                                                              : QStringLiteral("*"),
                             sel.from, sel.filter.whereClause()));
    listed.bindAll(sel.filter.values);
    QVERIFY2(listed.exec() && listed.next(), qPrintable(listed.lastError().text()));
    QCOMPARE(listed.value(0).toInt(), expected);
}

void TstReminderSelection::birthdayWindows_data()
{
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QStringList>("listed");
    const QStringList births = {"1365/05/10", "1370/05/20", "1360/05/21", "1360/05/09", "1380/12/29",
                                "1399/12/30", "1390/01/01", "0000/00/00"};
    QTest::newRow("within a month") << "1402/05/10" << "1402/05/20"
                                    << QStringList{"1365/05/10", "1370/05/20"};
    QTest::newRow("end of a common year") << "1402/12/20" << "1402/12/29" << QStringList{"1380/12/29"};
    QTest::newRow("end of a leap year") << "1403/12/20" << "1403/12/30"
                                        << QStringList{"1380/12/29", "1399/12/30"};
    QTest::newRow("across the new year") << "1403/12/29" << "1404/01/01"
                                         << QStringList{"1380/12/29", "1399/12/30", "1390/01/01"};
    QTest::newRow("a single day") << "1402/01/01" << "1402/01/01" << QStringList{"1390/01/01"};
    QTest::newRow("a whole year or more") << "1402/05/10" << "1403/05/10"
                                          << QStringList(births.begin(), births.end() - 1);
    QTest::newRow("reversed bounds") << "1402/05/20" << "1402/05/10" << QStringList{};
    QTest::newRow("not dates") << "" << "1402/05/10" << QStringList{};
}

void TstReminderSelection::birthdayWindows()
{
    QFETCH(QString, after);
    QFETCH(QString, before);
    QFETCH(QStringList, listed);
    TestDb db;
    for (const char *b : {"1365/05/10", "1370/05/20", "1360/05/21", "1360/05/09", "1380/12/29",
                          "1399/12/30", "1390/01/01", "0000/00/00"})
        customer(QStringLiteral("c"), QString::fromLatin1(b));
    const SqlFilter f = birthdayWindowFilter(after, before);
    SqlQuery q(QStringLiteral("SELECT Cust_BD FROM tbl_Customer") + f.whereClause() +
               QStringLiteral(" ORDER BY Cust_BD"));
    q.bindAll(f.values);
    QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    QStringList got;
    while (q.next())
        got << q.value(0).toString();
    listed.sort();
    QCOMPARE(got, listed);
}

void TstReminderSelection::failingCountLeavesTheOthers()
{
    TestDb db;
    const ReminderWindows w = testWindows();
    buildOffice(w);
    QVERIFY(execSql(QStringLiteral("DROP TABLE tbl_Receives")));
    const ReminderCounts c = ReminderDashboard::countAll(w);
    QVERIFY(!c.counts[indexOf(ReminderKind::ChequeReceives)].has_value());
    QCOMPARE(c.errors.size(), 1);
    QVERIFY(c.errors.first().contains(QStringLiteral("هشدار چکهای دریافتی")));
    QCOMPARE(c.counts[indexOf(ReminderKind::ChequePayments)].value_or(-1), 5);
    QCOMPARE(c.counts[indexOf(ReminderKind::CouponLack)].value_or(-1), 2);
}

void TstReminderSelection::windowsNotSetCountNothing()
{
    TestDb db;
    const ReminderWindows w = testWindows();
    buildOffice(w);
    const ReminderCounts c = ReminderDashboard::countAll(ReminderWindows());
    for (ReminderKind k : AllReminderKinds)
        QCOMPARE(c.counts[indexOf(k)].value_or(-1), k == ReminderKind::CouponLack ? 2 : 0);
}

QTEST_GUILESS_MAIN(TstReminderSelection)
#include "tst_reminderselection.moc"
