// Hand edits of the two schedules of a revision: each operation with its renumbering and its
// write-back to the revision, the settled flag after edits of paid, partly paid, discounted and
// decreasing-endorsement instalments, the checks of the typed values, and a failure injected in the
// middle of an operation, which leaves the schedule exactly as it was.
#include "common/commontexts.h"
#include "common/database.h"
#include "finance/settlement.h"
#include "policies/scheduleeditor.h"
#include "policies/scheduleside.h"
#include "policies/scheduletexts.h"
#include "policyfixture.h"
#include "testdb.h"

#include <QSqlRecord>
#include <QTest>

using namespace Fixture;

// Drives ScheduleEditor against a stored policy and compares rows, ids and revision terms with
// worked values. makePolicy stores the example, values builds input that counts as already
// checked, editorOf opens the editor on one revision, and an operation then answers with a
// ScheduleOpResult. What it did is read back from the tables through payRows, recRows, payTerms
// and recTerms, or through snapshotOf where nothing may have changed. Row numbers shift with
// edits, so the tests hold on to row ids to follow an instalment.
class TstScheduleEditor : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs after each test function and data row, also after a failure, so the next TestDb does
    // not meet an old connection.
    void cleanup() { Db::closeAll(); }
    void editRenumbersAndWritesBack();
    void addRun_data();
    void addRun();
    void deleteOneAndAll();
    void deleteRefusedWhileSettled();
    void deleteEverything();
    void settledFlag_data();
    void settledFlag();
    void failureLeavesScheduleAsItWas_data();
    void failureLeavesScheduleAsItWas();
    void checks_data();
    void checks();
    void totalsWeightedBySign();
    void lifeBaseRevisionCountsEveryRow();
    void sideNamesMatchTheSchema();
    void unreadableSettlementsAreNoAmount();
};

namespace {

const QChar CR(13);

// Both ids are needed: endorsements are added to the policy, while schedules belong to a revision.
// -1 means not set.
struct Policy
{
    int idIns = -1;
    int idRev = -1;
};

// The worked example: premium 12,000,000 with 500,000 penalties; rows 0 on 1400/05/31 and 1 to 3
// monthly from 1400/06/31, 3,000,000 each.
Policy makePolicy(int group = 3)
{
    // The group decides which rules the policy follows: the life test passes 5, the other tests
    // keep the default of 3.
    const Parties p = makeParties(group);
    const PolicySaveResult r = saveNew(validEntry(p));
    // qFatal and not QVERIFY, which does not compile in a function that returns a value.
    if (!r.saved())
        qFatal("policy not saved: %s", qPrintable(r.message));
    return {r.idIns, r.idRev};
}

// The editor is given the function that refreshes the settled flag from outside; the tests use the
// real one, so flags come from the stored payments and receipts.
ScheduleEditor editorOf(int idRev)
{
    return ScheduleEditor(idRev, &Settlement::RefreshCondition);
}

// Stands in for the result of CheckInstalmentInput with ok set by hand, so the operations are
// tested apart from the input checks. adjustment is the surcharge on the payable side and the
// discount on the receivable side.
InstalmentCheck values(const QString &date, qint64 amount, qint64 adjustment = 0, int count = 1)
{
    InstalmentCheck c;
    c.ok = true;
    c.date = date;
    c.amount = amount;
    c.adjustment = adjustment;
    c.count = count;
    return c;
}

// "premium|count|prepayment|surcharge|type|due|instalment" of the revision's payable terms.
QString payTerms(int idRev)
{
    SqlQuery q(QStringLiteral("SELECT pay_Ins_Cost, pay_Ghest_Count, pay_Prepayment, pay_Ins_Surcharge, "
                              "pay_Ghest_Type, pay_Due_Date, pay_Ghest_Cost FROM tbl_Rev WHERE idRev = ?"));
    q.bind(idRev);
    // An unreadable or absent revision gives an empty text, which matches none of the expected
    // values.
    if (!q.exec() || !q.next())
        return QString();
    QStringList parts;
    for (int i = 0; i < 7; ++i)
        parts << q.value(i).toString();
    return parts.join(u'|');
}

// "premium|count|prepayment|type|due" of the receivable terms: no surcharge and no instalment
// amount, so the positions differ from those in payTerms.
QString recTerms(int idRev)
{
    return scalar(QStringLiteral("SELECT rec_Ins_Cost || '|' || rec_Ghest_Count || '|' || rec_Prepayment || '|' || "
                                 "rec_Ghest_Type || '|' || rec_Due_Date FROM tbl_Rev WHERE idRev = ?"),
                  {idRev}).value()
        .toString();
}

// Reads the flag by row id, because the number of the instalment may have changed in the edit
// under test.
int payCondition(int idPayGhest)
{
    return scalar(QStringLiteral("SELECT pay_Condition FROM tbl_pay_Aghsat WHERE idPayGhest = ?"), {idPayGhest}).value().toInt();
}

int recCondition(int idRecGhest)
{
    return scalar(QStringLiteral("SELECT rec_Condition FROM tbl_rec_Aghsat WHERE idRecGhest = ?"), {idRecGhest}).value().toInt();
}

// Everything of a revision that an operation may touch, to compare before and after.
QString snapshotOf(int idRev)
{
    // The ids are part of the text and give the order. A row that was renumbered, or replaced
    // under another id, therefore shows up as a difference even if its date and amount are the
    // same.
    QStringList out;
    SqlQuery q(QStringLiteral("SELECT idPayGhest, pay_Ghest_No, pay_Ghest_Date, pay_Ghest_Cost, pay_Ghest_Surcharge, "
                              "pay_Condition FROM tbl_pay_Aghsat WHERE idRev = ? ORDER BY idPayGhest"));
    q.bind(idRev);
    q.exec();
    while (q.next())
        out << QStringLiteral("p%1:%2:%3:%4:%5:%6")
                   .arg(q.value(0).toInt())
                   .arg(q.value(1).toInt())
                   .arg(q.value(2).toString())
                   .arg(q.value(3).toLongLong())
                   .arg(q.value(4).toLongLong())
                   .arg(q.value(5).toInt());
    // The prefix r keeps receivable rows apart from payable ones with the same id.
    SqlQuery r(QStringLiteral("SELECT idRecGhest, rec_Ghest_No, rec_Ghest_Date, rec_Ghest_Cost, rec_Condition "
                              "FROM tbl_rec_Aghsat WHERE idRev = ? ORDER BY idRecGhest"));
    r.bind(idRev);
    r.exec();
    while (r.next())
        out << QStringLiteral("r%1:%2:%3:%4:%5")
                   .arg(r.value(0).toInt())
                   .arg(r.value(1).toInt())
                   .arg(r.value(2).toString())
                   .arg(r.value(3).toLongLong())
                   .arg(r.value(4).toInt());
    // The terms belong to the snapshot because the operations on the payable side also write to
    // the revision row.
    out << payTerms(idRev) << recTerms(idRev);
    return out.join(u'\n');
}

} // namespace

