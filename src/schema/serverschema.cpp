// The translation of the schema scripts for the server, and the building of a fresh office there.
#include "schema/serverschema.h"

#include "common/commontexts.h"
#include "schema/passwordhash.h"
#include "schema/schemabuilder.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

// SQL keywords may be written in either case, so the patterns below share this option. The
// keywords that translation writes itself are upper case, and some later tests rely on that.
constexpr auto kCI = QRegularExpression::CaseInsensitiveOption;

// A caller that passes no place for the message still gets the failure through the return value.
void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

// Where the quoted piece (a text literal '...' or a name "...") that opens at `i` ends.
qsizetype quotedEnd(const QString &s, qsizetype i)
{
    // The character at `i` decides which kind of piece this is, so a " inside '...' or a ' inside
    // "..." does not end it.
    const QChar q = s.at(i);
    qsizetype j = i + 1;
    while (j < s.size()) {
        if (s.at(j) == q) {
            // A doubled quote stands for one quote inside the piece. In 'it''s' opened at 0, the
            // pair at 3 and 4 is stepped over and the result is 6.
            if (j + 1 < s.size() && s.at(j + 1) == q) {
                j += 2;
                continue;
            }
            return j;
        }
        ++j;
    }
    // An unclosed piece runs to the last character. Callers set their index to this value, so it
    // must stay inside the text for their scans to finish normally.
    return s.size() - 1;
}

bool isQuote(QChar c) { return c == u'\'' || c == u'"'; }

// The statement without its comments, its runs of blanks and line breaks as one blank (outside
// quoted pieces, which stay as they are) and without the closing ';'.
QString normalised(const QString &sql)
{
    QString out;
    // Starting as if a blank had just been written drops leading blanks, and also a blank after a
    // leading comment.
    bool blank = true;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        const QChar next = i + 1 < sql.size() ? sql.at(i + 1) : QChar();
        if (isQuote(c)) {
            const qsizetype end = quotedEnd(sql, i);
            out += sql.mid(i, end - i + 1);
            i = end;
            blank = false;
        } else if (c == u'-' && next == u'-') {
            // The index lands on the line break and the loop steps past it. The comment leaves one
            // blank in its place, so the words on either side do not run together.
            const qsizetype nl = sql.indexOf(u'\n', i);
            i = nl < 0 ? sql.size() : nl;
            if (!blank)
                out += u' ';
            blank = true;
        } else if (c == u'/' && next == u'*') {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            // `end` is the '*' of the closing mark, so `end + 1` is its '/'. A comment that is not
            // closed swallows the rest of the statement.
            i = end < 0 ? sql.size() : end + 1;
            if (!blank)
                out += u' ';
            blank = true;
        } else if (c.isSpace()) {
            if (!blank)
                out += u' ';
            blank = true;
        } else {
            out += c;
            blank = false;
        }
    }
    out = out.trimmed();
    // Repeated because several ';' with blanks between them may close a statement. The ';' has to
    // go because translateInsert appends a clause at the end of this text.
    while (out.endsWith(u';'))
        out = out.chopped(1).trimmed();
    return out;
}

// Where the parenthesis that opens at `open` closes, -1 when it does not.
qsizetype closingParen(const QString &s, qsizetype open)
{
    // The scan begins on the opening parenthesis itself, which raises the depth to 1. For "(a (b)
    // c)" opened at 0 the depth goes 1, 2, 1, 0 and the result is 8.
    int depth = 0;
    for (qsizetype i = open; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (isQuote(c))
            i = quotedEnd(s, i);
        else if (c == u'(')
            ++depth;
        else if (c == u')' && --depth == 0)
            return i;
    }
    return -1;
}

// The pieces of a list between commas that stand outside parentheses and quotes.
QStringList splitTopLevel(const QString &s)
{
    QStringList out;
    int depth = 0;
    qsizetype from = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        // Commas and parentheses inside a quoted piece must not count, or a default such as '(,'
        // would split a column in two.
        if (isQuote(c))
            i = quotedEnd(s, i);
        else if (c == u'(')
            ++depth;
        else if (c == u')')
            --depth;
        else if (c == u',' && depth == 0) {
            out << s.mid(from, i - from).trimmed();
            from = i + 1;
        }
    }
    // The last piece has no comma after it. An empty text therefore gives one empty piece, not an
    // empty list.
    out << s.mid(from).trimmed();
    return out;
}

// `s` with `re` replaced by `with` outside quoted pieces.
QString replaceInCode(const QString &s, const QRegularExpression &re, const QString &with)
{
    QString out;
    qsizetype from = 0;
    // The loop runs one step past the last character so that the code after the last quoted piece
    // is replaced and written too.
    for (qsizetype i = 0; i <= s.size(); ++i) {
        if (i == s.size() || isQuote(s.at(i))) {
            // Each stretch of code between quoted pieces is replaced by itself, so a match cannot
            // span a quoted piece, and a pattern anchored with ^ would match at the start of every
            // stretch.
            out += s.mid(from, i - from).replace(re, with);
            if (i == s.size())
                break;
            const qsizetype end = quotedEnd(s, i);
            out += s.mid(i, end - i + 1);
            i = end;
            from = end + 1;
        }
    }
    return out;
}

