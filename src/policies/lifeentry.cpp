// The checks of a life policy save and of a termination, in the order the office knows them.
#include "policies/lifeentry.h"

#include "common/counting.h"
#include "common/jalali.h"
#include "common/textutil.h"
#include "policies/lifetexts.h"
#include "policies/policyentry.h"
#include "policies/policytexts.h"

namespace {

// Validates the typed boxes of a life policy save and of a termination, stopping at the first
// failed check with a message and the field it concerns. A save first decides whether the
// financial terms differ from the stored ones: new or changed terms are checked and priced again,
// unchanged ones are taken over as stored. The results hand normalised texts and values back to
// the caller, and nothing here writes to the database.
const QChar CR(13);

// `shown` receives the cleaned word even when it is not a number, so the box can display what was
// actually read.
std::optional<int> readCount(const QString &typed, QString *shown)
{
    const QString word = FirstWordNoZeros(NormalizeDigits(typed.trimmed()));
    if (shown)
        *shown = word;
    bool ok = false;
    const int n = word.toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

} // namespace

// The sign is taken off before parsing and put back afterwards, so "- 2.5" reads as -2.5. Negative
// rates are returned rather than refused, which lets CheckLifeEntry give them their own message.
std::optional<double> ReadRateBox(const QString &typed)
{
    QString t = NormalizeDigits(typed.trimmed());
    const bool negative = t.startsWith(u'-');
    if (negative)
        t = t.mid(1).trimmed();
    const std::optional<double> v = ParseDecimal(t);
    if (!v)
        return std::nullopt;
    return negative ? -*v : *v;
}

bool LifeTermsChanged(const LifeEntry &e, const LifeStoredTerms &s)
{
    const auto count = readCount(e.count, nullptr);
    const auto rate = ReadRateBox(e.rate);
    // An unreadable or missing box counts as a change, which sends the entry through the full
    // checks instead of silently keeping the stored terms.
    if (!count || !e.instalment || !rate || !e.penalties)
        return true;
    // The first due date and the capital are left out on purpose of this comparison: changing them
    // alone does not reprice the policy.
    return e.years != s.years || e.kind != s.kind || *count != s.count || *e.instalment != s.instalment ||
           *rate != s.rate || *e.penalties != s.penalties;
}

LifeCheck CheckLifeEntry(const LifeEntry &entry, const LifeCheckContext &ctx)
{
    using namespace LifeTexts;
    LifeCheck c;
    c.shown = entry;
    // A null `stored` means there is nothing to compare with, so the terms are always checked in
    // full. This also guarantees that `stored` can be dereferenced wherever financialChange is
    // false.
    c.financialChange = ctx.stored == nullptr || LifeTermsChanged(entry, *ctx.stored);
    const QString &please = ctx.msgPleaseCheck;

    if (const auto f = CheckPolicyParties(entry, ctx.groupTitle, NoInsNo))
        return FailedCheck(c, f->message,
                    PartyField(f->box, LifeField::CancelButton, LifeField::InsNo, LifeField::VisitorCode,
                               LifeField::CustomerButton));

    const QString issue = DateBoxText(entry.issueDate);
    const QString start = DateBoxText(entry.startDate);
    const QString end = DateBoxText(entry.endDate);
    const QString due = DateBoxText(entry.firstDueDate);
    // The normalised dates are copied before the order check, so a failed result carries them too.
    c.shown.issueDate = issue;
    c.shown.startDate = start;
    c.shown.endDate = end;
    c.shown.firstDueDate = due;
    if (const auto f = CheckDateOrder(issue, start, end, PolicyDateOrderTexts(), please))
        return FailedCheck(c, f->message, DateField(f->box, LifeField::IssueDate, LifeField::StartDate, LifeField::EndDate));

    const std::optional<qint64> capital = entry.capital;
    if (!capital)
        return FailedCheck(c, BadCapital, LifeField::Capital);
    if (*capital < 0)
        return FailedCheck(c, WithPleaseCheck(NegativeCapital, please), LifeField::Capital);
    c.capital = *capital;

    LifeStoredTerms v;
    if (c.financialChange) {
        const std::optional<qint64> instalment = entry.instalment;
        if (!instalment || *instalment == 0)
            return FailedCheck(c, NoInstalment, LifeField::Instalment);
        if (*instalment < 0)
            return FailedCheck(c, WithPleaseCheck(NegativeInstalment, please), LifeField::Instalment);
        const auto rate = ReadRateBox(entry.rate);
        if (!rate)
            return FailedCheck(c, BadRate, LifeField::Rate);
        // Both limits are accepted: 0 and 100 pass, 100.5 and -1 do not.
        if (*rate > 100)
            return FailedCheck(c, RateAbove100, LifeField::Rate);
        if (*rate < 0)
            return FailedCheck(c, RateBelow0, LifeField::Rate);
        QString countText;
        const auto count = readCount(entry.count, &countText);
        c.shown.count = countText;
        if (!count || *count < 1)
            return FailedCheck(c, WithPleaseCheck(NoCount, please), LifeField::Count);
        // The years and the kind are tested before LifeCountFitsYears, so it runs only with values
        // in range. All four failures share one message on the count box.
        if (entry.years < 1 || entry.years > LifeMaxYears || LifePeriodMonths(entry.kind) < 0 ||
            !LifeCountFitsYears(*count, entry.years))
            return FailedCheck(c, WithPleaseCheck(CountNotByYears, please), LifeField::Count);
        const std::optional<qint64> penalties = entry.penalties;
        v.years = entry.years;
        v.kind = entry.kind;
        v.count = *count;
        v.instalment = *instalment;
        v.rate = *rate;
        // Missing penalties do not stop the save; they count as 0.
        v.penalties = penalties ? *penalties : 0;
        // The prepayment of a life policy equals one instalment, unlike the ordinary terms where
        // it is the remainder of the premium.
        v.prepayment = *instalment;

        const LifeTerms t{v.years, v.kind, v.count, v.instalment, v.rate, due};
        const auto premium = ComputeLifePremium(t);
        if (!premium)
            return FailedCheck(c, LifeTooLargeMessage(), LifeField::Instalment);
        v.premium = premium->total;
        v.firstYear = premium->firstYear;
        // Penalties are part of the premium, so they may equal it but not exceed it.
        if (v.premium < v.penalties)
            return FailedCheck(c, WithPleaseCheck(PolicyTexts::PremiumBelowPenalties, please), LifeField::Instalment);
    } else {
        // The stored values are kept whole, including premium and first-year figure, so saving
        // other boxes cannot alter the amounts.
        v = *ctx.stored;
    }

    if (!IsValidJalaliDate(due))
        return FailedCheck(c, WithPleaseCheck(PolicyTexts::BadFirstDue, please), LifeField::FirstDueDate);
    v.firstDueDate = due;
    // Set only when the date is the sole schedule change. With new financial terms it stays false
    // even if the date differs, as financialChange already covers that case.
    c.dueDateMoved = !c.financialChange && due != ctx.stored->firstDueDate;
    c.terms = LifeTerms{v.years, v.kind, v.count, v.instalment, v.rate, due};
    c.values = v;
    c.ok = true;
    return c;
}

QString LifeCountText(int years, int kind)
{
    return QString::number(InstalmentCount(years, kind));
}

// Yields an empty text when no end date can be computed from the start.
QString LifeEndDate(const QString &start, int years)
{
    return EndDateAfterYears(start, years).value_or(QString());
}

// The order is tied to the termination type, which counts from 1: type 1 is the first text, type 3
// the last.
const QStringList &VoidTypeTexts()
{
    static const QStringList texts = {LifeTexts::VoidCancel, LifeTexts::VoidSurrender, LifeTexts::VoidWithdraw};
    return texts;
}

// The type is checked first because its text is built into the date messages that follow. `ok` is
// set only after every check has passed.
VoidCheck CheckVoidEntry(const VoidEntry &e, const QString &issueDate, const QString &msgPleaseCheck)
{
    using namespace LifeTexts;
    VoidCheck c;
    c.date = DateBoxText(e.date);
    if (e.type < 1 || e.type > VoidTypeTexts().size()) {
        c.message = BadVoidType;
        c.focus = VoidField::Type;
        return c;
    }
    c.typeText = VoidTypeTexts().at(e.type - 1);
    if (!IsValidJalaliDate(c.date)) {
        c.message = BadVoidDateA + c.typeText + BadVoidDateB;
        c.focus = VoidField::Date;
        return c;
    }
    // This compares text, which gives date order only while both dates share the same zero-padded,
    // year-first form. A termination on the issue date itself is accepted.
    if (c.date < issueDate) {
        c.message = WithPleaseCheck(VoidBeforeIssueA + c.typeText + VoidBeforeIssueB, msgPleaseCheck);
        c.focus = VoidField::Date;
        return c;
    }
    const std::optional<qint64> amount = e.returnValue;
    if (!amount) {
        c.message = BadReturn;
        c.focus = VoidField::ReturnValue;
        return c;
    }
    // A return value of 0 is allowed; only a missing or negative one is refused.
    if (*amount < 0) {
        c.message = WithPleaseCheck(NegativeReturn, msgPleaseCheck);
        c.focus = VoidField::ReturnValue;
        return c;
    }
    c.returnValue = *amount;
    c.reason = e.reason.trimmed();
    c.ok = true;
    return c;
}

QString LifeAskVoidMessage(const QString &insNo, const QString &date, const QString &typeText)
{
    return PolicyTexts::AskVoidA + insNo + PolicyTexts::AskVoidB + date + u' ' + typeText + LifeTexts::AskVoidD;
}

QString LifeAskUndoMessage(const QString &undoCaption, const QString &insNo)
{
    return undoCaption + PolicyTexts::AskVoidA + insNo + LifeTexts::AskUndoB;
}

// A type outside the list gives an empty caption instead of an index past the end.
QString LifeUndoCaption(int type)
{
    return type >= 1 && type <= VoidTypeTexts().size() ? LifeTexts::UndoPrefix + VoidTypeTexts().at(type - 1)
                                                       : QString();
}

QString LifeTooLargeMessage()
{
    return LifeTexts::TooLarge + CR + CR + LifeTexts::TooLargeHelp;
}