void TstScheduleEditor::editRenumbersAndWritesBack()
{
    TestDb db;
    QVERIFY(db.ok());
    const Policy p = makePolicy();
    // Taken before the first operation, so that an edit of the payable side can be shown to leave
    // the other side alone.
    const QString recBefore = recRows(p.idRev).join(u';') + recTerms(p.idRev);
    ScheduleEditor ed = editorOf(p.idRev);

    // Instalment 1 moves behind the others and is lowered: it becomes the last one.
    const int moved = payRowId(p.idRev, 1);
    const ScheduleOpResult r = ed.edit(ScheduleSide::Pay, moved, values(QStringLiteral("1400/09/15"), 2000000, 100000));
    QVERIFY2(r.ok, qPrintable(r.message));
    // An edit neither adds nor removes a row.
    QCOMPARE(r.rows, 4);
    // 1400/09/15 lies after 1400/08/30, so the old rows 2 and 3 move up to 1 and 2. The amounts
    // add up to 11,000,000 and the surcharges to 500,000 + 100,000 = 600,000, the sums expected in
    // the terms below.
    QCOMPARE(payRows(p.idRev), (QStringList{"0|1400/05/31|3000000|500000", "1|1400/07/30|3000000|0",
                                            "2|1400/08/30|3000000|0", "3|1400/09/15|2000000|100000"}));
    // The edited row keeps its id under its new number, so payments would stay attached to it.
    QCOMPARE(payRowId(p.idRev, 3), moved);
    // Premium = every row; count = rows after the prepayment; manual period; row 1 gives the
    // first due date and the instalment amount.
    QCOMPARE(payTerms(p.idRev), QStringLiteral("11000000|3|3000000|600000|0|1400/07/30|3000000"));
    // The receivable side and the revision's receivable terms are untouched.
    QCOMPARE(recRows(p.idRev).join(u';') + recTerms(p.idRev), recBefore);

    // The receivable side renumbers on its own and writes nothing back.
    const ScheduleOpResult rr =
        ed.edit(ScheduleSide::Rec, recRowId(p.idRev, 0), values(QStringLiteral("1400/12/01"), 3000000));
    QVERIFY(rr.ok);
    // The former row 0 is not pinned to the front: dated 1400/12/01 it becomes row 3, and the
    // first monthly instalment becomes row 0.
    QCOMPARE(recRows(p.idRev), (QStringList{"0|1400/06/31|3000000|0", "1|1400/07/30|3000000|0",
                                            "2|1400/08/30|3000000|0", "3|1400/12/01|3000000|0"}));
    // The payable terms still read as after the first edit.
    QCOMPARE(payTerms(p.idRev), QStringLiteral("11000000|3|3000000|600000|0|1400/07/30|3000000"));
}

