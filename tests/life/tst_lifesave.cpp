// Saving life policies: the checks and their messages in order, the new policy with both schedules
// (rows 1 to count with their policy years, the first instalment as prepayment), edits with and
// without a financial change (also of a hand-edited schedule and while payments exist), the move of
// the due dates with their policy years, a failure part-way, and the termination of a policy with
// its undo.
#include "common/commontexts.h"
#include "common/jalali.h"
#include "lifefixture.h"
#include "policies/lifetexts.h"
#include "policies/policytexts.h"
#include "testdb.h"

#include <QTest>

using namespace Fixture;
using namespace LifeFixture;

namespace {
// The expected texts separate their parts with a bare carriage return, not a line feed. The tests
// compare whole strings, so a different line break would fail them.
const QChar CR(13);
// Builds the form used by messages that end with a request to the user: the text, an empty line
// made by two returns, then Please. Messages expected without this ending are listed bare in the
// data tables, so the choice between the two forms is itself under test.
QString suffix(const QString &s)
{
    return s + CR + CR + Please;
}

// Reads one column of one policy row. The column name is joined into the SQL because SQLite cannot
// bind identifiers, so pass only literal names here; the id is bound.
QVariant insColumn(int idIns, const QString &name)
{
    return scalar(QStringLiteral("SELECT ") + name + QStringLiteral(" FROM tbl_Ins WHERE idIns = ?"),
                  {idIns}).value();
}

// The fields of a life entry in a test case's changes.
bool lifeField(LifeEntry &e, const QString &field, const QString &value)
{
    // Text that is not a number becomes 0 through toInt(), so a typing error in a test case turns
    // into a value of 0 instead of an error.
    if (field == "years")
        e.years = value.toInt();
    else if (field == "kind")
        e.kind = value.toInt();
    else if (field == "capital")
        e.capital = ParseAmount(value); // the capital box takes no empty amount
    else if (field == "rate")
        e.rate = value;
    else
        return false;
    // True means the name was handled here. Names such as insNo, due, count and instalment give
    // false, and applyChanges, which receives this function as a callback, has to deal with them.
    return true;
}

} // namespace

// Each database test creates its own TestDb and fills it through the fixture, so no test relies on
// rows left by another. Slots ending in _data supply the rows for the slot of the same name, which
// Qt Test then runs once per row.
class TstLifeSave : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this after each test function and after each data row, also when a check
    // failed and returned early. By then the local TestDb of the test has gone out of scope.
    void cleanup() { Db::closeAll(); }
    void newPolicy();
    void checks_data();
    void checks();
    void duplicateNumberAndFailureLeaveNothing();
    void editWithoutFinancialChange();
    void editMovingTheDueDates();
    void editWithFinancialChange_data();
    void editWithFinancialChange();
    void editOfVanishedPolicy();
    void termination();
    void terminationChecks_data();
    void terminationChecks();
};

