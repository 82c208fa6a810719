// What the policy entry panel proposes while the user types: the end date a year after the start,
// the first due date one period after the issue, the instalment boxes after the count or amount.
#include "common/textutil.h"
#include "policies/policyentry.h"

#include <QTest>
#include <functional>

namespace {
// What the policy form's amount box reads for a text (the program's one reader; empty reads 0).
std::optional<qint64> boxAmount(const QString &text)
{
    // The empty box is decided before the reader is asked, which keeps "nothing typed" (0) apart
    // from "not readable" (no value), as with "12,34".
    return text.trimmed().isEmpty() ? std::optional<qint64>(0) : ParseAmount(text);
}
} // namespace

// Works on plain values without a database. Qt runs a test slot once for each row its _data
// partner adds.
class TstPolicyEntry : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void endDate_data();
    void endDate();
    void firstDueDate_data();
    void firstDueDate();
    void instalmentBoxes_data();
    void instalmentBoxes();
    void financialChange();
};

void TstPolicyEntry::endDate_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end"); // empty: nothing proposed
    QTest::newRow("a year later") << "1400/03/15" << "1401/03/15";
    // A one-digit month or day leaves a blank in the mask, and that blank counts as a leading
    // zero.
    QTest::newRow("blanks of the mask") << "1400/ 3/ 5" << "1401/03/05";
    // 1403 is a leap year and its last month has 30 days. The same month of 1404 has 29, so the
    // day is cut back instead of running into the next year.
    QTest::newRow("Esfand 30 before a common year") << "1403/12/30" << "1404/12/29";
    QTest::newRow("an empty box") << "    /  /  " << QString();
    QTest::newRow("letters") << "abcd/01/01" << QString();
}

void TstPolicyEntry::endDate()
{
    QFETCH(QString, start);
    QFETCH(QString, end);
    // No proposal and an empty text compare alike here, which lets the table write "nothing
    // proposed" as QString().
    QCOMPARE(ProposedEndDate(start).value_or(QString()), end);
}

void TstPolicyEntry::firstDueDate_data()
{
    QTest::addColumn<QString>("issue");
    QTest::addColumn<int>("period");
    QTest::addColumn<QString>("due");
    // Month 6 has 31 days and month 7 has 30, so day 31 becomes day 30.
    QTest::newRow("monthly from day 31") << "1400/06/31" << 1 << "1400/07/30";
    QTest::newRow("manual: the issue date itself") << "1400/06/31" << 0 << "1400/06/31";
    // The period is a code and not a number of months: 1 moves the date by a month, 7 by a whole
    // year.
    QTest::newRow("yearly") << "1403/12/30" << 7 << "1404/12/29";
    QTest::newRow("issue date not valid") << "1400/13/01" << 1 << QString();
}

void TstPolicyEntry::firstDueDate()
{
    QFETCH(QString, issue);
    QFETCH(int, period);
    QTEST(ProposedFirstDueDate(issue, period).value_or(QString()), "due");
}

// The first three columns are input, the rest is expected. Premium 10,000,000, period 3 and due
// date 1400/02/01 are the same for all rows and are set in the test itself.
void TstPolicyEntry::instalmentBoxes_data()
{
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<bool>("afterAmount");
    QTest::addColumn<QString>("countAfter");
    QTest::addColumn<QString>("amountAfter");
    QTest::addColumn<int>("period");
    QTest::addColumn<QString>("due");
    QTest::addColumn<QString>("prepayment");
    QTest::addColumn<bool>("enabled");

    // The count is rewritten without its leading zeros, and the prepayment is 10,000,000 - 4 x
    // 2,000,000 = 2,000,000.
    QTest::newRow("count left, instalments") << "004" << "2,000,000" << false << "4" << "2,000,000" << 3
                                             << "1400/02/01" << "2,000,000" << true;
    // Without instalments the amount and the date are cleared, the whole premium becomes
    // prepayment and the boxes are disabled. The period stays at 3.
    QTest::newRow("count left at 0") << "" << "2,000,000" << false << "0" << "0" << 3 << "0000/00/00"
                                     << "10,000,000" << false;
    // An amount of 0 clears the count as well and, unlike an empty count, sets the period back to
    // 1.
    QTest::newRow("amount left at 0") << "3" << "0" << true << "0" << "0" << 1 << "0000/00/00" << "10,000,000"
                                      << false;
    // 3 x 4,000,000 exceeds the premium by 2,000,000. The prepayment turns negative, is shown with
    // the sign behind the number, and nothing is corrected.
    QTest::newRow("amount left, instalments beyond the premium")
        << "3" << "4000000" << true << "3" << "4,000,000" << 3 << "1400/02/01" << "2,000,000 -" << true;
    QTest::newRow("amount unreadable: no prepayment") << "3" << "12,34" << true << "3" << "none" << 3
                                                      << "1400/02/01" << "none" << true;
}