// The text outside quoted pieces (each piece as one blank), for looking for words.
QString codeOf(const QString &s)
{
    QString out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (isQuote(s.at(i))) {
            i = quotedEnd(s, i);
            out += u' ';
        } else {
            out += s.at(i);
        }
    }
    return out;
}

// Removes every CHECK (...) whose condition asks SQLite for a value's storage class.
QString withoutTypeChecks(QString s)
{
    static const QRegularExpression check(QStringLiteral("\\bCHECK\\s*\\("), kCI);
    qsizetype from = 0;
    for (;;) {
        const QRegularExpressionMatch m = check.match(codeOf(s), from);
        if (!m.hasMatch())
            return s;
        const qsizetype open = m.capturedEnd() - 1;
        const qsizetype close = closingParen(s, open);
        if (close < 0)
            return s;
        if (codeOf(s.mid(open, close - open + 1)).contains(QLatin1String("typeof"), Qt::CaseInsensitive)) {
            // The blanks before the rule go with it: "A INTEGER CHECK (typeof(A) = 'integer') NOT
            // NULL" becomes "A INTEGER NOT NULL". The server's columns have fixed types, so the
            // rule has nothing left to guard there.
            qsizetype begin = m.capturedStart();
            while (begin > 0 && s.at(begin - 1) == u' ')
                --begin;
            s.remove(begin, close + 1 - begin);
            from = begin;
        } else {
            from = close + 1;
        }
    }
}

// What of SQLite's own a translated statement may not keep, and why.
std::optional<QString> sqliteOwn(const QString &statement)
{
    // Translation rewrites what has a counterpart; a word from this list that is still there
    // afterwards makes translate() refuse the statement, so it fails with a name here and not as a
    // syntax error on the server.
    static const QList<QPair<QRegularExpression, QString>> words = {
        {QRegularExpression(QStringLiteral("\\bAUTOINCREMENT\\b"), kCI), QStringLiteral("AUTOINCREMENT")},
        {QRegularExpression(QStringLiteral("\\bNOCASE\\b"), kCI), QStringLiteral("COLLATE NOCASE")},
        {QRegularExpression(QStringLiteral("\\btypeof\\s*\\("), kCI), QStringLiteral("typeof()")},
        {QRegularExpression(QStringLiteral("\\bGLOB\\b"), kCI), QStringLiteral("GLOB")},
        {QRegularExpression(QStringLiteral("\\bPRAGMA\\b"), kCI), QStringLiteral("PRAGMA")},
        {QRegularExpression(QStringLiteral("\\bINSERT\\s+OR\\b"), kCI), QStringLiteral("INSERT OR")},
        {QRegularExpression(QStringLiteral("\\bREPLACE\\s+INTO\\b"), kCI), QStringLiteral("REPLACE INTO")},
        {QRegularExpression(QStringLiteral("\\browid\\b"), kCI), QStringLiteral("rowid")},
        {QRegularExpression(QStringLiteral("\\b(strftime|julianday|datetime|unixepoch)\\s*\\("), kCI),
         QStringLiteral("date functions")},
        {QRegularExpression(QStringLiteral("\\bWITHOUT\\s+ROWID\\b"), kCI), QStringLiteral("WITHOUT ROWID")},
        // "a IS b" between two values is SQLite's; the server writes IS NOT DISTINCT FROM.
        {QRegularExpression(QStringLiteral("\\bIS\\s+(?!NOT\\b|NULL\\b|TRUE\\b|FALSE\\b|DISTINCT\\b|UNKNOWN\\b)\\w"), kCI),
         QStringLiteral("IS between two values")},
    };
    const QString code = codeOf(statement);
    for (const auto &[re, name] : words)
        if (re.match(code).hasMatch())
            return name;
    return std::nullopt;
}

// A plain unquoted name. The server folds such names to lower case, which is why names read back
// from its catalogue are compared in lower case further down.
const QRegularExpression &identifier()
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re;
}

// A unique rule on a text compared without regard to Latin case: the lower-cased key in the "C"
// collation, which lowers A to Z alone, as SQLite's NOCASE does.
QString lowerKey(const QString &expression) { return QStringLiteral("lower(%1 COLLATE \"C\")").arg(expression); }

