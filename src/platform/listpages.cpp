// Page statements of a list: the keys of its order and the condition of the rows after a key.
#include "platform/listpages.h"

#include <QHash>
#include <QRegularExpression>

namespace {

struct Word
{
    int pos;
    QString upper;
};

// The words of a statement outside parentheses, quotes and brackets, in their order; `comment` is
// set when the text holds a comment (its words cannot be told apart safely then).
QList<Word> topLevelWords(const QString &sql, bool *comment)
{
    QList<Word> words;
    int depth = 0;
    const int n = int(sql.size());
    for (int i = 0; i < n;) {
        const QChar c = sql.at(i);
        if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
            const QChar close = c == u'[' ? QChar(u']') : c;
            int j = i + 1;
            while (j < n) {
                if (sql.at(j) == close) {
                    if (close != u']' && j + 1 < n && sql.at(j + 1) == close) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            i = j + 1;
            continue;
        }
        if ((c == u'-' && i + 1 < n && sql.at(i + 1) == u'-') || (c == u'/' && i + 1 < n && sql.at(i + 1) == u'*')) {
            *comment = true;
            return words;
        }
        if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            --depth;
        } else if (c.isLetter() || c == u'_') {
            int j = i;
            while (j < n && (sql.at(j).isLetterOrNumber() || sql.at(j) == u'_' || sql.at(j) == u'$'))
                ++j;
            if (depth == 0)
                words.append({i, sql.mid(i, j - i).toUpper()});
            i = j;
            continue;
        }
        ++i;
    }
    return words;
}

// The pieces of a list of terms split at its top-level commas.
QStringList splitTopLevel(const QString &text)
{
    QStringList out;
    int depth = 0;
    QChar quote;
    QString cur;
    for (const QChar c : text) {
        if (!quote.isNull()) {
            cur += c;
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"' || c == u'`') {
            quote = c;
        } else if (c == u'[') {
            quote = u']';
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            --depth;
        } else if (c == u',' && depth == 0) {
            out << cur.trimmed();
            cur.clear();
            continue;
        }
        cur += c;
    }
    if (!cur.trimmed().isEmpty())
        out << cur.trimmed();
    return out;
}

// A term that is only a column name (quoted or not), perhaps with a collation: the name, else empty;
// `collation` gets the COLLATE clause with its leading blank.
QString bareName(const QString &expr, QString *collation)
{
    static const QRegularExpression re(QStringLiteral(R"(^("(?:[^"]|"")+"|[A-Za-z_][A-Za-z0-9_]*)(\s+COLLATE\s+\w+)?$)"),
                                       QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(expr);
    if (!m.hasMatch())
        return QString();
    QString name = m.captured(1);
    if (name.startsWith(u'"'))
        name = name.mid(1, name.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    *collation = m.captured(2).isEmpty() ? QString() : u' ' + m.captured(2).trimmed();
    return name;
}

// The output columns of a select list that are named by an alias or a plain column reference, by
// lower-case name: the expression that gives each (the first one of a name, as ORDER BY takes it).
QHash<QString, QString> outputExpressions(const QString &select, const QList<Word> &words)
{
    QHash<QString, QString> out;
    int from = -1;
    for (const Word &w : words) {
        if (w.upper == QLatin1String("FROM")) {
            from = w.pos;
            break;
        }
    }
    if (from < 0)
        return out;
    static const QRegularExpression alias(QStringLiteral(R"(^(.*\S)\s+AS\s+("(?:[^"]|"")+"|[A-Za-z_][A-Za-z0-9_]*)$)"),
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression column(QStringLiteral(R"(^(?:[A-Za-z_][A-Za-z0-9_]*\.)?("(?:[^"]|"")+"|[A-Za-z_][A-Za-z0-9_]*)$)"));
    constexpr int selectWord = 6; // "SELECT"
    for (const QString &item : splitTopLevel(select.mid(selectWord, from - selectWord))) {
        QString expr, name;
        const QRegularExpressionMatch a = alias.match(item);
        if (a.hasMatch()) {
            expr = a.captured(1).trimmed();
            name = a.captured(2);
        } else if (const QRegularExpressionMatch c = column.match(item); c.hasMatch()) {
            expr = item;
            name = c.captured(1);
        } else {
            continue;
        }
        if (name.startsWith(u'"'))
            name = name.mid(1, name.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
        if (!out.contains(name.toLower()))
            out.insert(name.toLower(), u'(' + expr + u')');
    }
    return out;
}

// A term as it is compared with a GROUP BY term: without its collation, quotes, blanks and brackets.
QString normalTerm(QString expr)
{
    static const QRegularExpression collate(QStringLiteral(R"(\s+COLLATE\s+\w+$)"), QRegularExpression::CaseInsensitiveOption);
    expr.remove(collate);
    expr.remove(u'"');
    expr.remove(u' ');
    expr.remove(u'(');
    expr.remove(u')');
    return expr.toLower();
}


} // namespace

QList<ListPages::OrderTerm> ListPages::splitOrderBy(const QString &orderBy)
{
    static const QRegularExpression direction(QStringLiteral(R"(\s+(ASC|DESC)$)"), QRegularExpression::CaseInsensitiveOption);
    QList<OrderTerm> terms;
    for (QString piece : splitTopLevel(orderBy)) {
        OrderTerm t;
        const QRegularExpressionMatch m = direction.match(piece);
        if (m.hasMatch()) {
            t.desc = m.captured(1).compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0;
            piece.chop(m.capturedLength(0));
        }
        t.expr = piece.trimmed();
        if (!t.expr.isEmpty())
            terms.append(t);
    }
    return terms;
}

ListPages::ListPages(const List &list) : m_list(list)
{
    m_terms = splitOrderBy(list.orderBy);
    bool comment = false;
    const QList<Word> words = topLevelWords(list.select, &comment);
    bool ok = !comment && !m_terms.isEmpty() && words.size() >= 2 && words.at(0).upper == QLatin1String("SELECT") &&
              words.at(0).pos == 0 && !list.select.contains(u'?') && !list.orderBy.contains(u'?');
    static const QStringList refused = {QStringLiteral("DISTINCT"), QStringLiteral("ALL"),    QStringLiteral("UNION"),
                                        QStringLiteral("EXCEPT"),   QStringLiteral("INTERSECT"), QStringLiteral("GROUP"),
                                        QStringLiteral("ORDER"),    QStringLiteral("LIMIT"),  QStringLiteral("HAVING"),
                                        QStringLiteral("WINDOW"),   QStringLiteral("VALUES")};
    for (int i = 1; ok && i < words.size(); ++i) {
        const QString &w = words.at(i).upper;
        if (refused.contains(w))
            ok = false;
        else if (w == QLatin1String("WHERE"))
            ok = m_selectWhere < 0 ? (m_selectWhere = words.at(i).pos, true) : false;
    }
    if (!ok) {
        m_selectWhere = -1;
        return;
    }

    // A term that names an output column is that column (as ORDER BY reads it): its value is read
    // from the row and its expression compared, which a WHERE could otherwise take for a table's
    // column of the same name.
    const QHash<QString, QString> outputs = outputExpressions(list.select, words);
    for (int i = 0; i < m_terms.size(); ++i) {
        QString collation;
        const QString name = bareName(m_terms.at(i).expr, &collation);
        if (!name.isEmpty() && outputs.contains(name.toLower())) {
            m_keyColumns << name;
            m_terms[i].expr = outputs.value(name.toLower()) + collation;
        } else {
            const QString column = QStringLiteral("__order_key_%1").arg(i);
            m_injected << m_terms.at(i).expr + QStringLiteral(" AS ") + column;
            m_keyColumns << column;
        }
    }
    if (!list.groupBy.isEmpty()) {
        const QString first = normalTerm(m_terms.at(0).expr);
        for (const QString &g : splitTopLevel(list.groupBy))
            m_firstKeyGrouped = m_firstKeyGrouped || normalTerm(g) == first;
    }
    m_keyed = true;
}

QString ListPages::selectWithKeys() const
{
    if (m_injected.isEmpty())
        return m_list.select;
    constexpr int selectWord = 6; // "SELECT"
    return m_list.select.left(selectWord) + u' ' + m_injected.join(QStringLiteral(", ")) + u',' +
           m_list.select.mid(selectWord);
}

bool ListPages::hasEmptyTail(const After &after) const
{
    return m_keyed && !after.keys.isEmpty() && !after.emptyFirstKey && m_terms.at(0).desc && !after.keys.at(0).isNull();
}

// The rows after the keys, in the list's order. An empty key (NULL) sorts before every value, so
// last in a descending order. The first key's own range comes first, so that an index of the
// order can start the page at its place instead of walking the rows before it.
QString ListPages::keysetCondition(const After &after, QVariantList *values) const
{
    if (after.emptyFirstKey)
        return QStringLiteral("%1 IS NULL").arg(m_terms.at(0).expr);
    QStringList disjuncts;
    QVariantList disjunctValues;
    QString equalPrefix;
    QVariantList equalValues;
    for (int i = 0; i < m_terms.size() && i < after.keys.size(); ++i) {
        const QString &t = m_terms.at(i).expr;
        const QVariant &v = after.keys.at(i);
        const bool empty = v.isNull();
        QString later;
        if (!m_terms.at(i).desc)
            later = empty ? QStringLiteral("%1 IS NOT NULL").arg(t) : QStringLiteral("%1 > ?").arg(t);
        else if (!empty)
            // The empty values after the first key's last value come in a page of their own.
            later = i == 0 ? QStringLiteral("%1 < ?").arg(t) : QStringLiteral("(%1 < ? OR %1 IS NULL)").arg(t);
        if (!later.isEmpty()) {
            disjuncts << equalPrefix + later;
            disjunctValues += equalValues;
            if (!empty)
                disjunctValues << v;
        }
        equalPrefix += empty ? QStringLiteral("%1 IS NULL AND ").arg(t) : QStringLiteral("%1 = ? AND ").arg(t);
        if (!empty)
            equalValues << v;
    }
    if (disjuncts.isEmpty())
        return QStringLiteral("0");
    *values += disjunctValues;
    return u'(' + disjuncts.join(QStringLiteral(" OR ")) + u')';
}

QString ListPages::statement(const After &after, QVariantList *values) const
{
    const bool grouped = !m_list.groupBy.isEmpty();
    if (!m_keyed) {
        // The list as it stands, every page from its start.
        QString sql = m_list.select;
        if (!m_list.filter.isEmpty() && !m_list.having)
            sql += QStringLiteral(" WHERE ") + m_list.filter.condition;
        if (grouped)
            sql += QStringLiteral(" GROUP BY ") + m_list.groupBy;
        if (!m_list.filter.isEmpty() && m_list.having)
            sql += QStringLiteral(" HAVING ") + m_list.filter.condition;
        if (!m_list.orderBy.isEmpty())
            sql += QStringLiteral(" ORDER BY ") + m_list.orderBy;
        *values += m_list.filter.values;
        return sql;
    }
    QString sql = selectWithKeys();
    int selectWhere = m_selectWhere;
    if (selectWhere >= 0)
        selectWhere += int(sql.size() - m_list.select.size());

    QStringList where, having;
    QVariantList whereValues, havingValues;
    if (!m_list.filter.isEmpty()) {
        (m_list.having ? having : where) << u'(' + m_list.filter.condition + u')';
        (m_list.having ? havingValues : whereValues) += m_list.filter.values;
    }
    if (!after.keys.isEmpty()) {
        const OrderTerm &first = m_terms.at(0);
        const QVariant &v = after.keys.at(0);
        // The first key's range: in WHERE when it holds for every row of a group.
        if (!after.emptyFirstKey && !v.isNull() && (!grouped || m_firstKeyGrouped)) {
            where << QStringLiteral("%1 %2 ?").arg(first.expr, first.desc ? QStringLiteral("<=") : QStringLiteral(">="));
            whereValues << v;
        }
        QVariantList keyValues;
        const QString condition = keysetCondition(after, &keyValues);
        (grouped ? having : where) << condition;
        (grouped ? havingValues : whereValues) += keyValues;
    }
    if (!where.isEmpty()) {
        if (selectWhere >= 0) {
            constexpr int whereWord = 5; // "WHERE"
            sql = sql.left(selectWhere) + QStringLiteral("WHERE (") + sql.mid(selectWhere + whereWord).trimmed() +
                  QStringLiteral(") AND ") + where.join(QStringLiteral(" AND "));
        } else {
            sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
        }
    }
    if (grouped)
        sql += QStringLiteral(" GROUP BY ") + m_list.groupBy;
    if (!having.isEmpty())
        sql += QStringLiteral(" HAVING ") + having.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY ") + m_list.orderBy;
    *values += whereValues;
    *values += havingValues;
    return sql;
}
