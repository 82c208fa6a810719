// What every list and report form of the finance, reminder, commission and policy-report layers
// shares below its widgets: the percentage routine of the financial lists and the totals runner.
//
// A total is never a sum over the rows a grid shows: each is its own statement with its own
// filter, run after the list. A member describes its totals as ReportTotal values:
//
//     ReportTotal expect{QStringLiteral("SELECT CAST(SUM(tbl_pay_Aghsat.pay_Ghest_Cost) AS BIGINT) FROM ") +
//                            documentChainFrom(QStringLiteral("tbl_pay_Aghsat")),
//                        dueWindowFilter};
//     const TotalResult r = RunTotal(expect);   // r.ok false: r.error names the database's refusal
//     box->setText(FormatTotal(r.value));        // no row or NULL sum: "0"
//
// and a percentage as the financial lists show it:
//
//     FormatPercentValue(PercentOf(paid, expected))   // "25", "33.33", "0.13"; no whole: nullopt
#pragma once

#include "common/sqlfilter.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <optional>

// 100 × part ÷ whole in hundredths of a percent, rounded to two decimals with ties to even,
// computed from the whole rials without a floating division. nullopt when the whole is zero (or
// the share is beyond 64 bits of hundredths).
std::optional<qint64> PercentOf(qint64 part, qint64 whole);
// A percentage in hundredths as the lists show it: up to two decimals, no trailing zeros ("25",
// "33.33", "0.13", "-12.5", "0").
QString FormatPercentValue(qint64 hundredths);
// The same routine as an SQL expression over two integer expressions, for a list column that is
// shown, sorted and exported as a percentage: PercentOf(part, whole) as a REAL number of percent
// (28.33 for 2,833 hundredths), NULL when the whole is zero or NULL. Integer arithmetic only, so the
// database and PercentOf agree to the hundredth.
QString PercentSql(const QString &part, const QString &whole);
// The hundredths of a percentage read back from such a column; nullopt for NULL.
std::optional<qint64> PercentHundredths(const QVariant &value);

// A total: a SELECT of one sum (with its FROM) and the filter of its run.
struct ReportTotal
{
    QString selectSql;
    SqlFilter filter;
};

struct TotalResult
{
    bool ok = false;
    qint64 value = 0;  // 0 when no row matched or the sum is NULL
    bool null = true;  // the sum was NULL (no row matched)
    QSqlError error;
};

TotalResult RunTotal(const ReportTotal &total, QSqlDatabase db = QSqlDatabase());
// A total as its box shows it: whole rials with separators; exactly zero is "0".
QString FormatTotal(qint64 value);
