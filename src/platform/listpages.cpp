// Page statements of a list: the keys of its order and the condition of the rows after a key.
#include "platform/listpages.h"

#include "common/database.h"

#include <QHash>
#include <QSet>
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

// A name as SQL spells it, its quotes taken off ("a""b" is a"b).
QString unquotedName(const QString &name)
{
    return name.startsWith(u'"') ? name.mid(1, name.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\"")) : name;
}

// A plain column reference, perhaps qualified by its table: captures the column's name.
const QRegularExpression &plainColumn()
{
    static const QRegularExpression re(QStringLiteral(R"(^(?:[A-Za-z_][A-Za-z0-9_]*\.)?("(?:[^"]|"")+"|[A-Za-z_][A-Za-z0-9_]*)$)"));
    return re;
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
    const QString name = unquotedName(m.captured(1));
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
    const QRegularExpression &column = plainColumn();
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
        name = unquotedName(name);
        if (!out.contains(name.toLower()))
            out.insert(name.toLower(), u'(' + expr + u')');
    }
    return out;
}

const QRegularExpression &collateClause()
{
    static const QRegularExpression re(QStringLiteral(R"(\s+COLLATE\s+\w+$)"), QRegularExpression::CaseInsensitiveOption);
    return re;
}

// A term's COLLATE clause with its leading blank; empty when it has none.
QString collationOf(const QString &expr)
{
    const QRegularExpressionMatch m = collateClause().match(expr);
    return m.hasMatch() ? u' ' + m.captured(0).trimmed() : QString();
}

// A term without its COLLATE clause: the expression a row's value is compared by as stored.
// The output column whose folded value `expr` is (FoldFunction of a plain column that the select
// gives as it is); empty when it is none.
QString foldedOutput(const QString &expr, const QHash<QString, QString> &outputs)
{
    static const QRegularExpression re(
        QStringLiteral(R"(^%1\s*\(\s*("(?:[^"]|"")+"|[A-Za-z_][A-Za-z0-9_]*)\s*\)(\s+COLLATE\s+\w+)?$)").arg(QLatin1String(Db::FoldFunction)),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(expr.trimmed());
    if (!m.hasMatch())
        return QString();
    const QString name = unquotedName(m.captured(1));
    // The output is the table's column itself (qualified or not): the term's column is that one
    // (a table's column wins over an alias inside an expression of ORDER BY).
    QString given = outputs.value(name.toLower()).trimmed();
    while (given.startsWith(u'(') && given.endsWith(u')'))
        given = given.mid(1, given.size() - 2).trimmed();
    const QRegularExpressionMatch c = plainColumn().match(given);
    if (!c.hasMatch())
        return QString();
    return unquotedName(c.captured(1)).compare(name, Qt::CaseInsensitive) == 0 ? name : QString();
}

QString withoutCollation(QString expr)
{
    expr.remove(collateClause());
    return expr.trimmed();
}

QString quotedName(const QString &name)
{
    QString n = name;
    n.replace(u'"', QStringLiteral("\"\""));
    return u'"' + n + u'"';
}


// The terms of a condition joined by AND at its top level, in their order; the whole condition
// as one term where splitting it could change its meaning (an OR, a BETWEEN or a CASE at its top
// level, a comment).
QStringList conjunctionTerms(const QString &condition)
{
    bool comment = false;
    const QList<Word> words = topLevelWords(condition, &comment);
    if (comment)
        return {condition};
    QList<int> ands;
    for (const Word &w : words) {
        if (w.upper == QLatin1String("OR") || w.upper == QLatin1String("BETWEEN") || w.upper == QLatin1String("CASE"))
            return {condition};
        if (w.upper == QLatin1String("AND"))
            ands << w.pos;
    }
    QStringList terms;
    int from = 0;
    constexpr int andWord = 3; // "AND"
    for (int at : std::as_const(ands)) {
        terms << condition.mid(from, at - from).trimmed();
        from = at + andWord;
    }
    terms << condition.mid(from).trimmed();
    return terms;
}

// Calls `fn(i, c)` for each character of `text` outside its literals and quoted names, until it
// returns false.
template <class F> void outsideQuotes(const QString &text, F &&fn)
{
    QChar quote;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"' || c == u'`') {
            quote = c;
        } else if (c == u'[') {
            quote = u']';
        } else if (!fn(i, c)) {
            return;
        }
    }
}

