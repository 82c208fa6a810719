// Saving non-life policies: the checks and their messages, the new policy with both schedules in one
// transaction, edits with and without a financial change, the refusals while payments or receipts
// exist, delete, renewal, cancellation and its undo, and the policy totals.
#include "common/commontexts.h"
#include "common/database.h"
#include "common/datafile.h"
#include "policies/scheduleeditor.h"
#include "policies/policytexts.h"
#include "policyfixture.h"
#include "testdb.h"

#include <QTest>
#include <cerrno>

using namespace Fixture;

// Drives the policy functions against a real test database and checks both the returned result and
// the rows left in the tables. A test typically builds a valid entry from the fixture, changes a
// few fields, saves it, and then reads the policy, its revision and its two schedules back. Edits
// start from a loaded record and hand its stored terms to the save, which decides from them
// whether the schedules are rewritten. Refused or failed saves are followed by row counts or
// reloads, because a correct status alone would not show a half-written policy. The expected
// figures rest on the fixture's entry: premium 12,000,000, penalties 500,000, three instalments of
// 3,000,000.
class TstPolicySave : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this after each test function and after each data row, so the next one starts
    // without connections left over from the database before it.
    void cleanup() { Db::closeAll(); }
    void newPolicy();
    void checks_data();
    void checks();
    void accepted_data();
    void accepted();
    void duplicateNumber();
    void failureLeavesNothing_data();
    void failureLeavesNothing();
    void editWithoutFinancialChange();
    void editWithFinancialChange();
    void editRefusedWhileSettled_data();
    void editRefusedWhileSettled();
    void editOfVanishedPolicy();
    void deletePolicy();
    void renewal();
    void cancellation();
    void voidDate_data();
    void voidDate();
    void totals();
};

namespace {
const QChar CR(13);
// Builds the long form of a check message: the text, two carriage returns and the fixture's
// closing request. Some checks answer with the bare text instead, so the data tables use this just
// where the request is expected.
QString suffix(const QString &s)
{
    return s + CR + CR + Please;
}

// The fields of a non-life entry in a test case's changes.
bool policyField(PolicyEntry &e, const QString &field, const QString &value)
{
    // applyChanges calls this for a field of the change string. Returning false for a name that is
    // not handled here tells the caller so, instead of letting a misspelt field pass as an applied
    // change.
    if (field == "premium")
        e.premium = boxAmount(value);
    else if (field == "period")
        e.period = value.toInt();
    else
        return false;
    return true;
}
} // namespace

void TstPolicySave::newPolicy()
{
    TestDb db;
    const Parties p = makeParties();
    // Blanks around the number and Persian digits are typed on purpose: the stored number has to
    // come out trimmed and with Latin digits, as 1001-A.
    PolicyEntry e = validEntry(p, QStringLiteral("  ۱۰۰۱-A  "));
    e.archiveNo = QStringLiteral("O'Brien \"7\"");      // quotes are ordinary characters
    e.subjectName = QStringLiteral("انبار كالا");        // Arabic kaf typed
    e.subjectAddress = QStringLiteral("خیابان کریم");    // keheh is stored as kaf, the Persian yeh as typed
    e.couponLack = true;
    // The entry says whether to renew, the record says the opposite (dontRepeat), so false here
    // must be read back as true below.
    e.renew = false;
    const PolicySaveResult r = saveNew(e);
    QVERIFY2(r.saved(), qPrintable(r.message));
    QVERIFY(r.schedulesWritten);

    const auto rec = LoadPolicy(r.idIns);
    QVERIFY(rec);
    QCOMPARE(rec->idRev, r.idRev);
    QCOMPARE(rec->insNo, QStringLiteral("1001-A"));
    QCOMPARE(rec->archiveNo, e.archiveNo);
    // Spelled in code points because the two kafs look alike in an editor. The typed keheh becomes
    // U+0643 while the Persian yeh U+06CC stays, so just one letter of the text differs from what
    // was entered.
    QCOMPARE(rec->subjectAddress,
             QStringLiteral(u"\u062E\u06CC\u0627\u0628\u0627\u0646 \u0643\u0631\u06CC\u0645"));
    QVERIFY(rec->couponLack);
    QVERIFY(rec->dontRepeat);
    QCOMPARE(rec->voidState, 0);
    QCOMPARE(rec->startDate, QStringLiteral("1400/06/01"));
    QCOMPARE(rec->endDate, QStringLiteral("1401/06/01"));
    QCOMPARE(rec->terms.premium, 12000000);
    QCOMPARE(rec->terms.penalties, 500000);
    QCOMPARE(rec->terms.count, 3);
    QCOMPARE(rec->terms.period, 1);
    QCOMPARE(rec->terms.instalment, 3000000);
    // The prepayment is not entered but derived: 12,000,000 - 3 x 3,000,000 = 3,000,000.
    QCOMPARE(rec->terms.prepayment, 3000000);
    QCOMPARE(rec->terms.firstDueDate, QStringLiteral("1400/06/31"));
    // A base revision by its defaults, found both by kind and by number.
    QCOMPARE(revColumn(r.idRev, "idElType").toInt(), 0);
    QCOMPARE(revColumn(r.idRev, "Rev").toString(), QStringLiteral("0"));
    QCOMPARE(revColumn(r.idRev, "End_Date_Old").toString(), QStringLiteral("0000/00/00"));
    // The customer's terms mirror the insurer's.
    QCOMPARE(count("tbl_Rev", "idRev = ? AND rec_Ins_Cost = pay_Ins_Cost AND rec_Due_Date = pay_Due_Date AND "
                              "rec_Ghest_Count = pay_Ghest_Count AND rec_Ghest_Type = pay_Ghest_Type AND "
                              "rec_Ghest_Cost = pay_Ghest_Cost AND rec_Prepayment = pay_Prepayment AND "
                              "rec_Ins_Discount = 0",
                   {r.idRev}),
             1);
    // The strings hold row number, date, amount and penalties. Row 0 is the prepayment on the
    // issue date and carries the whole 500,000 of penalties. The others step monthly from the
    // first due date, and the 31st falls back to the 30th because months 7 and 8 have 30 days.
    QCOMPARE(payRows(r.idRev), (QStringList{"0|1400/05/31|3000000|500000", "1|1400/06/31|3000000|0",
                                            "2|1400/07/30|3000000|0", "3|1400/08/30|3000000|0"}));
    // Same dates and amounts as on the payable side, but the last column stays 0 even on row 0:
    // the penalties are not carried over to the customer's schedule.
    QCOMPARE(recRows(r.idRev), (QStringList{"0|1400/05/31|3000000|0", "1|1400/06/31|3000000|0",
                                            "2|1400/07/30|3000000|0", "3|1400/08/30|3000000|0"}));
    // What the entry panel shows after the save.
    QCOMPARE(r.check.shown.prepayment.value_or(-1), 3000000);
    QCOMPARE(r.check.duration, QStringLiteral("365  روز"));
}