// Expects normalised text, since its patterns count on single blanks. The result is the table
// statement, followed by one unique index for each NOCASE column that is a key or unique. Whatever
// it does not recognise is refused rather than passed through.
std::optional<QStringList> translateTable(const QString &s, QString *error)
{
    static const QRegularExpression head(
        QStringLiteral("^CREATE TABLE (IF NOT EXISTS )?([A-Za-z_][A-Za-z0-9_]*) ?\\("), kCI);
    const QRegularExpressionMatch m = head.match(s);
    // The pattern ends with the parenthesis that opens the column list, so the last matched
    // character is that parenthesis.
    const qsizetype open = m.hasMatch() ? m.capturedEnd() - 1 : -1;
    const qsizetype close = open < 0 ? -1 : closingParen(s, open);
    // Nothing may follow the column list, so a table option such as WITHOUT ROWID is refused here.
    if (close < 0 || !s.mid(close + 1).trimmed().isEmpty()) {
        setError(error, QStringLiteral("a table statement of an unknown shape: ") + s.left(80));
        return std::nullopt;
    }
    const QString table = m.captured(2);
    static const QRegularExpression autoKey(QStringLiteral("^INTEGER PRIMARY KEY AUTOINCREMENT\\b"), kCI);
    static const QRegularExpression nocase(QStringLiteral(" ?\\bCOLLATE NOCASE\\b"), kCI);
    static const QRegularExpression persian(QStringLiteral("\\bCOLLATE PERSIAN\\b"), kCI);
    static const QRegularExpression keyOrUnique(QStringLiteral("\\b(PRIMARY KEY|UNIQUE)\\b"), kCI);
    // SQLite's INTEGER holds 64 bits and its REAL is a double, while the server's types of the
    // same names are 32 bits and single precision. Keeping the names would cut large numbers and
    // lose digits.
    static const QHash<QString, QString> types = {{QStringLiteral("INTEGER"), QStringLiteral("BIGINT")},
                                                  {QStringLiteral("REAL"), QStringLiteral("DOUBLE PRECISION")},
                                                  {QStringLiteral("TEXT"), QStringLiteral("TEXT")}};
    QStringList items, extra;
    // Splitting at top-level commas keeps a condition such as CHECK (x IN (0, 1)) in one piece.
    for (QString item : splitTopLevel(s.mid(open + 1, close - open - 1))) {
        item = withoutTypeChecks(item);
        const QString first = item.section(u' ', 0, 0);
        const QString upperFirst = first.toUpper();
        // A rule of the whole table is told from a column by its first word and copied unchanged.
        // The word must be followed by a blank: "UNIQUE (a, b)" is taken, while "UNIQUE(a, b)"
        // reads as a column of an unknown shape.
        if (upperFirst == QLatin1String("CHECK") || upperFirst == QLatin1String("PRIMARY") ||
            upperFirst == QLatin1String("UNIQUE") || upperFirst == QLatin1String("FOREIGN") ||
            upperFirst == QLatin1String("CONSTRAINT")) {
            if (!item.isEmpty())
                items << item;
            continue;
        }
        if (!identifier().match(first).hasMatch()) {
            setError(error, QStringLiteral("a column of an unknown shape in %1: %2").arg(table, item));
            return std::nullopt;
        }
        QString rest = item.section(u' ', 1);
        // Tested before the type table, because the whole phrase has to be replaced at once. BY
        // DEFAULT lets an insert bring its own id. Such an insert does not move the id generator,
        // hence setIdentitiesPast.
        if (autoKey.match(rest).hasMatch()) {
            rest.replace(autoKey, QStringLiteral("BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY"));
        } else {
            // The type is the single word after the name, so "INTEGER NOT NULL" becomes "BIGINT
            // NOT NULL". A column without a type, or one like VARCHAR(20), is refused.
            const QString type = rest.section(u' ', 0, 0).toUpper();
            if (!types.contains(type)) {
                setError(error, QStringLiteral("column %1.%2 has a type the server schema does not know: %3")
                                    .arg(table, first, type));
                return std::nullopt;
            }
            rest = types.value(type) + rest.mid(type.size());
        }
        // The collation is dropped and the column then compares with regard to case. Where it was
        // a key or unique, an index on the lower-cased value restores the stricter rule: for a
        // column K of table T it is ux_T_K_nocase, and 'Ali' and 'ALI' still clash.
        if (nocase.match(codeOf(rest)).hasMatch()) {
            rest = replaceInCode(rest, nocase, QString());
            if (keyOrUnique.match(codeOf(rest)).hasMatch())
                extra << QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS ux_%1_%2_nocase ON %1 (%3)")
                             .arg(table, first, lowerKey(first));
        }
        rest = replaceInCode(rest, persian, QStringLiteral("COLLATE persian"));
        items << first + u' ' + rest;
    }
    // Both values go in with one arg call, so a percent sign with a digit inside a default or a
    // condition is not taken for a place to fill. The table comes first because the extra indexes
    // need it.
    return QStringList{QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (\n    %2\n)").arg(table, items.join(
                                                                                            QStringLiteral(",\n    ")))} +
           extra;
}

