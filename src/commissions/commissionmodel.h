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
#include <vector>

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
// SELECT ... FROM ... of the raw rows of a viewpoint, without WHERE. The rows come in no
// particular order: a run puts them in its order in memory (see ReadRows).
QString RawRowSelect(Viewpoint v);

enum class Order {
    ByPolicy,        // InsNo (letter case ignored), then payment date, then the payment's key
    NonLifeThenLife, // non-life rows first, then life rows, each as ByPolicy
};

// The tax percentages of the office (tbl_Setting's first row), read once per run.
struct TaxPercent
{
    long double valueAdded = 0; // v, percent
    long double withholding = 0; // t, percent
};

// The texts of a policy (its customer, line, group and insurer with it) and of a revision: read
// once per policy and revision of a run and shared by their payments' rows, so that a statement
// of a whole office holds each once.
struct PolicyTexts
{
    QString insNo, custFamily, custName, custCompCode, subjectName, subjectAddress, subjectNo, companyName, insGroup,
        insSubGroup;
    // The policy's place among the policies of its run, in the order their rows were first read
    // (-1 when made elsewhere): the ordering of a run's rows finds each row's policy by it.
    int serial = -1;
};
struct RevisionTexts
{
    QString rev, archiveNo, issueDate, startDate, endDate, elhaghiTypeTitle;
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

    // Texts the statements show: the payment's own, and its policy's and revision's (shared).
    int payGhestNo = 0;
    QString payGhestDate, paymentDate;
    std::shared_ptr<const PolicyTexts> policy;
    std::shared_ptr<const RevisionTexts> revision;
    // The texts, empty ones when the row has none.
    const PolicyTexts &policyTexts() const;
    const RevisionTexts &revisionTexts() const;
    const QString &insNo() const { return policyTexts().insNo; }

    bool isLife() const { return idInsgr == LifeGroup; }
    // "family,name", as the statements show the policyholder.
    QString custDisplayName() const;
};

// The amounts of one payment row, each a four-decimal amount. Each is computed from one stored
// amount (the payment, the instalment's surcharge, a first-year amount) times a factor made of the
// rates and of whole-rial ratios, and rounded once to four decimals with ties to even, so that no
// amount is derived from an already rounded one and the worked examples come out exactly.
struct RowAmounts
{
    Currency payment;
    Currency surcharge;
    Currency maliatAfzoode;
    Currency valueForCommission;
    Currency commission;
    Currency maliatTaklifi;
    Currency pureCommission;
    // Life rows only.
    Currency netCostFirstYear, netAssetFirstYear;
    Currency netCommissionYear, netCommissionAsset;
    int method = 0;
    bool life = false;
    // "روش اول", "روش دوم" or "روش سوم" on a life row; empty on a non-life one.
    QString methodType() const;
};

// The one routine from a stored row to its amounts. Nothing when an amount cannot be represented
// (a stored amount or rate so large, or a rate so broken, that the product leaves the range of
// Currency or is not a number): the run reports it instead of showing a wrong figure.
std::optional<RowAmounts> ComputeRow(const RawRow &r, Viewpoint v, const TaxPercent &tax);

// "روش اول", "روش دوم" or "روش سوم" (every other method).
QString MethodLabel(int method);

// Whether row `a` comes before row `b` in `order`: the order the statements list their rows in.
bool ComesBefore(const RawRow &a, const RawRow &b, Order order);

struct Row;
// The places of `rows` in `order` (as ComesBefore orders them; equal rows keep their places): the
// policies are put in order once, then each row is placed by its policy's rank, payment date and
// key, read from a small table of keys rather than from the wide rows.
std::vector<int> OrderOfRows(const QList<Row> &rows, Order order);

// An amount as shown: its four-decimal value rounded to the nearest rial, halves away from zero.
inline qint64 ShownRials(Currency value) { return value.roundedRialsHalfUp(); }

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

// Every row of the selection, computed with `tax`, handed to `onRow` as it is read: in no
// particular order, for totals that do not depend on it. The rows are read in one pass with no
// ORDER BY, on the caller's thread only. With `progress`, progress(percent) is called as the
// percent read changes (from 0; 100 at the end): the statement reads the window's payments in the
// order of their dates, and the gauge measures how far it has come against the payments of each
// day, counted first from the index on their dates (PaymentDaysSql). With RowTexts::None the rows
// carry their amounts, keys and numbers but no texts (a run that only sums them).
using RowSink = std::function<void(Row &&)>;
using Progress = std::function<void(int percent)>;
enum class RowTexts { Shown, None };
RunResult ForEachRow(const Selection &s, const TaxPercent &tax, const RowSink &onRow, const Progress &progress = {},
                     QSqlDatabase db = QSqlDatabase(), RowTexts texts = RowTexts::Shown);
// Every row of the selection into `rows` in `order` (replacing what it held), put in order in
// memory: a sort of the whole office's wide rows in the database costs more than the read.
RunResult ReadRows(const Selection &s, Order order, const TaxPercent &tax, QList<Row> *rows,
                   const Progress &progress = {}, QSqlDatabase db = QSqlDatabase());
// The statement the gauge of a run counts the window's payments of each day with (the
// selection's window bound to its two placeholders), in the order of their dates.
QString PaymentDaysSql();

} // namespace Commission