// Follows one new policy from the entry to both stored schedules, with input that needs
// normalising: the number has surrounding blanks and Persian digits, and the rate is a Persian
// digit too. Stored values must be trimmed and use Latin digits.
void TstLifeSave::newPolicy()
{
    TestDb db;
    const Parties p = makeParties(5);
    LifeEntry e = validLifeEntry(p, QStringLiteral(" ۷۷-L "));
    e.rate = QStringLiteral("۷");
    // The odd rial makes rounding visible. With 1,000,000 a raise of 7 % would come out whole and
    // a rounding error would go unnoticed.
    e.instalment = 1000001;
    const LifeSaveResult r = saveNewLife(e);
    QVERIFY2(r.saved(), qPrintable(r.message));
    QVERIFY(r.schedulesWritten);

    QCOMPARE(insColumn(r.idIns, "InsNo").toString(), QStringLiteral("77-L"));
    QCOMPARE(insColumn(r.idIns, "Void").toInt(), 0);
    // Names and expected values are matched by position only, so a column added here needs its
    // value at the same place in the list below.
    const QStringList cols = {"Rev", "idElType", "ArchiveNo", "Issue_Date", "Start_Date", "End_Date",
                              "End_Date_Old", "Duration", "pay_Ins_Cost", "Ins_Cost_FirstYear",
                              "Ins_Asset_FirtsYear", "pay_Ins_Surcharge", "pay_Due_Date", "pay_Ghest_Count",
                              "pay_Ghest_Type", "pay_Ghest_Rate", "pay_Ghest_Cost", "pay_Prepayment"};
    QStringList values;
    for (const QString &c : cols)
        values << revColumn(r.idRev, c).toString();
    // The premium is rounded once from the year totals: 12 x 1,000,001 = 12,000,012, plus 7 %
    // gives 12,840,012.84, together 24,840,024.84, stored as 24,840,025. The rows are rounded one
    // by one and add up to 24,840,024, so the premium cannot be checked by summing the schedule.
    QCOMPARE(values, (QStringList{"0", "0", "B-7", "1400/02/01", "1400/02/01", "1402/02/01", "0000/00/00", "2",
                                  "24840025", "12000012", "500000000", "0", "1400/02/10", "24", "0", "7",
                                  "1000001", "1000001"}));
    // The customer's terms mirror the insurer's, the rate among them.
    QCOMPARE(count("tbl_Rev", "idRev = ? AND rec_Ins_Cost = pay_Ins_Cost AND rec_Due_Date = pay_Due_Date AND "
                              "rec_Ghest_Count = pay_Ghest_Count AND rec_Ghest_Type = pay_Ghest_Type AND "
                              "rec_Ghest_Cost = pay_Ghest_Cost AND rec_Prepayment = pay_Prepayment AND "
                              "rec_Ghest_Rate = pay_Ghest_Rate AND rec_Ins_Discount = 0",
                   {r.idRev}),
             1);
    // No prepayment row: rows 1 to 24, a year of 1,000,001 and a year raised by 7 % (70,000.07 -> 70,000).
    const QStringList pay = storedRows(r.idRev, true);
    // A stored row reads as number, policy year, due date and amount, separated by bars.
    QCOMPARE(pay.size(), 24);
    QCOMPARE(pay.first(), QStringLiteral("1|1|1400/02/10|1000001"));
    // The policy year follows the instalments and not the calendar: row 12 is already due in 1401
    // but belongs to year 1, and year 2 with its higher amount starts at row 13.
    QCOMPARE(pay.at(10), QStringLiteral("11|1|1400/12/10|1000001"));
    QCOMPARE(pay.at(11), QStringLiteral("12|1|1401/01/10|1000001"));
    QCOMPARE(pay.at(12), QStringLiteral("13|2|1401/02/10|1070001"));
    QCOMPARE(pay.last(), QStringLiteral("24|2|1402/01/10|1070001"));
    QCOMPARE(storedRows(r.idRev, false), pay);
}