// Takes normalised text and rebuilds the statement in one fixed form, with upper-case keywords and
// IF NOT EXISTS. isIndexStatement and indexStatementsByName recognise indexes by that form.
std::optional<QStringList> translateIndex(const QString &s, QString *error)
{
    static const QRegularExpression head(
        QStringLiteral("^CREATE (UNIQUE )?INDEX (IF NOT EXISTS )?([A-Za-z_][A-Za-z0-9_]*) ON "
                       "([A-Za-z_][A-Za-z0-9_]*) ?\\("),
        kCI);
    const QRegularExpressionMatch m = head.match(s);
    const qsizetype open = m.hasMatch() ? m.capturedEnd() - 1 : -1;
    const qsizetype close = open < 0 ? -1 : closingParen(s, open);
    if (close < 0) {
        setError(error, QStringLiteral("an index statement of an unknown shape: ") + s.left(80));
        return std::nullopt;
    }
    // The first group is the indexed expression and the second the direction with its blank. "K
    // COLLATE NOCASE DESC" becomes lower(K COLLATE "C") DESC NULLS LAST.
    static const QRegularExpression nocaseKey(QStringLiteral("^(.*\\S) COLLATE NOCASE( (ASC|DESC))?$"), kCI);
    static const QRegularExpression persianKey(QStringLiteral("\\bCOLLATE PERSIAN\\b"), kCI);
    // Empty values in the file's place (first ascending, last descending), so that the lists'
    // orders, which keep that place, are read from the index.
    static const QRegularExpression descKey(QStringLiteral("\\sDESC$"), kCI);
    // SQLite ranks NULL below every value and the server ranks it above, so the place is written
    // out for each key: "K" gets NULLS FIRST and "K DESC" gets NULLS LAST.
    const auto nullsAsInFile = [](const QString &key) {
        return key + (descKey.match(key).hasMatch() ? QStringLiteral(" NULLS LAST") : QStringLiteral(" NULLS FIRST"));
    };
    QStringList keys;
    for (const QString &key : splitTopLevel(s.mid(open + 1, close - open - 1))) {
        const QRegularExpressionMatch k = nocaseKey.match(key);
        if (k.hasMatch())
            keys << nullsAsInFile(lowerKey(k.captured(1)) + k.captured(2));
        else
            keys << nullsAsInFile(replaceInCode(key, persianKey, QStringLiteral("COLLATE persian")));
    }
    // Whatever follows the key list, such as the WHERE of a partial index, is carried over as it
    // stands. If it still holds something of SQLite's own, translate() refuses it afterwards.
    return QStringList{QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2 ON %3 (%4)%5")
                           .arg(m.captured(1).toUpper(), m.captured(3), m.captured(4), keys.join(QStringLiteral(", ")),
                                s.mid(close + 1))};
}

std::optional<QStringList> translateInsert(const QString &s, QString *error)
{
    // OR IGNORE is the one conflict clause translated here. INSERT OR REPLACE passes through
    // unchanged and is then refused by sqliteOwn.
    static const QRegularExpression orIgnore(QStringLiteral("^INSERT OR IGNORE INTO\\b"), kCI);
    // The server's function for a character from its code is chr and takes a single code. The
    // replacement skips quoted pieces, so "char(" inside a text stays.
    static const QRegularExpression chr(QStringLiteral("\\bchar\\s*\\("), kCI);
    QString out = replaceInCode(s, chr, QStringLiteral("chr("));
    if (orIgnore.match(out).hasMatch()) {
        out.replace(orIgnore, QStringLiteral("INSERT INTO"));
        // The clause belongs at the very end, which works because normalised() has already removed
        // the ';'.
        out += QStringLiteral(" ON CONFLICT DO NOTHING");
    }
    Q_UNUSED(error);
    return QStringList{out};
}

// Every statement of an embedded script, translated, in order.
std::optional<QStringList> translatedScript(const QString &name, QString *error)
{
    const QString text = SchemaBuilder::scriptText(name);
    // An empty text counts as a missing script. Otherwise an office without tables or reference
    // rows could be built without any error.
    if (text.isEmpty()) {
        setError(error, QStringLiteral("missing script ") + name);
        return std::nullopt;
    }
    QStringList out;
    for (const QString &st : SchemaBuilder::splitStatements(text)) {
        // splitStatements keeps comments, so a piece may consist of nothing else. translate()
        // would refuse it as an unknown statement.
        if (normalised(st).isEmpty())
            continue;
        const std::optional<QStringList> t = ServerSchema::translate(st, error);
        if (!t)
            return std::nullopt;
        out << *t;
    }
    return out;
}

// Case matters here, which holds for translated statements because their keywords are written in
// upper case. The unique indexes that translateTable adds are caught too.
bool isIndexStatement(const QString &st)
{
    return st.startsWith(QLatin1String("CREATE INDEX")) || st.startsWith(QLatin1String("CREATE UNIQUE INDEX"));
}

// Stops at the first failure and undoes nothing. The caller has to hold the transaction and roll
// it back.
bool execAll(QSqlDatabase &db, const QStringList &statements, QString *error)
{
    for (const QString &st : statements) {
        QSqlQuery q(db);
        if (!q.exec(st)) {
            QString head = st.simplified();
            if (head.size() > 120)
                head = head.left(120) + QStringLiteral("...");
            setError(error, q.lastError().databaseText().trimmed() + QStringLiteral(" [") + head + u']');
            return false;
        }
    }
    return true;
}

// A quoted name is matched exactly, so it must be given in the server's own case, as read from its
// catalogue. A quote inside the name is doubled.
QString quoted(const QString &name)
{
    QString n = name;
    n.replace(u'"', QLatin1String("\"\""));
    return u'"' + n + u'"';
}