// Each row damages a valid entry by a list of field=value changes joined with semicolons, and
// names the message and the field that must get the focus. Where two dates contradict each other,
// the focus may be on the other one: a start before the issue date points at the issue date, an
// end before the start points at the start date.
void TstPolicySave::checks_data()
{
    QTest::addColumn<QString>("changes");
    QTest::addColumn<QString>("message"); // empty: a message of its own for unreadable input
    QTest::addColumn<int>("focus");

    const QString group = QStringLiteral("آتش سوزی");
    QTest::newRow("no line for the insurer")
        << "line=-1" << PolicyNoLineMessage(group, QStringLiteral("بیمه آزمون")) << int(PolicyField::CancelButton);
    QTest::newRow("blank number") << "insNo=   " << PolicyTexts::NoInsNo << int(PolicyField::InsNo);
    QTest::newRow("no marketer") << "visitor=0" << PolicyTexts::NoVisitor + CR + CR + PolicyTexts::NoVisitorHelp
                                 << int(PolicyField::VisitorCode);
    QTest::newRow("no customer") << "customer=0"
                                 << PolicyTexts::NoCustomer + CR + CR + PolicyTexts::NoCustomerHelp
                                 << int(PolicyField::CustomerButton);
    QTest::newRow("premium 0") << "premium=000" << PolicyTexts::NoPremium << int(PolicyField::Premium);
    // The count is set to 0 so that the penalties are the sole reason for refusal. With three
    // instalments left in, 9,000,000 would also exceed the premium of 400,000 and a different
    // message could be the right one.
    QTest::newRow("premium below the penalties")
        << "premium=400,000;count=0" << suffix(PolicyTexts::PremiumBelowPenalties) << int(PolicyField::Premium);
    QTest::newRow("premium in letters") << "premium=ده میلیون" << QString() << int(PolicyField::Premium);
    QTest::newRow("negative penalties") << "penalties=-5" << QString() << int(PolicyField::Penalties);
    QTest::newRow("issue date") << "issue=1400/13/01" << suffix(PolicyTexts::BadIssueDate)
                                << int(PolicyField::IssueDate);
    // A day that exists in the first six months but not in the seventh, which has 30 days. A check
    // that merely limits days to 31 would let it through.
    QTest::newRow("start date") << "start=1400/07/31" << suffix(PolicyTexts::BadStartDate)
                                << int(PolicyField::StartDate);
    QTest::newRow("start before issue") << "start=1400/05/30" << suffix(PolicyTexts::IssueAfterStart)
                                        << int(PolicyField::IssueDate);
    QTest::newRow("end date left empty") << "end=    /  /  " << suffix(PolicyTexts::BadEndDate)
                                         << int(PolicyField::EndDate);
    QTest::newRow("end before start") << "end=1400/05/31" << suffix(PolicyTexts::EndBeforeStart)
                                      << int(PolicyField::StartDate);
    QTest::newRow("count beyond the box") << "count=1000" << QString() << int(PolicyField::Count);
    QTest::newRow("instalment amount in letters") << "instalment=x" << QString() << int(PolicyField::Instalment);
    // The smallest excess that equal instalments can give: 3 x 4,000,001 = 12,000,003 against a
    // premium of 12,000,000. Exactly 4,000,000 would leave a prepayment of 0, which is allowed.
    QTest::newRow("instalments beyond the premium")
        << "instalment=4,000,001" << suffix(PolicyTexts::InstalmentsExceedPremium) << int(PolicyField::Premium);
    // 999 times this amount is about 10^21, far over the 64-bit limit of about 9.2 x 10^18. A
    // plain multiplication would overflow and might look smaller than the premium, so the
    // comparison has to hold without forming the product in 64 bits.
    QTest::newRow("instalments beyond 64 bits")
        << "count=999;instalment=999999999999999999" << suffix(PolicyTexts::InstalmentsExceedPremium)
        << int(PolicyField::Premium);
    QTest::newRow("first due date") << "due=1400/07/31" << suffix(PolicyTexts::BadFirstDue)
                                    << int(PolicyField::FirstDueDate);
    // One day before the issue date of 1400/05/31. The issue date itself is accepted as first due
    // date, as the table of accepted entries shows.
    QTest::newRow("first due date before issue")
        << "due=1400/05/30" << suffix(PolicyTexts::FirstDueBeforeIssue) << int(PolicyField::FirstDueDate);
}