// Each case names its changes to an otherwise valid entry, the exact message and the field that
// gets the focus. An empty message marks an entry that must be accepted.
void TstLifeSave::checks_data()
{
    QTest::addColumn<QString>("changes");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("focus");

    QTest::newRow("no line") << "line=-1"
                             << PolicyNoLineMessage(QStringLiteral("عمر و پس انداز"), QStringLiteral("بیمه آزمون"))
                             << int(LifeField::CancelButton);
    QTest::newRow("no number") << "insNo=   " << LifeTexts::NoInsNo << int(LifeField::InsNo);
    QTest::newRow("no marketer") << "visitor=0" << PolicyTexts::NoVisitor + CR + CR + PolicyTexts::NoVisitorHelp
                                 << int(LifeField::VisitorCode);
    QTest::newRow("no customer") << "customer=0"
                                 << PolicyTexts::NoCustomer + CR + CR + PolicyTexts::NoCustomerHelp
                                 << int(LifeField::CustomerButton);
    QTest::newRow("bad issue date") << "issue=1400/13/01" << suffix(PolicyTexts::BadIssueDate)
                                    << int(LifeField::IssueDate);
    // 1401 is not a leap year in the Jalali calendar, so its twelfth month ends on day 29.
    QTest::newRow("bad start date") << "start=1401/12/30" << suffix(PolicyTexts::BadStartDate)
                                    << int(LifeField::StartDate);
    // The first month has 31 days, so this date is valid and lies exactly one day before the issue
    // date. The focus goes to the issue date, the earlier of the two fields, although the case
    // changes the start date; the end date check below likewise points to the start date.
    QTest::newRow("start before issue") << "start=1400/01/31" << suffix(PolicyTexts::IssueAfterStart)
                                        << int(LifeField::IssueDate);
    QTest::newRow("bad end date") << "end=//" << suffix(PolicyTexts::BadEndDate) << int(LifeField::EndDate);
    QTest::newRow("end before start") << "end=1400/01/31" << suffix(PolicyTexts::EndBeforeStart)
                                      << int(LifeField::StartDate);
    // Unreadable text and a negative number are told apart for the capital. For the first
    // instalment, unreadable text gets the same message as zero.
    QTest::newRow("unreadable capital") << "capital=12a" << LifeTexts::BadCapital << int(LifeField::Capital);
    QTest::newRow("negative capital") << "capital=-5" << suffix(LifeTexts::NegativeCapital)
                                      << int(LifeField::Capital);
    QTest::newRow("no first instalment") << "instalment=0" << LifeTexts::NoInstalment << int(LifeField::Instalment);
    QTest::newRow("unreadable first instalment") << "instalment=x" << LifeTexts::NoInstalment
                                                 << int(LifeField::Instalment);
    QTest::newRow("negative first instalment") << "instalment=-1,000" << suffix(LifeTexts::NegativeInstalment)
                                               << int(LifeField::Instalment);
    QTest::newRow("unreadable rate") << "rate=5%" << LifeTexts::BadRate << int(LifeField::Rate);
    QTest::newRow("rate above 100") << "rate=100.5" << LifeTexts::RateAbove100 << int(LifeField::Rate);
    QTest::newRow("negative rate") << "rate=-1" << LifeTexts::RateBelow0 << int(LifeField::Rate);
    // Zero is a multiple of every duration, so the rule about whole years would let it pass; it
    // needs its own check and message.
    QTest::newRow("no instalments") << "count=0" << suffix(LifeTexts::NoCount) << int(LifeField::Count);
    QTest::newRow("count below the years") << "years=3;count=2" << suffix(LifeTexts::CountNotByYears)
                                           << int(LifeField::Count);
    // 7 instalments cannot be spread evenly over 3 years (7 = 2 x 3 + 1), and the yearly raise
    // needs the same number of rows in every policy year.
    QTest::newRow("count not a multiple of the years") << "years=3;count=7" << suffix(LifeTexts::CountNotByYears)
                                                       << int(LifeField::Count);
    // A rate of 100 doubles the amount every year, so 45 yearly instalments from 27 add up to 27 x
    // (2^45 - 1) = 949,978,046,398,437 rials. The accepted case with 26 gives 914,793,674,309,606,
    // and the limit lies between the two.
    QTest::newRow("premium too large") << "years=45;kind=5;count=45;rate=100;instalment=27"
                                       << LifeTooLargeMessage() << int(LifeField::Instalment);
    // One yearly instalment of 100 makes a premium of 100, one rial less than the penalties of
    // 101.
    QTest::newRow("premium below the penalties") << "years=1;kind=5;count=1;instalment=100;penalties=101"
                                                 << suffix(PolicyTexts::PremiumBelowPenalties)
                                                 << int(LifeField::Instalment);
    QTest::newRow("bad first due date") << "due=1400/00/10" << suffix(PolicyTexts::BadFirstDue)
                                        << int(LifeField::FirstDueDate);
    // Accepted: a first due date before the issue date, a rate of 100 and 26 rials over 45 years.
    QTest::newRow("due before issue") << "due=1399/01/01" << QString() << int(LifeField::None);
    QTest::newRow("largest premium") << "years=45;kind=5;count=45;rate=100;instalment=26" << QString()
                                     << int(LifeField::None);
    QTest::newRow("capital 0, rate 0, Persian digits") << "capital=0;rate=۰;due=۱۴۰۰/ ۲/۱۰" << QString()
                                                       << int(LifeField::None);
}

