// Payments and receipts through the settlement core: the settled flag step by step on both
// sides, the discount preset, the refusals, the instalment list with its captions, a decreasing
// endorsement's instalment, and a refused statement that leaves both tables as they were.
#include "common/commontexts.h"
#include "common/database.h"
#include "common/globals.h"
#include "finance/financetexts.h"
#include "finance/settlement.h"
#include "finance/settlemententry.h"
#include "policies/scheduleeditor.h"
#include "policyfixture.h"
#include "testdb.h"

#include <QTest>

using namespace Fixture;
using namespace SettlementEntry;
using S = EntryOutcome::Status;

// Records, edits and deletes payments and receipts against a test database, then reads the tables
// and balances back to see that the stored flag agrees with the money. A database test opens its
// own TestDb first, builds a policy through the helpers below, and passes the instalment's row id
// to Save or Remove. An id of -1 makes Save insert a row, while the id of an earlier outcome makes
// it edit that row. The flag is read by SQL and the sums by LoadBalance, so the two are checked
// independently. Later steps of a test build on the rows left by earlier ones, so their order
// matters.
class TstSettlementEntry : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before each test function and again before each data row, so globals
    // changed by one row don't reach the next.
    void init()
    {
        ResetVars();
        InitGlobals();
    }
    // Runs after the test function has returned, when its local TestDb has already been destroyed.
    void cleanup() { Db::closeAll(); }
    void payableSteps();
    // Qt Test pairs the slots by name: receipt_data() fills the table and receipt() then runs once
    // per row. Renaming one without the other breaks the pair.
    void receipt_data();
    void receipt();
    void receivableRefusals();
    void newRefused_data();
    void newRefused();
    void deleteThatWouldExceedIsRefused();
    void inputChecks_data();
    void inputChecks();
    void decreasingEndorsementStaysSettled();
    void instalmentList();
    void lookup();
    void chequeIdentityStored();
    void refusedStatementWritesNothing_data();
    void refusedStatementWritesNothing();
    void rowRemovedMeanwhile();
};

namespace {

// The refusals are compared as whole strings, so the two carriage returns and the closing text
// belong to the expected value.
const QString Exceeds = FinanceTexts::PayExceeds + QStringLiteral("\r\r") + Please;
const QString RecExceeds = FinanceTexts::RecExceeds + QStringLiteral("\r\r") + Please;

// The keys a test needs from a saved policy; -1 stands for no row until makePolicy() fills them.
struct Policy
{
    int idIns = -1;
    int idRev = -1;
    int lineId = -1;
};

// Saves a valid policy through the normal save path, so its schedules exist on both sides. A
// failure ends the program with qFatal, because QVERIFY returns without a value and can't be used
// in a function that returns one.
Policy makePolicy()
{
    const Parties p = makeParties(3);
    const PolicySaveResult r = saveNew(validEntry(p));
    if (!r.saved())
        qFatal("policy not saved: %s", qPrintable(r.message));
    return {r.idIns, r.idRev, p.lineId};
}

// Instalment 1 of a fresh policy on `side`, its amount set to `amount`.
int instalment(ScheduleSide side, qint64 amount)
{
    // A new policy is made on every call, so two calls never share an instalment. The amount is
    // then set by a plain UPDATE that goes round the settlement core: the flag is not recomputed
    // until a Save or Remove does it, so call this before recording money.
    const Policy p = makePolicy();
    const bool pay = side == ScheduleSide::Pay;
    const int id = pay ? payRowId(p.idRev, 1) : recRowId(p.idRev, 1);
    execSql(pay ? QStringLiteral("UPDATE tbl_pay_Aghsat SET pay_Ghest_Cost = ? WHERE idPayGhest = ?")
                : QStringLiteral("UPDATE tbl_rec_Aghsat SET rec_Ghest_Cost = ? WHERE idRecGhest = ?"),
            {amount, id});
    return id;
}

// Reads the stored column instead of deriving the state from the balance; otherwise a flag that
// was not updated would go unnoticed. 1 means settled, 0 open.
int flag(ScheduleSide side, int id)
{
    return scalar(side == ScheduleSide::Pay
                      ? QStringLiteral("SELECT pay_Condition FROM tbl_pay_Aghsat WHERE idPayGhest = ?")
                      : QStringLiteral("SELECT rec_Condition FROM tbl_rec_Aghsat WHERE idRecGhest = ?"),
                  {id}).value()
        .toInt();
}

// An entry that passes the input checks as long as the amounts do: the date is valid and the kind
// is fixed. Tests about dates or cheques overwrite those fields afterwards.
Input input(qint64 amount, qint64 discount = 0)
{
    Input in;
    in.date = QStringLiteral("1400/07/01");
    in.kind = 3;
    in.amount = amount;
    in.discount = discount;
    return in;
}

} // namespace

