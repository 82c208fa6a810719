// The percentage routine and the totals runner of the report forms.
#include "reportframe/reportframe.h"

#include "common/database.h"
#include "common/money.h"
#include "common/textutil.h"

#include <QSqlQuery>
#include <QVariant>

std::optional<qint64> PercentOf(qint64 part, qint64 whole)
{
    // Hundredths of a percent: part × 10000 ÷ whole, exactly, rounded half to even.
    return MulDivHalfEven(part, 10000, whole);
}

QString FormatPercentValue(qint64 hundredths)
{
    const bool negative = hundredths < 0;
    const quint64 a = negative ? quint64(-(hundredths + 1)) + 1 : quint64(hundredths);
    QString text = QString::number(a / 100);
    const int frac = int(a % 100);
    if (frac != 0) {
        text += u'.';
        text += frac % 10 == 0 ? QString::number(frac / 10) : QString::number(frac).rightJustified(2, u'0');
    }
    return negative ? u'-' + text : text;
}

QString PercentSql(const QString &part, const QString &whole)
{
    // On magnitudes: q = |part| × 10000 div |whole|, r the remainder; up above a half, and at a half
    // to the even neighbour; the sign put back. Rounding magnitudes half to even is symmetric, so
    // it agrees with PercentOf's floor-based rounding on negative values too.
    const QString p = u'(' + part + u')', w = u'(' + whole + u')';
    const QString a = QStringLiteral("ABS(%1 * 10000)").arg(p), b = QStringLiteral("ABS(%1)").arg(w);
    const QString q = QStringLiteral("(%1 / %2)").arg(a, b), r = QStringLiteral("(%1 % %2)").arg(a, b);
    const QString rounded =
        QStringLiteral("(%1 + CASE WHEN 2 * %2 > %3 OR (2 * %2 = %3 AND %1 % 2 = 1) THEN 1 ELSE 0 END)")
            .arg(q, r, b);
    return QStringLiteral("(CASE WHEN %1 IS NULL OR %1 = 0 THEN NULL "
                          "WHEN (%2 < 0) <> (%1 < 0) THEN -%3 / 100.0 ELSE %3 / 100.0 END)")
        .arg(w, p, rounded);
}

std::optional<qint64> PercentHundredths(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    return qRound64(value.toDouble() * 100.0);
}

TotalResult RunTotal(const ReportTotal &total, QSqlDatabase db)
{
    TotalResult r;
    QSqlQuery q(db.isValid() ? db : Db::connection());
    const QString sql = total.selectSql + total.filter.whereClause();
    if (!q.prepare(sql)) {
        r.error = q.lastError();
        return r;
    }
    for (const QVariant &v : total.filter.values)
        q.addBindValue(v);
    if (!q.exec()) {
        r.error = q.lastError();
        return r;
    }
    r.ok = true;
    if (q.next() && !q.value(0).isNull()) {
        r.null = false;
        r.value = q.value(0).toLongLong();
    }
    return r;
}

QString FormatTotal(qint64 value)
{
    return FormatMoney(value);
}