// Runs one case of the table against a fresh database. An accepted entry must have as many stored
// rows as the count on its revision, which covers both the usual 24 and the 45 of the largest
// premium.
void TstLifeSave::checks()
{
    QFETCH(QString, changes);
    QFETCH(QString, message);
    QFETCH(int, focus);
    TestDb db;
    const Parties p = makeParties(5);
    LifeEntry e = validLifeEntry(p);
    applyChanges(e, changes, lifeField);
    const LifeSaveResult r = saveNewLife(e);
    if (message.isEmpty()) {
        QVERIFY2(r.saved(), qPrintable(r.message));
        QCOMPARE(count("tbl_pay_Aghsat", "idRev = ?", {r.idRev}), revColumn(r.idRev, "pay_Ghest_Count").toInt());
        return;
    }
    QCOMPARE(r.status, PolicySaveStatus::CheckFailed);
    QCOMPARE(r.message, message);
    // The table holds the focus as a plain int, so the enum is converted for the comparison.
    QCOMPARE(int(r.focus), focus);
    // The database was empty apart from the parties, so zero rows in these tables prove that the
    // refusal came before anything was kept.
    QCOMPARE(count("tbl_Ins"), 0);
    QCOMPARE(count("tbl_Rev"), 0);
    QCOMPARE(count("tbl_pay_Aghsat"), 0);
}

// Two ways a save can be refused by the stored data or the database. Both must leave the first
// policy, L-1, as the only one.
void TstLifeSave::duplicateNumberAndFailureLeaveNothing()
{
    TestDb db;
    const Parties p = makeParties(5);
    QVERIFY(saveNewLife(validLifeEntry(p, QStringLiteral("L-1"))).saved());

    // The number differs from the stored one only in case and still counts as a duplicate.
    const LifeSaveResult dup = saveNewLife(validLifeEntry(p, QStringLiteral("l-1")));
    QCOMPARE(dup.status, PolicySaveStatus::DuplicateInsNo);
    QCOMPARE(dup.message, PolicyTexts::DuplicateInsNo);
    QCOMPARE(dup.focus, LifeField::InsNo);

    // A failure between the two schedules: no policy, no revision, no row of either schedule.
    QVERIFY(testTrigger(QStringLiteral("CREATE TEMP TRIGGER fail_once BEFORE INSERT ON main.tbl_rec_Aghsat "
                                   "WHEN NEW.rec_Ghest_No = 13 BEGIN SELECT RAISE(ABORT, 'disk went away'); END")));
    // A temporary trigger exists only on the SQLite connection that created it, so the save has to
    // run on that same connection for the failure to occur.
    const LifeSaveResult r = saveNewLife(validLifeEntry(p, QStringLiteral("L-2")));
    QCOMPARE(r.status, PolicySaveStatus::Failed);
    QVERIFY(r.message.endsWith(CommonTexts::DatabaseFailed));
    // The user sees the general database message; the driver's own text must not reach the form.
    QVERIFY(!r.message.contains(QStringLiteral("disk went away")));
    // What remains is L-1 with its 24 rows on each side, which shows that the whole save of L-2
    // was rolled back.
    QCOMPARE(count("tbl_Ins"), 1);
    QCOMPARE(count("tbl_Rev"), 1);
    QCOMPARE(count("tbl_pay_Aghsat"), 24);
    QCOMPARE(count("tbl_rec_Aghsat"), 24);
}