void TstScheduleEditor::addRun_data()
{
    QTest::addColumn<bool>("run");
    QTest::addColumn<QString>("date");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("period");
    QTest::addColumn<QStringList>("addedDates");

    // Without a run the count of 5 is ignored and exactly one row is added.
    QTest::newRow("single") << false << "1400/07/15" << 5 << 1 << QStringList{"1400/07/15"};
    // Day 31 is kept in the first half of the year, clamped to 30 after it and to the length of
    // Esfand, and comes back in the next year.
    QTest::newRow("monthly from day 31")
        << true << "1400/05/31" << 9 << 1
        << QStringList{"1400/05/31", "1400/06/31", "1400/07/30", "1400/08/30", "1400/09/30",
                       "1400/10/30", "1400/11/30", "1400/12/29", "1401/01/31"};
    // Period 0 has no step, so all the rows of the run fall on the date given.
    QTest::newRow("manual period") << true << "1400/10/10" << 3 << 0
                                   << QStringList{"1400/10/10", "1400/10/10", "1400/10/10"};
    // Period 7 moves a whole year with each step.
    QTest::newRow("yearly") << true << "1402/12/30" << 2 << 7 << QStringList{"1402/12/30", "1403/12/30"};
    // A run of nothing is no error: the operation succeeds and the schedule keeps its 4 rows.
    QTest::newRow("count 0") << true << "1400/10/10" << 0 << 1 << QStringList{};
}

void TstScheduleEditor::addRun()
{
    QFETCH(bool, run);
    QFETCH(QString, date);
    // This local variable hides Fixture::count, which is why the call at the end of the test is
    // qualified.
    QFETCH(int, count);
    QFETCH(int, period);
    QFETCH(QStringList, addedDates);
    TestDb db;
    QVERIFY(db.ok());
    const Policy p = makePolicy();
    ScheduleEditor ed = editorOf(p.idRev);
    // Every row of a run gets the full 1,000,000 and the full 5,000; the values are not shared out
    // among the rows.
    const ScheduleOpResult r = ed.add(ScheduleSide::Pay, values(date, 1000000, 5000, count), run, period);
    QVERIFY2(r.ok, qPrintable(r.message));
    QCOMPARE(r.addedIds.size(), addedDates.size());
    // The 4 rows are those of the example, 0 to 3.
    QCOMPARE(r.rows, 4 + addedDates.size());

    // The rows are numbered 0..n-1 in due-date order, without gaps, ties by the order of entry.
    const QList<InstalmentRow> rows = ed.rows(ScheduleSide::Pay).value_or(QList<InstalmentRow>{});
    QCOMPARE(rows.size(), r.rows);
    QStringList dates;
    for (int i = 0; i < rows.size(); ++i) {
        // rows() returns the schedule in number order, so number and index must agree.
        QCOMPARE(rows.at(i).number, i);
        // Comparing dates as text is enough, since year/month/day with leading zeros sorts like
        // the calendar.
        if (i > 0)
            QVERIFY(rows.at(i - 1).date <= rows.at(i).date);
        // Only the new rows are compared with the expected dates; those of the example lie between
        // them.
        if (r.addedIds.contains(rows.at(i).id)) {
            dates << rows.at(i).date;
            QCOMPARE(rows.at(i).amount, qint64(1000000));
            QCOMPARE(rows.at(i).adjustment, qint64(5000));
            // The new rows have an amount above 0 and no payment, so they start open.
            QVERIFY(!rows.at(i).settled);
        }
    }
    std::sort(addedDates.begin(), addedDates.end());
    QCOMPARE(dates, addedDates);
    // The monthly run adds 9 rows: 12,000,000 + 9 x 1,000,000 = 21,000,000, and with 13 rows the
    // count is 12, because row 0 is not counted as an instalment.
    const qint64 premium = 12000000 + 1000000 * addedDates.size();
    QCOMPARE(payTerms(p.idRev).section(u'|', 0, 1), QStringLiteral("%1|%2").arg(premium).arg(r.rows - 1));
    // The other side is not touched.
    QCOMPARE(Fixture::count(QStringLiteral("tbl_rec_Aghsat"), QStringLiteral("idRev = ?"), {p.idRev}), 4);
}

