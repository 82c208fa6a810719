// Endorsements: the checks of a save with their messages, the two schedules of an increase and of a
// decrease from the generator, the policy totals weighted by the kind's sign, edits with and without
// a financial change (a hand-edited schedule survives the latter), the refusal of a financial edit
// while a payment or receipt exists, duplicate numbers, a failure that leaves nothing behind, delete;
// and every writer of a schedule leaving its instalments of 0 settled.
#include "common/commontexts.h"
#include "common/database.h"
#include "common/textutil.h"
#include "finance/settlement.h"
#include "policies/lifeschedule.h"
#include "policies/policystore.h"
#include "policies/revisionstore.h"
#include "policies/scheduleeditor.h"
#include "policies/scheduletexts.h"
#include "policyfixture.h"
#include "testdb.h"

#include <QTest>

using namespace Fixture;

// Runs endorsement entries through CheckRevisionEntry, SaveRevision and DeleteRevision and
// compares what the tables hold afterwards with literal rows. The helpers form one path:
// makePolicy stores a base policy, entry gives an accepted endorsement that a test changes in a
// few places, saveNewRevision stores it, and editOfRevision loads it back as an edit request.
// Tests that touch tables open a TestDb first, because the helpers take an open database for
// granted. payRows, recRows and revisionColumns turn rows into text, so one comparison before and
// after covers several columns.
class TstRevisions : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this after every test function and every data row, also after a failed one, so
    // no connection is carried over into the next TestDb.
    void cleanup() { Db::closeAll(); }
    // A slot ending in _data fills the table for the slot of the same name, which then runs once
    // per row.
    void checks_data();
    void checks();
    void increaseAndDecreaseSchedules();
    void totalsWeightedBySign();
    void editWithoutFinancialChangeKeepsSchedules();
    void editWithFinancialChangeRegenerates();
    void financialEditRefusedWhileSettled_data();
    void financialEditRefusedWhileSettled();
    void duplicateAndFailure();
    void editOfVanishedEndorsement();
    void deleteRevision();
    void instalmentsOfNothingAreSettled_data();
    void instalmentsOfNothingAreSettled();
};

namespace {

const QChar CR(13);

// Returns the policy id, not the revision id. It stops with qFatal because QVERIFY leaves a
// function with a plain return and so does not compile in one that returns a value.
int makePolicy()
{
    const PolicySaveResult r = saveNew(validEntry(makeParties()));
    if (!r.saved())
        qFatal("policy not saved");
    return r.idIns;
}

// An increase of 1,200,000 with 100,000 penalties and four monthly instalments of 250,000.
RevisionEntry entry(RevisionKind kind = RevisionKind::Increase)
{
    // The amounts leave a prepayment of 1,200,000 - 4 x 250,000 = 200,000, which covers the
    // 100,000 penalties. The blanks around 12 are deliberate: the stored number is expected
    // without them.
    RevisionEntry e;
    e.rev = QStringLiteral(" 12 ");
    e.kind = kind;
    e.archiveNo = QStringLiteral("B-7");
    e.issueDate = QStringLiteral("1400/08/01");
    e.startDate = QStringLiteral("1400/08/01");
    e.endDate = QStringLiteral("1401/06/01");
    e.premium = 1200000;
    e.penalties = 100000;
    e.count = QStringLiteral("4");
    e.period = 1;
    e.instalment = 250000;
    e.firstDueDate = QStringLiteral("1400/09/01");
    return e;
}

// Hands back the result unchecked, so that tests can use it for refused and failed saves as well
// as for good ones.
RevisionSaveResult saveNewRevision(int idIns, const RevisionEntry &e)
{
    RevisionSaveRequest r;
    r.idIns = idIns;
    r.entry = e;
    r.msgPleaseCheck = Please;
    return SaveRevision(r);
}

// The request of an edit of a stored endorsement, its boxes as the form shows them.
RevisionSaveRequest editOfRevision(int idRev)
{
    const auto rec = LoadRevision(idRev);
    if (!rec)
        qFatal("endorsement %d not found", idRev);
    RevisionSaveRequest r;
    r.edit = true;
    r.idRev = idRev;
    // The stored terms travel with the request next to the typed ones. An edit that leaves the
    // typed terms as showTerms filled them has to come out as no financial change.
    r.stored = rec->terms;
    r.msgPleaseCheck = Please;
    RevisionEntry &e = r.entry;
    e.rev = rec->rev;
    e.kind = rec->kind;
    e.archiveNo = rec->archiveNo;
    showTerms(e, rec->terms);
    e.startDate = rec->startDate;
    e.endDate = rec->endDate;
    return r;
}

// Joins the columns with '|' so that tests can pick them by position: 0 to 2 are number, kind and
// archive number, 3 to 9 the payable terms, 10 to 12 the receivable ones, 13 the old end date. A
// NULL in one column makes the whole joined text NULL, so it cannot pass as a match.
QString revisionColumns(int idRev)
{
    return scalar(QStringLiteral("SELECT Rev || '|' || idElType || '|' || ArchiveNo || '|' || pay_Ins_Cost || '|' || "
                                 "pay_Ins_Surcharge || '|' || pay_Ghest_Count || '|' || pay_Ghest_Type || '|' || "
                                 "pay_Due_Date || '|' || pay_Ghest_Cost || '|' || pay_Prepayment || '|' || rec_Ins_Cost || "
                                 "'|' || rec_Prepayment || '|' || rec_Ghest_Count || '|' || End_Date_Old "
                                 "FROM tbl_Rev WHERE idRev = ?"),
                  {idRev}).value()
        .toString();
}

} // namespace

