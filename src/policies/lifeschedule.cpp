// Life premiums and the schedules of a life policy's base revision.
#include "policies/lifeschedule.h"

#include "common/counting.h"
#include "common/database.h"
#include "common/jalali.h"
#include "common/money.h"
#include "policies/policytexts.h"
#include "policies/scheduleside.h"

#include <limits>

namespace {

// The largest whole amount the fixed-point type holds.
constexpr qint64 MaxRials = std::numeric_limits<qint64>::max() / Currency::Scale;

// Passes the query's error on when the caller asked for it and returns false, so that a failing
// step can end its function in one statement.
bool fail(QSqlQuery &q, QSqlError *error)
{
    if (error)
        *error = q.lastError();
    return false;
}

} // namespace

const QStringList &LifePeriodCaptions()
{
    using namespace PolicyTexts;
    // The position in this list is the stored kind, not the digit in the name: Period6 sits at
    // index 4 and Period7 at index 5. The order must stay in step with the months in
    // LifePeriodMonths.
    static const QStringList captions = {Period1, Period2, Period3, Period4, Period6, Period7};
    return captions;
}

int LifePeriodMonths(int kind)
{
    // Each length divides 12 evenly, which LifePeriodsPerYear relies on for a whole result.
    static const int months[LifePeriodKinds] = {1, 2, 3, 4, 6, 12};
    return kind >= 0 && kind < LifePeriodKinds ? months[kind] : -1;
}

int LifePeriodsPerYear(int kind)
{
    // The range is tested before the division because LifePeriodMonths answers -1 for an unknown
    // kind, which would give -12 here. Kind 2 gives 12 / 3 = 4.
    return kind >= 0 && kind < LifePeriodKinds ? 12 / LifePeriodMonths(kind) : 0;
}

bool LifeCountFitsYears(int count, int years)
{
    // The years are tested first, so the remainder is never taken by zero. 24 instalments over 2
    // years fit (12 a year); 25 do not, and neither does a count of 0.
    return years >= 1 && count >= years && count % years == 0;
}

std::optional<LifePremium> ComputeLifePremium(const LifeTerms &t)
{
    // The upper bound is tested before the conversion: above MaxRials, the amount times
    // Currency::Scale would no longer fit in 64 bits.
    if (!LifeCountFitsYears(t.count, t.years) || t.firstInstalment <= 0 || t.firstInstalment > MaxRials)
        return std::nullopt;
    const Currency first = Currency::fromRials(t.firstInstalment);
    const Currency total = LifePremiumTotal(t.years, t.count, t.rate, first);
    const Currency firstYear = FirstYearPremium(t.years, t.count, first);
    if (total.raw() <= 0 || firstYear.raw() <= 0)
        return std::nullopt;
    return LifePremium{total.roundedRials(), firstYear.roundedRials()};
}

std::optional<QList<LifeRow>> GenerateLifeSchedule(const LifeTerms &t)
{
    const int months = LifePeriodMonths(t.kind);
    if (months < 0 || !LifeCountFitsYears(t.count, t.years) || t.firstInstalment <= 0 ||
        t.firstInstalment > MaxRials)
        return std::nullopt;
    // The yearly step comes from the count and the years; the kind only sets the distance between
    // dates. With 2 years, 4 instalments, 1,000,000 rials and a rate of 10, rows 1 and 2 carry
    // 1,000,000 and rows 3 and 4 carry 1,100,000.
    const int perYear = t.count / t.years;
    QList<LifeRow> rows;
    rows.reserve(t.count);
    QString due = t.firstDueDate;
    // Kept beside `due` and passed along with it at each step, so that a day shortened to fit one
    // month does not shorten the later ones.
    QString anchor = t.firstDueDate;
    qint64 amount = t.firstInstalment;
    for (int i = 1; i <= t.count; ++i) {
        rows.append({i, (i - 1) / perYear + 1, due, amount});
        AddJalaliMonths(due, anchor, months);
        // No raise follows the last row; otherwise an amount that no row carries could make the
        // whole schedule fail.
        if (i % perYear == 0 && i < t.count) {
            // The raise is taken from the already raised and rounded amount, so it compounds. 105
            // rials at 10 per cent give 10.5, which rounds to the even 10, and the next year pays
            // 115.
            const auto increase = roundHalfEven(static_cast<long double>(amount) * t.rate / 100.0L);
            if (!increase || __builtin_add_overflow(amount, *increase, &amount) || amount > MaxRials ||
                amount <= 0)
                return std::nullopt;
        }
    }
    return rows;
}