void TstSettlementEntry::payableSteps()
{
    TestDb db;
    QVERIFY(db.ok());
    const int g = instalment(ScheduleSide::Pay, 1000000);
    const auto P = ScheduleSide::Pay;

    // 400,000 of 1,000,000 leaves the instalment open; the 600,000 that follows brings the sum to
    // exactly the amount, which sets the flag and makes RefuseNew turn down a further payment.
    const EntryOutcome a = Save(P, g, -1, input(400000));
    QVERIFY(a.ok());
    QCOMPARE(flag(P, g), 0);
    const EntryOutcome b = Save(P, g, -1, input(600000));
    QVERIFY(b.ok());
    QCOMPARE(flag(P, g), 1);
    QCOMPARE(RefuseNew(P, LoadBalance(P, g)), std::optional<QString>(FinanceTexts::PaidInFull));

    // One edit of the second payment and the state expected after it. The first payment stays at
    // 400,000, so 500,000 gives 900,000 paid; 700,000 would give 1,100,000 and is refused, leaving
    // the 900,000 of the step before; 600,000 gives 1,000,000 again.
    struct Step
    {
        qint64 amount;
        S status;
        int flag;
        qint64 paid;
    };
    // The 600,000 payment edited down, over the amount, and back.
    for (const Step &s : {Step{500000, S::Done, 0, 900000}, Step{700000, S::Refused, 0, 900000},
                          Step{600000, S::Done, 1, 1000000}}) {
        // Passing b.id replaces that row's old amount rather than adding to it. If the old 600,000
        // were still counted, the first step would come to 1,500,000 and be refused.
        const EntryOutcome o = Save(P, g, b.id, input(s.amount));
        QCOMPARE(o.status, s.status);
        if (!o.ok()) {
            QCOMPARE(o.message, Exceeds);
            QCOMPARE(o.field, QStringLiteral("txt_Payment"));
        }
        QCOMPARE(flag(P, g), s.flag);
        const Balance bal = LoadBalance(P, g);
        QCOMPARE(bal.received, s.paid);
        QCOMPARE(bal.remaining(), 1000000 - s.paid);
        // Two rows after each step: an edit must not insert, and a refused one must not delete.
        QCOMPARE(count(QStringLiteral("tbl_Payments")), 2);
    }

    // Removing the 400,000 leaves 600,000 paid, so the flag has to go back to 0 and a new payment
    // is allowed again.
    QVERIFY(Remove(P, a.id).ok());
    QCOMPARE(flag(P, g), 0);
    QCOMPARE(count(QStringLiteral("tbl_Payments")), 1);
    QCOMPARE(LoadBalance(P, g).remaining(), qint64(400000));
    QVERIFY(!RefuseNew(P, LoadBalance(P, g)));
}

void TstSettlementEntry::receipt_data()
{
    QTest::addColumn<qint64>("receipt");
    QTest::addColumn<bool>("preset");
    QTest::addColumn<qint64>("discount"); // when not preset
    QTest::addColumn<qint64>("storedDiscount");
    QTest::addColumn<int>("flag");

    // The preset is what the receipt leaves open: 1,000,000 - 900,000 = 100,000. In the next row
    // it turns negative, 1,000,000 - 1,200,000 = -200,000, so a receipt above the amount still
    // settles to exactly zero.
    QTest::newRow("900,000 with the preset") << qint64(900000) << true << qint64(0) << qint64(100000) << 1;
    QTest::newRow("1,200,000 with the preset") << qint64(1200000) << true << qint64(0) << qint64(-200000) << 1;
    // Same receipt as the first row but no discount: 100,000 stays open, so the flag must stay 0.
    QTest::newRow("900,000 with discount 0") << qint64(900000) << false << qint64(0) << qint64(0) << 0;
    QTest::newRow("0 with 1,000,000") << qint64(0) << false << qint64(1000000) << qint64(1000000) << 1;
}

