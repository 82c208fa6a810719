// The instalment terms of one policy version and the two mirrored schedules born from them:
// the payable rows (owed to the insurer) and the receivable rows (owed by the customer), a
// prepayment row 0 and one row per instalment, the due dates stepping by Jalali months.
// Used by the policy saves, and by the endorsements and the schedule editor.
#pragma once

#include <QList>
#include <QSqlError>
#include <QString>
#include <QStringList>

// The financial terms of a revision as tbl_Rev stores them (pay_ columns; the rec_ twins equal them).
struct InstalmentTerms
{
    qint64 premium = 0;    // pay_Ins_Cost
    qint64 penalties = 0;  // pay_Ins_Surcharge, contained in the premium
    QString issueDate;     // Issue_Date: the date of row 0
    int count = 0;         // pay_Ghest_Count: instalments after the prepayment
    int period = 1;        // pay_Ghest_Type: index into InstalmentPeriodCaptions()
    qint64 instalment = 0; // pay_Ghest_Cost: the amount of every instalment
    QString firstDueDate = QStringLiteral("0000/00/00"); // pay_Due_Date
    qint64 prepayment = 0; // pay_Prepayment: premium - count x instalment

    bool hasInstalments() const { return count > 0; }
    friend bool operator==(const InstalmentTerms &, const InstalmentTerms &) = default;
};

// The period box: index = stored pay_Ghest_Type. 0 manual (every instalment on the first due
// date), 1 to 6 that many months, 7 yearly.
const QStringList &InstalmentPeriodCaptions();
inline constexpr int InstalmentPeriodCount = 8;
inline constexpr int DefaultInstalmentPeriod = 1;
// Months between two instalments of a period index; -1 for an index outside the list.
int InstalmentPeriodMonths(int period);

// The largest count the count box takes.
inline constexpr int MaxInstalmentCount = 999;

// Applies the no-instalment rule (a count or an amount of 0 means none: count 0, amount 0,
// period monthly, no first due date) and computes the prepayment. False when count x amount does
// not fit in 64 bits (the instalments then certainly exceed any premium).
bool NormalizeInstalmentTerms(InstalmentTerms &t);

// One row of a schedule. `adjustment` is the surcharge on the payable side and the discount on
// the receivable side.
struct ScheduleRow
{
    int number = 0;
    QString date;
    qint64 amount = 0;
    qint64 adjustment = 0;
    friend bool operator==(const ScheduleRow &, const ScheduleRow &) = default;
};

struct RevisionSchedules
{
    QList<ScheduleRow> pay;
    QList<ScheduleRow> rec;
};

// Both schedules of normalised terms: row 0 on the issue date with the prepayment (the payable
// row 0 carries the penalties), then `count` rows of the instalment amount; row 1 falls on the
// first due date, each later one a period further from the unclamped anchor.
RevisionSchedules GenerateSchedules(const InstalmentTerms &t);

// Empties both schedules of the revision and writes the ones of the terms, all or nothing.
// The caller makes sure no payment or receipt hangs on the old rows (the database refuses
// otherwise, and then nothing changes).
bool RegenerateSchedules(int idRev, const InstalmentTerms &t, QSqlError *error = nullptr);

// The same two writes for a caller that already holds the transaction (a Transaction guard) which
// makes its whole save all or nothing: they open no savepoint of their own, whose sub-journal
// would cost as much disk writing as the rows themselves.
bool AppendScheduleRows(int idRev, const RevisionSchedules &s, QSqlError *error = nullptr);
bool ReplaceScheduleRows(int idRev, const InstalmentTerms &t, QSqlError *error = nullptr);