// Runs one damaged entry against a fresh database. An empty expected message means that some text
// must be given but its wording is left open. The two counts at the end prove that the checks ran
// before anything was written.
void TstPolicySave::checks()
{
    QFETCH(QString, changes);
    QFETCH(QString, message);
    TestDb db;
    PolicyEntry e = validEntry(makeParties());
    applyChanges(e, changes, policyField);
    const PolicySaveResult r = saveNew(e);
    QCOMPARE(r.status, PolicySaveStatus::CheckFailed);
    if (message.isEmpty())
        QVERIFY(!r.message.isEmpty());
    else
        QCOMPARE(r.message, message);
    QTEST(int(r.focus), "focus");
    QCOMPARE(count("tbl_Ins"), 0);
    QCOMPARE(count("tbl_Rev"), 0);
}

// The other side of the limits in checks_data: values that sit exactly on a boundary, or are typed
// untidily, must be saved. The table gives the payable rows that result and the duration text.
void TstPolicySave::accepted_data()
{
    QTest::addColumn<QString>("changes");
    QTest::addColumn<QStringList>("pay");
    QTest::addColumn<QString>("duration");

    // Equal is enough: 500,000 is not below the penalties of 500,000. With no instalments the
    // whole premium lands on row 0, next to the penalties.
    QTest::newRow("premium equal to the penalties, no instalments")
        << "premium=500,000;count=0" << QStringList{"0|1400/05/31|500000|500000"} << "365  روز";
    // 9,000,000 - 3 x 3,000,000 leaves a prepayment of 0. Row 0 is still written, since it carries
    // the penalties. The first instalment may share its date with row 0, and the later ones follow
    // monthly from there.
    QTest::newRow("prepayment 0, first due date on the issue date")
        << "premium=9,000,000;due=1400/05/31"
        << QStringList{"0|1400/05/31|0|500000", "1|1400/05/31|3000000|0", "2|1400/06/31|3000000|0",
                       "3|1400/07/30|3000000|0"}
        << "365  روز";
    // Start on the issue date and end on the start date are both allowed. The cover then spans no
    // days, and the duration text is empty instead of naming zero days.
    QTest::newRow("start on the issue date, end on the start date")
        << "start=1400/05/31;end=1400/05/31;count=0"
        << QStringList{"0|1400/05/31|12000000|500000"} << QString();
    // A count without an amount means no instalments, so the full premium goes to row 0. The
    // period of 4 and the due date typed along with it are dropped: accepted() expects a stored
    // period of 1 and the zero date.
    QTest::newRow("count 3 without an amount")
        << "count=3;instalment=0;period=4;due=1400/09/01" << QStringList{"0|1400/05/31|12000000|500000"}
        << "365  روز";
    // A date mask leaves blanks where a digit was not typed, so "1400/ 6/ 1" has to be read as
    // 1400/06/01. Persian digits and leading zeros (003 for 3) must give the same schedule as the
    // tidy entry.
    QTest::newRow("typed digits and blanks of the date mask")
        << "issue=۱۴۰۰/ ۵/۳۱;start=1400/ 6/ 1;count=003;premium=۱۲۰۰۰۰۰۰"
        << QStringList{"0|1400/05/31|3000000|500000", "1|1400/06/31|3000000|0", "2|1400/07/30|3000000|0",
                       "3|1400/08/30|3000000|0"}
        << "365  روز";
}

void TstPolicySave::accepted()
{
    QFETCH(QString, changes);
    TestDb db;
    PolicyEntry e = validEntry(makeParties());
    applyChanges(e, changes, policyField);
    const PolicySaveResult r = saveNew(e);
    QVERIFY2(r.saved(), qPrintable(r.message));
    QTEST(payRows(r.idRev), "pay");
    // The receivable rows are compared by number alone here; their contents are covered in
    // newPolicy.
    QCOMPARE(recRows(r.idRev).size(), payRows(r.idRev).size());
    QTEST(r.check.duration, "duration");
    // A single row means that just the prepayment row was written, so this branch covers the
    // entries without instalments.
    if (payRows(r.idRev).size() == 1) {
        // Without instalments the revision stores none, monthly, and no first due date.
        QCOMPARE(revColumn(r.idRev, "pay_Ghest_Count").toInt(), 0);
        QCOMPARE(revColumn(r.idRev, "pay_Ghest_Type").toInt(), 1);
        QCOMPARE(revColumn(r.idRev, "pay_Ghest_Cost").toLongLong(), 0);
        QCOMPARE(revColumn(r.idRev, "pay_Due_Date").toString(), QStringLiteral("0000/00/00"));
        QCOMPARE(r.check.shown.firstDueDate, QStringLiteral("0000/00/00"));
    }
}

