// Pages after the last row's keys.
#include "platform/afterkeysreader.h"

#include "platform/directrows.h"
#include "platform/listquery.h"

#include <limits>

namespace {

// The keys of a row as exact bytes: two rows have the same keys only when the database stores the
// same values (NULL is not an empty text, 5 is not "5").
QByteArray identityOf(const QVariantList &keys)
{
    QByteArray id;
    for (const QVariant &v : keys)
        DirectRows::appendIdentity(v, &id);
    return id;
}

} // namespace

AfterKeysReader::AfterKeysReader(const ListQuery &query, const ListPages &pages, const RowStore &pool)
    : m_query(query), m_pages(pages), m_pool(pool.sibling())
{
}

QString AfterKeysReader::statement(const ListPages::After &after, QVariantList *values) const
{
    return m_query.narrowed(m_pages.statement(after, values), values);
}

QString AfterKeysReader::nextStatement(int count, QVariantList *values) const
{
    Q_UNUSED(count); // a page's statement reads on until its reader stops
    if (m_atEnd)
        return QString();
    ListPages::After after;
    after.keys = m_lastKeys;
    return statement(after, values);
}

// One page: a statement prepared, read for `count` rows (and the rows after them with the same
// keys, so that a page never ends inside a run of equal keys) and finished at once. Straight
// through SQLite: QtSql's cost per value would make a list's opening half again the time of its
// statement.
RowStore AfterKeysReader::read(int count)
{
    RowStore chunk = m_pool.sibling();
    if (m_atEnd)
        return chunk;
    const QList<ListColumn> &columns = m_query.columns;
    bool emptyTail = false; // this statement reads the rows with an empty first key from their start
    for (;;) {
        ListPages::After after;
        after.keys = m_lastKeys; // none before the first page
        after.emptyFirstKey = emptyTail;
        QVariantList values;
        const QString sql = statement(after, &values);
        DirectRows q(m_query.database(), sql, values);
        if (!q.isValid()) {
            fail(QSqlError(QString(), q.errorText(), QSqlError::StatementError));
            return chunk;
        }
        QList<int> keyIndex, index;
        for (int k = 0; k < m_pages.keyCount(); ++k)
            keyIndex.append(q.columnOf(m_pages.keyColumn(k)));
        for (const ListColumn &c : columns)
            index.append(q.columnOf(c.field));
        if (keyIndex.contains(-1) || index.contains(-1)) {
            const int missing = int(index.indexOf(-1));
            fail(QSqlError(missing >= 0 ? QStringLiteral("the list has no column %1").arg(columns.at(missing).field)
                                        : QStringLiteral("the list's keys are not among its columns"),
                           QString(), QSqlError::StatementError));
            return chunk;
        }
        // A key that is a column of the list is taken from the row as read; only the keys added
        // to the select are read apart, and only those of the page's last row are kept.
        QList<int> keyInRow, added;
        for (int k = 0; k < keyIndex.size(); ++k) {
            keyInRow.append(int(index.indexOf(keyIndex.at(k))));
            if (keyInRow.last() < 0)
                added.append(k);
        }
        QVariantList lastAdded(added.size());
        auto readAdded = [&](QVariantList *into) {
            for (int a = 0; a < added.size(); ++a)
                (*into)[a] = q.value(keyIndex.at(added.at(a)));
        };
        bool more = true;
        const qsizetype before = chunk.size();
        while (more && chunk.size() < count && (more = q.next())) {
            chunk.append(q, index);
            readAdded(&lastAdded);
        }
        if (chunk.size() > before) {
            m_lastKeys.clear();
            for (int k = 0, a = 0; k < keyIndex.size(); ++k)
                m_lastKeys.append(keyInRow.at(k) >= 0 ? chunk.value(chunk.size() - 1, keyInRow.at(k)) : lastAdded.at(a++));
        }
        // Rows with the very keys of the last row belong to this page: the next one starts after
        // them. Keys are compared as stored (a NULL is not an empty text), so the next page's
        // condition, which tells them apart, takes up exactly where this page ends.
        const QByteArray last = identityOf(m_lastKeys);
        while (more && (more = q.next())) {
            QByteArray id;
            for (int column : std::as_const(keyIndex))
                q.appendIdentity(column, &id);
            if (id != last)
                break;
            chunk.append(q, index);
        }
        if (!q.errorText().isEmpty()) {
            fail(QSqlError(QString(), q.errorText(), QSqlError::StatementError));
            return chunk;
        }
        if (more)
            return chunk; // the statement is finished as `q` goes
        // The rows ran out. In a descending order the rows with an empty first key come after
        // every value: they are read by a statement of their own.
        if (!emptyTail && m_pages.hasEmptyTail({m_lastKeys, false})) {
            emptyTail = true;
            continue;
        }
        m_atEnd = true;
        return chunk;
    }
}

RowStore AfterKeysReader::readRest()
{
    return read(std::numeric_limits<int>::max());
}