void TstRevisions::checks_data()
{
    QTest::addColumn<QString>("changes");
    QTest::addColumn<QString>("message"); // empty: accepted
    QTest::addColumn<int>("focus");
    QTest::addColumn<QString>("prepayment");

    using namespace ScheduleTexts;
    // Builds the longer message form, with two carriage returns and the closing request. The rows
    // on the number and on the missing premium expect their text without it.
    const auto sfx = [](const QString &m) { return m + CR + CR + Please; };
    // The focus is compared as an int; 0 stands for no field and goes with the accepted rows.
    const int rev = int(RevisionField::RevNo), premium = int(RevisionField::Premium),
              penalties = int(RevisionField::Penalties), issue = int(RevisionField::IssueDate),
              start = int(RevisionField::StartDate), end = int(RevisionField::EndDate),
              due = int(RevisionField::FirstDueDate), none = 0;
    // An empty change list tests entry() itself: 1,200,000 - 4 x 250,000 leaves 200,000.
    QTest::newRow("accepted") << "" << "" << none << "200,000";
    // Blanks alone count as no number. The empty last column means that the prepayment is not
    // compared in this row.
    QTest::newRow("no number") << "rev=  " << NoRevNo << rev << "";
    QTest::newRow("number not a number") << "rev=1a" << RevNoNotNumber << rev << "";
    // Zero is recognised by value, not by spelling, so 00 is refused too.
    QTest::newRow("number zero") << "rev=00" << RevNoZero << rev << "";
    QTest::newRow("negative number") << "rev=-3" << "" << none << "200,000";
    QTest::newRow("increase without premium") << "premium=0" << NoRevPremium << premium << "";
    // The premium is compulsory for an increase only. With count 0 the 250,000 left in the
    // instalment box counts for nothing, and the prepayment is 0 - 0 = 0.
    QTest::newRow("decrease without premium") << "kind=2;premium=0;penalties=0;count=0" << "" << none << "0";
    // One unit under the 100,000 penalties. Count 0 keeps the instalments out of it, since 4 x
    // 250,000 would exceed this premium and bring up another message.
    QTest::newRow("increase below penalties") << "premium=99,999;count=0" << sfx(RevPremiumBelowPenalties) << premium << "";
    // The limit itself is accepted: premium and penalties may be equal.
    QTest::newRow("increase equal to penalties") << "premium=100000;count=0" << "" << none << "100,000";
    // A decrease skips the premium rule that the increase above fails, and is caught by the
    // prepayment rule instead: 50,000 is below 100,000. The focus therefore goes to the penalties,
    // and the prepayment is already worked out.
    QTest::newRow("decrease below penalties") << "kind=2;premium=50,000;count=0" << sfx(RevPrepaymentBelowPenalties)
                                              << penalties << "50,000";
    QTest::newRow("bad issue date") << "issue=1400/14/01" << sfx(BadRevIssueDate) << issue << "";
    QTest::newRow("bad start date") << "start=1400/02/32" << sfx(BadRevStartDate) << start << "";
    // The start date was changed, yet the focus goes to the issue date; likewise an end before the
    // start puts it on the start date.
    QTest::newRow("start before issue") << "start=1400/07/30" << sfx(RevIssueAfterStart) << issue << "";
    QTest::newRow("bad end date") << "end=x" << sfx(BadRevEndDate) << end << "";
    QTest::newRow("end before start") << "end=1400/07/30" << sfx(RevEndBeforeStart) << start << "";
    QTest::newRow("equal start and end") << "end=1400/08/01" << "" << none << "200,000";
    // 4 x 400,000 = 1,600,000 against a premium of 1,200,000 gives -400,000. The refused check
    // still reports that prepayment, and FormatMoney writes the expected text so that the row does
    // not depend on how a minus sign is shown.
    QTest::newRow("instalments above premium") << "instalment=400,000" << sfx(RevInstalmentsExceedPremium) << premium
                                               << FormatMoney(-400000);
    // With an amount of 0 there are no instalments to date, so the unreadable first due date is
    // not looked at and the whole premium becomes the prepayment.
    QTest::newRow("count with amount 0") << "instalment=0;due=garbage" << "" << none << "1,200,000";
    // The seventh month of the Persian calendar has 30 days, so this is no date at all; the next
    // row has a real date that is merely too early.
    QTest::newRow("bad first due") << "due=1400/07/31" << sfx(BadRevFirstDue) << due << "200,000";
    QTest::newRow("first due before issue") << "due=1400/07/30" << sfx(RevFirstDueBeforeIssue) << due << "200,000";
    // The penalties rise to 250,000 while the prepayment stays 200,000, so an increase can fail
    // this rule too.
    QTest::newRow("prepayment below penalties") << "penalties=250,000" << sfx(RevPrepaymentBelowPenalties)
                                                << penalties << "200,000";
}

