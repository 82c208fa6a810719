// The arithmetic of a life and savings policy: the number of instalments from the duration and the
// period, the premium over the whole term and of the first year, and the two mirrored schedules of
// its base revision (rows 1 to count, each with its policy year; no prepayment row). Also the
// writes of those schedules: generation, replacement and the move of the due dates alone.
#pragma once

#include <QList>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <optional>

inline constexpr int LifeMaxYears = 45;
inline constexpr int LifePeriodKinds = 6;

// The period box of the life form: index = stored pay_Ghest_Type (0 monthly .. 5 yearly).
const QStringList &LifePeriodCaptions();
// Months between two instalments of a kind (1, 2, 3, 4, 6, 12); -1 for a kind outside the list.
int LifePeriodMonths(int kind);
// Instalments per policy year of a kind (12, 6, 4, 3, 2, 1); 0 for a kind outside the list.
int LifePeriodsPerYear(int kind);

// What the schedule and the premium are computed from.
struct LifeTerms
{
    int years = 1;              // duration, 1 to 45
    int kind = 0;               // period kind, 0 to 5
    int count = 0;              // instalments over the whole term
    qint64 firstInstalment = 0; // the instalment of the first policy year, whole rials
    double rate = 0;            // yearly increase of the instalment, per cent
    QString firstDueDate;       // due date of instalment 1
};

// Whether the count can be divided into policy years: at least the years and a multiple of them.
// Checked before any premium is computed (the per-year step would otherwise be 0).
bool LifeCountFitsYears(int count, int years);

struct LifePremium
{
    qint64 total = 0;     // pay_Ins_Cost: the sum of every instalment, each year's increase kept to
                          // 1/10000 of a rial, rounded once at the end
    qint64 firstYear = 0; // Ins_Cost_FirstYear
};
// The premium of the terms; nullopt when it leaves the range of the fixed-point amounts (the sum
// or a raised instalment too large) or the count does not fit the years.
std::optional<LifePremium> ComputeLifePremium(const LifeTerms &t);

// One row of a life schedule; the payable and the receivable row carry the same values.
struct LifeRow
{
    int number = 0;
    int year = 0; // policy year, from 1
    QString date;
    qint64 amount = 0;
    friend bool operator==(const LifeRow &, const LifeRow &) = default;
};
// Rows 1 to count: instalment 1 on the first due date, each later one a period further from the
// unclamped anchor; after the last instalment of each policy year the amount grows by the rate,
// the increase rounded half to even to a whole rial. The sum may therefore differ from the
// premium by a few rials. nullopt when an amount leaves the range or the count does not fit.
std::optional<QList<LifeRow>> GenerateLifeSchedule(const LifeTerms &t);

// The writes below join the caller's transaction (a Transaction guard held by the caller).
// Appends the rows to both schedules of the revision.
bool AppendLifeScheduleRows(int idRev, const QList<LifeRow> &rows, QSqlError *error = nullptr);
// Empties both schedules of the revision and appends the rows.
bool ReplaceLifeScheduleRows(int idRev, const QList<LifeRow> &rows, QSqlError *error = nullptr);
// Moves the due dates of the first `count` rows (in number order) of both schedules to a new first
// due date and period kind, and rewrites each row's policy year with them; amounts, settlement
// states and the rows after the first `count` stay as they are.
bool RewriteLifeDueDates(int idRev, int count, int kind, const QString &firstDueDate, QSqlError *error = nullptr);
