// The checks of a policy save, in the order the office knows them.
#include "policies/policyentry.h"

#include "common/jalali.h"
#include "common/textutil.h"
#include "policies/policytexts.h"

namespace {

const QChar CR(13);
// Stands for no first due date once the instalments are switched off.
const QString NoDate = QStringLiteral("0000/00/00");

// Texts for entries that cannot be read at all (letters in an amount box, a count beyond the box).
const QString BadPremium = QStringLiteral("مبلغ حق بیمه اشتباه است؛ آن را به صورت یک عدد مثبت و بدون اعشار وارد نمایید.");
const QString BadPenalties = QStringLiteral("جمع کسورات و جرایم اشتباه است؛ آن را به صورت یک عدد مثبت و بدون اعشار وارد نمایید.");

} // namespace

QString WithPleaseCheck(const QString &text, const QString &msgPleaseCheck)
{
    // Two carriage returns leave an empty line between the check's own text and the closing line.
    return text + CR + CR + msgPleaseCheck;
}

std::optional<DateOrderFault> CheckDateOrder(const QString &issue, const QString &start, const QString &end,
                                             const DateOrderTexts &texts, const QString &please)
{
    // The dates are compared as text, which follows the calendar only because yyyy/mm/dd is padded
    // with zeros and puts the year first: "1402/09/30" < "1402/10/01". So each date must pass its
    // validity check before a comparison uses it. Equal dates pass both comparisons.
    if (!IsValidJalaliDate(issue))
        return DateOrderFault{WithPleaseCheck(texts.badIssue, please), DateOrderBox::Issue};
    if (!IsValidJalaliDate(start))
        return DateOrderFault{WithPleaseCheck(texts.badStart, please), DateOrderBox::Start};
    if (start < issue)
        return DateOrderFault{WithPleaseCheck(texts.issueAfterStart, please), DateOrderBox::Issue};
    if (!IsValidJalaliDate(end))
        return DateOrderFault{WithPleaseCheck(texts.badEnd, please), DateOrderBox::End};
    if (end < start)
        return DateOrderFault{WithPleaseCheck(texts.endBeforeStart, please), DateOrderBox::Start};
    return std::nullopt;
}

const DateOrderTexts &PolicyDateOrderTexts()
{
    using namespace PolicyTexts;
    // The values fill the fields of DateOrderTexts by position. All five are strings, so a swapped
    // pair would still compile and show the wrong message. The object is built on the first call
    // and lives on, which keeps the returned reference valid.
    static const DateOrderTexts texts{BadIssueDate, BadStartDate, IssueAfterStart, BadEndDate, EndBeforeStart};
    return texts;
}

std::optional<QString> EndDateAfterYears(const QString &start, int years)
{
    const QString s = DateBoxText(start);
    if (!IsValidJalaliDate(s))
        return std::nullopt;
    QString end = AddYearsToDate(s, years);
    // Keeps "yyyy/mm/" and replaces the day: 1403/12/30 plus one year gives 1404/12/30, which does
    // not exist, so the result is 1404/12/29.
    if (!IsValidJalaliDate(end)) // Esfand 30 followed by a common year
        end = end.left(8) + QStringLiteral("29");
    return end;
}

