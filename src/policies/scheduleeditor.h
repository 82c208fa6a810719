// Hand edits of the two instalment schedules of one revision: an instalment changed, one or a run
// of instalments added, one deleted, every unsettled one deleted. After each of them the side is
// renumbered 0, 1, 2, ... in due-date order and, on the payable side, the revision's payable terms
// are rewritten from the rows. Each operation runs in one transaction: it happens entirely, or the
// schedule stays exactly as it was and the failure is reported.
//
// Whether an edited or added instalment counts as settled is not decided here: the settlements
// core supplies that rule (the flag writer), since settlement is its business.
#pragma once

#include <QList>
#include <QSqlError>
#include <QString>
#include <functional>
#include <optional>

#include "policies/scheduleside.h"

// The failure of a write to an instalment that someone else removed meanwhile.
QSqlError InstalmentGoneError();

// Rewrites the settled flag of one instalment of a side from its amount and its settlements.
using SettledFlagWriter = std::function<bool(ScheduleSide side, int idGhest, QSqlError *error)>;

// The boxes a check can send the focus to.
enum class InstalmentField { None, Date, Amount, Adjustment, Count };

// An instalment as entered in the edit or the add tab: the date and the amounts as their boxes read
// them (an amount nothing when its box holds none it can read). `adjustment` is the surcharge on
// the payable side and the discount on the receivable side.
struct InstalmentInput
{
    QString date;
    std::optional<qint64> amount = 0;
    std::optional<qint64> adjustment = 0;
    QString count = QStringLiteral("1"); // the add tab's run length (ignored for an edit)
};

struct InstalmentCheck
{
    bool ok = false;
    QString message;
    InstalmentField focus = InstalmentField::None;
    InstalmentInput shown; // the boxes normalised, written back also when a check failed
    QString date;
    qint64 amount = 0;
    qint64 adjustment = 0;
    int count = 0;
};

// The largest run the add tab takes.
inline constexpr int MaxRunCount = 480;

// The checks of saving an edit (`adding` false) or of the add command: the date valid and not
// before the revision's issue date, the amounts readable with the amount at least the adjustment,
// and for an add the run length 0..480.
InstalmentCheck CheckInstalmentInput(ScheduleSide side, const InstalmentInput &input, const QString &issueDate,
                                     bool adding, const QString &msgPleaseCheck);

// One row of a side as the editor keeps it.
struct InstalmentRow
{
    int id = 0;
    int number = 0;
    QString date;
    qint64 amount = 0;
    qint64 adjustment = 0;
    bool settled = false;
    int lifeYear = 0;
};

// Sums of one side of one revision, each amount times its revision kind's sign (WF), and the
// counts of settled and open rows.
struct ScheduleTotals
{
    qint64 total = 0;    // instalment amounts
    qint64 done = 0;     // payments; receipts plus their discounts
    int settledCount = 0;
    int openCount = 0;
    int allCount() const { return settledCount + openCount; }
};
// Nothing, with the failure in `error`, when they cannot be read.
std::optional<ScheduleTotals> LoadScheduleTotals(int idRev, ScheduleSide side, QSqlError *error = nullptr);

// What the footer shows beside the totals: the difference and whether it is an overpayment.
struct ScheduleRemainder
{
    enum class Kind { Remaining, Over, Even } kind = Kind::Even;
    qint64 amount = 0;
};
ScheduleRemainder RemainderOf(const ScheduleTotals &t);

// The header of the editor and the status view: the revision with its policy, customer and marketer.
struct ScheduleHeader
{
    int idIns = -1;
    int idRev = -1;
    int kind = 0; // idElType: 0 base revision, 1 increase, 2 decrease
    QString rev;
    QString insNo;
    QString issueDate, startDate, endDate;
    int customerId = -1;
    QString custName, custFamily;
    int visitorId = -1;
    int visitorCode = 0;
    QString visitorName, visitorFamily;
    bool isEndorsement() const { return kind != 0; }
};
std::optional<ScheduleHeader> LoadScheduleHeader(int idRev);

// What an operation answers.
struct ScheduleOpResult
{
    bool ok = false;
    bool refused = false; // a single delete refused: settlements hang on the instalment
    QString message;      // the failure, ready to show
    QSqlError error;
    int rows = 0;         // rows of the side afterwards
    int deleted = 0;      // delete all: rows removed
    QList<int> addedIds;  // add: the new rows
};

class ScheduleEditor
{
public:
    ScheduleEditor(int idRev, SettledFlagWriter flagWriter);

    int idRev() const { return m_idRev; }

    // The side's instalments in their order; nothing, with the reason in `error`, when the read fails.
    std::optional<QList<InstalmentRow>> rows(ScheduleSide side, QSqlError *error = nullptr) const;
    std::optional<ScheduleTotals> totals(ScheduleSide side, QSqlError *error = nullptr) const;

    // Writes the checked values into the instalment, sets its settled flag, renumbers the side and
    // writes back.
    ScheduleOpResult edit(ScheduleSide side, int idGhest, const InstalmentCheck &values);
    // One instalment (runCount false), or values.count instalments one period apart from the
    // checked date (period: index of the period list; 0 puts them all on the date). On a life base
    // revision an added or re-dated instalment takes the policy year its date falls in.
    ScheduleOpResult add(ScheduleSide side, const InstalmentCheck &values, bool run, int period);
    // Deletes one instalment; refused while a payment or receipt hangs on it.
    ScheduleOpResult remove(ScheduleSide side, int idGhest);
    // Deletes every instalment of the side that carries no settlement.
    ScheduleOpResult removeAll(ScheduleSide side);

    // Pieces of the operations, for callers that hold their own transaction.
    // Numbers the rows 0, 1, 2, ... by due date (ties by id) through temporary negative numbers.
    bool renumber(ScheduleSide side, QSqlError *error) const;
    // Payable side only (the receivable side keeps the revision's terms): premium = sum of the rows,
    // penalties = sum of the surcharges, prepayment = row 0, count = rows after row 0, period manual,
    // first due date and instalment amount = row 1 (none when there is no row 1). A life base
    // revision counts every row, keeps its period and takes its first due date and instalment
    // from row 0.
    bool writeBack(ScheduleSide side, QSqlError *error) const;

private:
    ScheduleOpResult finish(ScheduleSide side, ScheduleOpResult r, QSqlError *error) const;

    int m_idRev;
    SettledFlagWriter m_flagWriter;
};