// Whether the text is one parenthesis around the whole of it.
bool wrappedWhole(const QString &t)
{
    if (!t.startsWith(u'(') || !t.endsWith(u')'))
        return false;
    int depth = 0;
    bool whole = true;
    outsideQuotes(t, [&](int i, QChar c) {
        if (c == u'(')
            ++depth;
        else if (c == u')' && --depth == 0 && i < t.size() - 1)
            whole = false;
        return whole;
    });
    return whole && depth == 0;
}

// The terms of a condition joined by AND, those inside a parenthesis of their own too ("(a AND
// b) AND c" is a, b, c), in their order.
QStringList flatTerms(const QString &condition)
{
    QStringList out;
    for (const QString &t : conjunctionTerms(condition)) {
        if (wrappedWhole(t)) {
            const QStringList inner = flatTerms(t.mid(1, t.size() - 2).trimmed());
            if (inner.size() > 1) {
                out += inner;
                continue;
            }
        }
        out << t;
    }
    return out;
}

// Whether a term bounds `expr` from above (`upper`: "expr <= ?", "expr < ?") or from below, the
// expression written as the order writes it or by its column's name alone.
bool boundsFrom(const QString &term, const QString &expr, bool upper)
{
    static const QRegularExpression bound(QStringLiteral(R"(^(.+?)\s*(<=|<|>=|>)\s*\?$)"));
    QString t = term.trimmed();
    while (wrappedWhole(t))
        t = t.mid(1, t.size() - 2).trimmed();
    const QRegularExpressionMatch m = bound.match(t);
    if (!m.hasMatch() || m.captured(2).startsWith(u'<') != upper)
        return false;
    const QString a = ListPages::sameness(m.captured(1)), b = ListPages::sameness(expr);
    return a == b || a.section(u'.', -1) == b.section(u'.', -1);
}

// The number of `?` placeholders of a statement, outside its literals and quoted names.
int placeholders(const QString &sql)
{
    int n = 0;
    outsideQuotes(sql, [&n](int, QChar c) {
        n += c == u'?' ? 1 : 0;
        return true;
    });
    return n;
}

// The statement with every CROSS JOIN written as a plain JOIN: the same rows (in SQLite a CROSS
// JOIN is an inner join whose tables keep their order), the planner free to lead with any table.
QString withoutJoinOrder(const QString &sql)
{
    static const QRegularExpression cross(QStringLiteral(R"(\bCROSS(\s+JOIN)\b)"), QRegularExpression::CaseInsensitiveOption);
    QString out;
    QString plain; // the text outside literals and quoted names since the last one
    QChar quote;
    for (const QChar c : sql) {
        if (!quote.isNull()) {
            out += c;
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
            out += plain.replace(cross, QStringLiteral("\\1"));
            plain.clear();
            quote = c == u'[' ? QChar(u']') : c;
            out += c;
            continue;
        }
        plain += c;
    }
    return out + plain.replace(cross, QStringLiteral("\\1"));
}

// The text outside its literals and quoted names, each character where it was (the others blanks).
QString blankedQuotes(const QString &text)
{
    QString out(text.size(), u' ');
    outsideQuotes(text, [&out](int i, QChar c) {
        out[i] = c;
        return true;
    });
    return out;
}

// The names that qualify a column in the text (the `t` of `t.column`), in lower case.
QSet<QString> qualifiers(const QString &text)
{
    static const QRegularExpression re(QStringLiteral(R"((?<![A-Za-z0-9_.$])([A-Za-z_][A-Za-z0-9_]*)\s*\.)"));
    QSet<QString> out;
    const QString plain = blankedQuotes(text);
    for (auto it = re.globalMatch(plain); it.hasNext();)
        out.insert(it.next().captured(1).toLower());
    return out;
}

// A table of a FROM clause as written: how it is joined (the join's words in upper case, single
// blanks; empty for the first table), the table's name (empty for a subquery), how the rows name
// it (in lower case), the condition it is joined on, and its whole text.
struct FromItem
{
    QString join;
    QString name;
    QString as;
    QString on;
    QString text;
};