// The caller sets the premium, penalties and issue date in t first; the rest is filled from the
// boxes. A fault found before the normalisation leaves t untouched and rewrites the count box
// alone.
std::optional<InstalmentFault> ReadInstalmentTerms(InstalmentReading &boxes, InstalmentTerms &t,
                                                   const InstalmentTexts &texts, const QString &please)
{
    // The same string is input and output here. That works because ReadCountBox finishes reading
    // the typed text before it writes the reduced word.
    const auto count = ReadCountBox(boxes.count, &boxes.count);
    if (!count)
        return InstalmentFault{WithPleaseCheck(PolicyTexts::BadCount, please), InstalmentBox::Count};
    if (!boxes.instalment || *boxes.instalment < 0)
        return InstalmentFault{WithPleaseCheck(PolicyTexts::BadInstalment, please), InstalmentBox::Instalment};
    // A negative number of months marks a period that is not known. InstalmentBox has no value for
    // the period box, so the focus goes to the count.
    if (InstalmentPeriodMonths(boxes.period) < 0)
        return InstalmentFault{PolicyTexts::BadPeriod, InstalmentBox::Count};
    t.count = *count;
    t.instalment = *boxes.instalment;
    t.period = boxes.period;
    t.firstDueDate = boxes.firstDueDate;
    // Normalising changes t itself, so the boxes are refilled from t before the result is judged;
    // a refusal then still shows the normalised values. When the terms do not fit, the prepayment
    // box is emptied instead of showing a figure.
    const bool fits = NormalizeInstalmentTerms(t);
    boxes.count = QString::number(t.count);
    boxes.instalment = t.instalment;
    boxes.period = t.period;
    boxes.firstDueDate = t.firstDueDate;
    boxes.prepayment = fits ? std::optional<qint64>(t.prepayment) : std::nullopt;
    if (!fits || t.prepayment < 0)
        return InstalmentFault{WithPleaseCheck(texts.exceedsPremium, please), InstalmentBox::Premium};
    // Without instalments the first due date is not checked, so a placeholder such as 0000/00/00
    // does not block the save. With them, a due date equal to the issue date is accepted.
    if (t.hasInstalments()) {
        if (!IsValidJalaliDate(t.firstDueDate))
            return InstalmentFault{WithPleaseCheck(texts.badFirstDue, please), InstalmentBox::FirstDueDate};
        if (t.firstDueDate < t.issueDate)
            return InstalmentFault{WithPleaseCheck(texts.firstDueBeforeIssue, please), InstalmentBox::FirstDueDate};
    }
    return std::nullopt;
}

QString PolicyNoVisitorMessage()
{
    return PolicyTexts::NoVisitor + CR + CR + PolicyTexts::NoVisitorHelp;
}

QString PolicyNoCustomerMessage()
{
    return PolicyTexts::NoCustomer + CR + CR + PolicyTexts::NoCustomerHelp;
}

std::optional<int> ReadCountBox(const QString &typed, QString *shown)
{
    // The reduced word is handed back even when the number is then refused, so the box shows what
    // was actually judged.
    const QString word = FirstWordNoZeros(NormalizeDigits(typed.trimmed()));
    if (shown)
        *shown = word;
    bool ok = false;
    const int n = word.toInt(&ok);
    // The signs are refused by hand because toInt accepts them: "+5" would read as 5, and "-0" as
    // 0, which the range test lets through.
    if (!ok || n < 0 || n > MaxInstalmentCount || word.contains(u'+') || word.contains(u'-'))
        return std::nullopt;
    return n;
}

QString PolicyDurationText(const QString &start, const QString &end)
{
    // An end on the start day passes CheckDateOrder but gives an empty label here, not a count of
    // 0 days.
    if (!IsValidJalaliDate(start) || !IsValidJalaliDate(end) || !(start < end))
        return QString();
    return QString::number(DaysBetweenDates(start, end)) + PolicyTexts::Days;
}

bool FinancialTermsChanged(const PolicyEntry &e, const InstalmentTerms &stored)
{
    const auto count = ReadCountBox(e.count);
    // Must come before the comparison, which dereferences all four values.
    if (!e.premium || !e.penalties || !count || !e.instalment)
        return true;
    // The typed dates go through DateBoxText, so a mere difference in typing is no change. The
    // stored ones are compared as they stand and must already have that form.
    return *e.premium != stored.premium || *e.penalties != stored.penalties ||
           DateBoxText(e.issueDate) != stored.issueDate || *count != stored.count ||
           e.period != stored.period || DateBoxText(e.firstDueDate) != stored.firstDueDate ||
           *e.instalment != stored.instalment;
}