// The identity columns of the schema: (table, column), names as the server keeps them.
std::optional<QList<QPair<QString, QString>>> identityColumns(QSqlDatabase &db, QString *error)
{
    // These are the columns translateTable turned from AUTOINCREMENT into identities. The names
    // arrive folded to lower case, not as the script spells them.
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT table_name, column_name FROM information_schema.columns WHERE "
                               "table_schema = current_schema() AND is_identity = 'YES' ORDER BY table_name"))) {
        setError(error, q.lastError().databaseText().trimmed());
        return std::nullopt;
    }
    QList<QPair<QString, QString>> out;
    while (q.next())
        out.append({q.value(0).toString(), q.value(1).toString()});
    return out;
}

std::optional<QString> sequenceOf(QSqlDatabase &db, const QString &table, const QString &column, QString *error)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT pg_get_serial_sequence(?, ?)"));
    // The server parses the table argument as an identifier, so without quotes it would fold the
    // case. The column argument is taken literally, and quotes there would become part of the
    // name.
    q.addBindValue(quoted(table));
    q.addBindValue(column);
    // NULL means the column has no generator, which is treated as a failure just like a query that
    // did not run.
    if (!q.exec() || !q.next() || q.value(0).isNull()) {
        setError(error, QStringLiteral("no id generator for %1.%2: %3")
                            .arg(table, column, q.lastError().databaseText().trimmed()));
        return std::nullopt;
    }
    return q.value(0).toString();
}

} // namespace

