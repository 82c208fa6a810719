// The entries of a life policy as typed in its form, and the checks its save runs on them in their
// fixed order, each with the exact message and the box that gets the focus; and the checks of the
// termination dialog. Pure: no database, no widgets; the forms show what these return.
#pragma once

#include "policies/lifeschedule.h"

#include <QString>
#include <optional>

// The boxes a check of the life form can send the focus to.
enum class LifeField {
    None,
    CancelButton,
    InsNo,
    VisitorCode,
    CustomerButton,
    IssueDate,
    StartDate,
    EndDate,
    Capital,
    Instalment,
    Rate,
    Count,
    FirstDueDate,
};

// What the life form holds when the user saves: texts as they stand, dates and amounts as the
// date and amount boxes read them.
struct LifeEntry
{
    int lineId = -1;     // idInSbGr of the line box; -1 when the insurer has no life line
    QString insurerText; // text of the insurer box (for the no-line message)
    QString insNo;
    bool visitorFound = false;
    int visitorId = -1;
    bool customerSelected = false;
    int customerId = -1;
    QString archiveNo;
    QString subjectName, subjectNo, subjectAddress; // kept as they were; empty for new policies

    QString issueDate, startDate, endDate;
    int years = 1;      // the duration box: item index + 1
    int kind = 0;       // the period box
    QString count;      // read-only box: computed, or the stored count of an edited policy
    // Whole rials; nothing when the box holds no amount it can read.
    std::optional<qint64> capital;    // first-year capital
    std::optional<qint64> instalment; // first-year instalment
    QString rate;       // yearly increase, per cent
    QString firstDueDate;
    std::optional<qint64> penalties = 0; // the revision's penalties, not typed on this form

    friend bool operator==(const LifeEntry &, const LifeEntry &) = default;
};

// The financial terms of a base revision as stored (read when Edit is pressed).
struct LifeStoredTerms
{
    int years = 1;
    int kind = 0;
    int count = 0;
    qint64 instalment = 0; // pay_Ghest_Cost
    double rate = 0;       // pay_Ghest_Rate
    qint64 penalties = 0;  // pay_Ins_Surcharge
    qint64 premium = 0;    // pay_Ins_Cost
    qint64 firstYear = 0;  // Ins_Cost_FirstYear
    qint64 prepayment = 0; // pay_Prepayment
    QString firstDueDate;  // pay_Due_Date
    friend bool operator==(const LifeStoredTerms &, const LifeStoredTerms &) = default;
};

struct LifeCheckContext
{
    QString groupTitle;     // the insurance group's name, as the form is titled
    QString msgPleaseCheck; // the closing line of the validation messages
    // Edit: the financial terms the revision held when Edit was pressed. Absent for a new policy.
    const LifeStoredTerms *stored = nullptr;
};

struct LifeCheck
{
    bool ok = false;
    QString message;
    LifeField focus = LifeField::None;
    // The entries after the normalisations made so far (written back into the boxes).
    LifeEntry shown;
    // New policy: always true. Edit: the user changed the duration, the period, the count, the
    // first instalment, the rate or the penalties; when false the stored financial terms and both
    // schedules stay as they are (only moved when the first due date changed).
    bool financialChange = true;
    // Edit without a financial change: the first due date differs from the stored one.
    bool dueDateMoved = false;
    // What is to be stored (when ok).
    LifeTerms terms;
    LifeStoredTerms values; // premium, first year, penalties, prepayment...
    qint64 capital = 0;
};

LifeCheck CheckLifeEntry(const LifeEntry &entry, const LifeCheckContext &ctx);

// True when the typed financial terms differ from the stored ones; a text that cannot be read
// counts as a change, so that its check reports it.
bool LifeTermsChanged(const LifeEntry &entry, const LifeStoredTerms &stored);

// A typed rate: plain digits with at most one "." (Persian digits mapped); nullopt otherwise.
std::optional<double> ReadRateBox(const QString &typed);

// What the form proposes while the user types: the count of a duration and period, and the end date
// of a start date and duration ("" when the start date is not a date).
QString LifeCountText(int years, int kind);
QString LifeEndDate(const QString &start, int years);

// ---- termination ----

// The kinds of termination, in the order of the type box: index + 1 = tbl_Ins.Void.
const QStringList &VoidTypeTexts();

struct VoidEntry
{
    int type = 2;        // 1 cancelled, 2 surrendered, 3 withdrawn
    QString date;                      // as the date box reads it
    std::optional<qint64> returnValue; // as the amount box reads it
    QString reason;                    // as typed
};

enum class VoidField { None, Type, Date, ReturnValue };

struct VoidCheck
{
    bool ok = false;
    QString message;
    VoidField focus = VoidField::None;
    QString date;          // normalised, written back into the box
    qint64 returnValue = 0;
    QString reason;        // trimmed
    QString typeText;
};

// The checks of Save in their order; `issueDate` is the earliest date allowed.
VoidCheck CheckVoidEntry(const VoidEntry &entry, const QString &issueDate, const QString &msgPleaseCheck);

// The confirmation questions.
QString LifeAskVoidMessage(const QString &insNo, const QString &date, const QString &typeText);
QString LifeAskUndoMessage(const QString &undoCaption, const QString &insNo);
// "لغو " + the type text, the caption of the undo command.
QString LifeUndoCaption(int type);
// The overflow message of the premium.
QString LifeTooLargeMessage();