// Checks the parties, then the amounts, the dates and the instalments. c.shown starts as a copy of
// the entry and is overwritten step by step, and FailedCheck returns c as it is at that moment; a
// refused premium therefore leaves the dates as typed.
PolicyCheck CheckPolicyEntry(const PolicyEntry &entry, const PolicyCheckContext &ctx)
{
    PolicyCheck c;
    c.shown = entry;
    // The null test comes first because a new policy has no stored terms to compare with.
    c.financialChange = ctx.stored == nullptr || FinancialTermsChanged(entry, *ctx.stored);
    const QString &please = ctx.msgPleaseCheck;

    if (const auto f = CheckPolicyParties(entry, ctx.groupTitle, PolicyTexts::NoInsNo))
        return FailedCheck(c, f->message,
                    PartyField(f->box, PolicyField::CancelButton, PolicyField::InsNo, PolicyField::VisitorCode,
                               PolicyField::CustomerButton));

    InstalmentTerms t;
    if (c.financialChange) {
        const std::optional<qint64> premium = entry.premium, penalties = entry.penalties;
        if (!premium || *premium < 0)
            return FailedCheck(c, WithPleaseCheck(BadPremium, please), PolicyField::Premium);
        if (!penalties || *penalties < 0)
            return FailedCheck(c, WithPleaseCheck(BadPenalties, please), PolicyField::Penalties);
        // Zero is a readable amount but not a premium, so it has its own message. Penalties may
        // equal the premium but not exceed it: 500 against 600 is refused.
        if (*premium == 0)
            return FailedCheck(c, PolicyTexts::NoPremium, PolicyField::Premium);
        if (*premium < *penalties)
            return FailedCheck(c, WithPleaseCheck(PolicyTexts::PremiumBelowPenalties, please), PolicyField::Premium);
        t.premium = *premium;
        t.penalties = *penalties;
    } else {
        // Unchanged terms are carried over whole, and neither the amounts nor the instalments are
        // checked again. The dates below still are.
        t = *ctx.stored;
    }

    const QString issue = DateBoxText(entry.issueDate);
    const QString start = DateBoxText(entry.startDate);
    const QString end = DateBoxText(entry.endDate);
    c.shown.issueDate = issue;
    c.shown.startDate = start;
    c.shown.endDate = end;
    const QString due = DateBoxText(entry.firstDueDate);
    // Must precede the instalment check, since ReadInstalmentBoxes takes the first due date from
    // c.shown and not from the typed entry.
    c.shown.firstDueDate = due;
    c.duration = PolicyDurationText(start, end);
    if (const auto f = CheckDateOrder(issue, start, end, PolicyDateOrderTexts(), please))
        return FailedCheck(c, f->message,
                    DateField(f->box, PolicyField::IssueDate, PolicyField::StartDate, PolicyField::EndDate));

    if (c.financialChange) {
        // ReadInstalmentTerms compares the first due date with this issue date, so it is set
        // beforehand.
        t.issueDate = issue;
        static const InstalmentTexts texts{PolicyTexts::InstalmentsExceedPremium, PolicyTexts::BadFirstDue,
                                           PolicyTexts::FirstDueBeforeIssue};
        if (const auto f = ReadInstalmentBoxes(entry, c.shown, c.shown.prepayment, t, texts, please))
            return FailedCheck(c, f->message,
                               InstalmentBoxField(f->box, PolicyField::Count, PolicyField::Instalment,
                                               PolicyField::Premium, PolicyField::FirstDueDate));
    }

    // The terms are handed over only here, after the last check; a failed result carries default
    // terms.
    c.terms = t;
    c.ok = true;
    return c;
}

std::optional<QString> ProposedEndDate(const QString &start)
{
    return EndDateAfterYears(start, 1);
}

std::optional<QString> ProposedFirstDueDate(const QString &issue, int period)
{
    QString anchor = DateBoxText(issue);
    // An unknown period proposes nothing, just like an invalid issue date.
    if (!IsValidJalaliDate(anchor) || InstalmentPeriodMonths(period) < 0)
        return std::nullopt;
    QString shown;
    AddJalaliMonths(shown, anchor, period);
    return shown;
}

