// A list's SELECT and the statements made of it.
#include "platform/listquery.h"

#include "common/database.h"
#include "platform/directrows.h"
#include "platform/serversql.h"

#include <QSqlDriver>
#include <QSqlQuery>

void ListQuery::setDatabase(const QSqlDatabase &db)
{
    m_db = db;
    m_ownDb = true;
    m_rowIdFor.clear();
}

QSqlDatabase ListQuery::database() const
{
    return m_ownDb ? m_db : Db::connection();
}

QString ListQuery::quoted(const QString &field)
{
    QString f = field;
    f.replace(u'"', QStringLiteral("\"\""));
    return u'"' + f + u'"';
}

// What names a row of the table the select reads first, as the select's rows name the table (its
// alias when it has one): its row id in a data file, its one-column primary key on a server. Empty
// when that table is none of the office's (a view or a subquery has no row id). Looked up once per
// SELECT.
QString ListQuery::rowIdOwner(const QString &select) const
{
    if (select == m_rowIdFor)
        return m_rowIdOwner;
    m_rowIdFor = select;
    m_rowIdOwner.clear();
    const ListPages::Table t = ListPages::firstTable(select);
    if (t.name.isEmpty())
        return m_rowIdOwner;
    const QSqlDatabase db = database();
    if (ServerSql::on(db)) {
        DirectRows q(db,
                     QStringLiteral("SELECT CAST(a.attname AS TEXT) FROM pg_index i JOIN pg_attribute a ON a.attrelid = "
                                    "i.indrelid AND a.attnum = i.indkey[0] WHERE i.indrelid = to_regclass(?) AND "
                                    "i.indisprimary AND i.indnatts = 1"),
                     {t.name});
        if (q.next())
            m_rowIdOwner = t.as + u'.' + q.value(0).toString();
        return m_rowIdOwner;
    }
    DirectRows q(db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
                 {t.name});
    if (q.next())
        m_rowIdOwner = t.as + QStringLiteral(".rowid");
    return m_rowIdOwner;
}

// Whether output column `field` of `select` (grouped by `grouping`) may hold texts: not when the
// server describes it as of another type (looked up once per SELECT).
bool ListQuery::holdsText(const QString &select, const QString &grouping, const QString &field) const
{
    const QString statement = select + (grouping.isEmpty() ? QString() : QStringLiteral(" GROUP BY ") + grouping);
    if (statement != m_typesFor) {
        m_typesFor = statement;
        m_notTexts.clear();
        int own = 0; // the select's own placeholders take the filter's first values
        ServerSql::numbered(select, &own);
        DirectRows q(database(), statement + QStringLiteral(" LIMIT 0"), filter.values.mid(0, own));
        for (int c = 0; c < q.columnCount(); ++c)
            if (!q.holdsText(c))
                m_notTexts.insert(q.columnName(c).toLower());
    }
    return !m_notTexts.contains(field.toLower());
}

QString ListQuery::baseStatement() const
{
    QString sql = select;
    if (!filter.isEmpty() && !having)
        sql += QStringLiteral(" WHERE ") + filter.condition;
    if (!groupBy.isEmpty())
        sql += QStringLiteral(" GROUP BY ") + groupBy;
    if (!filter.isEmpty() && having)
        sql += QStringLiteral(" HAVING ") + filter.condition;
    return sql;
}

QString ListQuery::statement() const
{
    const QString terms = orderPlan(select, groupBy).terms.join(QStringLiteral(", "));
    return baseStatement() + (terms.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + terms);
}

