// The identity of a cheque: its SQL terms and its key in memory.
#include "common/chequeidentity.h"

#include "common/database.h"
#include "common/textutil.h"

namespace ChequeIdentity {

namespace {

QString folded(const QString &column) { return QStringLiteral("%1(%2)").arg(QLatin1String(Db::FoldFunction), column); }

// A null gives "-", while a value gets a leading "+": an empty text becomes "+" and a typed "-"
// becomes "+-", so neither can pass for a null.
QString keyPart(const QVariant &v) { return v.isNull() ? QStringLiteral("-") : u'+' + FoldForSearch(v.toString()); }

} // namespace

// The order is fixed, because same() and condition() pick the terms by position, 0 for the date to
// 3 for the branch.
QStringList terms(const QString &dateColumn, const QString &table)
{
    const QString at = table.isEmpty() ? QString() : table + u'.';
    return {at + dateColumn, folded(at + QStringLiteral("No_Fish")), folded(at + QStringLiteral("Bank_Name")),
            folded(at + QStringLiteral("Shobe_Name"))};
}

QString same(const QString &a, const QString &dateA, const QString &b, const QString &dateB)
{
    // The date is compared with a plain "=", so rows with a NULL date never match, not even each
    // other.
    const QStringList x = terms(dateA, a), y = terms(dateB, b);
    // IS NOT DISTINCT FROM (SQLite's IS): an older row's NULL is the same as another NULL.
    return QStringLiteral("%1 = %2 AND %3 IS NOT DISTINCT FROM %4 AND %5 IS NOT DISTINCT FROM %6 AND %7 IS NOT "
                          "DISTINCT FROM %8")
        .arg(x.at(0), y.at(0), x.at(1), y.at(1), x.at(2), y.at(2), x.at(3), y.at(3));
}

QString condition(const QString &dateColumn, const QString &table)
{
    // The date placeholder is not folded, so the caller must bind it exactly as stored.
    const QStringList t = terms(dateColumn, table);
    return QStringLiteral("%1 = ? AND %2 IS NOT DISTINCT FROM %5(?) AND %3 IS NOT DISTINCT FROM %5(?) AND %4 IS NOT "
                          "DISTINCT FROM %5(?)")
        .arg(t.at(0), t.at(1), t.at(2), t.at(3), QLatin1String(Db::FoldFunction));
}

QString key(const QString &date, const QVariant &number, const QVariant &bank, const QVariant &branch)
{
    // The separator keeps neighbouring parts apart: number "12" with bank "3" differs from "1"
    // with "23".
    return QStringList{u'+' + FoldForSearch(date), keyPart(number), keyPart(bank), keyPart(branch)}.join(QChar(0x1F));
}

} // namespace ChequeIdentity