void TstRevisions::checks()
{
    QFETCH(QString, changes);
    QFETCH(QString, message);
    QFETCH(int, focus);
    QFETCH(QString, prepayment);
    RevisionEntry e = entry();
    // Each change is "field=value" on top of the accepted entry. Skipping empty parts lets the
    // "accepted" row change nothing.
    for (const QString &change : changes.split(u';', Qt::SkipEmptyParts)) {
        const QString f = change.section(u'=', 0, 0);
        const QString v = change.section(u'=', 1);
        if (f == "rev")
            e.rev = v;
        else if (f == "kind")
            e.kind = RevisionKind(v.toInt());
        else if (f == "premium")
            e.premium = boxAmount(v);
        else if (f == "penalties")
            e.penalties = boxAmount(v);
        else if (f == "issue")
            e.issueDate = v;
        else if (f == "start")
            e.startDate = v;
        else if (f == "end")
            e.endDate = v;
        else if (f == "count")
            e.count = v;
        else if (f == "instalment")
            e.instalment = boxAmount(v);
        else if (f == "due")
            e.firstDueDate = v;
    }
    // The check works on the entry alone, so this test opens no database.
    const RevisionCheck c = CheckRevisionEntry(e, Please);
    QCOMPARE(c.message, message);
    // A message and a refusal must go together: ok without a message, not ok with one.
    QCOMPARE(c.ok, message.isEmpty());
    QCOMPARE(int(c.focus), focus);
    // A missing prepayment compares as an empty text, so a row that expects an amount fails if the
    // check worked none out.
    if (!prepayment.isEmpty())
        QCOMPARE(c.prepayment ? FormatMoney(*c.prepayment) : QString(), prepayment);
}