// The tables of a FROM clause; empty where it holds what is not read here: a comma or a NATURAL,
// RIGHT, FULL or USING join, or a join after the first table that is not a table's name joined ON
// a condition.
QList<FromItem> fromItems(const QString &from)
{
    bool comment = false;
    const QList<Word> words = topLevelWords(from, &comment);
    if (comment)
        return {};
    bool comma = false;
    int depth = 0;
    outsideQuotes(from, [&](int, QChar c) {
        depth += c == u'(' ? 1 : c == u')' ? -1 : 0;
        comma = comma || (c == u',' && depth == 0);
        return !comma;
    });
    if (comma)
        return {};
    static const QStringList refused = {QStringLiteral("NATURAL"), QStringLiteral("RIGHT"), QStringLiteral("FULL"),
                                        QStringLiteral("USING")};
    static const QStringList joinWords = {QStringLiteral("INNER"), QStringLiteral("LEFT"), QStringLiteral("OUTER"),
                                          QStringLiteral("CROSS")};
    QList<int> starts; // where each join's words start
    QList<int> ends;   // where they end
    QStringList ops;
    for (int i = 0; i < words.size(); ++i) {
        if (refused.contains(words.at(i).upper))
            return {};
        if (words.at(i).upper != QLatin1String("JOIN"))
            continue;
        int first = i;
        while (first > 0 && joinWords.contains(words.at(first - 1).upper))
            --first;
        QStringList op;
        for (int j = first; j <= i; ++j)
            op << words.at(j).upper;
        starts << words.at(first).pos;
        constexpr int joinWord = 4; // "JOIN"
        ends << words.at(i).pos + joinWord;
        ops << op.join(u' ');
    }
    static const QRegularExpression firstTable(
        QStringLiteral(R"(^\s*([A-Za-z_][A-Za-z0-9_]*)(?:\s+(?:AS\s+)?(?!(?:INDEXED|NOT)\b)([A-Za-z_][A-Za-z0-9_]*))?)"
                       R"((?:\s+INDEXED\s+BY\s+[A-Za-z_][A-Za-z0-9_]*|\s+NOT\s+INDEXED)?\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression subquery(QStringLiteral(R"(\)\s*(?:AS\s+)?([A-Za-z_][A-Za-z0-9_]*)\s*$)"),
                                             QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression joined(
        QStringLiteral(R"(^\s*([A-Za-z_][A-Za-z0-9_]*)(?:\s+(?:AS\s+)?(?!(?:ON|INDEXED|NOT)\b)([A-Za-z_][A-Za-z0-9_]*))?)"
                       R"((?:\s+INDEXED\s+BY\s+[A-Za-z_][A-Za-z0-9_]*|\s+NOT\s+INDEXED)?\s+ON\s+(.+?)\s*$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    QList<FromItem> items;
    FromItem head;
    head.text = from.left(starts.isEmpty() ? from.size() : starts.first()).trimmed();
    if (const QRegularExpressionMatch m = firstTable.match(head.text); m.hasMatch()) {
        head.name = m.captured(1);
        head.as = (m.captured(2).isEmpty() ? m.captured(1) : m.captured(2)).toLower();
    } else if (const QRegularExpressionMatch s = subquery.match(head.text); s.hasMatch() && head.text.startsWith(u'(')) {
        head.as = s.captured(1).toLower();
    } else {
        return {};
    }
    items << head;
    for (int k = 0; k < starts.size(); ++k) {
        FromItem item;
        item.join = ops.at(k);
        const int end = k + 1 < starts.size() ? starts.at(k + 1) : int(from.size());
        item.text = from.mid(starts.at(k), end - starts.at(k)).trimmed();
        const QRegularExpressionMatch m = joined.match(from.mid(ends.at(k), end - ends.at(k)));
        if (!m.hasMatch())
            return {};
        item.name = m.captured(1);
        item.as = (m.captured(2).isEmpty() ? m.captured(1) : m.captured(2)).toLower();
        item.on = m.captured(3);
        items << item;
    }
    return items;
}

} // namespace

QString ListPages::sameness(const QString &expr)
{
    QString e = withoutCollation(expr);
    e.remove(u'"');
    e.remove(u' ');
    e.remove(u'(');
    e.remove(u')');
    return e.toLower();
}

ListPages::Table ListPages::firstTable(const QString &select)
{
    bool comment = false;
    const QList<Word> words = topLevelWords(select, &comment);
    if (comment || words.size() < 2 || words.at(0).upper != QLatin1String("SELECT") || words.at(0).pos != 0)
        return {};
    static const QStringList refused = {QStringLiteral("DISTINCT"), QStringLiteral("UNION"),  QStringLiteral("EXCEPT"),
                                        QStringLiteral("INTERSECT"), QStringLiteral("VALUES"), QStringLiteral("GROUP"),
                                        QStringLiteral("WINDOW")};
    int from = -1;
    for (int i = 1; i < words.size(); ++i) {
        if (refused.contains(words.at(i).upper))
            return {};
        if (from < 0 && words.at(i).upper == QLatin1String("FROM"))
            from = words.at(i).pos;
    }
    if (from < 0)
        return {};
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*("(?:[^"]|"")+"|[A-Za-z_][A-Za-z0-9_]*)(?:\s+(?:AS\s+)?("(?:[^"]|"")+"|[A-Za-z_][A-Za-z0-9_]*))?)"),
        QRegularExpression::CaseInsensitiveOption);
    constexpr int fromWord = 4; // "FROM"
    const QRegularExpressionMatch m = re.match(select.mid(from + fromWord));
    if (!m.hasMatch())
        return {};
    static const QStringList notAlias = {
        QStringLiteral("JOIN"),  QStringLiteral("INNER"),   QStringLiteral("LEFT"),   QStringLiteral("RIGHT"),
        QStringLiteral("FULL"),  QStringLiteral("CROSS"),   QStringLiteral("NATURAL"), QStringLiteral("OUTER"),
        QStringLiteral("WHERE"), QStringLiteral("ORDER"),   QStringLiteral("LIMIT"),  QStringLiteral("INDEXED"),
        QStringLiteral("NOT"),   QStringLiteral("ON"),      QStringLiteral("USING"),  QStringLiteral("HAVING")};
    const QString alias = m.captured(2);
    QString name = m.captured(1);
    const QString as = !alias.isEmpty() && !notAlias.contains(alias.toUpper()) ? alias : name;
    name = unquotedName(name);
    return {name, as};
}