namespace ServerSchema {

// Every script statement passes through here: it is normalised, handed to the translator for its
// kind, and the result is searched for leftovers of SQLite. An unknown kind is an error, so a new
// sort of statement in the scripts needs a branch of its own.
std::optional<QStringList> translate(const QString &statement, QString *error)
{
    const QString s = normalised(statement);
    std::optional<QStringList> out;
    if (s.startsWith(QLatin1String("CREATE TABLE"), Qt::CaseInsensitive))
        out = translateTable(s, error);
    else if (s.startsWith(QLatin1String("CREATE INDEX"), Qt::CaseInsensitive) ||
             s.startsWith(QLatin1String("CREATE UNIQUE INDEX"), Qt::CaseInsensitive))
        out = translateIndex(s, error);
    else if (s.startsWith(QLatin1String("INSERT "), Qt::CaseInsensitive))
        out = translateInsert(s, error);
    else {
        setError(error, QStringLiteral("a statement the server schema does not translate: ") + s.left(80));
        return std::nullopt;
    }
    if (!out)
        return std::nullopt;
    // The translated text is searched, not the source, because words such as AUTOINCREMENT are
    // legitimate before translation. The message quotes the source, which is easier to find in the
    // script.
    for (const QString &one : *out) {
        if (const std::optional<QString> own = sqliteOwn(one)) {
            setError(error, QStringLiteral("%1 has no counterpart on the server: %2").arg(*own, s.left(80)));
            return std::nullopt;
        }
    }
    return out;
}

QStringList preambleStatements()
{
    // fold_typed maps one character to one: keheh to kaf, alef maksura and Persian yeh to Arabic
    // yeh, Persian and Arabic-Indic digits to ASCII digits, the Arabic thousands separator to ','.
    QString from, to;
    // translate() on the server pairs the two texts by position, so both must grow together. If
    // `from` were longer, its surplus characters would be deleted from the typed text.
    auto map = [&](char16_t a, char16_t b) {
        from += QChar(a);
        to += QChar(b);
    };
    map(0x06A9, 0x0643);
    map(0x0649, 0x064A);
    map(0x06CC, 0x064A);
    // Each digit is mapped twice, once per script: for 3, both U+06F3 and U+0663 become '3'.
    for (char16_t d = 0; d < 10; ++d) {
        map(char16_t(0x06F0 + d), char16_t(u'0' + d));
        map(char16_t(0x0660 + d), char16_t(u'0' + d));
    }
    map(0x066C, u',');
    // These have to run before the tables, whose columns may name the persian collation. They are
    // plain CREATEs and fail if the object exists, which is why checkEmpty counts functions and
    // collations too.
    return {
        // Letters in Persian order, Latin case second; equal keys then by code point (a
        // deterministic collation), as the file's PERSIAN collation orders them.
        QStringLiteral("CREATE COLLATION persian (provider = icu, locale = 'fa-IR-u-ks-level2')"),
        QStringLiteral("CREATE COLLATION nocase (provider = icu, locale = 'und-u-ks-level2', deterministic = false)"),
        QStringLiteral("CREATE FUNCTION fold_typed(text) RETURNS text LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE "
                       "AS $fold$ SELECT translate($1, '%1', '%2') $fold$")
            .arg(from, to),
    };
}

// Together with indexStatements this covers the whole table script, each part in script order. The
// split lets a caller run every table before the first index.
std::optional<QStringList> tableStatements(QString *error)
{
    std::optional<QStringList> all = translatedScript(QStringLiteral("001_tables.sql"), error);
    if (all)
        all->removeIf(isIndexStatement);
    return all;
}

std::optional<QStringList> indexStatements(QString *error)
{
    std::optional<QStringList> all = translatedScript(QStringLiteral("001_tables.sql"), error);
    if (all)
        all->removeIf([](const QString &st) { return !isIndexStatement(st); });
    return all;
}

std::optional<QStringList> referenceStatements(QString *error)
{
    return translatedScript(QStringLiteral("002_reference.sql"), error);
}

// A plain CREATE, so running it on an office that already has a version table fails instead of
// adding a second row.
QStringList versionStatements(int version)
{
    return {QStringLiteral("CREATE TABLE schema_version (version INTEGER NOT NULL)"),
            QStringLiteral("INSERT INTO schema_version (version) VALUES (%1)").arg(version)};
}

bool checkEmpty(QSqlDatabase db, QString *error)
{
    QSqlQuery q(db);
    // The count takes in tables, partitioned tables, views, materialized views, sequences and
    // foreign tables, then functions and collations. Anything found could clash with what the
    // build creates.
    if (!q.exec(QStringLiteral(
            "SELECT current_database(), current_schema(), "
            "(SELECT pg_encoding_to_char(encoding) FROM pg_database WHERE datname = current_database()), "
            "(SELECT count(*) FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
            "   WHERE n.nspname = current_schema() AND c.relkind IN ('r', 'p', 'v', 'm', 'S', 'f')) + "
            "(SELECT count(*) FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
            "   WHERE n.nspname = current_schema()) + "
            "(SELECT count(*) FROM pg_collation c JOIN pg_namespace n ON n.oid = c.collnamespace "
            "   WHERE n.nspname = current_schema())")) ||
        !q.next()) {
        setError(error, QStringLiteral("بانک اطلاعاتی سرور خوانده نشد: ") + q.lastError().databaseText().trimmed());
        return false;
    }
    const QString name = q.value(0).toString();
    // The server gives NULL when no schema on the search path exists. The object count would then
    // be 0 and look like an empty database, so this is tested before the count.
    if (q.value(1).isNull()) {
        setError(error, QStringLiteral("بانک اطلاعاتی «%1» روی سرور طرحی (schema) برای ساختن جدولها ندارد.").arg(name));
        return false;
    }
    if (q.value(2).toString() != QLatin1String("UTF8")) {
        setError(error, QStringLiteral("بانک اطلاعاتی «%1» روی سرور با UTF8 ساخته نشده است (%2)؛ متن فارسی در آن "
                                       "درست نگه داشته نمی شود.")
                            .arg(name, q.value(2).toString()));
        return false;
    }
    // Texts without a collation of their own (dates, codes, the keys the lists page by) compare by
    // code point in the file; a database whose default order is a language's would order them
    // otherwise.
    QSqlQuery locale(db);
    if (!locale.exec(QStringLiteral("SELECT datlocprovider, datcollate FROM pg_database WHERE datname = "
                                    "current_database()")) ||
        !locale.next()) {
        setError(error, QStringLiteral("بانک اطلاعاتی سرور خوانده نشد: ") + locale.lastError().databaseText().trimmed());
        return false;
    }
    static const QStringList codePoint = {QStringLiteral("C"), QStringLiteral("POSIX"), QStringLiteral("C.UTF-8"),
                                          QStringLiteral("C.utf8")};
    // 'c' is the provider of the operating system's locales, and with it the listed names order by
    // code point. Any other provider is refused whatever its locale is called.
    if (locale.value(0).toString() != QLatin1String("c") || !codePoint.contains(locale.value(1).toString())) {
        setError(error, QStringLiteral("بانک اطلاعاتی «%1» روی سرور متنها را به ترتیب زبانی (%2) مقایسه می کند، نه "
                                       "به ترتیب کد نویسه ها مانند فایل. آن را چنین بسازید: CREATE DATABASE %1 "
                                       "TEMPLATE template0 ENCODING 'UTF8' LOCALE 'C'")
                            .arg(name, locale.value(0).toString() == QLatin1String("i")
                                           ? QStringLiteral("ICU")
                                           : locale.value(1).toString()));
        return false;
    }
    const qint64 objects = q.value(3).toLongLong();
    // Everything up to here is reading, so a refusal leaves the database as it was.
    if (objects > 0) {
        setError(error, QStringLiteral("بانک اطلاعاتی «%1» روی سرور خالی نیست (%2 جدول یا شیء دیگر دارد). دفتر فقط "
                                       "در یک بانک اطلاعاتی خالی ساخته می شود؛ چیزی در آن تغییر نکرد.")
                            .arg(name)
                            .arg(objects));
        return false;
    }
    return true;
}

// Gives -1 when the database cannot be read and 0 when there is no version table or it has no
// rows. checkVersion depends on telling these two apart.
int version(QSqlDatabase db)
{
    QSqlQuery q(db);
    // to_regclass answers NULL for a missing table. Selecting from the table directly would raise
    // an error, and inside a transaction that would make the following statements fail as well.
    if (!q.exec(QStringLiteral("SELECT to_regclass('schema_version') IS NOT NULL")) || !q.next())
        return -1;
    if (!q.value(0).toBool())
        return 0;
    if (!q.exec(QStringLiteral("SELECT max(version) FROM schema_version")) || !q.next())
        return -1;
    return q.value(0).isNull() ? 0 : q.value(0).toInt();
}

bool checkVersion(QSqlDatabase db, QString *error, Db::ServerRefusal *refusal)
{
    const int found = version(db);
    const int current = SchemaBuilder::currentVersion();
    Db::ServerRefusal why = Db::ServerRefusal::None;
    QString text;
    // Tested first, since -1 is also below the current version and would otherwise be reported as
    // an older office. A database without a version table gives 0 and does count as older.
    if (found < 0) {
        why = Db::ServerRefusal::Unreadable;
        text = CommonTexts::ServerUnreadable.arg(db.databaseName());
    } else if (found < current) {
        why = Db::ServerRefusal::Older;
        text = CommonTexts::ServerOfficeOlder.arg(db.databaseName()).arg(found);
    } else if (found > current) {
        why = Db::ServerRefusal::Newer;
        text = CommonTexts::ServerOfficeNewer.arg(db.databaseName()).arg(found);
    }
    if (refusal)
        *refusal = why;
    // Also reached when the versions match, and then it clears whatever text the caller had in
    // `error`.
    setError(error, text);
    return why == Db::ServerRefusal::None;
}

namespace {

// The current index statements that place empty values, by the name of their index, in the
// server's case.
std::optional<QHash<QString, QString>> indexStatementsByName(QString *error)
{
    // Matches the form translateIndex writes. The name is stored in lower case because the server
    // folds unquoted names, so it can be looked up with a name from the catalogue.
    static const QRegularExpression name(QStringLiteral("^CREATE (UNIQUE )?INDEX IF NOT EXISTS ([A-Za-z0-9_]+) ON "));
    const std::optional<QStringList> statements = indexStatements(error);
    if (!statements)
        return std::nullopt;
    QHash<QString, QString> out;
    for (const QString &st : *statements) {
        const QRegularExpressionMatch m = name.match(st);
        // The unique rules of a table's text keys place no empty values (a key is never empty).
        if (m.hasMatch() && st.contains(QLatin1String(" NULLS ")))
            out.insert(m.captured(2).toLower(), st);
    }
    return out;
}

} // namespace

std::optional<QStringList> outdatedIndexes(QSqlDatabase db, QString *error)
{
    const auto current = indexStatementsByName(error);
    if (!current)
        return std::nullopt;
    // A key's options: 1 descending, 2 empty values first. The file's place of empty values is
    // first ascending (2) and last descending (1); 0 and 3 are the server's own default.
    QSqlQuery q(db);
    // Finds indexes with at least one key in the server's default place for NULL: a plain
    // ascending key has option 0 and a plain descending one 3, while translateIndex yields 2 and
    // 1.
    if (!q.exec(QStringLiteral("SELECT c.relname FROM pg_index i JOIN pg_class c ON c.oid = i.indexrelid "
                               "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = current_schema() "
                               "AND EXISTS (SELECT 1 FROM unnest(i.indoption::int2[]) AS o(v) WHERE v IN (0, 3)) "
                               "ORDER BY c.relname"))) {
        setError(error, q.lastError().databaseText().trimmed());
        return std::nullopt;
    }
    // The query also finds the server's own indexes behind primary keys and unique rules. Keeping
    // the names known from the script leaves those out, so the result can be passed to
    // renewIndexes.
    QStringList out;
    while (q.next())
        if (current->contains(q.value(0).toString()))
            out << q.value(0).toString();
    return out;
}

bool renewIndexes(QSqlDatabase db, const QStringList &names, QString *error)
{
    const auto current = indexStatementsByName(error);
    if (!current)
        return false;
    // All names are checked before the transaction begins, so one unknown name means that no index
    // is dropped.
    QStringList statements;
    for (const QString &n : names) {
        if (!current->contains(n)) {
            setError(error, QStringLiteral("no index %1 in the table script").arg(n));
            return false;
        }
        // The drop must come first: the script's statement says IF NOT EXISTS and would otherwise
        // skip the index and leave the old one in place.
        statements << QStringLiteral("DROP INDEX IF EXISTS %1").arg(quoted(n)) << current->value(n);
    }
    // The server can roll back dropped and created indexes, so a failure halfway brings back the
    // old ones.
    if (!db.transaction()) {
        setError(error, db.lastError().databaseText().trimmed());
        return false;
    }
    // Another desk's reads may hold a table for a moment: waited for longer than a save waits.
    const bool ok = execAll(db, QStringList{QStringLiteral("SET LOCAL lock_timeout = '60s'")} + statements, error);
    if (!ok || !db.commit()) {
        // When a statement failed, execAll has already given the reason. The commit's own error is
        // read before the rollback, which could replace it.
        if (ok)
            setError(error, db.lastError().databaseText().trimmed());
        db.rollback();
        return false;
    }
    return true;
}

bool setIdentitiesPast(QSqlDatabase db, const QHash<QString, qint64> &floors, QString *error)
{
    // Callers may spell table names as the script does, while the catalogue gives them in lower
    // case, so the keys are folded before they are looked up.
    QHash<QString, qint64> floor;
    for (auto it = floors.cbegin(); it != floors.cend(); ++it)
        floor.insert(it.key().toLower(), it.value());
    const auto columns = identityColumns(db, error);
    if (!columns)
        return false;
    for (const auto &[table, column] : *columns) {
        const std::optional<QString> seq = sequenceOf(db, table, column, error);
        if (!seq)
            return false;
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SELECT COALESCE(max(%1), 0) FROM %2").arg(quoted(column), quoted(table))) ||
            !q.next()) {
            setError(error, q.lastError().databaseText().trimmed());
            return false;
        }
        // The generator must pass both the highest id in the table and the given floor. With ids
        // up to 7 and a floor of 12 it is set to 12, and the next row gets 13.
        const qint64 past = qMax(q.value(0).toLongLong(), floor.value(table.toLower(), 0));
        QSqlQuery set(db);
        // With true the value counts as used and the next id is one higher. A generator starting
        // at 1 cannot be set to 0, so a table without ids gets 1 with false, and its first row
        // gets 1.
        set.prepare(past >= 1 ? QStringLiteral("SELECT setval(?, ?, true)") : QStringLiteral("SELECT setval(?, ?, false)"));
        set.addBindValue(*seq);
        set.addBindValue(past >= 1 ? past : 1);
        if (!set.exec()) {
            setError(error, set.lastError().databaseText().trimmed());
            return false;
        }
    }
    return true;
}