// An edit that leaves the financial terms alone must keep the schedule as it is, even where it no
// longer matches what the terms would produce.
void TstLifeSave::editWithoutFinancialChange()
{
    TestDb db;
    const Parties p = makeParties(5);
    const LifeEntry e = validLifeEntry(p);
    const LifeSaveResult r = saveNewLife(e);
    QVERIFY(r.saved());
    // The schedule editor rewrote the schedule by hand (period 0, 25 rows, their sum as premium) ...
    QVERIFY(execSql(QStringLiteral("UPDATE tbl_pay_Aghsat SET pay_Ghest_Cost = 1300000 WHERE idRev = ? AND "
                                   "pay_Ghest_No = 24"),
                    {r.idRev}));
    QVERIFY(execSql(QStringLiteral("UPDATE tbl_Rev SET pay_Ghest_Type = 0, pay_Ghest_Count = 25, "
                                   "pay_Ins_Cost = 25330000 WHERE idRev = ?"),
                    {r.idRev}));
    // ... and a payment and a receipt exist.
    addPayment(payRowId(r.idRev, 1), 1000000);
    addReceipt(recRowId(r.idRev, 2), 400000, 100000);
    // The row ids are compared as well as the contents: deleting the rows and inserting equal ones
    // would give the same text but cut the link to the payment.
    const QList<int> payBefore = payIds(r.idRev);
    const QStringList rowsBefore = storedRows(r.idRev, true);

    // The form shows the stored terms (count 25); the user changes the archive number, the capital and
    // the end date only.
    LifeEntry edit = e;
    // 25 is not a multiple of the 2 years and would be refused in a new policy. Here it equals the
    // stored count, so the edit must still go through.
    edit.count = QStringLiteral("25");
    applyChanges(edit, "archive=B-8;capital=600,000,000;end=1402/03/01", lifeField);
    const LifeSaveResult s = saveLifeEdit(r, edit);
    QVERIFY2(s.saved(), qPrintable(s.message));
    QVERIFY(!s.check.financialChange);
    QVERIFY(!s.schedulesWritten && !s.datesMoved);
    QCOMPARE(payIds(r.idRev), payBefore);
    QCOMPARE(storedRows(r.idRev, true), rowsBefore);
    QCOMPARE(revColumn(r.idRev, "ArchiveNo").toString(), QStringLiteral("B-8"));
    QCOMPARE(revColumn(r.idRev, "Ins_Asset_FirtsYear").toLongLong(), 600000000);
    QCOMPARE(revColumn(r.idRev, "End_Date").toString(), QStringLiteral("1402/03/01"));
    // The premium set by hand stays; recalculating it from the terms would bring back 25,200,000.
    QCOMPARE(revColumn(r.idRev, "pay_Ins_Cost").toLongLong(), 25330000);
    QCOMPARE(revColumn(r.idRev, "pay_Ghest_Count").toInt(), 25);
}

// A new first due date alone is not a financial change. The rows are updated in place, so this is
// allowed while payments exist, and amounts, ids and settlement marks survive.
void TstLifeSave::editMovingTheDueDates()
{
    TestDb db;
    const Parties p = makeParties(5);
    const LifeEntry e = validLifeEntry(p);
    const LifeSaveResult r = saveNewLife(e);
    QVERIFY(r.saved());
    addPayment(payRowId(r.idRev, 3), 1000000);
    // Marks the paid row as settled, which storedRows shows as a trailing "|!".
    QVERIFY(execSql(QStringLiteral("UPDATE tbl_pay_Aghsat SET pay_Condition = 1 WHERE idRev = ? AND pay_Ghest_No = 3"),
                    {r.idRev}));
    // A hand edit left wrong policy years on two rows.
    QVERIFY(execSql(QStringLiteral("UPDATE tbl_pay_Aghsat SET pay_nLifeYear = 9 WHERE idRev = ? AND pay_Ghest_No IN (1, 13)"),
                    {r.idRev}));
    const QList<int> payBefore = payIds(r.idRev);

    LifeEntry edit = e;
    edit.firstDueDate = QStringLiteral("1400/06/31");
    const LifeSaveResult s = saveLifeEdit(r, edit);
    QVERIFY2(s.saved(), qPrintable(s.message));
    QVERIFY(!s.check.financialChange);
    QVERIFY(s.datesMoved && !s.schedulesWritten);
    QCOMPARE(payIds(r.idRev), payBefore); // the paid row is kept
    const QStringList pay = storedRows(r.idRev, true);
    QCOMPARE(pay.at(0), QStringLiteral("1|1|1400/06/31|1000000"));
    // Each date is counted from the first one and cut to the length of its month: day 31 becomes
    // 30 in month 7 and 29 in month 12 of 1400, then returns to 31 in month 1. Counting from the
    // previous row instead would leave every later date on day 29.
    QCOMPARE(pay.at(1), QStringLiteral("2|1|1400/07/30|1000000"));
    QCOMPARE(pay.at(2), QStringLiteral("3|1|1400/08/30|1000000|!")); // still settled
    QCOMPARE(pay.at(6), QStringLiteral("7|1|1400/12/29|1000000"));
    QCOMPARE(pay.at(7), QStringLiteral("8|1|1401/01/31|1000000"));
    // Row 13 had been given policy year 9 and must come back as 2, as row 1 must come back as 1:
    // the move also renumbers the policy years.
    QCOMPARE(pay.at(12), QStringLiteral("13|2|1401/06/31|1100000"));
    QCOMPARE(pay.at(23), QStringLiteral("24|2|1402/05/31|1100000"));
    QStringList rec = storedRows(r.idRev, false);
    // Only the insurer's row 3 was settled, so the mark is added to the customer's side before the
    // two are compared.
    rec[2] += QStringLiteral("|!");
    QCOMPARE(rec, pay);
    QCOMPARE(revColumn(r.idRev, "pay_Due_Date").toString(), QStringLiteral("1400/06/31"));
    QCOMPARE(revColumn(r.idRev, "rec_Due_Date").toString(), QStringLiteral("1400/06/31"));
    QCOMPARE(count("tbl_Payments"), 1);
}