QList<ListPages::OrderTerm> ListPages::splitOrderBy(const QString &orderBy)
{
    // A place of the empty values said after the direction (a server's key, see ListQuery) goes
    // with it.
    static const QRegularExpression direction(QStringLiteral(R"(\s+(ASC|DESC)(?:\s+NULLS\s+(?:FIRST|LAST))?$)"),
                                              QRegularExpression::CaseInsensitiveOption);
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
    // The select's own placeholders (a window bound inside a join) come first in the text, so the
    // first of the filter's values are theirs.
    m_selectValues = placeholders(list.select);
    if (comment)
        m_refusal = QStringLiteral("its SELECT holds a comment");
    else if (words.size() < 2 || words.at(0).upper != QLatin1String("SELECT") || words.at(0).pos != 0)
        m_refusal = QStringLiteral("it is not a plain SELECT");
    else if (m_terms.isEmpty())
        m_refusal = QStringLiteral("it has no order");
    else if (list.orderBy.contains(u'?'))
        m_refusal = QStringLiteral("its order holds a placeholder");
    else if (m_selectValues > list.filter.values.size())
        m_refusal = QStringLiteral("its SELECT has more placeholders than values");
    // A compound or DISTINCT select has no key of its rows; the grouping, order and limit are the
    // list's own to add.
    static const QStringList refused = {QStringLiteral("DISTINCT"), QStringLiteral("ALL"),    QStringLiteral("UNION"),
                                        QStringLiteral("EXCEPT"),   QStringLiteral("INTERSECT"), QStringLiteral("GROUP"),
                                        QStringLiteral("ORDER"),    QStringLiteral("LIMIT"),  QStringLiteral("HAVING"),
                                        QStringLiteral("WINDOW"),   QStringLiteral("VALUES")};
    for (int i = 1; m_refusal.isEmpty() && i < words.size(); ++i) {
        const QString &w = words.at(i).upper;
        if (refused.contains(w))
            m_refusal = QStringLiteral("its SELECT holds %1 (a list adds its own grouping and order; a compound or "
                                       "DISTINCT select has no key of its rows)").arg(w);
        else if (w == QLatin1String("WHERE") && m_selectWhere >= 0)
            m_refusal = QStringLiteral("its SELECT has two WHERE clauses");
        else if (w == QLatin1String("WHERE"))
            m_selectWhere = words.at(i).pos;
    }
    if (!m_refusal.isEmpty()) {
        m_selectWhere = -1;
        return;
    }

    // A term that names an output column is that column (as ORDER BY reads it): its value is read
    // from the row and its expression compared, which a WHERE could otherwise take for a table's
    // column of the same name.
    const QHash<QString, QString> outputs = outputExpressions(list.select, words);
    QStringList grouping;
    for (const QString &g : splitTopLevel(list.groupBy))
        grouping << sameness(g);
    for (int i = 0; i < m_terms.size(); ++i) {
        QString collation;
        const QString name = bareName(m_terms.at(i).expr, &collation);
        m_keyFolded << false;
        if (!name.isEmpty() && outputs.contains(name.toLower())) {
            m_keyColumns << name;
            m_terms[i].expr = outputs.value(name.toLower()) + collation;
        } else if (const QString folded = foldedOutput(m_terms.at(i).expr, outputs);
                   !folded.isEmpty() && (grouping.contains(sameness(m_terms.at(i).expr)) || !m_list.rowKey.contains(i))) {
            // The folded value of a column the rows hold (a cheque's number, bank and branch):
            // folded from the row as read, so that the statement does not fold every row's value
            // a second time for its output. Not the key of an ungrouped list's rows, which must
            // be a table's own key.
            m_keyColumns << folded;
            m_keyFolded.last() = true;
        } else {
            // The value as stored: a collation decides only how it compares, and a plain column
            // keeps its origin (the table it comes from, see RowKeys).
            const QString column = QStringLiteral("__order_key_%1").arg(i);
            m_injected << withoutCollation(m_terms.at(i).expr) + QStringLiteral(" AS ") + column;
            m_keyColumns << column;
        }
    }
    if (!list.groupBy.isEmpty()) {
        const QString first = sameness(m_terms.at(0).expr);
        for (const QString &g : splitTopLevel(list.groupBy))
            m_firstKeyGrouped = m_firstKeyGrouped || sameness(g) == first;
    }
    // Without a key of its rows a list can hold two rows whose keys the database takes for equal
    // though they differ (5 and 5.0, "a" and "A" under NOCASE): a page started after the last
    // one's keys could skip one of them, and no page could find its rows again.
    for (int i : std::as_const(m_list.rowKey))
        if (i < 0 || i >= m_terms.size())
            m_list.rowKey.clear();
    if (m_list.rowKey.isEmpty()) {
        m_refusal = QStringLiteral("its order does not end with a key of its rows (a tie-break, its GROUP BY, or the "
                                   "row id of the one table it reads)");
        m_injected.clear();
        m_keyColumns.clear();
        m_keyFolded.clear();
        m_selectWhere = -1;
        return;
    }
    m_keyed = true;
}