void TstSettlementEntry::receipt()
{
    QFETCH(qint64, receipt);
    QFETCH(bool, preset);
    QFETCH(qint64, discount);
    QFETCH(qint64, storedDiscount);
    QFETCH(int, flag);
    TestDb db;
    QVERIFY(db.ok());
    const auto R = ScheduleSide::Rec;
    const int g = instalment(R, 1000000);
    // Loaded before the save, because the preset is worked out from what is still open without the
    // new receipt.
    const Balance before = LoadBalance(R, g);
    const qint64 d = preset ? PresetDiscount(before, receipt) : discount;
    const EntryOutcome o = Save(R, g, -1, input(receipt, d));
    QVERIFY2(o.ok(), qPrintable(o.message));
    QCOMPARE(scalar(QStringLiteral("SELECT Rec_Discount FROM tbl_Receives WHERE idRec = ?"), {o.id}).value().toLongLong(),
             storedDiscount);
    // The fetched column named flag hides the helper inside this function, hence the leading
    // colons.
    QCOMPARE(::flag(R, g), flag);
    const Balance after = LoadBalance(R, g);
    QCOMPARE(after.received, receipt);
    QCOMPARE(after.discounts, storedDiscount);
    QCOMPARE(after.remaining(), 1000000 - receipt - storedDiscount);

    // The settled receipt edited down by 100,000: the preset gives the instalment back the row's
    // old share and settles it again; a discount of 0 reopens it.
    if (flag == 1) {
        // The row that received 0 can't go lower, so it is saved again unchanged; the others drop
        // by 100,000.
        const qint64 lower = receipt == 0 ? 0 : receipt - 100000;
        // The balance already contains this row, so its old receipt and discount are passed along
        // to be given back first. For 900,000 with 100,000 that frees 1,000,000, and a receipt of
        // 800,000 then gets a discount of 200,000. Without them the remaining 0 would give a
        // preset of -800,000.
        const qint64 again = PresetDiscount(after, lower, receipt, storedDiscount);
        QVERIFY(Save(R, g, o.id, input(lower, again)).ok());
        QCOMPARE(::flag(R, g), 1);
        QCOMPARE(LoadBalance(R, g).remaining(), qint64(0));
        // Without a discount, a receipt of 0 would be no entry and 1,100,000 would exceed the
        // amount. That leaves 800,000, which keeps 200,000 open and clears the flag.
        if (lower != 0 && lower < 1000000) {
            QVERIFY(Save(R, g, o.id, input(lower, 0)).ok());
            QCOMPARE(::flag(R, g), 0);
        }
    }
}

void TstSettlementEntry::receivableRefusals()
{
    TestDb db;
    QVERIFY(db.ok());
    const auto R = ScheduleSide::Rec;
    const int g = instalment(R, 1000000);
    // Receipt and discount that cancel out are no receipt.
    const EntryOutcome zero = Save(R, g, -1, input(500000, -500000));
    // Invalid means the entry fails by itself, here 500,000 - 500,000 = 0; Refused below means
    // that it doesn't fit the instalment's balance.
    QCOMPARE(zero.status, S::Invalid);
    QCOMPARE(zero.message, FinanceTexts::RecNoAmount);
    QCOMPARE(zero.field, QStringLiteral("txt_Receive"));
    // A receipt plus discount above what remains.
    QVERIFY(Save(R, g, -1, input(600000)).ok());
    // The receipt alone would fit, 600,000 + 300,000 = 900,000. The discount counts too and lifts
    // the sum to 1,100,000, above the 1,000,000 due.
    const EntryOutcome over = Save(R, g, -1, input(300000, 200000));
    QCOMPARE(over.status, S::Refused);
    QCOMPARE(over.message, RecExceeds);
    QCOMPARE(count(QStringLiteral("tbl_Receives")), 1);
    QCOMPARE(flag(R, g), 0);
    // An empty receipt box counts as 0 in the preset and in the save.
    QCOMPARE(PresetDiscount(LoadBalance(R, g), 0), qint64(400000));
    Input onlyDiscount = input(0, 400000);
    // A box with nothing but blanks reads as 0, not as an unreadable amount, so the 400,000
    // discount settles the rest by itself.
    onlyDiscount.amount = boxAmount(QStringLiteral("  "));
    QVERIFY(Save(R, g, -1, onlyDiscount).ok());
    QCOMPARE(flag(R, g), 1);
}