// Numbers are compared without regard to letter case, outer blanks or the form of the yeh, so a
// plain comparison of the stored text would miss these duplicates. The rule holds for new policies
// and for edits, but a policy never collides with itself.
void TstPolicySave::duplicateNumber()
{
    TestDb db;
    const Parties p = makeParties();
    const PolicySaveResult first = saveNew(validEntry(p, QStringLiteral("ab-77")));
    QVERIFY(first.saved());
    const PolicySaveResult again = saveNew(validEntry(p, QStringLiteral(" AB-77")));
    QCOMPARE(again.status, PolicySaveStatus::DuplicateInsNo);
    QCOMPARE(again.message, PolicyTexts::DuplicateInsNo);
    QCOMPARE(again.focus, PolicyField::InsNo);
    QCOMPARE(count("tbl_Ins"), 1);
    QCOMPARE(count("tbl_Rev"), 1);
    QCOMPARE(count("tbl_pay_Aghsat"), 4);

    // An edit that takes another policy's number is refused the same way and changes nothing.
    const PolicySaveResult other = saveNew(validEntry(p, QStringLiteral("ab-78")));
    QVERIFY(other.saved());
    EditRequest er = editOf(other.idIns);
    // The request keeps a pointer into er.record, so er must outlive the SavePolicy call.
    // Assigning a new editOf result to er replaces the request as well, which is why the pointer
    // is set again after each such assignment below.
    er.request.checks.stored = &er.record.terms;
    er.request.entry.insNo = QStringLiteral("AB-77");
    // A second, harmless change goes along with the refused number. If the save updated fields
    // before finding the duplicate, the end date would show it.
    er.request.entry.endDate = QStringLiteral("1401/05/01");
    const PolicySaveResult edit = SavePolicy(er.request);
    QCOMPARE(edit.status, PolicySaveStatus::DuplicateInsNo);
    QCOMPARE(LoadPolicy(other.idIns)->insNo, QStringLiteral("ab-78"));
    QCOMPARE(LoadPolicy(other.idIns)->endDate, QStringLiteral("1401/06/01"));

    // A number with a yeh, stored by an older release with the Arabic one, is the number typed with
    // the Persian yeh (and the other way), new or by an edit; the policy itself keeps its number.
    QVERIFY(execSql(QStringLiteral("UPDATE tbl_Ins SET InsNo = ? WHERE idIns = ?"),
                    {QStringLiteral(u"\u064A-77"), first.idIns}));
    const QString persianYeh = QStringLiteral(u"\u06CC-77");
    QCOMPARE(saveNew(validEntry(p, persianYeh)).status, PolicySaveStatus::DuplicateInsNo);
    er = editOf(other.idIns);
    er.request.checks.stored = &er.record.terms;
    er.request.entry.insNo = persianYeh;
    QCOMPARE(SavePolicy(er.request).status, PolicySaveStatus::DuplicateInsNo);
    QCOMPARE(count("tbl_Ins"), 2);
    // Here the typed number matches the stored one of the very same policy. The duplicate check
    // must leave out the policy being edited, and the number is then stored with the Persian yeh
    // as typed.
    er = editOf(first.idIns);
    er.request.checks.stored = &er.record.terms;
    er.request.entry.insNo = persianYeh;
    QVERIFY(SavePolicy(er.request).saved());
    QCOMPARE(LoadPolicy(first.idIns)->insNo, persianYeh);
}

// A save that fails midway leaves nothing of itself, and says why in Persian. The full disk is the
// data file at the page limit its connection was given (PRAGMA max_page_count): SQLite reports it
// exactly as a disk with no room left.
void TstPolicySave::failureLeavesNothing_data()
{
    // The column names the table whose insert is made to fail, which fixes how far the save gets
    // before it breaks. An empty name selects the full disk.
    QTest::addColumn<QString>("table");
    QTest::newRow("between the revision and the schedules") << "tbl_pay_Aghsat";
    QTest::newRow("between the two schedules") << "tbl_rec_Aghsat";
    QTest::newRow("on the revision") << "tbl_Rev";
    QTest::newRow("a full disk") << "";
}