QVariant ListPages::keyValue(int i, const QVariant &read) const
{
    return m_keyFolded.at(i) ? Db::foldedValue(read) : read;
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
QString ListPages::keysetCondition(const After &after, bool firstInRange, QVariantList *values) const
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
        // Where the page's rows are found from the first key's own range (it is at or after the
        // last row's), a row is after that key when it differs from it. Under a collation whose
        // equal values are the same bytes (the Persian one orders equal letters by code point)
        // that is told without the collation, which each row would otherwise pay for.
        const QString collation = collationOf(t).trimmed().section(u' ', 1).toUpper();
        if (i == 0 && firstInRange && !empty && (collation == QLatin1String("PERSIAN") || collation == QLatin1String("BINARY"))) {
            disjuncts << QStringLiteral("%1 COLLATE BINARY <> ?").arg(withoutCollation(t));
            disjunctValues << v;
            continue; // the disjuncts after it hold only where this one does not
        }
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
    QStringList where, having;
    QVariantList whereValues, havingValues;
    // The rows with an empty first key are found as such where every row of a group has it: the
    // filter's bounds of that key (which no empty value meets) would walk their whole range.
    const bool firstInWhere = !grouped || m_firstKeyGrouped;
    FindBy findBy = after.emptyFirstKey && firstInWhere ? FindBy::FirstKeyEmpty : FindBy::Filter;
    if (!after.keys.isEmpty()) {
        const OrderTerm &first = m_terms.at(0);
        const QVariant &v = after.keys.at(0);
        // The first key's range: in WHERE when it holds for every row of a group. It is where the
        // page starts on the index: the filter's own bound on that side (the window's end, in a
        // list read latest first) is only checked, else the page would be walked from there.
        if (!after.emptyFirstKey && !v.isNull() && firstInWhere) {
            where << QStringLiteral("%1 %2 ?").arg(first.expr, first.desc ? QStringLiteral("<=") : QStringLiteral(">="));
            whereValues << v;
            findBy = FindBy::FirstKeyRange;
        }
        QVariantList keyValues;
        const QString condition = keysetCondition(after, findBy == FindBy::FirstKeyRange, &keyValues);
        const bool inHaving = grouped && !(after.emptyFirstKey && firstInWhere);
        (inHaving ? having : where) << condition;
        (inHaving ? havingValues : whereValues) += keyValues;
    }
    return assemble(where, whereValues, having, havingValues, true, values, findBy);
}