// Each case expects the first and last row and the new premium. The unchanged entry has 12
// instalments of 1,000,000 and 12 of 1,100,000, together 25,200,000.
void TstLifeSave::editWithFinancialChange_data()
{
    QTest::addColumn<QString>("changes");
    QTest::addColumn<QString>("firstRow");
    QTest::addColumn<QString>("lastRow");
    QTest::addColumn<qint64>("premium");
    // 12 x 1,000,000 + 12 x 1,200,000 = 26,400,000.
    QTest::newRow("rate") << "rate=20" << "1|1|1400/02/10|1000000" << "24|2|1402/01/10|1200000" << qint64(26400000);
    QTest::newRow("first instalment") << "instalment=2,000,000" << "1|1|1400/02/10|2000000"
                                      << "24|2|1402/01/10|2200000" << qint64(50400000);
    // Kind 2 puts three months between the rows, so two years hold 8: four of 1,000,000 and four
    // of 1,100,000 make 8,400,000. The last is due 21 months after the first.
    QTest::newRow("period, and with it the count") << "kind=2;count=8;due=1400/03/01" << "1|1|1400/03/01|1000000"
                                                   << "8|2|1401/12/01|1100000" << qint64(8400000);
    // With a single policy year there is no raise, so the last row costs as much as the first.
    QTest::newRow("duration") << "years=1;count=12;end=1401/02/01" << "1|1|1400/02/10|1000000"
                              << "12|1|1401/01/10|1000000" << qint64(12000000);
}

// Tries the same edit twice: first with a receipt in place, where it is refused, then without it,
// where both schedules are written anew and the premium follows.
void TstLifeSave::editWithFinancialChange()
{
    QFETCH(QString, changes);
    QFETCH(QString, firstRow);
    QFETCH(QString, lastRow);
    QFETCH(qint64, premium);
    TestDb db;
    const Parties p = makeParties(5);
    const LifeEntry e = validLifeEntry(p);
    const LifeSaveResult r = saveNewLife(e);
    QVERIFY(r.saved());
    LifeEntry edit = e;
    applyChanges(edit, changes, lifeField);

    // Refused while a receipt hangs on any instalment of any revision of the policy, and nothing
    // changes.
    const int endorsement = addEndorsement(r.idIns, 1, 300000);
    // The receipt belongs to the endorsement and not to the revision being edited, so a check
    // limited to the edited revision would miss it.
    addReceipt(recRowId(endorsement, 0), 300000);
    const QStringList before = storedRows(r.idRev, true);
    const LifeSaveResult refused = saveLifeEdit(r, edit);
    QCOMPARE(refused.status, PolicySaveStatus::Settled);
    QCOMPARE(refused.message, PolicyFinancialEditRefusedMessage());
    QCOMPARE(storedRows(r.idRev, true), before);
    QCOMPARE(revColumn(r.idRev, "pay_Ins_Cost").toLongLong(), 25200000);

    QVERIFY(execSql(QStringLiteral("DELETE FROM tbl_Receives")));
    const LifeSaveResult s = saveLifeEdit(r, edit);
    QVERIFY2(s.saved(), qPrintable(s.message));
    QVERIFY(s.schedulesWritten);
    const QStringList pay = storedRows(r.idRev, true);
    QCOMPARE(pay.first(), firstRow);
    QCOMPARE(pay.last(), lastRow);
    QCOMPARE(storedRows(r.idRev, false), pay);
    QCOMPARE(revColumn(r.idRev, "pay_Ins_Cost").toLongLong(), premium);
    QCOMPARE(revColumn(r.idRev, "rec_Ins_Cost").toLongLong(), premium);
    // The stored count must agree with the rows really written, also in the cases that change the
    // number of instalments.
    QCOMPARE(revColumn(r.idRev, "pay_Ghest_Count").toInt(), pay.size());
    QCOMPARE(revColumn(r.idRev, "rec_Ghest_Count").toInt(), pay.size());
    QCOMPARE(revColumn(r.idRev, "rec_Ghest_Rate").toDouble(), revColumn(r.idRev, "pay_Ghest_Rate").toDouble());
    QCOMPARE(count("tbl_pay_Aghsat", "idRev = ?", {endorsement}), 1); // the endorsement is not touched
}