void TstRevisions::increaseAndDecreaseSchedules()
{
    TestDb db;
    QVERIFY(db.ok());
    const int idIns = makePolicy();
    RevisionSaveResult r = saveNewRevision(idIns, entry());
    QVERIFY2(r.saved(), qPrintable(r.message));
    // Premium, prepayment and count are the same on the payable and the receivable side. The old
    // end date holds 0000/00/00, the form in which no date is stored.
    QCOMPARE(revisionColumns(r.idRev),
             QStringLiteral("12|1|B-7|1200000|100000|4|1|1400/09/01|250000|200000|1200000|200000|4|0000/00/00"));
    // Rows read number, date, amount, surcharge. Row 0 is the prepayment and carries all the
    // penalties; 200,000 + 4 x 250,000 adds up to the premium of 1,200,000.
    QCOMPARE(payRows(r.idRev), (QStringList{"0|1400/08/01|200000|100000", "1|1400/09/01|250000|0",
                                            "2|1400/10/01|250000|0", "3|1400/11/01|250000|0",
                                            "4|1400/12/01|250000|0"}));
    // The receivable rows repeat dates and amounts but hold 0 in the last column: the penalties
    // belong to the payable side.
    QCOMPARE(recRows(r.idRev), (QStringList{"0|1400/08/01|200000|0", "1|1400/09/01|250000|0",
                                            "2|1400/10/01|250000|0", "3|1400/11/01|250000|0",
                                            "4|1400/12/01|250000|0"}));

    // A decrease of nothing, without instalments: one row 0 of 0 on each side.
    RevisionEntry dec = entry(RevisionKind::Decrease);
    // A second endorsement of the same policy needs a number of its own, otherwise the save ends
    // as a duplicate.
    dec.rev = QStringLiteral("13");
    dec.premium = dec.penalties = 0;
    dec.count = QStringLiteral("0");
    r = saveNewRevision(idIns, dec);
    QVERIFY2(r.saved(), qPrintable(r.message));
    // The entry still holds a first due date and 250,000 per instalment, but with count 0 these
    // are stored as 0000/00/00 and 0. The period keeps its 1.
    QCOMPARE(revisionColumns(r.idRev), QStringLiteral("13|2|B-7|0|0|0|1|0000/00/00|0|0|0|0|0|0000/00/00"));
    QCOMPARE(payRows(r.idRev), QStringList{"0|1400/08/01|0|0"});
    QCOMPARE(recRows(r.idRev), QStringList{"0|1400/08/01|0|0"});
    // The policy's own base revision is not in this list, hence 2 and not 3.
    QCOMPARE(LoadRevisions(idIns).value_or(QList<RevisionRecord>{}).size(), 2);
}

void TstRevisions::totalsWeightedBySign()
{
    TestDb db;
    QVERIFY(db.ok());
    const int idIns = makePolicy();
    const int inc = saveNewRevision(idIns, entry()).idRev;
    RevisionEntry dec = entry(RevisionKind::Decrease);
    dec.rev = QStringLiteral("13");
    dec.premium = 300000;
    dec.penalties = 0;
    dec.count = QStringLiteral("0");
    const int decRev = saveNewRevision(idIns, dec).idRev;
    // The two saves above are not checked one by one; a failed one would show here before its id
    // is used for rows.
    QVERIFY(inc > 0 && decRev > 0);
    addPayment(payRowId(decRev, 0), 300000);
    // 250,000 received and 50,000 discount settle the 300,000 between them.
    addReceipt(recRowId(decRev, 0), 250000, 50000);

    // Amounts are stored unsigned; every policy total subtracts the decrease.
    QCOMPARE(payRows(decRev), QStringList{"0|1400/08/01|300000|0"});
    const PolicyBalances b = LoadPolicyBalances(idIns).value();
    // 12,000,000 of the base revision, plus the increase, minus the decrease: 12,900,000.
    QCOMPARE(b.payTotal, qint64(12000000 + 1200000 - 300000));
    QCOMPARE(b.recTotal, qint64(12000000 + 1200000 - 300000));
    // The base revision and the increase have no payments, so the balance is the decrease's
    // payment alone, and it counts as negative.
    QCOMPARE(b.paid, qint64(-300000));
    // The receivable side counts the discount as well: -(250,000 + 50,000).
    QCOMPARE(b.settled, qint64(-300000));
    // The totals of a single revision carry the sign too, not only those of the policy.
    const ScheduleTotals t = LoadScheduleTotals(decRev, ScheduleSide::Pay).value();
    QCOMPARE(t.total, qint64(-300000));
    QCOMPARE(t.done, qint64(-300000));
    QCOMPARE(LoadScheduleTotals(inc, ScheduleSide::Rec).value().total, qint64(1200000));
}