void TstPolicyEntry::instalmentBoxes()
{
    PolicyEntry e;
    e.premium = 10000000;
    e.period = 3;
    e.firstDueDate = QStringLiteral("1400/02/01");
    QFETCH(QString, count);
    QFETCH(QString, amount);
    QFETCH(bool, afterAmount);
    e.count = count;
    e.instalment = boxAmount(amount);
    // The flag tells which box was just left, as the two cases reset different boxes.
    const InstalmentBoxes b = RefreshInstalmentBoxes(e, afterAmount);
    // An amount as its box then shows it; "none": the box keeps what it holds.
    const auto shown = [](const std::optional<qint64> &v) { return v ? FormatMoney(*v) : QStringLiteral("none"); };
    QTEST(b.count, "countAfter");
    QTEST(shown(b.instalment), "amountAfter");
    QTEST(b.period, "period");
    QTEST(b.firstDueDate, "due");
    QTEST(shown(b.prepayment), "prepayment");
    QTEST(b.enabled, "enabled");
}

void TstPolicyEntry::financialChange()
{
    InstalmentTerms stored;
    stored.premium = 12000000;
    stored.penalties = 0;
    stored.issueDate = QStringLiteral("1400/05/31");
    stored.count = 4; // as the schedule editor writes it: row 0 counted
    stored.period = 0;
    stored.instalment = 3000000;
    stored.firstDueDate = QStringLiteral("1400/06/31");
    // The formula would give 12,000,000 - 4 x 3,000,000 = 0, so a comparison that recomputed the
    // prepayment would report a change here.
    stored.prepayment = 1000000; // not premium - count x amount
    PolicyEntry e;
    e.premium = 12000000;
    e.penalties = 0;
    e.issueDate = QStringLiteral("1400/05/31");
    e.count = QStringLiteral("4");
    e.period = 0;
    e.instalment = 3000000;
    e.firstDueDate = QStringLiteral("1400/06/31");
    e.prepayment = 999; // the computed box is no typed term
    // Prepayments of 999 and 1,000,000 differ, yet this is no change. The count is text on one
    // side and a number on the other and still has to match.
    QVERIFY(!FinancialTermsChanged(e, stored));
    // One term is altered at a time, so a term left out of the comparison fails by itself. The
    // last case is a premium box that could not be read: no value counts as changed.
    for (const auto &change : std::initializer_list<std::function<void(PolicyEntry &)>>{
             [](PolicyEntry &x) { x.premium = 12000001; },
             [](PolicyEntry &x) { x.penalties = 1; },
             [](PolicyEntry &x) { x.issueDate = "1400/05/30"; },
             [](PolicyEntry &x) { x.count = "5"; },
             [](PolicyEntry &x) { x.period = 1; },
             [](PolicyEntry &x) { x.firstDueDate = "1400/07/01"; },
             [](PolicyEntry &x) { x.instalment = 2999999; },
             [](PolicyEntry &x) { x.premium = std::nullopt; }}) {
        // A fresh copy each time, otherwise the first change would hide whether the later ones are
        // noticed.
        PolicyEntry changed = e;
        change(changed);
        QVERIFY(FinancialTermsChanged(changed, stored));
    }
}

QTEST_GUILESS_MAIN(TstPolicyEntry)
#include "tst_policyentry.moc"