// Another user may delete a policy while its form is open. The terms are loaded before the
// deletion, as an open form would hold them, and the save must report the loss and not create the
// policy again.
void TstLifeSave::editOfVanishedPolicy()
{
    TestDb db;
    const Parties p = makeParties(5);
    const LifeSaveResult r = saveNewLife(validLifeEntry(p));
    QVERIFY(r.saved());
    const auto rev = LoadLifeRevision(r.idRev);
    QVERIFY(rev);
    QCOMPARE(DeletePolicy(r.idIns).status, PolicyDeleteStatus::Deleted);
    LifeSaveRequest req;
    req.edit = true;
    req.entry = validLifeEntry(p);
    req.entry.archiveNo = QStringLiteral("X");
    req.idIns = r.idIns;
    req.idRev = r.idRev;
    // The old terms come from the copy read earlier, because the revision can no longer be loaded
    // at this point.
    req.checks = context(&rev->terms);
    const LifeSaveResult s = SaveLifePolicy(req);
    QCOMPARE(s.status, PolicySaveStatus::Vanished);
    QCOMPARE(s.message, PolicyTexts::PolicyVanished);
    QCOMPARE(count("tbl_Ins"), 0);
}

// A termination is recorded on the policy and on all its revisions together, so the counts below
// expect 2: the policy's first revision and the endorsement.
void TstLifeSave::termination()
{
    TestDb db;
    const Parties p = makeParties(5);
    const LifeSaveResult r = saveNewLife(validLifeEntry(p));
    QVERIFY(r.saved());
    const int endorsement = addEndorsement(r.idIns, 2, 100000);
    // Quotes, a comment mark and a piece of SQL in the reason must come back unchanged, which
    // holds only if the text is handled as a value and not as part of the statement.
    const QString reason = QStringLiteral("گفت \"نه\"; it's 'done' -- ) OR 1=1");

    QVERIFY(TerminatePolicy(r.idIns, 2, QStringLiteral("1401/01/15"), reason, 7500000));
    auto s = LoadVoidState(r.idIns);
    QVERIFY(s);
    QCOMPARE(s->type, 2);
    QCOMPARE(s->date, QStringLiteral("1401/01/15"));
    QCOMPARE(s->reason, reason);
    QCOMPARE(s->returnValue, 7500000);
    QCOMPARE(count("tbl_Rev", "idIns = ? AND Void = 1 AND Void_Date = '1401/01/15'", {r.idIns}), 2);
    QVERIFY(VoidReasonChoices().contains(reason));
    // The schedules and settlements stay as they were.
    QCOMPARE(count("tbl_pay_Aghsat", "idRev = ?", {r.idRev}), 24);
    QCOMPARE(count("tbl_pay_Aghsat", "idRev = ?", {endorsement}), 1);

    // A second termination overwrites the first.
    QVERIFY(TerminatePolicy(r.idIns, 3, QStringLiteral("1401/02/01"), QString(), 0));
    s = LoadVoidState(r.idIns);
    QCOMPARE(s->type, 3);
    QCOMPARE(s->reason, QString());
    QCOMPARE(s->returnValue, 0);
    QVERIFY(VoidReasonChoices().contains(QString())); // an empty reason is an empty entry

    // A failure on the revisions leaves the policy as it was.
    QVERIFY(testTrigger(QStringLiteral("CREATE TEMP TRIGGER fail_rev BEFORE UPDATE ON main.tbl_Rev "
                                   "BEGIN SELECT RAISE(ABORT, 'disk went away'); END")));
    QSqlError err;
    QVERIFY(!UndoTermination(r.idIns, &err));
    QVERIFY(err.text().contains(QStringLiteral("disk went away")));
    // The policy still has type 3 although the undo failed on the revisions, so both updates must
    // stand or fall together. The failed termination below shows the same by keeping the earlier
    // date.
    QCOMPARE(LoadVoidState(r.idIns)->type, 3);
    QVERIFY(!TerminatePolicy(r.idIns, 1, QStringLiteral("1401/03/01"), reason, 5));
    QCOMPARE(LoadVoidState(r.idIns)->date, QStringLiteral("1401/02/01"));
    // Without removing the trigger, the undo below would fail as well.
    QVERIFY(testTrigger(QStringLiteral("DROP TRIGGER fail_rev")));

    QVERIFY(UndoTermination(r.idIns));
    s = LoadVoidState(r.idIns);
    // Type 0 means not terminated, and the zero date stands for no date; the undo resets all four
    // values and the revisions.
    QCOMPARE(s->type, 0);
    QCOMPARE(s->date, QStringLiteral("0000/00/00"));
    QCOMPARE(s->reason, QString());
    QCOMPARE(s->returnValue, 0);
    QCOMPARE(count("tbl_Rev", "idIns = ? AND Void = 0 AND Void_Date = '0000/00/00'", {r.idIns}), 2);

    QVERIFY(!TerminatePolicy(r.idIns + 100, 1, QStringLiteral("1401/03/01"), QString(), 0)); // no such policy
    // The types run from 1 to 3, so 4 is refused even for a policy that exists.
    QVERIFY(!TerminatePolicy(r.idIns, 4, QStringLiteral("1401/03/01"), QString(), 0));
}