QString ListPages::assemble(const QStringList &extraWhere, const QVariantList &extraWhereValues,
                            const QStringList &extraHaving, const QVariantList &extraHavingValues, bool ordered,
                            QVariantList *values, FindBy findBy) const
{
    const QString select = selectWithKeys();
    int selectWhere = m_selectWhere;
    if (selectWhere >= 0)
        selectWhere += int(select.size() - m_list.select.size());
    return assembleOn(select, selectWhere, extraWhere, extraWhereValues, extraHaving, extraHavingValues, ordered,
                      values, findBy);
}

QString ListPages::assembleOn(const QString &select, int selectWhere, const QStringList &extraWhere,
                              const QVariantList &extraWhereValues, const QStringList &extraHaving,
                              const QVariantList &extraHavingValues, bool ordered, QVariantList *values,
                              FindBy findBy) const
{
    QString sql = select;
    QStringList where, having;
    QVariantList whereValues, havingValues;
    const QVariantList selectValues = m_list.filter.values.mid(0, m_selectValues);
    const QVariantList filterValues = m_list.filter.values.mid(m_selectValues);
    if (!m_list.filter.isEmpty()) {
        QStringList &to = m_list.having ? having : where;
        if (findBy == FindBy::Filter || m_list.having) {
            to << u'(' + m_list.filter.condition + u')';
        } else {
            // "+" keeps a term of the filter from choosing how the rows are found: it is only
            // checked, where it may still be checked early (inside a subquery it names alone).
            const OrderTerm &first = m_terms.at(0);
            for (const QString &t : flatTerms(m_list.filter.condition)) {
                const bool checked = findBy == FindBy::Key || boundsFrom(t, first.expr, first.desc) ||
                                     (findBy == FindBy::FirstKeyEmpty && boundsFrom(t, first.expr, !first.desc));
                to << (checked ? QStringLiteral("+(") : QStringLiteral("(")) + t + u')';
            }
        }
        (m_list.having ? havingValues : whereValues) += filterValues;
    }
    where += extraWhere;
    whereValues += extraWhereValues;
    having += extraHaving;
    havingValues += extraHavingValues;
    if (!where.isEmpty()) {
        if (selectWhere >= 0) {
            constexpr int whereWord = 5; // "WHERE"
            sql = sql.left(selectWhere) + QStringLiteral("WHERE (") + sql.mid(selectWhere + whereWord).trimmed() +
                  QStringLiteral(") AND ") + where.join(QStringLiteral(" AND "));
        } else {
            sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
        }
    }
    if (!m_list.groupBy.isEmpty())
        sql += QStringLiteral(" GROUP BY ") + m_list.groupBy;
    if (!having.isEmpty())
        sql += QStringLiteral(" HAVING ") + having.join(QStringLiteral(" AND "));
    if (ordered)
        sql += QStringLiteral(" ORDER BY ") + m_list.orderBy;
    *values += selectValues;
    *values += whereValues;
    *values += havingValues;
    return sql;
}