void TstRevisions::editWithoutFinancialChangeKeepsSchedules()
{
    TestDb db;
    QVERIFY(db.ok());
    const int idIns = makePolicy();
    const int idRev = saveNewRevision(idIns, entry()).idRev;
    // A hand edit: the instalments no longer add up to count x amount.
    ScheduleEditor ed(idRev, &Settlement::RefreshCondition);
    InstalmentCheck v;
    // Set by hand because these values do not come through CheckInstalmentInput.
    v.ok = true;
    v.date = QStringLiteral("1401/02/01");
    v.amount = 900000;
    QVERIFY(ed.add(ScheduleSide::Pay, v, false, 1).ok);
    // The payment makes this test stricter: an edit without financial change must go through even
    // where a financial one would be refused.
    addPayment(payRowId(idRev, 1), 1000);
    // Rows, ids and terms are taken after the hand edit, which has itself written new payable
    // terms back to the revision. Taken earlier, they would differ for that reason alone.
    const QStringList pay = payRows(idRev);
    const QList<int> ids = payIds(idRev);
    const QString terms = revisionColumns(idRev).section(u'|', 3);

    RevisionSaveRequest req = editOfRevision(idRev);
    req.entry.rev = QStringLiteral("21");
    req.entry.archiveNo = QStringLiteral("C-1");
    // Turning an increase into a decrease is not a financial change either: the amounts are stored
    // unsigned, and the sign comes from the kind.
    req.entry.kind = RevisionKind::Decrease;
    req.entry.endDate = QStringLiteral("1401/07/01");
    const RevisionSaveResult r = SaveRevision(req);
    QVERIFY2(r.saved(), qPrintable(r.message));
    QVERIFY(!r.check.financialChange);
    QVERIFY(!r.schedulesWritten);
    QCOMPARE(payRows(idRev), pay);
    // Equal rows are not enough. Payments hang on the row ids, so rows written anew under other
    // ids would lose theirs.
    QCOMPARE(payIds(idRev), ids);
    QCOMPARE(revisionColumns(idRev).section(u'|', 0, 2), QStringLiteral("21|2|C-1"));
    QCOMPARE(revisionColumns(idRev).section(u'|', 3), terms);
}

void TstRevisions::editWithFinancialChangeRegenerates()
{
    TestDb db;
    QVERIFY(db.ok());
    const int idIns = makePolicy();
    const int idRev = saveNewRevision(idIns, entry()).idRev;
    RevisionSaveRequest req = editOfRevision(idRev);
    req.entry.count = QStringLiteral("2");
    req.entry.instalment = 500000;
    req.entry.period = 3;
    const RevisionSaveResult r = SaveRevision(req);
    QVERIFY2(r.saved(), qPrintable(r.message));
    QVERIFY(r.schedulesWritten);
    // 1,200,000 - 2 x 500,000 leaves the prepayment at 200,000, and period 3 puts the second
    // instalment three months after the first.
    QCOMPARE(payRows(idRev), (QStringList{"0|1400/08/01|200000|100000", "1|1400/09/01|500000|0",
                                          "2|1400/12/01|500000|0"}));
    QCOMPARE(recRows(idRev).size(), 3);
    QCOMPARE(revisionColumns(idRev).section(u'|', 5, 6), QStringLiteral("2|3"));
}

void TstRevisions::financialEditRefusedWhileSettled_data()
{
    QTest::addColumn<QString>("settlement"); // where a payment or receipt hangs
    QTest::addColumn<bool>("refused");
    QTest::newRow("payment on the endorsement") << "pay" << true;
    QTest::newRow("receipt on the endorsement") << "rec" << true;
    // A receipt of 0 with a discount of 10 blocks the edit just as money does.
    QTest::newRow("discount only on the endorsement") << "discount" << true;
    // Only settlements on the endorsement's own rows block its edit, not those on other revisions
    // of the policy.
    QTest::newRow("payment on the base revision only") << "base" << false;
}

