// The entries of a non-life policy as typed in its form, and the checks a save runs on them in
// their fixed order, each with the exact message and the box that gets the focus. Pure: no
// database, no widgets; the form shows what these return.
#pragma once

#include "policies/instalmentschedule.h"

#include <QString>
#include <optional>

// The boxes of the entry panel that a check can send the focus to.
enum class PolicyField {
    None,
    CancelButton,
    InsNo,
    VisitorCode,
    CustomerButton,
    Premium,
    Penalties,
    IssueDate,
    StartDate,
    EndDate,
    Count,
    Instalment,
    FirstDueDate,
};

// What the entry panel holds when the user saves: the texts as they stand in the boxes, the dates
// and amounts as the date and amount boxes read them, and the choices made through the lists and
// pickers.
struct PolicyEntry
{
    int lineId = -1;      // idInSbGr of the line box; -1 when the insurer has no line in the group
    QString insurerText;  // text of the insurer box (for the no-line message)
    QString insNo;
    bool visitorFound = false;
    int visitorId = -1;   // idVs
    bool customerSelected = false;
    int customerId = -1;  // idCust
    QString archiveNo;
    QString subjectName, subjectNo, subjectAddress;
    bool couponLack = false;
    bool renew = true;    // "to be renewed" ticked: DontRepeat = 0

    QString issueDate, startDate, endDate; // 'yyyy/mm/dd' as the date boxes read them
    // Whole rials as the amount boxes read them; nothing when a box holds no amount it can read.
    std::optional<qint64> premium = 0, penalties = 0;
    QString count;
    int period = DefaultInstalmentPeriod;
    std::optional<qint64> instalment = 0;
    QString firstDueDate;
    std::optional<qint64> prepayment; // read-only, computed by the checks (nothing: terms do not fit)

    friend bool operator==(const PolicyEntry &, const PolicyEntry &) = default;
};

struct PolicyCheckContext
{
    QString groupTitle;     // the insurance group's name, as the form is titled
    QString msgPleaseCheck; // the closing line of the validation messages
    // Edit: the financial terms the revision held when Edit was pressed. Absent for a new policy.
    const InstalmentTerms *stored = nullptr;
};

struct PolicyCheck
{
    bool ok = false;
    QString message;
    PolicyField focus = PolicyField::None;
    // The entries after the normalisations made so far (written back into the boxes, also when
    // a check failed).
    PolicyEntry shown;
    // The duration label: the days between start and end followed by "  روز", or empty.
    QString duration;
    // New policy: always true. Edit: the user changed one of the financial terms; when false the
    // stored terms and both schedules are to stay exactly as they are.
    bool financialChange = true;
    // The normalised terms to store (when ok and financialChange).
    InstalmentTerms terms;
};

// Runs the checks of a save in order; the first that fails ends them.
PolicyCheck CheckPolicyEntry(const PolicyEntry &entry, const PolicyCheckContext &ctx);

// ---- pieces every policy and endorsement check uses ----

// A check that failed: its message and the box that gets the focus.
template <typename Check, typename Field>
Check FailedCheck(Check c, const QString &message, Field focus)
{
    c.ok = false;
    c.message = message;
    c.focus = focus;
    return c;
}
// A check's message followed by the closing line of the validation messages.
QString WithPleaseCheck(const QString &text, const QString &msgPleaseCheck);

// The dates of a policy or an endorsement, checked in order: a valid issue date, a valid start date
// not before it, a valid end date not before the start. The first that fails gives its message
// (ending with the closing line) and the box to correct.
enum class DateOrderBox { Issue, Start, End };
struct DateOrderTexts
{
    QString badIssue, badStart, issueAfterStart, badEnd, endBeforeStart;
};
struct DateOrderFault
{
    QString message;
    DateOrderBox box = DateOrderBox::Issue;
};
std::optional<DateOrderFault> CheckDateOrder(const QString &issue, const QString &start, const QString &end,
                                             const DateOrderTexts &texts, const QString &msgPleaseCheck);
// The messages of a policy's dates (life and non-life alike).
const DateOrderTexts &PolicyDateOrderTexts();
// The form's box for a date box.
template <typename Field>
Field DateField(DateOrderBox box, Field issue, Field start, Field end)
{
    return box == DateOrderBox::Issue ? issue : box == DateOrderBox::Start ? start : end;
}

// The parties of a policy, checked first by every policy save: a line of the insurer in the group,
// a policy number, a marketer found by its code, a chosen customer.
enum class PartyBox { CancelButton, InsNo, VisitorCode, CustomerButton };
struct PartyFault
{
    QString message;
    PartyBox box = PartyBox::InsNo;
};
// `noInsNo` is the form's own message for a missing number.
template <typename Entry>
std::optional<PartyFault> CheckPolicyParties(const Entry &e, const QString &groupTitle, const QString &noInsNo);
template <typename Field>
Field PartyField(PartyBox box, Field cancel, Field insNo, Field visitorCode, Field customerButton)
{
    switch (box) {
    case PartyBox::CancelButton: return cancel;
    case PartyBox::InsNo: return insNo;
    case PartyBox::VisitorCode: return visitorCode;
    case PartyBox::CustomerButton: break;
    }
    return customerButton;
}