void TstScheduleEditor::deleteOneAndAll()
{
    TestDb db;
    QVERIFY(db.ok());
    const Policy p = makePolicy();
    ScheduleEditor ed = editorOf(p.idRev);

    // The id is fetched while the row still has number 2; after the deletion it has number 1.
    const int second = payRowId(p.idRev, 2);
    ScheduleOpResult r = ed.remove(ScheduleSide::Pay, payRowId(p.idRev, 1));
    QVERIFY2(r.ok, qPrintable(r.message));
    QCOMPARE(r.rows, 3);
    QCOMPARE(payRows(p.idRev), (QStringList{"0|1400/05/31|3000000|500000", "1|1400/07/30|3000000|0",
                                            "2|1400/08/30|3000000|0"}));
    QCOMPARE(payRowId(p.idRev, 1), second);
    // 3 x 3,000,000 = 9,000,000 with 2 rows after the prepayment. The first due date moves to the
    // row that is now number 1.
    QCOMPARE(payTerms(p.idRev), QStringLiteral("9000000|2|3000000|500000|0|1400/07/30|3000000"));

    // Delete all keeps the instalments that carry a settlement and renumbers them from 0.
    addPayment(second, 1000);
    const int rec2 = recRowId(p.idRev, 2);
    // A receipt of 0 with a discount of 1,000 also counts as a settlement and must protect its
    // row.
    addReceipt(rec2, 0, 1000);
    r = ed.removeAll(ScheduleSide::Pay);
    QVERIFY(r.ok);
    // Of the 3 rows left only the partly paid one stays, although it is far from settled: any
    // payment protects a row.
    QCOMPARE(r.deleted, 2);
    QCOMPARE(r.rows, 1);
    // The row that stays becomes number 0, so its 3,000,000 appears as the prepayment in the
    // terms.
    QCOMPARE(payRows(p.idRev), QStringList{"0|1400/07/30|3000000|0"});
    // One row: no instalments after it; the first due date and instalment amount keep their values.
    QCOMPARE(payTerms(p.idRev), QStringLiteral("3000000|0|3000000|0|0|1400/07/30|3000000"));

    r = ed.removeAll(ScheduleSide::Rec);
    QVERIFY(r.ok);
    QCOMPARE(r.deleted, 3);
    QCOMPARE(recRows(p.idRev), QStringList{"0|1400/07/30|3000000|0"});
    // The row protected by the discount is the same one as before, not a new row with equal
    // values.
    QCOMPARE(recRowId(p.idRev, 0), rec2);

    // Nothing left to delete: nothing changes.
    r = ed.removeAll(ScheduleSide::Pay);
    QVERIFY(r.ok);
    // Finding nothing to delete is a success with 0 deleted, not a refusal.
    QCOMPARE(r.deleted, 0);
    QCOMPARE(r.rows, 1);

    // An instalment removed meanwhile by someone else: said so, nothing changes.
    const QString before = snapshotOf(p.idRev);
    // Adding 1000 gives ids that do not occur in this small database.
    for (int gone : {second + 1000, recRowId(p.idRev, 0) + 1000}) {
        r = ed.remove(ScheduleSide::Rec, gone);
        QVERIFY(!r.ok);
        // refused is kept for instalments that carry a settlement; a row that is gone fails
        // without it, so a caller can tell the two cases apart.
        QVERIFY(!r.refused);
        QVERIFY(!r.message.isEmpty());
        r = ed.edit(ScheduleSide::Pay, gone, values(QStringLiteral("1400/09/01"), 1));
        QVERIFY(!r.ok);
    }
    QCOMPARE(snapshotOf(p.idRev), before);
}

void TstScheduleEditor::deleteRefusedWhileSettled()
{
    TestDb db;
    QVERIFY(db.ok());
    const Policy p = makePolicy();
    ScheduleEditor ed = editorOf(p.idRev);
    for (ScheduleSide side : {ScheduleSide::Pay, ScheduleSide::Rec}) {
        // Row 1 is a different id on each side; the two tables number their rows independently.
        const int id = side == ScheduleSide::Pay ? payRowId(p.idRev, 1) : recRowId(p.idRev, 1);
        if (side == ScheduleSide::Pay)
            addPayment(id, 500);
        else
            addReceipt(id, 500);
        // Taken after the payment or receipt, so only what remove() does could make a difference.
        const QString before = snapshotOf(p.idRev);
        const ScheduleOpResult r = ed.remove(side, id);
        QVERIFY(!r.ok);
        // 500 of 3,000,000 is enough: a partly paid instalment cannot be deleted either.
        QVERIFY(r.refused);
        QCOMPARE(r.message, ScheduleTexts::DeleteRefused + CR + CR + ScheduleTexts::DeleteRefusedHelp);
        QCOMPARE(snapshotOf(p.idRev), before);
    }
}

void TstScheduleEditor::deleteEverything()
{
    TestDb db;
    QVERIFY(db.ok());
    const Policy p = makePolicy();
    ScheduleEditor ed = editorOf(p.idRev);
    // No row carries a settlement here, so all four go, row 0 included. The first due date and the
    // instalment amount have no row left to come from and keep their old values.
    const ScheduleOpResult r = ed.removeAll(ScheduleSide::Pay);
    QVERIFY(r.ok);
    QCOMPARE(r.rows, 0);
    QCOMPARE(r.deleted, 4);
    // Premium, count, prepayment and penalties become 0; the revision stays.
    QCOMPARE(payTerms(p.idRev), QStringLiteral("0|0|0|0|0|1400/06/31|3000000"));
}