void TstRevisions::financialEditRefusedWhileSettled()
{
    QFETCH(QString, settlement);
    QFETCH(bool, refused);
    TestDb db;
    QVERIFY(db.ok());
    const int idIns = makePolicy();
    const int idRev = saveNewRevision(idIns, entry()).idRev;
    if (settlement == "pay")
        addPayment(payRowId(idRev, 2), 10);
    else if (settlement == "rec")
        addReceipt(recRowId(idRev, 0), 10);
    else if (settlement == "discount")
        addReceipt(recRowId(idRev, 3), 0, 10);
    else
        addPayment(payRowId(LoadPolicy(idIns)->idRev, 1), 10);
    const QStringList pay = payRows(idRev);
    const QString columns = revisionColumns(idRev);

    RevisionSaveRequest req = editOfRevision(idRev);
    // The premium alone changes; that is enough to make the edit financial.
    req.entry.premium = 1300000;
    const RevisionSaveResult r = SaveRevision(req);
    if (refused) {
        QCOMPARE(int(r.status), int(RevisionSaveStatus::Settled));
        QCOMPARE(r.message, ScheduleTexts::RevFinancialEditRefused + CR + CR + ScheduleTexts::RevFinancialEditRefusedHelp);
        QCOMPARE(payRows(idRev), pay);
        QCOMPARE(revisionColumns(idRev), columns);
    } else {
        QVERIFY2(r.saved(), qPrintable(r.message));
        // The edit goes through and regenerates: 1,300,000 - 4 x 250,000 = 300,000 in row 0.
        QCOMPARE(payRows(idRev).first(), QStringLiteral("0|1400/08/01|300000|100000"));
    }
}

void TstRevisions::duplicateAndFailure()
{
    TestDb db;
    QVERIFY(db.ok());
    const int idIns = makePolicy();
    QVERIFY(saveNewRevision(idIns, entry()).saved());
    // Counted after the first endorsement is in, so the sums below contain only what is added from
    // here on.
    const int revisions = count(QStringLiteral("tbl_Rev"));
    const int rows = count(QStringLiteral("tbl_pay_Aghsat"));

    RevisionSaveResult r = saveNewRevision(idIns, entry());
    QCOMPARE(int(r.status), int(RevisionSaveStatus::Duplicate));
    QCOMPARE(r.message, ScheduleTexts::DuplicateRevNo);
    QCOMPARE(int(r.focus), int(RevisionField::RevNo));
    // The same number on another policy is another endorsement.
    const int other = saveNew(validEntry(makeParties(), QStringLiteral("2002"))).idIns;
    QVERIFY(saveNewRevision(other, entry()).saved());

    // A failure after the revision row: nothing of the endorsement stays, and it is not called a
    // repeated number.
    QVERIFY(testTrigger(QStringLiteral("CREATE TEMP TRIGGER no_rows BEFORE INSERT ON tbl_rec_Aghsat WHEN NEW.rec_Ghest_No = 3 "
                                   "BEGIN SELECT RAISE(ABORT, 'disk trouble'); END")));
    RevisionEntry e = entry();
    // An unused number, so the save cannot end as a duplicate before it reaches the trigger.
    e.rev = QStringLiteral("14");
    r = saveNewRevision(idIns, e);
    QCOMPARE(int(r.status), int(RevisionSaveStatus::Failed));
    // What went wrong in Persian; SQLite's (here the trigger's) English words go to the log.
    QVERIFY(r.message.endsWith(CommonTexts::DatabaseFailed));
    QVERIFY(!r.message.contains(QStringLiteral("disk trouble")));
    QVERIFY(r.message != ScheduleTexts::DuplicateRevNo);
    // The 2 are the base revision and the endorsement of the second policy.
    QCOMPARE(count(QStringLiteral("tbl_Rev")), revisions + 2);
    // The second policy brought 4 payable rows (0 to 3) and its endorsement 5 (0 to 4); the failed
    // save adds none.
    QCOMPARE(count(QStringLiteral("tbl_pay_Aghsat")), rows + 4 + 5);
    QCOMPARE(count(QStringLiteral("tbl_Rev"), QStringLiteral("Rev = '14'")), 0);

    // The same failure while an edit regenerates: the old schedules stay.
    const int idRev = LoadRevisions(idIns).value().first().idRev;
    const QStringList pay = payRows(idRev);
    RevisionSaveRequest req = editOfRevision(idRev);
    // A changed premium forces new schedules. The count is still 4, so receivable row 3 is written
    // again and meets the trigger.
    req.entry.premium = 1250000;
    r = SaveRevision(req);
    QCOMPARE(int(r.status), int(RevisionSaveStatus::Failed));
    QCOMPARE(payRows(idRev), pay);
    // The premium in the revision row is rolled back together with the schedules.
    QCOMPARE(revisionColumns(idRev).section(u'|', 3, 3), QStringLiteral("1200000"));
}