bool AppendLifeScheduleRows(int idRev, const QList<LifeRow> &rows, QSqlError *error)
{
    QSqlQuery pay(Db::connection());
    QSqlQuery rec(Db::connection());
    if (!pay.prepare(QStringLiteral("INSERT INTO tbl_pay_Aghsat (idRev, pay_Ghest_No, pay_nLifeYear, pay_Ghest_Date, "
                                    "pay_Ghest_Cost, pay_Ghest_Surcharge, pay_Condition) VALUES (?, ?, ?, ?, ?, 0, ?)")))
        return fail(pay, error);
    if (!rec.prepare(QStringLiteral("INSERT INTO tbl_rec_Aghsat (idRev, rec_Ghest_No, rec_nLifeYear, rec_Ghest_Date, "
                                    "rec_Ghest_Cost, rec_Ghest_Discount, rec_Condition) VALUES (?, ?, ?, ?, ?, 0, ?)")))
        return fail(rec, error);
    for (const LifeRow &r : rows) {
        // Both statements list their columns in the same order, so one set of positions serves the
        // two sides and keeps them equal.
        for (QSqlQuery *q : {&pay, &rec}) {
            q->bindValue(0, idRev);
            q->bindValue(1, r.number);
            q->bindValue(2, r.year);
            q->bindValue(3, r.date);
            q->bindValue(4, r.amount);
            q->bindValue(5, Settlement::NewInstalmentCondition(r.amount));
            if (!q->exec())
                return fail(*q, error);
        }
    }
    return true;
}

bool ReplaceLifeScheduleRows(int idRev, const QList<LifeRow> &rows, QSqlError *error)
{
    // Stops at the first failure. Rows already deleted come back only when the caller's
    // transaction is rolled back.
    return execSql(QStringLiteral("DELETE FROM tbl_pay_Aghsat WHERE idRev = ?"), {idRev}, error) &&
           execSql(QStringLiteral("DELETE FROM tbl_rec_Aghsat WHERE idRev = ?"), {idRev}, error) &&
           AppendLifeScheduleRows(idRev, rows, error);
}

bool RewriteLifeDueDates(int idRev, int count, int kind, const QString &firstDueDate, QSqlError *error)
{
    const int months = LifePeriodMonths(kind);
    if (months < 0) {
        // No query has run yet, so the error is built by hand.
        if (error)
            *error = QSqlError(QString(), QStringLiteral("unknown instalment period"), QSqlError::StatementError);
        return false;
    }
    // Not zero, since the kind was checked above. It is taken from the kind here, not from a count
    // and years as in GenerateLifeSchedule.
    const int perYear = LifePeriodsPerYear(kind);
    // The rows are taken in their order, not by their numbers: the schedule editor renumbers a
    // hand-edited schedule from 0, a generated one starts at 1.
    struct Side
    {
        const char *select, *update;
    };
    // The key as second sort column gives rows with equal numbers a fixed order.
    const Side sides[] = {
        {"SELECT idPayGhest FROM tbl_pay_Aghsat WHERE idRev = ? ORDER BY pay_Ghest_No, idPayGhest",
         "UPDATE tbl_pay_Aghsat SET pay_Ghest_Date = ?, pay_nLifeYear = ? WHERE idPayGhest = ?"},
        {"SELECT idRecGhest FROM tbl_rec_Aghsat WHERE idRev = ? ORDER BY rec_Ghest_No, idRecGhest",
         "UPDATE tbl_rec_Aghsat SET rec_Ghest_Date = ?, rec_nLifeYear = ? WHERE idRecGhest = ?"},
    };
    for (const Side &side : sides) {
        QSqlQuery ids(Db::connection());
        if (!ids.prepare(QLatin1String(side.select)))
            return fail(ids, error);
        ids.addBindValue(idRev);
        if (!ids.exec())
            return fail(ids, error);
        QList<int> rows;
        // Having fewer rows than `count` is no error: those present are moved.
        while (ids.next() && rows.size() < count)
            rows << ids.value(0).toInt();
        QSqlQuery upd(Db::connection());
        if (!upd.prepare(QLatin1String(side.update)))
            return fail(upd, error);
        // Starts again for each side, so the payable and receivable rows get the same dates.
        QString due = firstDueDate;
        QString anchor = firstDueDate;
        for (int i = 0; i < rows.size(); ++i) {
            upd.bindValue(0, due);
            // `i` starts at 0 here: with 12 a year, i = 11 is still year 1 and i = 12 begins year
            // 2.
            upd.bindValue(1, i / perYear + 1);
            upd.bindValue(2, rows.at(i));
            if (!upd.exec())
                return fail(upd, error);
            AddJalaliMonths(due, anchor, months);
        }
    }
    return true;
}