void TstScheduleEditor::settledFlag_data()
{
    QTest::addColumn<int>("kind");         // revision kind of the instalment: 0 base, 2 decrease
    QTest::addColumn<bool>("payable");
    QTest::addColumn<qint64>("paid");      // payment or receipt
    QTest::addColumn<qint64>("discount");  // receipt discount
    QTest::addColumn<qint64>("newAmount");
    QTest::addColumn<int>("settled");

    // The edit moves the date and keeps the amount; the row must still come out as settled.
    QTest::newRow("paid in full, date moved") << 0 << true << qint64(3000000) << qint64(0) << qint64(3000000) << 1;
    // 2,000,000 of 3,000,000 stays open.
    QTest::newRow("partly paid, unchanged") << 0 << true << qint64(2000000) << qint64(0) << qint64(3000000) << 0;
    // Nothing new is paid. The amount comes down to the 2,000,000 already there, and that alone
    // settles the row.
    QTest::newRow("partly paid, lowered to the payment") << 0 << true << qint64(2000000) << qint64(0) << qint64(2000000) << 1;
    // Paying more than the amount settles too: 2,000,000 against 1,500,000.
    QTest::newRow("partly paid, lowered below the payment") << 0 << true << qint64(2000000) << qint64(0) << qint64(1500000) << 1;
    // One unit more than was paid opens the row again, so an edit can also clear the flag.
    QTest::newRow("paid, raised above") << 0 << true << qint64(3000000) << qint64(0) << qint64(3000001) << 0;
    // 2,500,000 + 500,000 reaches 3,000,000 exactly; in the next row 2,000,000 + 500,000 does not.
    QTest::newRow("receipt and discount reach it") << 0 << false << qint64(2500000) << qint64(500000) << qint64(3000000) << 1;
    QTest::newRow("receipt and discount below it") << 0 << false << qint64(2000000) << qint64(500000) << qint64(3000000) << 0;
    // For a decrease the flag compares the unsigned amounts, 300,000 with 300,000; the sign
    // matters only in totals.
    QTest::newRow("decrease paid in full") << 2 << true << qint64(300000) << qint64(0) << qint64(300000) << 1;
    QTest::newRow("decrease received in full") << 2 << false << qint64(200000) << qint64(100000) << qint64(300000) << 1;
    QTest::newRow("decrease partly paid") << 2 << true << qint64(100000) << qint64(0) << qint64(300000) << 0;
}

void TstScheduleEditor::settledFlag()
{
    QFETCH(int, kind);
    QFETCH(bool, payable);
    QFETCH(qint64, paid);
    QFETCH(qint64, discount);
    QFETCH(qint64, newAmount);
    QFETCH(int, settled);
    TestDb db;
    QVERIFY(db.ok());
    const Policy p = makePolicy();
    // The base revision takes its instalment 1. A decrease needs an endorsement of its own, whose
    // amount of 300,000 sits in row 0.
    const int idRev = kind == 0 ? p.idRev : addEndorsement(p.idIns, kind, 300000);
    const int number = kind == 0 ? 1 : 0;
    const ScheduleSide side = payable ? ScheduleSide::Pay : ScheduleSide::Rec;
    const int id = payable ? payRowId(idRev, number) : recRowId(idRev, number);
    // The money is entered before the edit, so the flag read at the end is the one the edit itself
    // has to leave right.
    if (payable)
        addPayment(id, paid);
    else
        addReceipt(id, paid, discount);

    ScheduleEditor ed = editorOf(idRev);
    const QString date = kind == 0 ? QStringLiteral("1400/07/05") : QStringLiteral("1400/08/02");
    const ScheduleOpResult r = ed.edit(side, id, values(date, newAmount));
    QVERIFY2(r.ok, qPrintable(r.message));
    QCOMPARE(payable ? payCondition(id) : recCondition(id), settled);
    // The stored flag must agree with the rule applied directly to the new amount and the sum of
    // the settlements.
    QCOMPARE(Settlement::IsSettled(newAmount, Settlement::SettledAmount(side, id).value()), settled == 1);
    const ScheduleTotals t = ed.totals(side).value();
    // No other row of this revision has a payment or receipt, so the count of settled rows is 1 or
    // 0 with this one.
    QCOMPARE(t.settledCount, settled);
}

void TstScheduleEditor::failureLeavesScheduleAsItWas_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("trigger");

    // Each text is the event part of a trigger and picks the statement at which the operation
    // breaks off.
    const QString onWriteBack = QStringLiteral("BEFORE UPDATE ON tbl_Rev");
    // The condition lets negative numbers pass and stops the first row that is given a number of 0
    // or more.
    const QString onRenumber = QStringLiteral("BEFORE UPDATE OF pay_Ghest_No ON tbl_pay_Aghsat WHEN NEW.pay_Ghest_No >= 0");
    const QString onFlag = QStringLiteral("BEFORE UPDATE OF pay_Condition ON tbl_pay_Aghsat");
    // The run starts on 1400/07/01 and steps monthly. Rows up to 1400/09/01 go in and the one of
    // 1400/10/01 is stopped, so rows already inserted have to disappear again.
    const QString onInsert = QStringLiteral("BEFORE INSERT ON tbl_pay_Aghsat WHEN NEW.pay_Ghest_Date > '1400/09/01'");
    // Every operation is broken off both at the renumbering and at the write-back to the revision.
    for (const QString &op : {QStringLiteral("edit"), QStringLiteral("add"), QStringLiteral("run"),
                              QStringLiteral("delete"), QStringLiteral("deleteAll")}) {
        QTest::newRow(qPrintable(op + QStringLiteral(" / write-back"))) << op << onWriteBack;
        QTest::newRow(qPrintable(op + QStringLiteral(" / renumbering"))) << op << onRenumber;
    }
    QTest::newRow("edit / settled flag") << "edit" << onFlag;
    QTest::newRow("run / third row") << "run" << onInsert;
}