void TstSettlementEntry::newRefused_data()
{
    QTest::addColumn<bool>("pay");
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<qint64>("settled");
    QTest::addColumn<bool>("refused");

    QTest::newRow("payable partly paid") << true << qint64(1000) << qint64(600) << false;
    QTest::newRow("payable paid in full") << true << qint64(1000) << qint64(1000) << true;
    // The two sides differ for an amount of 0: a payable still takes an entry although nothing
    // remains, while the receivable in the last row counts as received in full.
    QTest::newRow("payable of amount 0") << true << qint64(0) << qint64(0) << false;
    QTest::newRow("receivable partly received") << false << qint64(1000) << qint64(999) << false;
    QTest::newRow("receivable received in full") << false << qint64(1000) << qint64(1000) << true;
    QTest::newRow("receivable of amount 0") << false << qint64(0) << qint64(0) << true;
}

void TstSettlementEntry::newRefused()
{
    QFETCH(bool, pay);
    QFETCH(qint64, amount);
    QFETCH(qint64, settled);
    QFETCH(bool, refused);
    // Filled by hand, so the rule is tested without a database. The discounts keep their default,
    // and the settled sum goes in as received on both sides.
    Balance b;
    b.found = true;
    b.amount = amount;
    b.received = settled;
    const auto r = RefuseNew(pay ? ScheduleSide::Pay : ScheduleSide::Rec, b);
    QCOMPARE(bool(r), refused);
    if (r)
        QCOMPARE(*r, pay ? FinanceTexts::PaidInFull : FinanceTexts::ReceivedInFull);
}

void TstSettlementEntry::deleteThatWouldExceedIsRefused()
{
    TestDb db;
    QVERIFY(db.ok());
    const auto P = ScheduleSide::Pay;
    const int g = instalment(P, 1000000);
    // Three payments walk the sum from 1,000,000 to 900,000 and back to 1,000,000. The negative
    // one has to come before the last 100,000, which would otherwise exceed the amount and be
    // refused.
    QVERIFY(Save(P, g, -1, input(1100000 - 100000)).ok());
    const EntryOutcome negative = Save(P, g, -1, input(-100000));
    QVERIFY(negative.ok()); // negative amounts pass
    QCOMPARE(flag(P, g), 0);
    QVERIFY(Save(P, g, -1, input(100000)).ok());
    QCOMPARE(flag(P, g), 1);
    // Deleting the negative payment would leave 1,100,000 paid on 1,000,000.
    const EntryOutcome o = Remove(P, negative.id);
    QCOMPARE(o.status, S::Refused);
    QCOMPARE(o.message, Exceeds);
    // The refused delete leaves the three rows and the flag as they were.
    QCOMPARE(count(QStringLiteral("tbl_Payments")), 3);
    QCOMPARE(flag(P, g), 1);
}

void TstSettlementEntry::inputChecks_data()
{
    QTest::addColumn<bool>("pay");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("discount");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("field");

    QTest::newRow("payment, month 13") << true << "1400/13/01" << "100" << "0" << FinanceTexts::PayBadDate
                                       << "txt_Payment_Date";
    // The blanks and slashes are a date mask with no digits typed; it is reported as a bad date.
    QTest::newRow("payment, empty date") << true << "    /  /  " << "100" << "0" << FinanceTexts::PayBadDate
                                         << "txt_Payment_Date";
    // The date has blanks in place of leading zeros, yet the complaint expected is about the
    // amount, not the date.
    QTest::newRow("payment, amount 0") << true << "1400/7 /1 " << "0" << "0" << FinanceTexts::PayNoAmount
                                       << "txt_Payment";
    // An empty box means no amount, a different message from the unreadable texts in the rows
    // below.
    QTest::newRow("payment, empty amount") << true << "1400/07/01" << "" << "0" << FinanceTexts::PayNoAmount
                                           << "txt_Payment";
    // An amount that cannot be read is named as such, never taken for none.
    QTest::newRow("payment, not a number") << true << "1400/07/01" << "12a" << "0" << CommonTexts::WrongSignedAmount
                                           << "txt_Payment";
    QTest::newRow("payment, a lone minus") << true << "1400/07/01" << "-" << "0" << CommonTexts::WrongSignedAmount
                                           << "txt_Payment";
    QTest::newRow("receipt, not a number") << false << "1400/07/01" << "1,00" << "0" << CommonTexts::WrongSignedAmount
                                           << "txt_Receive";
    // The receipt of 100 is fine here, so the field named must be the discount's; otherwise the
    // user would be sent to the wrong box.
    QTest::newRow("receipt, discount not a number")
        << false << "1400/07/01" << "100" << "-" << CommonTexts::WrongSignedAmount << "txt_Rec_Discount";
    QTest::newRow("receipt, nothing received or discounted")
        << false << "1400/07/01" << "" << "0" << FinanceTexts::RecNoAmount << "txt_Receive";
    // Month 7 of the Persian calendar has 30 days; the first six have 31. A check that allowed 31
    // in every month would let this through.
    QTest::newRow("receipt, day 31 of month 7") << false << "1400/07/31" << "100" << "0" << FinanceTexts::RecBadDate
                                                << "txt_Receive_Date";
}