// The issue date is 1400/02/01 in every case. The messages about dates also name the kind of
// termination, so the type decides the expected text: cancel for 1, surrender for 2, withdraw for
// 3.
void TstLifeSave::terminationChecks_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("focus");
    using namespace LifeTexts;
    // The issue date itself is allowed; the limit excludes only earlier days.
    QTest::newRow("on the issue date, amount 0") << 1 << "1400/02/01" << "0" << QString() << int(VoidField::None);
    // Blanks left in a date and single-digit months and days must be accepted, as must the
    // separators in the amount.
    QTest::newRow("Persian digits, separators") << 2 << "۱۴۰۱/ ۱/ ۵" << "1,250,000" << QString() << int(VoidField::None);
    QTest::newRow("a day before the issue date")
        << 2 << "1400/01/31" << "0" << suffix(VoidBeforeIssueA + VoidSurrender + VoidBeforeIssueB)
        << int(VoidField::Date);
    // 1400 is not a leap year either, so day 30 of month 12 does not exist.
    QTest::newRow("bad date") << 3 << "1400/12/30" << "0" << BadVoidDateA + VoidWithdraw + BadVoidDateB
                              << int(VoidField::Date);
    QTest::newRow("empty date") << 1 << "//" << "0" << BadVoidDateA + VoidCancel + BadVoidDateB
                                << int(VoidField::Date);
    QTest::newRow("unreadable amount") << 2 << "1401/01/01" << "12 rials" << BadReturn << int(VoidField::ReturnValue);
    QTest::newRow("negative amount") << 2 << "1401/01/01" << "-1" << suffix(NegativeReturn)
                                     << int(VoidField::ReturnValue);
}

// Needs no database: the issue date and the closing request are passed in, and the check returns
// its result with the cleaned values.
void TstLifeSave::terminationChecks()
{
    QFETCH(int, type);
    QFETCH(QString, date);
    QFETCH(QString, amount);
    QFETCH(QString, message);
    QFETCH(int, focus);
    const VoidCheck c = CheckVoidEntry({type, date, ParseAmount(amount), QStringLiteral("  دلیل  ")}, QStringLiteral("1400/02/01"),
                                       Please);
    QCOMPARE(c.message, message);
    QCOMPARE(int(c.focus), focus);
    QCOMPARE(c.ok, message.isEmpty());
    if (c.ok) {
        // The reason was entered with two blanks on either side, which the check removes.
        QCOMPARE(c.reason, QStringLiteral("دلیل"));
        // Types start at 1 and the list of their texts at 0.
        QCOMPARE(c.typeText, VoidTypeTexts().at(type - 1));
        QVERIFY(IsValidJalaliDate(c.date));
    }
}

// Starts the tests with a QCoreApplication, so they run without a display. The moc file included
// after it is needed because a class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TstLifeSave)
#include "tst_lifesave.moc"