InstalmentBoxes RefreshInstalmentBoxes(const PolicyEntry &e, bool afterAmountBox)
{
    InstalmentBoxes b;
    b.period = e.period;
    b.firstDueDate = e.firstDueDate;
    ReadCountBox(e.count, &b.count);
    const auto count = ReadCountBox(e.count);
    // A negative amount is treated like an unreadable one.
    const std::optional<qint64> amount = e.instalment && *e.instalment >= 0 ? e.instalment : std::nullopt;
    b.instalment = amount;
    // An amount of 0 cancels the instalments only after the amount box was left. With count 6 and
    // amount 0, leaving the count box keeps the 6 and the boxes enabled, so the amount can still
    // be typed; leaving the amount box resets the count to 0.
    const bool none = b.count == QLatin1String("0") || (afterAmountBox && amount && *amount == 0);
    if (none) {
        b.count = QStringLiteral("0");
        b.instalment = 0;
        b.firstDueDate = NoDate;
        if (afterAmountBox)
            b.period = DefaultInstalmentPeriod;
    }
    b.enabled = !none;
    // Needs a readable premium and either no instalments or both a count and an amount, which
    // makes the dereferences below valid. Otherwise the prepayment stays empty.
    if (e.premium && *e.premium >= 0 && (none || (count && amount))) {
        InstalmentTerms t;
        t.premium = *e.premium;
        t.count = none ? 0 : *count;
        t.instalment = none ? 0 : *amount;
        t.period = b.period;
        t.firstDueDate = b.firstDueDate;
        // Only the prepayment is taken from the normalised terms; other changes made to t do not
        // reach the boxes here, unlike in ReadInstalmentTerms.
        if (NormalizeInstalmentTerms(t))
            b.prepayment = t.prepayment;
    }
    return b;
}

VoidDateCheck CheckVoidDate(const QString &typed, const QString &issueDate, const QString &msgPleaseCheck)
{
    VoidDateCheck c;
    c.shown = DateBoxText(typed);
    if (!IsValidJalaliDate(c.shown)) {
        c.message = PolicyTexts::BadVoidDate;
        return c;
    }
    // Compared as text, so issueDate must have the same yyyy/mm/dd form. Voiding on the issue date
    // itself is allowed.
    if (c.shown < issueDate) {
        c.message = WithPleaseCheck(PolicyTexts::VoidBeforeIssue, msgPleaseCheck);
        return c;
    }
    c.ok = true;
    return c;
}

QString PolicyNoLineMessage(const QString &groupTitle, const QString &insurerText)
{
    using namespace PolicyTexts;
    // Both paragraphs name the group and the insurer, joined by the same NoLineB, so a change to
    // that part shows in both.
    return NoLineA + groupTitle + NoLineB + insurerText + NoLineC + CR + CR + NoLineD + groupTitle + NoLineB +
           insurerText + NoLineE;
}

QString PolicyFinancialEditRefusedMessage()
{
    return PolicyTexts::FinancialEditRefused + CR + CR + PolicyTexts::FinancialEditRefusedHelp;
}

QString PolicyDeleteRefusedMessage()
{
    return PolicyTexts::DeleteRefused + CR + CR + PolicyTexts::DeleteRefusedHelp;
}

QString PolicyNoRowMessage(const QString &commandCaption)
{
    using namespace PolicyTexts;
    return NoRowA + NoRowB + commandCaption + NoRowC + CR + CR + NoRowD;
}

QString PolicyAskVoidMessage(const QString &insNo, const QString &voidDate)
{
    return PolicyTexts::AskVoidA + insNo + PolicyTexts::AskVoidB + voidDate + PolicyTexts::AskVoidC;
}

QString PolicyAskRestoreMessage(const QString &insNo)
{
    // Shares its opening with the void question; rewording AskVoidA changes both.
    return PolicyTexts::AskVoidA + insNo + PolicyTexts::AskRestoreB;
}