void TstSettlementEntry::inputChecks()
{
    QFETCH(bool, pay);
    QFETCH(QString, date);
    QFETCH(QString, amount);
    QFETCH(QString, discount);
    QFETCH(QString, message);
    QFETCH(QString, field);
    TestDb db;
    QVERIFY(db.ok());
    const ScheduleSide side = pay ? ScheduleSide::Pay : ScheduleSide::Rec;
    // Large enough for the 100 used in the rows, so a wrong entry is stopped by the input checks
    // and not by the balance.
    const int g = instalment(side, 1000);
    Input in = input(0);
    in.date = date;
    // The typed text goes through the same conversion for both boxes, which keeps unreadable apart
    // from empty until Save checks it.
    in.amount = boxAmount(amount);
    in.discount = boxAmount(discount);
    const EntryOutcome o = Save(side, g, -1, in);
    QCOMPARE(o.status, S::Invalid);
    QCOMPARE(o.message, message);
    QCOMPARE(o.field, field);
    QCOMPARE(count(pay ? QStringLiteral("tbl_Payments") : QStringLiteral("tbl_Receives")), 0);
}

void TstSettlementEntry::decreasingEndorsementStaysSettled()
{
    TestDb db;
    QVERIFY(db.ok());
    const Policy p = makePolicy();
    const int idRev = addEndorsement(p.idIns, 2, 500000);
    // Number 0 is the prepayment row, the one the endorsement's 500,000 is booked on.
    const int g = payRowId(idRev, 0);
    QVERIFY(Save(ScheduleSide::Pay, g, -1, input(500000)).ok());
    QCOMPARE(flag(ScheduleSide::Pay, g), 1);
    // The schedule editor rewrites the instalment (a new due date) by the same rule.
    ScheduleEditor editor(idRev, &Settlement::RefreshCondition);
    // Filled in as if the form's check had passed. The amount stays at 500,000 and only the due
    // date moves, so the payment still covers it and the flag must survive the rewrite.
    InstalmentCheck c;
    c.ok = true;
    c.date = QStringLiteral("1400/08/15");
    c.amount = 500000;
    c.count = 1;
    QVERIFY(editor.edit(ScheduleSide::Pay, g, c).ok);
    // The row is looked up again by its number instead of reusing g, so the test doesn't depend on
    // the edit keeping the row id.
    QCOMPARE(flag(ScheduleSide::Pay, payRowId(idRev, 0)), 1);
}

void TstSettlementEntry::instalmentList()
{
    TestDb db;
    QVERIFY(db.ok());
    const Policy p = makePolicy();
    // The policy has a prepayment and three instalments; drop the third so that it has two, and
    // add an endorsement that starts later with a prepayment and one instalment.
    execSql(QStringLiteral("DELETE FROM tbl_pay_Aghsat WHERE idRev = ? AND pay_Ghest_No = 3"), {p.idRev});
    // Both schedules are cut and extended alike, because the loop at the end expects the same five
    // entries from each.
    execSql(QStringLiteral("DELETE FROM tbl_rec_Aghsat WHERE idRev = ? AND rec_Ghest_No = 3"), {p.idRev});
    const int idRev = addEndorsement(p.idIns, 1, 1000);
    execSql(QStringLiteral("INSERT INTO tbl_pay_Aghsat (idRev, pay_Ghest_No, pay_Ghest_Date, pay_Ghest_Cost) "
                           "VALUES (?, 1, '1400/09/01', 500)"),
            {idRev});
    execSql(QStringLiteral("INSERT INTO tbl_rec_Aghsat (idRev, rec_Ghest_No, rec_Ghest_Date, rec_Ghest_Cost) "
                           "VALUES (?, 1, '1400/09/01', 500)"),
            {idRev});

    // Texts copied from the office's captions: the prepayment's literal ends in a blank and is
    // followed directly by the rest.
    const QStringList pay = {QStringLiteral("پيش پرداخت بیمه نامه"), QStringLiteral("قسط 1 بیمه نامه"),
                             QStringLiteral("قسط 2 بیمه نامه"), QStringLiteral("پيش پرداخت الحاقيه شماره 1"),
                             QStringLiteral("قسط 1 الحاقيه شماره 1")};
    // The sides differ in the prepayment captions alone: index 0 is the policy's and index 3 the
    // endorsement's. The instalment captions are shared.
    QStringList rec = pay;
    rec[0] = QStringLiteral("پيش دریافت بیمه نامه");
    rec[3] = QStringLiteral("پيش دریافت الحاقيه شماره 1");
    for (const ScheduleSide side : {ScheduleSide::Pay, ScheduleSide::Rec}) {
        QStringList captions;
        // Compared as a list, so the order counts as well: the policy's rows come first, then the
        // endorsement's, each from the prepayment upwards.
        for (const InstalmentItem &it : PolicyInstalments(side, p.idIns))
            captions << it.caption;
        QCOMPARE(captions, side == ScheduleSide::Pay ? pay : rec);
    }
}