void TstRevisions::editOfVanishedEndorsement()
{
    TestDb db;
    QVERIFY(db.ok());
    const int idIns = makePolicy();
    const int idRev = saveNewRevision(idIns, entry()).idRev;
    // Built while the endorsement still exists, like a form left open while it is deleted
    // elsewhere.
    const RevisionSaveRequest req = editOfRevision(idRev);
    QCOMPARE(int(DeleteRevision(idRev).status), int(RevisionDeleteStatus::Deleted));
    const RevisionSaveResult r = SaveRevision(req);
    QCOMPARE(int(r.status), int(RevisionSaveStatus::Vanished));
    QCOMPARE(r.message, ScheduleTexts::RevVanished);
    // The late save must not bring the deleted row back.
    QCOMPARE(count(QStringLiteral("tbl_Rev"), QStringLiteral("idRev = ?"), {idRev}), 0);
}

void TstRevisions::deleteRevision()
{
    TestDb db;
    QVERIFY(db.ok());
    const int idIns = makePolicy();
    const int idRev = saveNewRevision(idIns, entry()).idRev;
    // A small receipt on the last receivable row is enough to refuse the deletion of the whole
    // endorsement.
    addReceipt(recRowId(idRev, 4), 5);
    RevisionDeleteResult d = DeleteRevision(idRev);
    QCOMPARE(int(d.status), int(RevisionDeleteStatus::Settled));
    QCOMPARE(d.message, ScheduleTexts::RevDeleteRefused + CR + CR + ScheduleTexts::RevDeleteRefusedHelp);
    QCOMPARE(payRows(idRev).size(), 5);

    // Removes the one obstacle, so the same call now succeeds.
    QVERIFY(execSql(QStringLiteral("DELETE FROM tbl_Receives")));
    d = DeleteRevision(idRev);
    QCOMPARE(int(d.status), int(RevisionDeleteStatus::Deleted));
    // Both schedules go with the revision; no instalment may stay behind without one.
    QCOMPARE(count(QStringLiteral("tbl_pay_Aghsat"), QStringLiteral("idRev = ?"), {idRev}), 0);
    QCOMPARE(count(QStringLiteral("tbl_rec_Aghsat"), QStringLiteral("idRev = ?"), {idRev}), 0);
    // The base revision is never deleted here.
    const int base = LoadPolicy(idIns)->idRev;
    DeleteRevision(base);
    QCOMPARE(count(QStringLiteral("tbl_Rev"), QStringLiteral("idRev = ?"), {base}), 1);
}

// Generates main without a GUI application. The moc include is needed because the Q_OBJECT class
// is declared in a .cpp file.
QTEST_GUILESS_MAIN(TstRevisions)
#include "tst_revisions.moc"

void TstRevisions::instalmentsOfNothingAreSettled_data()
{
    QTest::addColumn<QString>("writer");
    // These names select the branches of the test. "life rows" has no comparison there and is
    // handled by the last else, where a misspelt name would end up too.
    for (const char *w : {"new policy", "policy edit", "new endorsement", "endorsement edit", "schedule editor edit",
                          "schedule editor add", "life rows"})
        QTest::newRow(w) << QString::fromLatin1(w);
}