// The instalment boxes of a policy or an endorsement, read into the terms (whose premium, penalties
// and issue date are set) and normalised, checked in order: a readable count, amount and period,
// terms that fit the premium, and with instalments a valid first due date not before the issue
// date. The boxes as normalised so far are written back, also when a check failed.
struct InstalmentReading
{
    QString count;
    std::optional<qint64> instalment;
    int period = DefaultInstalmentPeriod;
    QString firstDueDate;             // already normalised
    std::optional<qint64> prepayment; // nothing when the terms do not fit the premium
};
struct InstalmentTexts
{
    QString exceedsPremium, badFirstDue, firstDueBeforeIssue;
};
enum class InstalmentBox { Count, Instalment, Premium, FirstDueDate };
struct InstalmentFault
{
    QString message;
    InstalmentBox box = InstalmentBox::Count;
};
std::optional<InstalmentFault> ReadInstalmentTerms(InstalmentReading &boxes, InstalmentTerms &t,
                                                   const InstalmentTexts &texts, const QString &msgPleaseCheck);
// The same for an entry whose boxes carry these names; `prepayment` is the read-only box.
template <typename Entry>
std::optional<InstalmentFault> ReadInstalmentBoxes(const Entry &typed, Entry &shown, std::optional<qint64> &prepayment,
                                                   InstalmentTerms &t, const InstalmentTexts &texts,
                                                   const QString &msgPleaseCheck)
{
    InstalmentReading r{typed.count, typed.instalment, typed.period, shown.firstDueDate, prepayment};
    const auto fault = ReadInstalmentTerms(r, t, texts, msgPleaseCheck);
    shown.count = r.count;
    shown.instalment = r.instalment;
    shown.period = r.period;
    shown.firstDueDate = r.firstDueDate;
    prepayment = r.prepayment;
    return fault;
}
template <typename Field>
Field InstalmentBoxField(InstalmentBox box, Field count, Field instalment, Field premium, Field firstDueDate)
{
    switch (box) {
    case InstalmentBox::Count: return count;
    case InstalmentBox::Instalment: return instalment;
    case InstalmentBox::Premium: return premium;
    case InstalmentBox::FirstDueDate: break;
    }
    return firstDueDate;
}

// The same day `years` years after a start date (Esfand 30 followed by a common year becomes the
// 29th); none for a start date that is not valid.
std::optional<QString> EndDateAfterYears(const QString &start, int years);

// The duration label for two valid dates with start before end; empty otherwise.
QString PolicyDurationText(const QString &start, const QString &end);

// True when the typed financial terms differ from the stored ones (premium, penalties, issue date,
// count, period, first due date, instalment amount; the computed prepayment is not a typed term).
// A text that cannot be read counts as a change, so that its check reports it.
bool FinancialTermsChanged(const PolicyEntry &entry, const InstalmentTerms &stored);

// The count box: its first word without leading zeros; nullopt unless a number 0..999.
std::optional<int> ReadCountBox(const QString &typed, QString *shown = nullptr);

// What the entry panel proposes while the user types.
// Leaving the start date: the same day a year later (Esfand 30 of a leap year becomes the 29th of a
// common one); none for a start date that is not valid.
std::optional<QString> ProposedEndDate(const QString &start);
// Leaving the period box: the issue date advanced by one period; none for an issue date that is
// not valid.
std::optional<QString> ProposedFirstDueDate(const QString &issue, int period);

// The instalment boxes after the count or the instalment amount was left: the count reduced to its
// first word, no instalments when the count or the amount is 0 (amount 0, first due date
// "0000/00/00", boxes disabled; after the amount box also the monthly period), and the prepayment.
struct InstalmentBoxes
{
    QString count;
    std::optional<qint64> instalment; // nothing: the box keeps what it holds
    int period = DefaultInstalmentPeriod;
    QString firstDueDate;
    std::optional<qint64> prepayment; // nothing when the amounts cannot be read
    bool enabled = false;
};
InstalmentBoxes RefreshInstalmentBoxes(const PolicyEntry &entry, bool afterAmountBox);

// The cancellation date dialog: the normalised text to write back, and the message when refused.
struct VoidDateCheck
{
    bool ok = false;
    QString shown;
    QString message;
};
VoidDateCheck CheckVoidDate(const QString &typed, const QString &issueDate, const QString &msgPleaseCheck);

// Message texts assembled from their parts; a carriage return separates paragraphs.
QString PolicyNoLineMessage(const QString &groupTitle, const QString &insurerText);
QString PolicyFinancialEditRefusedMessage();
QString PolicyDeleteRefusedMessage();
QString PolicyNoRowMessage(const QString &commandCaption);
QString PolicyAskVoidMessage(const QString &insNo, const QString &voidDate);
QString PolicyAskRestoreMessage(const QString &insNo);

// The two messages of the party checks, assembled from their parts.
QString PolicyNoVisitorMessage();
QString PolicyNoCustomerMessage();

template <typename Entry>
std::optional<PartyFault> CheckPolicyParties(const Entry &e, const QString &groupTitle, const QString &noInsNo)
{
    if (e.lineId < 0)
        return PartyFault{PolicyNoLineMessage(groupTitle, e.insurerText), PartyBox::CancelButton};
    if (e.insNo.trimmed().isEmpty())
        return PartyFault{noInsNo, PartyBox::InsNo};
    if (!e.visitorFound || e.visitorId < 0)
        return PartyFault{PolicyNoVisitorMessage(), PartyBox::VisitorCode};
    if (!e.customerSelected || e.customerId < 0)
        return PartyFault{PolicyNoCustomerMessage(), PartyBox::CustomerButton};
    return std::nullopt;
}