ListQuery::OrderPlan ListQuery::orderPlan(const QString &from, const QString &grouping) const
{
    OrderPlan plan;
    QStringList same;
    // A term that repeats an expression already in the order decides nothing more and is left
    // out: it would only keep an index from giving the order.
    const auto add = [&](const QString &expr, bool desc, bool neverEmpty = false) {
        const QString s = ListPages::sameness(expr);
        const int at = int(same.indexOf(s));
        if (at >= 0)
            return at;
        same << s;
        if (neverEmpty) // the server's own order of the key, which its index gives both ways
            plan.terms << expr + (desc ? QStringLiteral(" DESC NULLS FIRST") : QStringLiteral(" ASC"));
        else
            plan.terms << (desc ? expr + QStringLiteral(" DESC") : expr);
        return int(plan.terms.size()) - 1;
    };
    // On a server the key of the table read first is never empty: it is ordered as the server's
    // own index of it gives it both ways (an explicit ASC, or DESC NULLS FIRST: see ServerSql),
    // where every other term keeps the file's place of the empty values.
    const bool server = ServerSql::on(database());
    const QString firstKey = server ? rowIdOwner(from) : QString();
    const auto neverEmpty = [&](const ListPages::OrderTerm &t) {
        if (firstKey.isEmpty())
            return false;
        const QString s = ListPages::sameness(t.expr);
        return s == ListPages::sameness(firstKey) || s == ListPages::sameness(firstKey.section(u'.', -1));
    };
    if (sortColumn >= 0 && sortColumn < columns.size()) {
        const ListColumn &c = columns.at(sortColumn);
        QString key = c.orderBy;
        if (key.isEmpty()) {
            key = quoted(c.field);
            // Persian letters in alphabet order, not by code point (the file's collation passes
            // over numbers; a server's applies to texts alone).
            if (c.format == CellFormat::Text && (!server || holdsText(from, grouping, c.field)))
                key += QStringLiteral(" COLLATE PERSIAN");
        }
        // Sorted descending, every term of the column's order runs the other way.
        for (const ListPages::OrderTerm &t : ListPages::splitOrderBy(key))
            add(t.expr, t.desc != (order == Qt::DescendingOrder), neverEmpty(t));
    }
    QList<int> tie;
    for (const ListPages::OrderTerm &t : ListPages::splitOrderBy(tieBreak))
        tie << add(t.expr, t.desc, neverEmpty(t));
    // The order ends with what names a row, so that no two rows share all their keys: a grouped
    // list's GROUP BY terms, a list's tie-break, or the row id of the one table it reads.
    QList<int> key;
    if (!grouping.isEmpty()) {
        for (const ListPages::OrderTerm &t : ListPages::splitOrderBy(grouping))
            key << add(t.expr, false);
    } else if (!tie.isEmpty()) {
        key = tie;
    } else if (const QString rowId = rowIdOwner(from); !rowId.isEmpty()) {
        // A list of one table in no order of its own reads its rows as they are stored.
        key << add(rowId, false, server);
    }
    for (int i : std::as_const(key))
        if (!plan.rowKey.contains(i))
            plan.rowKey << i;
    return plan;
}

ListPages::List ListQuery::pagesList() const
{
    ListPages::List list;
    const bool ordered = orderedColumn >= 0 && orderedColumn == sortColumn && !orderedSelect.isEmpty();
    list.select = ordered ? orderedSelect : select;
    list.filter = filter;
    list.having = having;
    list.groupBy = ordered ? orderedGroupBy : groupBy;
    const OrderPlan plan = orderPlan(list.select, list.groupBy);
    list.orderBy = plan.terms.join(QStringLiteral(", "));
    list.rowKey = plan.rowKey;
    return list;
}

QString ListQuery::countKey() const
{
    QString key = baseStatement();
    for (const QVariant &v : filter.values)
        key += u'\x1f' + QString::number(v.typeId()) + u':' + v.toString();
    return key;
}

// A text or date column holds the find text (both sides folded alike), a number column holds its
// digits. Values are bound; column names come from the column list.
QString ListQuery::findCondition(QVariantList *values) const
{
    const QString text = find.toLower();
    QString digits = text;
    digits.remove(u',');
    bool isNumber = !digits.isEmpty();
    for (QChar ch : digits)
        isNumber = isNumber && (ch.isDigit() || ch == u'.' || ch == u'-');
    QStringList terms;
    for (const ListColumn &c : columns) {
        if (!c.visible)
            continue;
        const QString field = QStringLiteral("q.") + quoted(c.field);
        if (IsNumericFormat(c.format)) {
            if (!isNumber)
                continue;
            terms << QStringLiteral("instr(CAST(") + field + QStringLiteral(" AS TEXT), ?) > 0");
            values->append(digits);
        } else {
            // The stored text is folded as the typed one is (letters and digits), so that a text
            // kept with Persian digits or the other kaf and yeh is found by whatever was typed.
            terms << QStringLiteral("instr(lower(%1(%2)), ?) > 0").arg(QLatin1String(Db::FoldFunction), field);
            values->append(text);
        }
    }
    return terms.isEmpty() ? QStringLiteral("0") : terms.join(QStringLiteral(" OR "));
}

QString ListQuery::narrowed(const QString &sql, QVariantList *values) const
{
    if (find.isEmpty())
        return sql;
    return QStringLiteral("SELECT * FROM (") + sql + QStringLiteral(") AS q WHERE ") + findCondition(values);
}

// The order is kept inside, where the columns' ORDER BY texts can name the list's tables.
QString ListQuery::shownStatement(QVariantList *findValues) const
{
    return narrowed(statement(), findValues);
}

bool ListQuery::bindAndRun(QSqlQuery &q, const QString &sql, const QVariantList &extra) const
{
    q.setForwardOnly(true);
    const bool server = q.driver() && q.driver()->dbmsType() == QSqlDriver::PostgreSQL;
    if (!q.prepare(server ? ServerSql::translate(sql) : sql))
        return false;
    for (const QVariant &v : filter.values)
        q.addBindValue(v);
    for (const QVariant &v : extra)
        q.addBindValue(v);
    return q.exec();
}