// Provokes an error at a chosen point of a renewal, then checks that the tables hold exactly what
// the first policy put there. Once the cause is removed the same save must succeed, which shows
// that the failed attempt left neither the number taken nor the connection unusable.
void TstPolicySave::failureLeavesNothing()
{
    QFETCH(QString, table);
    if (table.isEmpty() && TestDb::onServer())
        QSKIP("the data file's page limit stands for a full disk; a server has no such limit to set");
    TestDb db;
    const Parties p = makeParties();
    const PolicySaveResult old = saveNew(validEntry(p, QStringLiteral("900")));
    QVERIFY(old.saved());
    if (table.isEmpty()) {
        // The file held at its size; the new policy's row comes with a larger one beside it (its
        // own rows would still fit in the room left in their pages).
        QVERIFY(execSql(QStringLiteral("CREATE TABLE filler(b BLOB)")));
        // The page count is read after the filler table exists, so that creating it does not hit
        // the limit. Setting the limit to the current size then stops the file from growing, and
        // the 100,000-byte blob cannot be placed without new pages.
        const int pages = scalar(QStringLiteral("PRAGMA page_count")).value_or(0).toInt();
        QVERIFY(execSql(QStringLiteral("PRAGMA max_page_count = %1").arg(pages)));
        QVERIFY(execSql(QStringLiteral("CREATE TEMP TRIGGER grow BEFORE INSERT ON main.tbl_Ins "
                                       "BEGIN INSERT INTO filler VALUES (zeroblob(100000)); END")));
    } else {
        // RAISE(ABORT) undoes just the failing statement and leaves the transaction open. Rows
        // inserted earlier in the same save therefore vanish only if the save itself rolls back.
        // Despite its name the trigger fires on each insert until it is dropped.
        QVERIFY(testTrigger(QStringLiteral("CREATE TEMP TRIGGER fail_once BEFORE INSERT ON main.") + table +
                        QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'disk went away'); END")));
    }

    // Passing the old revision makes the save also mark that one as renewed. This gives the
    // rollback an update of an existing row to undo, besides the new rows.
    const PolicySaveResult r = saveNew(validEntry(p, QStringLiteral("901")), old.idRev); // a renewal
    QCOMPARE(r.status, PolicySaveStatus::Failed);
    QVERIFY(r.message != PolicyTexts::DuplicateInsNo);
    // What went wrong in Persian; SQLite's own words go to the log.
    QCOMPARE(r.message, QStringLiteral("اطلاعات ذخیره نشد و هیچ تغییری در بانک اطلاعاتی داده نشد.") + CR + CR +
                            (table.isEmpty() ? DataFile::reasonText(ENOSPC) : CommonTexts::DatabaseFailed));
    QCOMPARE(count("tbl_Ins"), 1);
    QCOMPARE(count("tbl_Rev"), 1);
    QCOMPARE(count("tbl_pay_Aghsat"), 4);
    QCOMPARE(count("tbl_rec_Aghsat"), 4);
    QCOMPARE(revColumn(old.idRev, "DontRepeat").toInt(), 0); // still open for renewal

    if (table.isEmpty())
        QVERIFY(testTrigger(QStringLiteral("DROP TRIGGER grow")) &&
                execSql(QStringLiteral("PRAGMA max_page_count = 1073741823")));
    else
        QVERIFY(testTrigger(QStringLiteral("DROP TRIGGER fail_once")));
    // The same number and the same old revision as in the failed attempt, on the same database.
    QVERIFY(saveNew(validEntry(p, QStringLiteral("901")), old.idRev).saved());
}

// Whether an edit is financial is decided by comparing the entered terms with the stored ones, not
// by generating a schedule and comparing that. Otherwise opening a hand-edited policy and changing
// its end date would overwrite the hand-made rows, or be refused because settlements exist.
void TstPolicySave::editWithoutFinancialChange()
{
    TestDb db;
    const Parties p = makeParties();
    const PolicySaveResult r = saveNew(validEntry(p));
    QVERIFY(r.saved());
    // The schedule editor rewrote the schedule by hand: its terms no longer follow the generation
    // rule (count includes row 0, the prepayment is not premium - count x amount).
    QVERIFY(execSql(QStringLiteral("UPDATE tbl_pay_Aghsat SET pay_Ghest_Date = '1400/09/15', pay_Ghest_Cost = 3500000 "
                                   "WHERE idRev = ? AND pay_Ghest_No = 3"),
                    {r.idRev}));
    // 12,500,000 is the sum of the four rows after the change: 3 x 3,000,000 + 3,500,000. By the
    // generation rule, a count of 4 at 3,000,000 would leave a prepayment of 500,000, while
    // 3,000,000 is stored, so regenerating from these terms would give different rows.
    QVERIFY(execSql(QStringLiteral("UPDATE tbl_Rev SET pay_Ghest_Type = 0, pay_Ghest_Count = 4, "
                                   "pay_Ins_Cost = 12500000, pay_Prepayment = 3000000 WHERE idRev = ?"),
                    {r.idRev}));
    // ... and a payment and a receipt exist.
    addPayment(payRowId(r.idRev, 1), 3000000);
    addReceipt(recRowId(r.idRev, 0), 1000000);
    // The row ids are kept as well as the contents. Deleting the rows and inserting equal ones
    // would pass a comparison of contents, but it would change the ids that settlements refer to.
    const QList<int> payBefore = payIds(r.idRev);
    const QList<int> recBefore = recIds(r.idRev);
    const QStringList payRowsBefore = payRows(r.idRev);
    const QStringList recRowsBefore = recRows(r.idRev);

    EditRequest er = editOf(r.idIns);
    // A copy taken before the edit; the terms loaded after the save are compared with it further
    // down.
    const InstalmentTerms stored = er.record.terms;
    er.request.checks.stored = &stored;
    er.request.entry.endDate = QStringLiteral("1401/05/15");
    er.request.entry.startDate = QStringLiteral("1400/06/02");
    er.request.entry.archiveNo = QStringLiteral("B'2");
    er.request.entry.subjectName = QStringLiteral("کارگاه");
    er.request.entry.renew = false;
    er.request.entry.premium = 12500000; // the same value
    const PolicySaveResult edit = SavePolicy(er.request);
    QVERIFY2(edit.saved(), qPrintable(edit.message));
    QVERIFY(!edit.check.financialChange);
    QVERIFY(!edit.schedulesWritten);

    QCOMPARE(payIds(r.idRev), payBefore);
    QCOMPARE(recIds(r.idRev), recBefore);
    QCOMPARE(payRows(r.idRev), payRowsBefore);
    QCOMPARE(recRows(r.idRev), recRowsBefore);
    const auto after = LoadPolicy(r.idIns);
    QCOMPARE(after->terms, stored); // the hand-edited terms stay exactly as they were
    QCOMPARE(after->endDate, QStringLiteral("1401/05/15"));
    QCOMPARE(after->startDate, QStringLiteral("1400/06/02"));
    QCOMPARE(after->archiveNo, QStringLiteral("B'2"));
    QCOMPARE(after->subjectName, QStringLiteral("كارگاه"));
    QVERIFY(after->dontRepeat);
    QCOMPARE(count("tbl_Payments"), 1);
}

// With no settlement in the way, changed terms replace both schedules. The new figures are
// 12,000,000 - 2 x 4,000,000 = 4,000,000 as prepayment, and a period of 2 that moves the second
// instalment from 06/31 to 08/30.
void TstPolicySave::editWithFinancialChange()
{
    TestDb db;
    const Parties p = makeParties();
    const PolicySaveResult r = saveNew(validEntry(p));
    QVERIFY(r.saved());
    // Marks the old rows first, so that the later check for open rows can tell new rows from kept
    // ones.
    QVERIFY(execSql(QStringLiteral("UPDATE tbl_pay_Aghsat SET pay_Condition = 1 WHERE idRev = ?"), {r.idRev}));
    const QList<int> before = payIds(r.idRev);

    EditRequest er = editOf(r.idIns);
    er.request.checks.stored = &er.record.terms;
    er.request.entry.period = 2;
    er.request.entry.count = QStringLiteral("2");
    er.request.entry.instalment = 4000000;
    const PolicySaveResult edit = SavePolicy(er.request);
    QVERIFY2(edit.saved(), qPrintable(edit.message));
    QVERIFY(edit.check.financialChange);
    QVERIFY(edit.schedulesWritten);
    QCOMPARE(payRows(r.idRev), (QStringList{"0|1400/05/31|4000000|500000", "1|1400/06/31|4000000|0",
                                            "2|1400/08/30|4000000|0"}));
    QCOMPARE(recRows(r.idRev), (QStringList{"0|1400/05/31|4000000|0", "1|1400/06/31|4000000|0",
                                            "2|1400/08/30|4000000|0"}));
    // No old id may survive: the rows are replaced as a whole and not updated in place, even where
    // number and date stay the same.
    for (int id : payIds(r.idRev))
        QVERIFY(!before.contains(id));
    QCOMPARE(count("tbl_pay_Aghsat", "pay_Condition <> 0"), 0); // every row open again
    const auto after = LoadPolicy(r.idIns);
    QCOMPARE(after->terms.count, 2);
    QCOMPARE(after->terms.period, 2);
    QCOMPARE(after->terms.prepayment, 4000000);
    // The customer's terms on the revision must follow the insurer's, or they would no longer
    // describe the receivable rows written with them.
    QCOMPARE(count("tbl_Rev", "rec_Ghest_Type = 2 AND rec_Ghest_Count = 2 AND rec_Prepayment = 4000000"), 1);
}

void TstPolicySave::editRefusedWhileSettled_data()
{
    QTest::addColumn<QString>("settlement");
    QTest::newRow("a payment on the policy") << "pay";
    QTest::newRow("a receipt on the policy") << "rec";
    QTest::newRow("a receipt on an endorsement") << "endorsement-rec";
    QTest::newRow("a payment on an endorsement") << "endorsement-pay";
}

// One settlement anywhere on the policy blocks a financial edit, whichever side it is on and even
// if it belongs to an endorsement. The amount does not matter: 10 against a premium of 12,000,000
// is enough.
void TstPolicySave::editRefusedWhileSettled()
{
    QFETCH(QString, settlement);
    TestDb db;
    const Parties p = makeParties();
    const PolicySaveResult r = saveNew(validEntry(p));
    QVERIFY(r.saved());
    const int endorsement = addEndorsement(r.idIns, 1, 2000000);
    if (settlement == "pay")
        addPayment(payRowId(r.idRev, 2), 10);
    else if (settlement == "rec")
        addReceipt(recRowId(r.idRev, 0), 0, 10);
    else if (settlement == "endorsement-rec")
        addReceipt(recRowId(endorsement, 0), 10);
    else
        addPayment(payRowId(endorsement, 0), 10);
    const QList<int> before = payIds(r.idRev);

    EditRequest er = editOf(r.idIns);
    er.request.checks.stored = &er.record.terms;
    er.request.entry.premium = 13000000;
    // The new number would be acceptable by itself. It is sent along to show that a refused edit
    // is refused whole, with no part of it stored.
    er.request.entry.insNo = QStringLiteral("changed too");
    const PolicySaveResult edit = SavePolicy(er.request);
    QCOMPARE(edit.status, PolicySaveStatus::Settled);
    QCOMPARE(edit.message, PolicyFinancialEditRefusedMessage());
    const auto after = LoadPolicy(r.idIns);
    QCOMPARE(after->insNo, QStringLiteral("1001"));
    QCOMPARE(after->terms.premium, 12000000);
    QCOMPARE(payIds(r.idRev), before);
}

// The policy is deleted between loading it for the edit and saving. The save must notice that its
// row is gone and report that, neither claiming success for an update that touched nothing nor
// creating the policy again.
void TstPolicySave::editOfVanishedPolicy()
{
    TestDb db;
    const Parties p = makeParties();
    const PolicySaveResult r = saveNew(validEntry(p));
    EditRequest er = editOf(r.idIns);
    er.request.checks.stored = &er.record.terms;
    er.request.entry.endDate = QStringLiteral("1401/01/01");
    QCOMPARE(DeletePolicy(r.idIns).status, PolicyDeleteStatus::Deleted); // another desk deleted it
    const PolicySaveResult edit = SavePolicy(er.request);
    QCOMPARE(edit.status, PolicySaveStatus::Vanished);
    QCOMPARE(edit.message, PolicyTexts::PolicyVanished);
    QCOMPARE(count("tbl_Ins"), 0);
}

// A payment on an endorsement protects the entire policy from deletion. The counts before it are
// two policies with four rows on each side plus one row for the endorsement, hence 9, and three
// revisions.
void TstPolicySave::deletePolicy()
{
    TestDb db;
    const Parties p = makeParties();
    const PolicySaveResult keep = saveNew(validEntry(p, QStringLiteral("1")));
    const PolicySaveResult paid = saveNew(validEntry(p, QStringLiteral("2")));
    const int endorsement = addEndorsement(paid.idIns, 2, 300000);
    addPayment(payRowId(endorsement, 0), 300000);

    const PolicyDeleteResult refused = DeletePolicy(paid.idIns);
    QCOMPARE(refused.status, PolicyDeleteStatus::Settled);
    QCOMPARE(refused.message, PolicyDeleteRefusedMessage());
    QCOMPARE(count("tbl_Ins"), 2);
    QCOMPARE(count("tbl_Rev"), 3);
    QCOMPARE(count("tbl_pay_Aghsat"), 9);
    QCOMPARE(count("tbl_rec_Aghsat"), 9);

    QVERIFY(execSql(QStringLiteral("DELETE FROM tbl_Payments")));
    // With the payment gone the delete takes the base revision, the endorsement and the rows of
    // both schedules with it. The remaining counts are those of the first policy, so nothing is
    // orphaned and nothing of the other policy is touched.
    QCOMPARE(DeletePolicy(paid.idIns).status, PolicyDeleteStatus::Deleted);
    QCOMPARE(count("tbl_Ins"), 1);
    QCOMPARE(count("tbl_Rev"), 1);
    QCOMPARE(count("tbl_pay_Aghsat", "idRev = ?", {keep.idRev}), 4);
    QCOMPARE(count("tbl_pay_Aghsat"), 4);
    QCOMPARE(count("tbl_rec_Aghsat"), 4);
}

// A renewal is an ordinary new policy with its own number that also closes the old revision for
// renewal. Both happen together: the attempt with the old number is refused and must leave the old
// policy open.
void TstPolicySave::renewal()
{
    TestDb db;
    const Parties p = makeParties();
    const PolicySaveResult old = saveNew(validEntry(p, QStringLiteral("500")));
    const auto oldRec = LoadPolicy(old.idIns);

    // Renewed from the policy form itself the new cover starts where the old one ends; from a
    // renewal list it starts on the date the list hands over.
    QCOMPARE(RenewalStartDate(false, QString(), oldRec->endDate), QStringLiteral("1401/06/01"));
    QCOMPARE(RenewalStartDate(true, QStringLiteral("1401/05/20"), oldRec->endDate), QStringLiteral("1401/05/20"));

    PolicyEntry e = validEntry(p, QStringLiteral("500"));
    // The issue date lies before the start of the new cover, 1401/06/01, as the checks demand. The
    // new schedule starts from this date: row 0 on 05/25, then the first of months 7, 8 and 9.
    e.issueDate = QStringLiteral("1401/05/25");
    e.startDate = RenewalStartDate(false, QString(), oldRec->endDate);
    e.endDate = QStringLiteral("1402/06/01");
    e.firstDueDate = QStringLiteral("1401/07/01");
    const PolicySaveResult kept = saveNew(e, old.idRev); // the old number kept
    QCOMPARE(kept.status, PolicySaveStatus::DuplicateInsNo);
    QCOMPARE(revColumn(old.idRev, "DontRepeat").toInt(), 0);
    QCOMPARE(count("tbl_Ins"), 1);

    e.insNo = QStringLiteral("501");
    const PolicySaveResult renewed = saveNew(e, old.idRev);
    QVERIFY2(renewed.saved(), qPrintable(renewed.message));
    QCOMPARE(revColumn(old.idRev, "DontRepeat").toInt(), 1);
    QCOMPARE(revColumn(renewed.idRev, "DontRepeat").toInt(), 0);
    QCOMPARE(revColumn(renewed.idRev, "Start_Date").toString(), QStringLiteral("1401/06/01"));
    QCOMPARE(payRows(renewed.idRev), (QStringList{"0|1401/05/25|3000000|500000", "1|1401/07/01|3000000|0",
                                                  "2|1401/08/01|3000000|0", "3|1401/09/01|3000000|0"}));
    QCOMPARE(recRows(renewed.idRev).size(), 4);
    QCOMPARE(payRows(old.idRev).size(), 4); // the old policy keeps its schedules

    // The list's toggle can open the old policy for renewal again.
    QVERIFY(SetDontRepeat(old.idRev, false));
    QCOMPARE(revColumn(old.idRev, "DontRepeat").toInt(), 0);
}

// Cancelling works on the policy, not on one revision: the base and both endorsements get the flag
// and the same date, which makes 3 rows. Restoring has to clear all three again and set the date
// back to the zero date, not to an empty text.
void TstPolicySave::cancellation()
{
    TestDb db;
    const Parties p = makeParties();
    const PolicySaveResult r = saveNew(validEntry(p));
    const PolicySaveResult other = saveNew(validEntry(p, QStringLiteral("other")));
    addEndorsement(r.idIns, 1, 1000);
    addEndorsement(r.idIns, 2, 500, QStringLiteral("2"));
    addPayment(payRowId(r.idRev, 1), 100);

    QVERIFY(CancelPolicy(r.idIns, QStringLiteral("1400/09/01")));
    QCOMPARE(LoadPolicy(r.idIns)->voidState, 1);
    QCOMPARE(LoadPolicy(r.idIns)->voidDate, QStringLiteral("1400/09/01"));
    QCOMPARE(count("tbl_Rev", "idIns = ? AND Void = 1 AND Void_Date = '1400/09/01'", {r.idIns}), 3);
    QCOMPARE(count("tbl_Rev", "Void <> 0 AND idIns <> ?", {r.idIns}), 0);
    QCOMPARE(LoadPolicy(other.idIns)->voidState, 0);
    // Schedules and settlements stay.
    QCOMPARE(payRows(r.idRev).size(), 4);
    QCOMPARE(count("tbl_Payments"), 1);

    QVERIFY(RestorePolicy(r.idIns));
    QCOMPARE(LoadPolicy(r.idIns)->voidState, 0);
    QCOMPARE(LoadPolicy(r.idIns)->voidDate, QStringLiteral("0000/00/00"));
    QCOMPARE(count("tbl_Rev", "idIns = ? AND Void = 0 AND Void_Date = '0000/00/00'", {r.idIns}), 3);

    // A policy that is gone is reported, not cancelled silently.
    QSqlError err;
    // An update that matches no row is not an error for the database, so the missing policy has to
    // be detected separately. The caller gets false together with a filled error.
    QVERIFY(!CancelPolicy(987654, QStringLiteral("1400/09/01"), &err));
    QVERIFY(err.isValid());
}

// The shown text is what the box displays after the check. A refused date stays visible in tidy
// form, while an empty box becomes the zero date. The issue date itself is the earliest date
// allowed.
void TstPolicySave::voidDate_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("message");
    QTest::newRow("on the issue date") << "1400/05/31" << true << "1400/05/31" << QString();
    QTest::newRow("the day before") << "1400/05/30" << false << "1400/05/30" << suffix(PolicyTexts::VoidBeforeIssue);
    QTest::newRow("blanks of the mask") << "1400/ 9/ 5" << true << "1400/09/05" << QString();
    // Esfand has 30 days in leap years alone, and 1402 is not one, so the day is refused although
    // its form is right.
    QTest::newRow("Esfand 30 of a common year") << "1402/12/30" << false << "1402/12/30" << PolicyTexts::BadVoidDate;
    QTest::newRow("empty box") << "    /  /  " << false << "0000/00/00" << PolicyTexts::BadVoidDate;
}