void TstSettlementEntry::lookup()
{
    TestDb db;
    QVERIFY(db.ok());
    const Policy p = makePolicy();
    // A second set of parties gives a line that has no policy, needed for the wrong-line search
    // below.
    const Parties other = makeParties(3);
    // Blanks around the typed number are ignored, but the number returned is the stored one
    // without them.
    const PolicyMatch m = FindPolicy(QStringLiteral(" 1001 "), p.lineId);
    QVERIFY(m.found);
    QCOMPARE(m.idIns, p.idIns);
    QCOMPARE(m.insNo, QStringLiteral("1001"));
    QCOMPARE(m.custFamily, QStringLiteral("رضایی"));
    QVERIFY(!FindPolicy(QStringLiteral("1001"), other.lineId).found); // another line
    QVERIFY(!FindPolicy(QStringLiteral("100"), p.lineId).found);      // no partial match
    // An empty number finds nothing rather than the first policy of the line.
    QVERIFY(!FindPolicy(QString(), p.lineId).found);
    // A number stored with the Arabic yeh is found by the number typed with the Persian one.
    QVERIFY(execSql(QStringLiteral("UPDATE tbl_Ins SET InsNo = ? WHERE idIns = ?"),
                    {QStringLiteral(u"1001-\u064A"), p.idIns}));
    QCOMPARE(FindPolicy(QStringLiteral(u"1001-\u06CC"), p.lineId).idIns, p.idIns);
    // The policy is now 1001 with a suffix, so its old number, a mere beginning of the new one,
    // must not match.
    QVERIFY(!FindPolicy(QStringLiteral("1001"), p.lineId).found);
}

void TstSettlementEntry::chequeIdentityStored()
{
    TestDb db;
    QVERIFY(db.ok());
    const int g = instalment(ScheduleSide::Pay, 1000000);
    Input in = input(1000);
    in.kind = 1;
    // Persian digits, inner blanks and a tab in one number: it is stored as plain 123456, so the
    // same cheque typed differently gives the same text.
    in.noFish = QStringLiteral(" ۱۲ 34\t56 ");
    in.bank = QStringLiteral(" ملت ");
    // Written as code points because keheh and kaf look alike in an editor, and the test depends
    // on which of them is stored.
    in.branch = QStringLiteral(u"\u0645\u0631\u06A9\u0632\u06CC  ");
    in.note = QStringLiteral(u" \u06CC\u0627\u062F\u062F\u0627\u0634\u062A ");
    const EntryOutcome o = Save(ScheduleSide::Pay, g, -1, in);
    QVERIFY(o.ok());
    const auto row = LoadRow(ScheduleSide::Pay, o.id);
    QVERIFY(row);
    QCOMPARE(row->noFish, QStringLiteral("123456"));
    QCOMPARE(row->bank, QStringLiteral("ملت"));
    QCOMPARE(row->branch,
             QStringLiteral(u"\u0645\u0631\u0643\u0632\u06CC")); // keheh stored as kaf, the Persian yeh kept
    QCOMPARE(row->note, QStringLiteral(u"\u06CC\u0627\u062F\u062F\u0627\u0634\u062A"));
    QVERIFY(row->checkPassDate.isNull());
    // An edit keeps the clearing date.
    execSql(QStringLiteral("UPDATE tbl_Payments SET CheckPass_Date = '1400/08/01'"));
    // The entry carries no clearing date, so an edit that wrote the whole row from it would wipe
    // the date set just above.
    QVERIFY(Save(ScheduleSide::Pay, g, o.id, in).ok());
    QCOMPARE(LoadRow(ScheduleSide::Pay, o.id)->checkPassDate.toString(), QStringLiteral("1400/08/01"));
}