std::optional<QHash<QString, qint64>> identitiesHandedOut(QSqlDatabase db, QString *error)
{
    // Turns the server's lower-case table names back into the script's spelling. A table the
    // script does not know keeps the name from the server.
    QHash<QString, QString> scriptName;
    for (const QString &t : SchemaBuilder::tableNames())
        scriptName.insert(t.toLower(), t);
    const auto columns = identityColumns(db, error);
    if (!columns)
        return std::nullopt;
    QHash<QString, qint64> out;
    for (const auto &[table, column] : *columns) {
        const std::optional<QString> seq = sequenceOf(db, table, column, error);
        if (!seq)
            return std::nullopt;
        QSqlQuery q(db);
        // The name comes from the server's catalogue, quoted by it.
        if (!q.exec(QStringLiteral("SELECT last_value, is_called FROM ") + *seq) || !q.next()) {
            setError(error, q.lastError().databaseText().trimmed());
            return std::nullopt;
        }
        const qint64 last = q.value(0).toLongLong();
        // With is_called false, last_value is the next id to be given, not one already used: an
        // untouched generator reads 1 and false, which gives 0. The result has the form
        // setIdentitiesPast takes as floors, and passing it there carries the counts over.
        out.insert(scriptName.value(table.toLower(), table), q.value(1).toBool() ? last : last - 1);
    }
    return out;
}