// The list's own statement inside, as q, its keys among its columns; the order over q's columns,
// each term with its own collation. Only the columns asked for leave q, so that a plain list's
// sort holds the keys and not whole rows.
QString ListPages::orderStatement(const QStringList &columns, const SqlFilter &outer, QVariantList *values,
                                  const KeptForeignKey &kept) const
{
    QStringList out, names;
    for (int part = 0; part < rowKeyCount(); ++part)
        names << rowKeyColumn(part); // a folded part folded as read
    names += columns;
    for (const QString &n : std::as_const(names))
        out << QStringLiteral("q.") + quotedName(n);
    QString inner;
    if (kept && m_list.groupBy.isEmpty() && !m_list.having) {
        names += m_keyColumns;
        static const QRegularExpression named(QStringLiteral(R"(\bq\s*\.\s*("(?:[^"]|"")+"|[A-Za-z_][A-Za-z0-9_]*))"),
                                              QRegularExpression::CaseInsensitiveOption);
        for (auto it = named.globalMatch(outer.condition); it.hasNext();)
            names << unquotedName(it.next().captured(1));
        int where = -1;
        const QString narrow = narrowedSelect(names, kept, &where);
        if (!narrow.isEmpty())
            inner = assembleOn(narrow, where, {}, {}, {}, {}, false, values);
    }
    if (inner.isEmpty())
        inner = assemble({}, {}, {}, {}, false, values);
    QString sql = QStringLiteral("SELECT ") + out.join(QStringLiteral(", ")) + QStringLiteral(" FROM (") + inner +
                  QStringLiteral(") AS q");
    if (!outer.isEmpty()) {
        sql += QStringLiteral(" WHERE ") + outer.condition;
        *values += outer.values;
    }
    QStringList order;
    for (int i = 0; i < m_terms.size(); ++i)
        order << (m_keyFolded.at(i) ? QStringLiteral("%1(q.%2)").arg(QLatin1String(Db::FoldFunction), quotedName(m_keyColumns.at(i)))
                                    : QStringLiteral("q.") + quotedName(m_keyColumns.at(i))) +
                     collationOf(m_terms.at(i).expr) +
                     (m_terms.at(i).desc ? QStringLiteral(" DESC") : QString());
    return sql + QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
}

QString ListPages::narrowedSelect(const QStringList &names, const KeptForeignKey &kept, int *selectWhere) const
{
    const QString select = selectWithKeys();
    bool comment = false;
    const QList<Word> words = topLevelWords(select, &comment);
    if (comment)
        return {};
    int from = -1, fromEnd = int(select.size());
    static const QStringList clauseEnds = {QStringLiteral("WHERE"), QStringLiteral("GROUP"), QStringLiteral("HAVING"),
                                           QStringLiteral("ORDER"), QStringLiteral("LIMIT"), QStringLiteral("WINDOW")};
    for (const Word &w : words) {
        if (from < 0 && w.upper == QLatin1String("FROM")) {
            from = w.pos;
        } else if (from >= 0 && clauseEnds.contains(w.upper)) {
            fromEnd = w.pos;
            break;
        }
    }
    if (from < 0)
        return {};
    constexpr int fromWord = 4; // "FROM"
    const QList<FromItem> items = fromItems(select.mid(from + fromWord, fromEnd - from - fromWord));
    if (items.size() < 2)
        return {};
    const QString rest = select.mid(fromEnd).trimmed();

    // The output columns asked for, each once.
    const QHash<QString, QString> outputs = outputExpressions(select, words);
    QStringList given;
    QSet<QString> seen;
    QString usedText = rest + u' ' + m_list.filter.condition;
    for (const QString &n : names) {
        const QString lower = n.toLower();
        if (seen.contains(lower))
            continue;
        if (!outputs.contains(lower))
            return {};
        seen.insert(lower);
        given << outputs.value(lower) + QStringLiteral(" AS ") + quotedName(n);
        usedText += u' ' + outputs.value(lower);
    }

    // A join that may be left out: of a table by its key, a column of an earlier table that every
    // row has (the first table or one joined inner) naming exactly one of its rows.
    static const QRegularExpression equality(
        QStringLiteral(R"(^\+?\s*([A-Za-z_][A-Za-z0-9_]*)\s*\.\s*([A-Za-z_][A-Za-z0-9_]*)\s*=\s*\+?\s*)"
                       R"(([A-Za-z_][A-Za-z0-9_]*)\s*\.\s*([A-Za-z_][A-Za-z0-9_]*)$)"));
    static const QStringList inner = {QStringLiteral("JOIN"), QStringLiteral("INNER JOIN"), QStringLiteral("CROSS JOIN")};
    static const QStringList outer = {QStringLiteral("LEFT JOIN"), QStringLiteral("LEFT OUTER JOIN")};
    QList<bool> keep(items.size(), true);
    for (int k = 1; k < items.size(); ++k) {
        const FromItem &item = items.at(k);
        if (!inner.contains(item.join) && !outer.contains(item.join))
            continue;
        QString on = item.on.trimmed();
        while (wrappedWhole(on))
            on = on.mid(1, on.size() - 2).trimmed();
        const QRegularExpressionMatch m = equality.match(on);
        if (!m.hasMatch())
            continue;
        QString childAs = m.captured(1).toLower(), childColumn = m.captured(2), key = m.captured(4);
        if (m.captured(3).toLower() != item.as) {
            if (childAs != item.as)
                continue;
            childAs = m.captured(3).toLower();
            childColumn = m.captured(4);
            key = m.captured(2);
        }
        int child = -1;
        for (int j = 0; j < k; ++j)
            if (items.at(j).as == childAs)
                child = j;
        if (child < 0 || items.at(child).name.isEmpty() || (child > 0 && !inner.contains(items.at(child).join)))
            continue;
        if (kept(items.at(child).name, childColumn, item.name, key))
            keep[k] = false;
    }
    // Kept: whatever the columns, the select's own condition, the filter or a kept join names.
    QSet<QString> used = qualifiers(usedText);
    for (int k = 0; k < items.size(); ++k)
        if (keep.at(k))
            used += qualifiers(items.at(k).on);
    for (bool grew = true; grew;) {
        grew = false;
        for (int k = 1; k < items.size(); ++k) {
            if (!keep.at(k) && used.contains(items.at(k).as)) {
                keep[k] = true;
                used += qualifiers(items.at(k).on);
                grew = true;
            }
        }
    }
    if (!keep.contains(false))
        return {};
    QStringList tables;
    for (int k = 0; k < items.size(); ++k)
        if (keep.at(k))
            tables << items.at(k).text;
    QString narrow = QStringLiteral("SELECT ") + given.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                     tables.join(u' ');
    *selectWhere = -1;
    if (!rest.isEmpty()) {
        narrow += u' ';
        // The select's own condition, when it has one, is what follows its joins.
        if (m_selectWhere >= 0)
            *selectWhere = int(narrow.size());
        narrow += rest;
    }
    // The select's own placeholders stay where they were, or it is not narrowed.
    if (placeholders(narrow) != m_selectValues)
        return {};
    return narrow;
}

SqlFilter ListPages::rowKeyCondition(const QList<int> &parts, const QList<QVariantList> &keys) const
{
    SqlFilter f;
    if (keys.isEmpty() || parts.isEmpty()) {
        f.condition = QStringLiteral("0");
        return f;
    }
    if (parts.size() == 1) {
        // One part: a list of values (an index finds each), and the rows where it is NULL when a
        // key is.
        const QString e = withoutCollation(m_terms.at(m_list.rowKey.at(parts.first())).expr);
        QStringList marks;
        bool null = false;
        for (const QVariantList &k : keys) {
            if (k.first().isNull()) {
                null = true;
            } else {
                marks << QStringLiteral("?");
                f.values << k.first();
            }
        }
        QStringList any;
        if (!marks.isEmpty())
            any << e + QStringLiteral(" IN (") + marks.join(QStringLiteral(", ")) + u')';
        if (null)
            any << e + QStringLiteral(" IS NULL");
        f.condition = u'(' + any.join(QStringLiteral(" OR ")) + u')';
        return f;
    }
    QStringList rows;
    for (const QVariantList &k : keys) {
        QStringList terms;
        for (int j = 0; j < parts.size(); ++j) {
            terms << withoutCollation(m_terms.at(m_list.rowKey.at(parts.at(j))).expr) + QStringLiteral(" IS ?");
            f.values << k.at(j);
        }
        rows << u'(' + terms.join(QStringLiteral(" AND ")) + u')';
    }
    f.condition = u'(' + rows.join(QStringLiteral(" OR ")) + u')';
    return f;
}

QString ListPages::rowsStatement(const SqlFilter &keys, QVariantList *values) const
{
    // The parts of a row's key are the list's GROUP BY terms or plain expressions of its rows:
    // either way they hold in WHERE, before any grouping. The rows are found by their key (the
    // key of a table of the list): the filter's terms are only checked, never chosen to find the
    // rows by (a window of the whole history would be walked for every page), and the order of
    // the joins is left to the database, so that the table of the key leads whichever table the
    // list reads first.
    return withoutJoinOrder(assemble({keys.condition}, keys.values, {}, {}, false, values, FindBy::Key));
}
