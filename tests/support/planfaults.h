// The plan check of the lists' first pages: reads EXPLAIN QUERY PLAN of a statement with its bound
// values and says what would make the list grow with the office: a full read of a big table, or a
// sort of the whole result for its ORDER BY.
#pragma once

#include "common/database.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>

namespace PlanCheck {

// The policies, revisions, instalments and settlements.
inline const QStringList BigTables = {QStringLiteral("tbl_Ins"),        QStringLiteral("tbl_Rev"),
                                      QStringLiteral("tbl_pay_Aghsat"), QStringLiteral("tbl_rec_Aghsat"),
                                      QStringLiteral("tbl_Payments"),   QStringLiteral("tbl_Receives")};

struct Rules
{
    QStringList bigTables = BigTables;
    // Also the aliases the statement gives the big tables ("tbl_Rev r").
    bool aliases = false;
    // The list may sort what its condition finds.
    bool sortAllowed = false;
    // A sort is allowed once the plan has searched this index (or one of several, split by '|').
    QString sortedSearch;
};

inline QStringList bigTableNames(const QString &sql, const Rules &rules)
{
    QStringList names = rules.bigTables;
    if (!rules.aliases)
        return names;
    static const QRegularExpression alias(QStringLiteral("\\b(tbl_\\w+)\\s+(?:AS\\s+)?(\\w+)"),
                                          QRegularExpression::CaseInsensitiveOption);
    for (auto it = alias.globalMatch(sql); it.hasNext();) {
        const auto m = it.next();
        const QString word = m.captured(2);
        if (rules.bigTables.contains(m.captured(1)) && word.compare(QLatin1String("ON"), Qt::CaseInsensitive) != 0 &&
            word.compare(QLatin1String("INNER"), Qt::CaseInsensitive) != 0 &&
            word.compare(QLatin1String("LEFT"), Qt::CaseInsensitive) != 0 &&
            word.compare(QLatin1String("WHERE"), Qt::CaseInsensitive) != 0)
            names << word;
    }
    return names;
}

// What is wrong with the plan; empty when nothing is. The plan's lines go to `planText`.
inline QString fault(const QString &sql, const QVariantList &values, const Rules &rules, QString *planText)
{
    QSqlQuery q(Db::connection());
    if (!q.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + sql))
        return q.lastError().text();
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec())
        return q.lastError().text();
    const QStringList big = bigTableNames(sql, rules);
    QString found;
    bool searched = false;
    // Subqueries whose result the plan keeps under a name (a big table's own name too): a scan of
    // that name reads the result, whose own reading the plan's lines above it show.
    QStringList results;
    while (q.next()) {
        const QString detail = q.value(3).toString();
        *planText += detail + u'\n';
        if (detail.startsWith(QLatin1String("MATERIALIZE ")) || detail.startsWith(QLatin1String("CO-ROUTINE ")))
            results << detail.section(u' ', 1, 1);
        if (!rules.sortedSearch.isEmpty() && detail.startsWith(QLatin1String("SEARCH ")))
            for (const QString &index : rules.sortedSearch.split(u'|'))
                searched = searched || detail.contains(QStringLiteral(" INDEX ") + index + u' ');
        if (!rules.sortAllowed && !searched && detail.startsWith(QLatin1String("USE TEMP B-TREE FOR ORDER BY")))
            found = QStringLiteral("sorts the whole result");
        // A scan in the order of an index is the list read in its order, stopped after the page.
        if (detail.startsWith(QLatin1String("SCAN ")) && !detail.contains(QLatin1String(" INDEX "))) {
            const QString table = detail.section(u' ', 1, 1);
            if (big.contains(table) && !results.contains(table))
                found = QStringLiteral("reads the whole of ") + table;
        }
    }
    return found;
}

} // namespace PlanCheck
