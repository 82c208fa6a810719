// List statements in the words of a PostgreSQL server.
#include "platform/serversql.h"

#include "common/database.h"

#include <QList>
#include <QRegularExpression>
#include <algorithm>

namespace {

// The text with everything inside quotes (literals and quoted names) blanked, quotes kept: what the
// scanners below read, so that nothing inside a literal is taken for SQL.
QString masked(const QString &sql)
{
    QString out = sql;
    QChar quote;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QChar c = out.at(i);
        if (!quote.isNull()) {
            if (c == quote) {
                if (i + 1 < out.size() && out.at(i + 1) == quote) {
                    out[i] = u' ';
                    out[++i] = u' ';
                    continue;
                }
                quote = QChar();
            } else {
                out[i] = u' ';
            }
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        }
    }
    return out;
}

struct Edit
{
    qsizetype at;
    qsizetype length; // of the text replaced (0: an insertion)
    QString text;
};

QString applied(QString sql, QList<Edit> edits)
{
    // From the end, so that the places of the edits before stay as they were found; an insertion
    // and a replacement at one place keep the order they were made in.
    std::stable_sort(edits.begin(), edits.end(), [](const Edit &a, const Edit &b) { return a.at > b.at; });
    for (const Edit &e : std::as_const(edits))
        sql.replace(e.at, e.length, e.text);
    return sql;
}

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// The plain word replacements.
QString replaceWords(const QString &sql)
{
    static const QRegularExpression binary(QStringLiteral(R"(\bCOLLATE\s+BINARY\b)"),
                                           QRegularExpression::CaseInsensitiveOption);
    // SQLite's CROSS JOIN with a condition is an inner join whose order the planner keeps.
    static const QRegularExpression crossOn(
        QStringLiteral(R"(\bCROSS\s+(JOIN\s+\w+(?:\s+(?:AS\s+)?\w+)?\s+ON\b))"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression instr(QStringLiteral(R"(\binstr\s*\()"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression isValue(QStringLiteral(R"(\bIS\s+\?)"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression isNotValue(QStringLiteral(R"(\bIS\s+NOT\s+\?)"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression checkedOnly(QStringLiteral(R"((?:\b(?:WHERE|AND|OR|HAVING|ON|NOT)\s*|\(\s*)(\+)(?=[(A-Za-z_"]))"),
                                                QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression never(
        QStringLiteral(R"(\b(?:WHERE|AND|OR|HAVING|NOT)\s*(?:\(\s*)?(0)(?=\s*(?:\)|$|\b(?:AND|OR|GROUP|ORDER|HAVING|LIMIT)\b)))"),
        QRegularExpression::CaseInsensitiveOption);
    // A join of a table with no condition of its own ("JOIN t [alias]" before the next join or
    // clause), the file's join of every row with every row (its conditions in a later ON or WHERE):
    // a server takes that only as CROSS JOIN.
    static const QRegularExpression bareJoin(
        QStringLiteral(R"(\b(?:INNER\s+)?JOIN\s+\w+(?:\s+(?:AS\s+)?(?!(?:ON|USING|INNER|LEFT|RIGHT|FULL|CROSS|NATURAL|JOIN|)"
                       R"(WHERE|GROUP|ORDER|LIMIT|HAVING|WINDOW|UNION|EXCEPT|INTERSECT)\b)\w+)?(?=\s*(?:$|\)|,|\b(?:INNER|)"
                       R"(LEFT|RIGHT|FULL|CROSS|NATURAL|JOIN|WHERE|GROUP|ORDER|LIMIT|HAVING|WINDOW|UNION|EXCEPT|INTERSECT)\b)))"),
        QRegularExpression::CaseInsensitiveOption);
    const QString mask = masked(sql);
    QList<Edit> edits;
    for (auto it = bareJoin.globalMatch(mask); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Not a join of its own kind (LEFT, CROSS, NATURAL, ...) already.
        qsizetype end = m.capturedStart();
        while (end > 0 && mask.at(end - 1).isSpace())
            --end;
        qsizetype begin = end;
        while (begin > 0 && isWordChar(mask.at(begin - 1)))
            --begin;
        static const QStringList kinds{QStringLiteral("LEFT"), QStringLiteral("RIGHT"), QStringLiteral("FULL"),
                                       QStringLiteral("OUTER"), QStringLiteral("CROSS"), QStringLiteral("NATURAL")};
        if (kinds.contains(mask.mid(begin, end - begin), Qt::CaseInsensitive))
            continue;
        const qsizetype join = mask.indexOf(QStringLiteral("JOIN"), m.capturedStart(), Qt::CaseInsensitive);
        edits.append({m.capturedStart(), join + 4 - m.capturedStart(), QStringLiteral("CROSS JOIN")});
    }
    for (auto it = binary.globalMatch(mask); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        edits.append({m.capturedStart(), m.capturedLength(), QStringLiteral("COLLATE \"C\"")});
    }
    for (auto it = crossOn.globalMatch(mask); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        edits.append({m.capturedStart(), m.capturedStart(1) - m.capturedStart(), QString()});
    }
    for (auto it = instr.globalMatch(mask); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        edits.append({m.capturedStart(), m.capturedLength(), QStringLiteral("strpos(")});
    }
    for (auto it = isValue.globalMatch(mask); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        edits.append({m.capturedStart(), m.capturedLength(), QStringLiteral("IS NOT DISTINCT FROM ?")});
    }
    for (auto it = isNotValue.globalMatch(mask); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        edits.append({m.capturedStart(), m.capturedLength(), QStringLiteral("IS DISTINCT FROM ?")});
    }
    for (auto it = checkedOnly.globalMatch(mask); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        edits.append({m.capturedStart(1), 1, QString()});
    }
    for (auto it = never.globalMatch(mask); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        edits.append({m.capturedStart(1), 1, QStringLiteral("FALSE")});
    }
    return applied(sql, edits);
}

// Where the bracket opened just before `from` closes; -1 when it does not.
qsizetype closing(const QString &mask, qsizetype from)
{
    int depth = 1;
    for (qsizetype i = from; i < mask.size(); ++i) {
        if (mask.at(i) == u'(')
            ++depth;
        else if (mask.at(i) == u')' && --depth == 0)
            return i;
    }
    return -1;
}

// The folding function over a text, whatever its argument holds.
QString foldTexts(const QString &sql)
{
    static const QRegularExpression fold(QStringLiteral(R"(\b%1\s*\()").arg(QLatin1String(Db::FoldFunction)),
                                         QRegularExpression::CaseInsensitiveOption);
    const QString mask = masked(sql);
    QList<Edit> edits;
    for (auto it = fold.globalMatch(mask); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const qsizetype open = m.capturedEnd();
        const qsizetype close = closing(mask, open);
        if (close < 0)
            continue;
        edits.append({open, 0, QStringLiteral("CAST(")});
        edits.append({close, 0, QStringLiteral(" AS TEXT)")});
    }
    return applied(sql, edits);
}

// Every ORDER BY term with the place of its empty values said: first ascending, last descending.
QString nullsAsInFile(const QString &sql)
{
    static const QRegularExpression orderBy(QStringLiteral(R"(\bORDER\s+BY\b)"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression clauseEnd(
        QStringLiteral(R"(\G(?:LIMIT|OFFSET|FETCH|UNION|EXCEPT|INTERSECT|FOR|WINDOW|ROWS|RANGE|GROUPS)\b)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression desc(QStringLiteral(R"(\bDESC$)"), QRegularExpression::CaseInsensitiveOption);
    // A place said already, or a key that is never empty (an explicit ASC): left as it is.
    static const QRegularExpression nulls(QStringLiteral(R"(\b(?:NULLS\s+(?:FIRST|LAST)|ASC)$)"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QString mask = masked(sql);
    QList<Edit> edits;
    const auto endTerm = [&](qsizetype start, qsizetype end) {
        const QString term = mask.mid(start, end - start).trimmed();
        if (term.isEmpty() || nulls.match(term).hasMatch())
            return;
        qsizetype at = end;
        while (at > start && mask.at(at - 1).isSpace())
            --at;
        edits.append({at, 0, desc.match(term).hasMatch() ? QStringLiteral(" NULLS LAST") : QStringLiteral(" NULLS FIRST")});
    };
    for (auto it = orderBy.globalMatch(mask); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        int depth = 0;
        qsizetype start = m.capturedEnd();
        qsizetype i = start;
        for (; i < mask.size(); ++i) {
            const QChar c = mask.at(i);
            if (c == u'(') {
                ++depth;
            } else if (c == u')') {
                if (--depth < 0)
                    break;
            } else if (depth == 0 && c == u',') {
                endTerm(start, i);
                start = i + 1;
            } else if (depth == 0 && c == u';') {
                break;
            } else if (depth == 0 && c.isLetter() && (i == 0 || !isWordChar(mask.at(i - 1))) &&
                       clauseEnd.match(mask, i, QRegularExpression::NormalMatch,
                                       QRegularExpression::AnchorAtOffsetMatchOption).hasMatch()) {
                break;
            }
        }
        endTerm(start, i);
    }
    return applied(sql, edits);
}

// Whether the text before `at` ends with the word COLLATE (blanks between).
bool afterCollate(const QString &sql, qsizetype at)
{
    qsizetype end = at;
    while (end > 0 && sql.at(end - 1).isSpace())
        --end;
    static const QLatin1String word("COLLATE");
    return end >= word.size() && QStringView(sql).mid(end - word.size(), word.size()).compare(word, Qt::CaseInsensitive) == 0 &&
           (end == word.size() || !isWordChar(sql.at(end - word.size() - 1)));
}

// Quoted names in lower case: the server keeps a quoted name's letter case, and the office's tables
// and columns are named without quotes (so in lower case there); the file matches names in any case.
// A collation's name ("C") is the server's own and stays as it is.
QString quotedNamesLowered(QString sql)
{
    QChar quote;
    qsizetype start = -1;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (!quote.isNull()) {
            if (c == quote) {
                if (i + 1 < sql.size() && sql.at(i + 1) == quote) {
                    ++i;
                    continue;
                }
                if (quote == u'"' && !afterCollate(sql, start - 1))
                    sql.replace(start, i - start, sql.mid(start, i - start).toLower());
                quote = QChar();
            }
        } else if (c == u'\'' || c == u'"') {
            quote = c;
            start = i + 1;
        }
    }
    return sql;
}

} // namespace

namespace ServerSql {

bool on(const QSqlDatabase &db)
{
    return db.isValid() && db.driverName() == QLatin1String("QPSQL");
}

QString translate(const QString &sql)
{
    return nullsAsInFile(foldTexts(replaceWords(quotedNamesLowered(sql))));
}

QByteArray numbered(const QString &sql, int *count)
{
    const QString mask = masked(sql);
    QString out;
    out.reserve(sql.size() + 16);
    int n = 0;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        if (mask.at(i) == u'?' && sql.at(i) == u'?')
            out += u'$' + QString::number(++n);
        else
            out += sql.at(i);
    }
    if (count)
        *count = n;
    return out.toUtf8();
}

} // namespace ServerSql