void TstPolicySave::voidDate()
{
    QFETCH(QString, typed);
    const VoidDateCheck c = CheckVoidDate(typed, QStringLiteral("1400/05/31"), Please);
    QTEST(c.ok, "ok");
    QTEST(c.shown, "shown");
    QTEST(c.message, "message");
}

// Balances run over all revisions with a sign: an endorsement that lowers the premium subtracts
// both its amount and what was settled on it. Payable is 12,000,000 - 300,000 = 11,700,000.
void TstPolicySave::totals()
{
    TestDb db;
    const Parties p = makeParties();
    const PolicySaveResult r = saveNew(validEntry(p));
    const int decrease = addEndorsement(r.idIns, 2, 300000);
    addPayment(payRowId(r.idRev, 0), 1000000);
    addPayment(payRowId(r.idRev, 0), 500000);
    addReceipt(recRowId(r.idRev, 1), 2000000, 100000);
    addReceipt(recRowId(decrease, 0), 300000);
    const PolicyBalances t = LoadPolicyBalances(r.idIns).value();
    QCOMPARE(t.payTotal, 12000000 - 300000); // the decreasing endorsement subtracts
    QCOMPARE(t.paid, 1500000);
    QCOMPARE(t.recTotal, 12000000 - 300000);
    // On the receivable side a discount settles as much as money does: 2,000,000 + 100,000 on the
    // policy, less the 300,000 booked on the decreasing endorsement, gives 1,800,000.
    QCOMPARE(t.settled, 2100000 - 300000);
    // An unknown policy yields a result filled with zeros, whereas a failed read yields no result
    // at all. Callers must keep the two apart.
    QCOMPARE(LoadPolicyBalances(987654).value().payTotal, 0);

    // Settlements that cannot be read give no totals and no answer to "is it settled": a financial
    // edit is then refused as a failure, not let through as unsettled.
    QVERIFY(execSql(QStringLiteral("ALTER TABLE tbl_Payments RENAME COLUMN Payment TO PaymentGone")));
    QSqlError e;
    QVERIFY(!LoadPolicyBalances(r.idIns, &e));
    QVERIFY(e.isValid());
    QVERIFY(!LoadScheduleTotals(r.idRev, ScheduleSide::Pay));
    QVERIFY(LoadScheduleTotals(r.idRev, ScheduleSide::Rec)); // the receivable side does not use the column
    QVERIFY(execSql(QStringLiteral("DROP TABLE tbl_Receives")));
    QVERIFY(!PolicyHasSettlement(r.idIns));
    EditRequest er = editOf(r.idIns);
    er.request.checks.stored = &er.record.terms;
    // The premium is changed to make the edit financial, since that is the case in which the save
    // needs to know about settlements. The expected status is Failed and not Settled, because the
    // question could not be answered.
    er.request.entry.premium = 13000000;
    const PolicySaveResult edit = SavePolicy(er.request);
    QCOMPARE(edit.status, PolicySaveStatus::Failed);
    QVERIFY(!edit.message.isEmpty());
    QCOMPARE(LoadPolicy(r.idIns)->terms.premium, 12000000);
}

QTEST_GUILESS_MAIN(TstPolicySave)
#include "tst_policysave.moc"