bool createFresh(QSqlDatabase db, const QString &masterPassword, QString *error)
{
    if (masterPassword.isEmpty()) {
        setError(error, QStringLiteral("کلمه عبور کاربر master نمی تواند خالی باشد."));
        return false;
    }
    if (!checkEmpty(db, error))
        return false;
    // Hashing comes before the transaction opens, so the deliberately slow work does not hold it
    // open, and a failure here leaves nothing to undo.
    const QString masterHash = PasswordHash::hash(masterPassword);
    if (masterHash.isEmpty()) {
        setError(error, QStringLiteral("ساختن رمز کلمه عبور ممکن نشد."));
        return false;
    }
    // Collects the reason from whichever step failed; the end of the method puts it behind one
    // general sentence for the user.
    QString detail;
    bool ok = db.transaction();
    if (!ok)
        detail = db.lastError().databaseText().trimmed();
    const auto tables = tableStatements(&detail);
    const auto indexes = indexStatements(&detail);
    const auto reference = referenceStatements(&detail);
    // The order matters: collations before the columns that name them, tables before indexes and
    // rows, and the id generators last, because rows inserted with their own ids do not move them.
    // The first failure skips the rest.
    ok = ok && tables && indexes && reference && execAll(db, preambleStatements(), &detail) &&
         execAll(db, *tables, &detail) && execAll(db, *indexes, &detail) && execAll(db, *reference, &detail) &&
         setIdentitiesPast(db, {}, &detail);
    if (ok) {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("UPDATE users SET UserPass = ? WHERE UserName = 'master'"));
        q.addBindValue(masterHash);
        // The user master must already be there from the reference script. An UPDATE that touches
        // no row succeeds on the server, so the row count is what shows that it is missing.
        ok = q.exec() && q.numRowsAffected() == 1;
        if (!ok)
            detail = QStringLiteral("master user: ") + q.lastError().databaseText().trimmed();
    }
    // Written in the same transaction as everything else, so an office with a version number is
    // also a complete one.
    ok = ok && execAll(db, versionStatements(SchemaBuilder::currentVersion()), &detail);
    if (ok && !db.commit()) {
        detail = db.lastError().databaseText().trimmed();
        ok = false;
    }
    if (!ok) {
        // The server undoes created tables, collations and functions along with the rows, so a
        // failed build leaves the database empty and it can be tried again.
        db.rollback();
        setError(error, QStringLiteral("ساختن بانک اطلاعاتی روی سرور ممکن نشد: ") + detail);
    }
    return ok;
}

} // namespace ServerSchema