void TstSettlementEntry::refusedStatementWritesNothing_data()
{
    QTest::addColumn<bool>("pay");
    QTest::addColumn<QString>("op");
    // Two sides times three operations give six rows, named like "payment, edit".
    for (const bool pay : {true, false})
        for (const char *op : {"new", "edit", "delete"})
            QTest::addRow("%s, %s", pay ? "payment" : "receipt", op) << pay << QString::fromLatin1(op);
}

void TstSettlementEntry::refusedStatementWritesNothing()
{
    QFETCH(bool, pay);
    QFETCH(QString, op);
    TestDb db;
    QVERIFY(db.ok());
    const ScheduleSide side = pay ? ScheduleSide::Pay : ScheduleSide::Rec;
    const int g = instalment(side, 1000);
    // Has to be saved before the trigger exists, since this save updates the flag too and would be
    // blocked.
    const EntryOutcome first = Save(side, g, -1, input(400));
    QVERIFY(first.ok());
    const QString table = pay ? QStringLiteral("tbl_Payments") : QStringLiteral("tbl_Receives");
    const QString amountCol = pay ? QStringLiteral("Payment") : QStringLiteral("Receive");
    const QString ghest = pay ? QStringLiteral("tbl_pay_Aghsat") : QStringLiteral("tbl_rec_Aghsat");
    const QString cond = pay ? QStringLiteral("pay_Condition") : QStringLiteral("rec_Condition");
    // Makes the flag update fail while the payment or receipt statement itself still works, so the
    // operation breaks halfway and has to be rolled back. SQLite fires such a trigger when the
    // column is named in the UPDATE, even if its value stays the same; that is why the delete
    // fails too, although the flag is 0 before and after.
    QVERIFY(testTrigger(QStringLiteral("CREATE TEMP TRIGGER block_flag BEFORE UPDATE OF %1 ON %2 "
                                   "BEGIN SELECT RAISE(ABORT, 'flag update blocked'); END")
                        .arg(cond, ghest)));

    EntryOutcome o;
    // The sums are chosen to pass the balance check: 400 + 600 and the edit to 1,000 both reach
    // exactly 1,000. A refusal would end the operation before the blocked statement.
    if (op == "new")
        o = Save(side, g, -1, input(600));
    else if (op == "edit")
        o = Save(side, g, first.id, input(1000));
    else
        o = Remove(side, first.id);
    QCOMPARE(o.status, S::Failed);
    QVERIFY(!o.message.isEmpty());
    QCOMPARE(count(table), 1);
    // Together with the row count this covers the three cases: no second row, the old amount after
    // the edit, and the row still there after the delete.
    QCOMPARE(scalar(QStringLiteral("SELECT %1 FROM %2").arg(amountCol, table)).value().toLongLong(), qint64(400));
    QCOMPARE(flag(side, g), 0);
}

void TstSettlementEntry::rowRemovedMeanwhile()
{
    TestDb db;
    QVERIFY(db.ok());
    const auto P = ScheduleSide::Pay;
    const int g = instalment(P, 1000);
    const EntryOutcome o = Save(P, g, -1, input(400));
    QVERIFY(o.ok());
    execSql(QStringLiteral("DELETE FROM tbl_Payments"));
    // 1,000 would settle the instalment if it were written. With its row gone, the edit must
    // neither insert a new one nor set the flag.
    const EntryOutcome edit = Save(P, g, o.id, input(1000));
    QCOMPARE(edit.status, S::Vanished);
    QCOMPARE(edit.message, FinanceTexts::PaymentVanished);
    QCOMPARE(count(QStringLiteral("tbl_Payments")), 0);
    QCOMPARE(flag(P, g), 0);
    QCOMPARE(Remove(P, o.id).status, S::Vanished);
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc include that follows is
// required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TstSettlementEntry)
#include "tst_settlemententry.moc"
