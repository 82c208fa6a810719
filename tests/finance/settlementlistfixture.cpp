/*
 * Fills the test database with one live policy and one cancelled policy whose instalments and
 * settlements have known dates and amounts. Each policy goes through the regular save first, then
 * its generated schedules are replaced by rows written directly with SQL. The instalment helpers
 * return row ids, which the settlement helpers need to attach their payments or receipts. Payment
 * and receipt sides are built in step, and only the live policy's ids go back to the caller. The
 * database must be open beforehand.
 */
#include "settlementlistfixture.h"

#include "common/database.h"
#include "policyfixture.h"
#include "testdb.h"

#include <QTest>

namespace ListFixture {

namespace {

// Returns the revision id, which the instalment rows hang on; a negative id from the save means it
// was refused.
int newPolicy(const QString &insNo)
{
    const Fixture::Parties p = Fixture::makeParties();
    const PolicySaveResult r = Fixture::saveNew(Fixture::validEntry(p, insNo));
    if (r.idRev < 0)
        qFatal("fixture policy refused: %s", qPrintable(r.message));
    // The generated schedules make way for the fixture's own instalments.
    execSql(QStringLiteral("DELETE FROM tbl_pay_Aghsat WHERE idRev = ?"), {r.idRev});
    execSql(QStringLiteral("DELETE FROM tbl_rec_Aghsat WHERE idRev = ?"), {r.idRev});
    return r.idRev;
}

// The condition is stored as given: make passes 1 for instalments settled in full and 0 for open
// ones.
int payRow(int idRev, int no, const QString &due, qint64 cost, int condition)
{
    return insert(QStringLiteral("INSERT INTO tbl_pay_Aghsat (idRev, pay_Ghest_No, pay_Ghest_Date, pay_Ghest_Cost, "
                                 "pay_Condition) VALUES (?, ?, ?, ?, ?)"),
                  {idRev, no, due, cost, condition});
}

int recRow(int idRev, int no, const QString &due, qint64 cost, int condition)
{
    return insert(QStringLiteral("INSERT INTO tbl_rec_Aghsat (idRev, rec_Ghest_No, rec_Ghest_Date, rec_Ghest_Cost, "
                                 "rec_Condition) VALUES (?, ?, ?, ?, ?)"),
                  {idRev, no, due, cost, condition});
}

// Adds the payment row only. The instalment's condition is not updated, so it must already match
// what is paid here.
void pay(int id, const QString &date, qint64 amount)
{
    insert(QStringLiteral("INSERT INTO tbl_Payments (idPayGhest, idPay_Type, Payment_Date, Payment) VALUES (?, 3, ?, ?)"),
           {id, date, amount});
}

// The discount has its own column and is not part of the amount received.
void receive(int id, const QString &date, qint64 amount, qint64 discount = 0)
{
    insert(QStringLiteral("INSERT INTO tbl_Receives (idRecGhest, idRec_Type, Receive_Date, Receive, Rec_Discount) "
                          "VALUES (?, 3, ?, ?, ?)"),
           {id, date, amount, discount});
}

} // namespace

Office make()
{
    Office o;
    o.idRev = newPolicy(QStringLiteral("1001"));
    // The three arrays run in parallel: index 2 is instalment 3, 800,000 due 1400/07/05 with
    // condition 1.
    const QString due[3] = {QStringLiteral("1400/06/15"), QStringLiteral("1400/07/20"), QStringLiteral("1400/07/05")};
    const qint64 cost[3] = {1000000, 2000000, 800000};
    const int cond[3] = {0, 0, 1};
    for (int i = 0; i < 3; ++i) {
        o.payIds[i] = payRow(o.idRev, i + 1, due[i], cost[i], cond[i]);
        o.recIds[i] = recRow(o.idRev, i + 1, due[i], cost[i], cond[i]);
    }
    // Due before the window but paid inside it, so selecting by due date and by payment date give
    // different results.
    pay(o.payIds[0], QStringLiteral("1400/07/10"), 250000);
    receive(o.recIds[0], QStringLiteral("1400/07/10"), 250000);
    // The reverse case: due inside, paid before. 1,400,000 stays open on the payment side; the
    // receipt side comes to 1,300,000 once the discount is counted.
    pay(o.payIds[1], QStringLiteral("1400/06/01"), 600000);
    receive(o.recIds[1], QStringLiteral("1400/06/01"), 600000, 100000);
    pay(o.payIds[2], QStringLiteral("1400/07/05"), 800000);
    receive(o.recIds[2], QStringLiteral("1400/07/05"), 800000);
    // An instalment of amount 0 with a payment of 0 inside the window.
    const int zeroPay = payRow(o.idRev, 0, QStringLiteral("1400/07/12"), 0, 1);
    const int zeroRec = recRow(o.idRev, 0, QStringLiteral("1400/07/12"), 0, 1);
    pay(zeroPay, QStringLiteral("1400/07/12"), 0);
    receive(zeroRec, QStringLiteral("1400/07/12"), 0);

    // A cancelled policy: nothing of it is listed or totalled.
    const int voidRev = newPolicy(QStringLiteral("2002"));
    // The flag sits on the policy, not the revision, hence the subselect. Payments inside the
    // window total 250,000 + 800,000 = 1,050,000; if this policy leaked in, they would total
    // 2,050,000.
    execSql(QStringLiteral("UPDATE tbl_Ins SET Void = 1 WHERE idIns = (SELECT idIns FROM tbl_Rev WHERE idRev = ?)"),
            {voidRev});
    const int vp = payRow(voidRev, 1, QStringLiteral("1400/07/15"), 5000000, 0);
    const int vr = recRow(voidRev, 1, QStringLiteral("1400/07/15"), 5000000, 0);
    pay(vp, QStringLiteral("1400/07/15"), 1000000);
    receive(vr, QStringLiteral("1400/07/15"), 1000000);
    return o;
}

} // namespace ListFixture
