// The commission earned on the payments made to insurers, computed afresh from the stored payments,
// instalments, revisions, rates and tax percentages at every run; nothing computed is stored.
//
// One SELECT per viewpoint returns stored columns only (no arithmetic in SQL: the amounts are
// INTEGER columns, where "/" would divide as integers); one routine turns such a raw row into the
// amounts every statement, total and chart shows, so that a payment has one set of figures
// everywhere.
#pragma once

#include "common/money.h"
#include "common/sqlfilter.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace Commission {

// The marketer's viewpoint pays the chosen marketer his share of the marketing part of the line's
// rate; the agency's takes the whole rate (marketing plus issuance part).
enum class Viewpoint { Marketer, Agency };

// The insurance group of life and savings policies; every other group is computed as non-life.
inline constexpr int LifeGroup = 5;

enum class Kind { All, NonLife, Life };

// Which payments a statement takes.
struct Selection
{
    Viewpoint viewpoint = Viewpoint::Agency;
    int idVs = -1;    // the marketer (marketer's viewpoint only)
    QString from, to; // the payment-date window, both ends included, compared as texts
    int idCom = -1;   // one insurer; -1 every insurer
    int idInsgr = -1; // one group; -1 every group of `kind`
    Kind kind = Kind::All;
};

// The condition of a selection (placeholders and values), over the tables of RawRowSelect().
SqlFilter SelectionFilter(const Selection &s);
// SELECT ... FROM ... of the raw rows of a viewpoint, without WHERE and ORDER BY.
QString RawRowSelect(Viewpoint v);

enum class Order {
    ByPolicy,          // InsNo, then payment date
    NonLifeThenLife,   // non-life rows first, then life rows, each by InsNo and payment date
};
QString OrderByClause(Order o);

// The tax percentages of the office (tbl_Setting's first row), read once per run.
struct TaxPercent
{
    long double valueAdded = 0; // v, percent
    long double withholding = 0; // t, percent
};

// A payment row as stored: the payment, its instalment, revision, policy, line, rates and texts.
struct RawRow
{
    // Stored amounts and rates.
    qint64 payment = 0;   // p
    qint64 ghestCost = 0; // c
    qint64 ghestSurcharge = 0; // s
    int wf = 1;           // w
    int idInsgr = 0;
    double visitRate = 0;    // a
    double issuanceRate = 0; // i
    double visitorRate = 0;  // m (marketer's viewpoint)
    int method = 0;
    double costFirstYearRate = 0, assetFirstYearRate = 0;
    qint64 insCostFirstYear = 0, insAssetFirstYear = 0;
    double lifePortionRate = 0, lifeVosoolRate = 0;
    std::optional<qint64> oneYearGhestCost; // y: life rows of methods 2 and 3
    int idRev = 0, idPay = 0, payLifeYear = 0;

    // Texts the statements show.
    QString insNo, rev, custFamily, custName, custCompCode, archiveNo;
    int payGhestNo = 0;
    QString payGhestDate, paymentDate, issueDate, startDate, endDate;
    QString subjectName, subjectAddress, subjectNo, elhaghiTypeTitle;
    QString companyName, insGroup, insSubGroup;

    bool isLife() const { return idInsgr == LifeGroup; }
    // "family,name", as the statements show the policyholder.
    QString custDisplayName() const;
};

// The amounts of one payment row, unrounded (long double).
struct RowAmounts
{
    long double payment = 0;
    long double surcharge = 0;
    long double maliatAfzoode = 0;
    long double valueForCommission = 0;
    long double commission = 0;
    long double maliatTaklifi = 0;
    long double pureCommission = 0;
    // Life rows only.
    long double netCostFirstYear = 0, netAssetFirstYear = 0;
    long double netCommissionYear = 0, netCommissionAsset = 0;
    int method = 0;
    QString methodType; // empty on non-life rows
};

// The one routine from a stored row to its amounts.
RowAmounts ComputeRow(const RawRow &r, Viewpoint v, const TaxPercent &tax);

// "روش اول", "روش دوم" or "روش سوم" (every other method).
QString MethodLabel(int method);

// An amount as shown: its four-decimal value rounded to the nearest rial, halves away from zero.
qint64 ShownRials(long double value);
// The four-decimal value (ties to even); 0 when not finite or out of range.
Currency FourDecimals(long double value);

struct Row
{
    RawRow raw;
    RowAmounts amounts;
};

} // namespace Commission

// A row holds texts, numbers and an optional number, all of which may be moved in memory as bytes:
// a list of a whole office's rows then grows without moving each row member by member.
Q_DECLARE_TYPEINFO(Commission::RawRow, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(Commission::RowAmounts, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(Commission::Row, Q_RELOCATABLE_TYPE);

namespace Commission {

// Reads the office's tax percentages. Nothing with `failed` false: no settings row (every
// statement is then empty); nothing with `failed` true: the read failed and must be reported.
std::optional<TaxPercent> ReadTaxPercent(bool *failed, QSqlDatabase db);

// The year total y of a life row of methods 2 and 3: the sum of the amounts of every instalment of
// the row's revision in the row's policy year, paid or not. A run reads each revision's years once,
// in one grouped pass, and keeps them: the payments of one revision ask for the same sums.
bool NeedsYearTotal(const RawRow &r);
class YearTotals
{
public:
    explicit YearTotals(QSqlDatabase db = QSqlDatabase());
    // Nothing when the revision has no instalment in that year, or (with `failed`) when the read failed.
    std::optional<qint64> of(int idRev, int lifeYear, bool *failed);
    QString lastError() const { return m_error; }

private:
    QSqlDatabase m_db;
    std::unique_ptr<QSqlQuery> m_query;
    QHash<int, QHash<int, qint64>> m_byRevision;
    QString m_error;
};

struct RunResult
{
    bool ok = false;
    QString error; // the message to show when !ok
    qint64 rows = 0;
};

// Calls `onRow` for every row of the selection in `order`, computed with `tax`. With `progress`,
// the rows are counted first and progress(done, total) is called as they are read.
using RowSink = std::function<void(Row &&)>;
using Progress = std::function<void(qint64 done, qint64 total)>;
RunResult ReadRows(const Selection &s, Order order, const TaxPercent &tax, const RowSink &onRow,
                   const Progress &progress = {}, QSqlDatabase db = QSqlDatabase());

// The number of rows of a selection.
std::optional<qint64> CountRows(const Selection &s, QSqlDatabase db = QSqlDatabase());

} // namespace Commission