void TstScheduleEditor::failureLeavesScheduleAsItWas()
{
    QFETCH(QString, operation);
    QFETCH(QString, trigger);
    TestDb db;
    QVERIFY(db.ok());
    const Policy p = makePolicy();
    ScheduleEditor ed = editorOf(p.idRev);
    if (operation == "deleteAll")
        addPayment(payRowId(p.idRev, 2), 1000); // one row stays and is renumbered
    // Taken after the payment and before the trigger, which is the state the failed operation has
    // to return to.
    const QString before = snapshotOf(p.idRev);
    // ABORT makes the statement fail with this text. The text serves as a marker, to prove below
    // that it does not reach the user.
    QVERIFY(testTrigger(QStringLiteral("CREATE TEMP TRIGGER fail_here ") + trigger +
                    QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'disk trouble'); END")));

    ScheduleOpResult r;
    if (operation == "edit")
        r = ed.edit(ScheduleSide::Pay, payRowId(p.idRev, 1), values(QStringLiteral("1400/12/01"), 2000000));
    else if (operation == "add")
        r = ed.add(ScheduleSide::Pay, values(QStringLiteral("1400/06/01"), 100), false, 1);
    else if (operation == "run")
        r = ed.add(ScheduleSide::Pay, values(QStringLiteral("1400/07/01"), 100, 0, 4), true, 1);
    else if (operation == "delete")
        r = ed.remove(ScheduleSide::Pay, payRowId(p.idRev, 1));
    else
        r = ed.removeAll(ScheduleSide::Pay);

    QVERIFY(!r.ok);
    // A database error must not look like a refusal because of payments.
    QVERIFY(!r.refused);
    QVERIFY(r.message.endsWith(CommonTexts::DatabaseFailed));
    QVERIFY(!r.message.contains(QStringLiteral("disk trouble")));
    // Covers rows, ids, flags and the terms of both sides, so a half-finished renumbering would
    // show.
    QCOMPARE(snapshotOf(p.idRev), before);
    // The editor works again once the cause is gone.
    QVERIFY(testTrigger(QStringLiteral("DROP TRIGGER fail_here")));
    // Row 3 exists and has no payment in all the cases, because the failed operation left the
    // schedule in place.
    QVERIFY(ed.remove(ScheduleSide::Pay, payRowId(p.idRev, 3)).ok);
}

void TstScheduleEditor::checks_data()
{
    // payable picks the side and with it the text about surcharge or discount; adding picks the
    // texts for new rows and brings the count into play.
    QTest::addColumn<bool>("payable");
    QTest::addColumn<bool>("adding");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("adjustment");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("message"); // empty: accepted
    QTest::addColumn<int>("focus");

    using namespace ScheduleTexts;
    const QString please = Please;
    const auto sfx = [&](const QString &m) { return m + CR + CR + please; };
    // This message also names the issue date itself, so it is put together separately.
    const QString beforeIssue = DueBeforeIssue + CR + CR + IssueDateIs + QStringLiteral("1400/05/31") + CR + CR + please;
    const int date = int(InstalmentField::Date), amount = int(InstalmentField::Amount),
              adj = int(InstalmentField::Adjustment), cnt = int(InstalmentField::Count), none = 0;
    // A masked input box leaves blanks where a leading zero is missing; these are accepted and the
    // date is filled up to ten characters.
    QTest::newRow("ok, masked box") << true << false << "1400/ 6/ 1" << "3,000,000" << "0" << "1" << "" << none;
    // Digits typed in Persian are read like the Latin ones, in the date as well as in the amount.
    QTest::newRow("persian digits") << true << false << "۱۴۰۰/۰۶/۰۱" << "۳۰۰" << "0" << "1" << "" << none;
    QTest::newRow("bad date") << true << false << "1400/13/01" << "1" << "0" << "1" << sfx(BadDueDate) << date;
    // The seventh month has 30 days. When adding, the same kind of mistake gets a different
    // message than when editing.
    QTest::newRow("bad date, add tab") << true << true << "1400/07/31" << "1" << "0" << "1" << sfx(BadNewDueDate) << date;
    // One day before the issue date is refused, the issue date itself is accepted in the next row.
    QTest::newRow("before issue") << true << false << "1400/05/30" << "1" << "0" << "1" << beforeIssue << date;
    QTest::newRow("on the issue date") << false << false << "1400/05/31" << "1" << "0" << "1" << "" << none;
    // 100 against 101 is refused; the row after shows that an amount equal to the surcharge
    // passes.
    QTest::newRow("amount below surcharge") << true << false << "1400/06/01" << "100" << "101" << "1"
                                            << sfx(PayAmountBelowSurcharge) << amount;
    QTest::newRow("amount equal surcharge") << true << false << "1400/06/01" << "100" << "100" << "1" << "" << none;
    QTest::newRow("amount below discount") << false << true << "1400/06/01" << "100" << "101" << "1"
                                           << sfx(RecAmountBelowDiscount) << amount;
    // "*" asks for some message without fixing its words.
    QTest::newRow("letters in amount") << true << false << "1400/06/01" << "12a" << "0" << "1" << "*" << amount;
    QTest::newRow("negative surcharge") << true << false << "1400/06/01" << "12" << "-1" << "1" << "*" << adj;
    QTest::newRow("run too long") << true << true << "1400/06/01" << "12" << "0" << "481" << "*" << cnt;
    // Leading zeros do not spoil the count: 007 is read as 7.
    QTest::newRow("run count with zeros") << true << true << "1400/06/01" << "12" << "0" << "007" << "" << none;
}

void TstScheduleEditor::checks()
{
    QFETCH(bool, payable);
    QFETCH(bool, adding);
    QFETCH(QString, date);
    QFETCH(QString, amount);
    QFETCH(QString, adjustment);
    QFETCH(QString, count);
    QFETCH(QString, message);
    QFETCH(int, focus);
    // The issue date is handed in as text, so this test needs no database.
    const InstalmentCheck c = CheckInstalmentInput(payable ? ScheduleSide::Pay : ScheduleSide::Rec,
                                                   {date, boxAmount(amount), boxAmount(adjustment), count}, QStringLiteral("1400/05/31"),
                                                   adding, Please);
    QCOMPARE(c.ok, message.isEmpty());
    QCOMPARE(int(c.focus), focus);
    if (message == "*")
        QVERIFY(!c.message.isEmpty());
    else
        QCOMPARE(c.message, message);
    if (c.ok) {
        // Whatever was typed, an accepted date has the full form with leading zeros, on which
        // sorting by text relies.
        QVERIFY(c.date.size() == 10);
        QCOMPARE(c.shown.date, c.date);
        // The count is compared for added rows only; an edit concerns a single row.
        if (adding)
            QCOMPARE(c.count, count.toInt());
    }
}

void TstScheduleEditor::totalsWeightedBySign()
{
    TestDb db;
    QVERIFY(db.ok());
    const Policy p = makePolicy();
    const int dec = addEndorsement(p.idIns, 2, 300000);
    addPayment(payRowId(dec, 0), 300000);
    addPayment(payRowId(dec, 0), 100000); // more than owed: an overpayment shows
    // 200,000 received and 50,000 discount make 250,000 of the 300,000.
    addReceipt(recRowId(dec, 0), 200000, 50000);

    ScheduleTotals t = LoadScheduleTotals(dec, ScheduleSide::Pay).value();
    QCOMPARE(t.total, qint64(-300000));
    // Both payments count, 300,000 + 100,000, and the sum is negative because the revision is a
    // decrease.
    QCOMPARE(t.done, qint64(-400000));
    // Signed sums: the total lies above the paid sum, so what remains is 100,000.
    ScheduleRemainder rem = RemainderOf(t);
    QCOMPARE(int(rem.kind), int(ScheduleRemainder::Kind::Remaining));
    // Total minus done: -300,000 - (-400,000) = 100,000.
    QCOMPARE(rem.amount, qint64(100000));

    t = LoadScheduleTotals(dec, ScheduleSide::Rec).value();
    QCOMPARE(t.total, qint64(-300000));
    QCOMPARE(t.done, qint64(-250000));
    rem = RemainderOf(t);
    // Here the result is -300,000 - (-250,000) = -50,000. Below zero the kind is Over, and the
    // amount is given without its sign.
    QCOMPARE(int(rem.kind), int(ScheduleRemainder::Kind::Over));
    QCOMPARE(rem.amount, qint64(50000));

    const ScheduleTotals base = LoadScheduleTotals(p.idRev, ScheduleSide::Pay).value();
    QCOMPARE(base.total, qint64(12000000));
    // All four rows of the base revision are open; the payments on the decrease do not touch it.
    QCOMPARE(base.openCount, 4);
    // Equal total and done give Even, the third outcome beside Remaining and Over.
    QCOMPARE(int(RemainderOf({5, 5, 0, 0}).kind), int(ScheduleRemainder::Kind::Even));
}

void TstScheduleEditor::lifeBaseRevisionCountsEveryRow()
{
    TestDb db;
    QVERIFY(db.ok());
    // A life base revision has instalments 1..n and no prepayment row; its count is every row.
    const Policy p = makePolicy(5);
    // Turns the ordinary example into the life form by taking away the prepayment row; rows 1 to 3
    // remain.
    QVERIFY(execSql(QStringLiteral("DELETE FROM tbl_pay_Aghsat WHERE idRev = ? AND pay_Ghest_No = 0"), {p.idRev}));
    ScheduleEditor ed = editorOf(p.idRev);
    const ScheduleOpResult r = ed.edit(ScheduleSide::Pay, payRowId(p.idRev, 3), values(QStringLiteral("1400/08/30"), 2500000));
    QVERIFY(r.ok);
    // The renumbering starts from 0 here as well, so the rows that were 1 to 3 are now 0 to 2.
    QCOMPARE(payRows(p.idRev), (QStringList{"0|1400/06/31|3000000|0", "1|1400/07/30|3000000|0",
                                            "2|1400/08/30|2500000|0"}));
    // Its period stays (period 0 of a life policy is monthly); its first instalment is row 0.
    QVERIFY(execSql(QStringLiteral("UPDATE tbl_Rev SET pay_Ghest_Type = 5 WHERE idRev = ?"), {p.idRev}));
    QVERIFY(ed.edit(ScheduleSide::Pay, payRowId(p.idRev, 0), values(QStringLiteral("1400/06/20"), 2800000)).ok);
    // 2,800,000 + 3,000,000 + 2,500,000 = 8,300,000, and the count is 3 because row 0 is an
    // instalment too. Its date and amount give the first due date and the instalment amount. The
    // penalties are 0 since they went with the deleted row.
    QCOMPARE(payTerms(p.idRev), QStringLiteral("8300000|3|2800000|0|5|1400/06/20|2800000"));
}

// Supplies main without a GUI application; the tests defined below it still belong to the class
// and run too.
QTEST_GUILESS_MAIN(TstScheduleEditor)
// Every name of the side description is a column of the table it belongs to: a misspelt name
// would otherwise surface only when the one statement using it runs.
void TstScheduleEditor::sideNamesMatchTheSchema()
{
    TestDb db;
    QVERIFY(db.ok());
    // The names as the table's rows carry them, compared as SQL compares names (a server gives them
    // in lower case).
    auto columnsOf = [](const QString &table) {
        QStringList out;
        // The condition is false for every row, so the result has the table's columns and no data.
        // If the query fails, the list stays empty and the checks below fail.
        SqlQuery q(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(table));
        if (q.exec())
            for (int i = 0; i < q.query().record().count(); ++i)
                out << q.query().record().fieldName(i);
        return out;
    };
    for (ScheduleSide side : {ScheduleSide::Pay, ScheduleSide::Rec}) {
        const ScheduleSideNames &n = SideNames(side);
        // Guards against the two descriptions being swapped, which the column checks alone would
        // not notice.
        QCOMPARE(n.side, side);
        const QStringList rows = columnsOf(n.table);
        for (const QString &c : {n.id, n.number, n.date, n.amount, n.adjustment, n.condition, n.lifeYear})
            QVERIFY2(rows.contains(c, Qt::CaseInsensitive), qPrintable(n.table + u'.' + c));
        const QStringList settlements = columnsOf(n.settlements);
        for (const QString &c : {n.settlementId, n.settlementKey, n.settlementKind, n.settlementDate,
                                 n.settlementAmount, n.settlementNote})
            QVERIFY2(settlements.contains(c, Qt::CaseInsensitive), qPrintable(n.settlements + u'.' + c));
        // The discount column may be empty, as not every side has one; a name that is given must
        // exist.
        if (!n.settlementDiscount.isEmpty())
            QVERIFY(settlements.contains(n.settlementDiscount, Qt::CaseInsensitive));
        QVERIFY(columnsOf(n.kinds).contains(n.kindName, Qt::CaseInsensitive));
        // The settlement kind is used in two tables, so the same name must exist in the
        // settlements and in the table of kinds.
        QVERIFY(columnsOf(n.kinds).contains(n.settlementKind, Qt::CaseInsensitive));
        // settledSum builds an SQL expression for the given table alias. Running it once proves
        // the names inside it, which the lists above cannot.
        SqlQuery q(QStringLiteral("SELECT %1 FROM %2 a").arg(n.settledSum(QStringLiteral("a")), n.table));
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    }
}

// Settlements that cannot be read are no amount and no flag: nothing is written from them.
void TstScheduleEditor::unreadableSettlementsAreNoAmount()
{
    TestDb db;
    QVERIFY(db.ok());
    const Policy p = makePolicy();
    const int id = payRowId(p.idRev, 0);
    addPayment(id, 3000000);
    // Shows that the sum can be read before the column is renamed, so the failures below come from
    // the renaming alone.
    QCOMPARE(Settlement::SettledAmount(ScheduleSide::Pay, id).value(), qint64(3000000));
    // Makes the queries on payments fail while the instalments themselves remain readable.
    QVERIFY(execSql(QStringLiteral("ALTER TABLE tbl_Payments RENAME COLUMN Payment TO PaymentGone")));
    QSqlError e;
    // An empty result and not 0: a 0 would look like an unpaid instalment and could clear the flag
    // of a paid one.
    QVERIFY(!Settlement::SettledAmount(ScheduleSide::Pay, id, &e));
    QVERIFY(e.isValid());
    QVERIFY(!Settlement::RefreshCondition(ScheduleSide::Pay, id));
    // The totals fail as a whole instead of showing the schedule as unpaid.
    QVERIFY(!editorOf(p.idRev).totals(ScheduleSide::Pay));
}

#include "tst_scheduleeditor.moc"