// Whoever writes a schedule writes the settled flag by the one rule: an instalment of 0 (a policy or
// endorsement without prepayment, a row changed or added as 0) is settled from the start, every
// other one open until it is paid; the status view then counts no row of 0 as open.
void TstRevisions::instalmentsOfNothingAreSettled()
{
    QFETCH(QString, writer);
    TestDb db;
    QVERIFY(db.ok());
    int idRev = -1;
    // Captures idRev by reference, so call it only after the branch has set the id.
    auto editor = [&] { return ScheduleEditor(idRev, &Settlement::RefreshCondition); };
    // The amount is not set here. It has to start as 0, or the checks at the end would find no row
    // of 0.
    auto zero = [](const QString &date) {
        InstalmentCheck c;
        c.ok = true;
        c.date = date;
        c.count = 1;
        return c;
    };
    if (writer == QLatin1String("new policy")) {
        PolicyEntry e = validEntry(makeParties());
        e.premium = 9000000; // three instalments of 3,000,000 and nothing before them
        e.penalties = 0;
        idRev = saveNew(e).idRev;
    } else if (writer == QLatin1String("policy edit")) {
        const PolicySaveResult saved = saveNew(validEntry(makeParties()));
        idRev = saved.idRev;
        EditRequest er = editOf(saved.idIns);
        // A pointer into er.record, so er must live until SavePolicy has returned.
        er.request.checks.stored = &er.record.terms;
        er.request.entry.premium = 9000000;
        er.request.entry.penalties = 0;
        const PolicySaveResult edit = SavePolicy(er.request);
        // schedulesWritten matters here: an edit that left the old rows alone would say nothing
        // about the writer.
        QVERIFY2(edit.saved() && edit.schedulesWritten, qPrintable(edit.message));
    } else if (writer == QLatin1String("new endorsement")) {
        RevisionEntry e = entry(RevisionKind::Decrease);
        e.premium = e.penalties = 0;
        e.count = QStringLiteral("0");
        const RevisionSaveResult r = saveNewRevision(makePolicy(), e);
        QVERIFY2(r.saved(), qPrintable(r.message));
        idRev = r.idRev;
    } else if (writer == QLatin1String("endorsement edit")) {
        idRev = saveNewRevision(makePolicy(), entry()).idRev;
        RevisionSaveRequest req = editOfRevision(idRev);
        req.entry.premium = 1000000; // four instalments of 250,000 and nothing before
        // With a prepayment of 0 the penalties have to go too, because a prepayment below the
        // penalties is refused.
        req.entry.penalties = 0;
        const RevisionSaveResult r = SaveRevision(req);
        QVERIFY2(r.saved() && r.schedulesWritten, qPrintable(r.message));
    } else if (writer == QLatin1String("schedule editor edit")) {
        idRev = saveNew(validEntry(makeParties())).idRev;
        ScheduleEditor ed = editor();
        // Each side has its own rows and its own flag column, so both are edited separately.
        QVERIFY(ed.edit(ScheduleSide::Pay, payRowId(idRev, 2), zero(QStringLiteral("1400/07/31"))).ok);
        QVERIFY(ed.edit(ScheduleSide::Rec, recRowId(idRev, 2), zero(QStringLiteral("1400/07/31"))).ok);
    } else if (writer == QLatin1String("schedule editor add")) {
        idRev = saveNew(validEntry(makeParties())).idRev;
        ScheduleEditor ed = editor();
        QVERIFY(ed.add(ScheduleSide::Pay, zero(QStringLiteral("1400/12/01")), false, 1).ok);
        QVERIFY(ed.add(ScheduleSide::Rec, zero(QStringLiteral("1400/12/01")), false, 1).ok);
    } else {
        idRev = saveNew(validEntry(makeParties())).idRev;
        // The rows are replaced inside a transaction that the caller opens and commits.
        Transaction t;
        // One row of 0 and one of 400,000 give both halves of the rule something to work on.
        QVERIFY(ReplaceLifeScheduleRows(idRev,
                                        {{1, 1, QStringLiteral("1400/06/01"), 0}, {2, 1, QStringLiteral("1400/07/01"), 400000}}));
        QVERIFY(t.commit());
    }
    // Several branches use the saved id without checking the save; a failed one stops here.
    QVERIFY(idRev > 0);
    for (const ScheduleSide side : {ScheduleSide::Pay, ScheduleSide::Rec}) {
        const ScheduleSideNames &n = SideNames(side);
        const QString amount = n.amount, flag = n.condition;
        // Without this the next check could pass simply because there is no row of 0.
        QVERIFY(count(n.table, QStringLiteral("idRev = ? AND %1 = 0").arg(amount), {idRev}) > 0);
        QCOMPARE(count(n.table, QStringLiteral("idRev = ? AND %1 = 0 AND %2 <> 1").arg(amount, flag), {idRev}), 0);
        // This test enters no payment or receipt, so a row above 0 may not be marked settled.
        QCOMPARE(count(n.table, QStringLiteral("idRev = ? AND %1 > 0 AND %2 <> 0").arg(amount, flag), {idRev}), 0);
        const std::optional<ScheduleTotals> totals = LoadScheduleTotals(idRev, side);
        QVERIFY(totals);
        // For the new policy this means 3 open rows: the three instalments of 3,000,000, without
        // row 0.
        QCOMPARE(totals->openCount, count(n.table, QStringLiteral("idRev = ? AND %1 > 0").arg(amount), {idRev}));
    }
}
