// Pages after the last row's keys.
#include "platform/afterkeysreader.h"

#include "platform/directrows.h"
#include "platform/listquery.h"
#include "platform/serversql.h"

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

// The rows a page's statement on a server may read past the page: room for a run of rows with the
// page's last keys (a list's keys are unique but for rows that differ only in how a value is
// stored).
constexpr qint64 LimitSpare = 16;

} // namespace

AfterKeysReader::AfterKeysReader(const ListQuery &query, const ListPages &pages, const RowStore &pool)
    : m_query(query), m_pages(pages), m_pool(pool.sibling())
{
}

QString AfterKeysReader::statement(const ListPages::After &after, QVariantList *values) const
{
    return m_query.narrowed(m_pages.statement(after, values), values);
}

QString AfterKeysReader::limitedOnServer(const QSqlDatabase &db, const QString &sql, int count, qint64 *limit)
{
    *limit = -1;
    if (count < 0 || !ServerSql::on(db))
        return sql; // on a file a page's statement reads on until its reader stops
    *limit = qint64(count) + LimitSpare;
    return sql + QStringLiteral(" LIMIT %1").arg(*limit);
}

QString AfterKeysReader::nextStatement(int count, QVariantList *values) const
{
    if (m_atEnd)
        return QString();
    ListPages::After after;
    after.keys = m_lastKeys;
    qint64 limit = 0;
    return limitedOnServer(m_query.database(), statement(after, values), count, &limit);
}

// One page: a statement prepared, read for `count` rows (and the rows after them with the same
// keys, so that a page never ends inside a run of equal keys) and finished at once. Straight
// through SQLite: QtSql's cost per value would make a list's opening half again the time of its
// statement.
// On a server a page's statement says how many rows it may read: a server plans a statement for
// all its rows unless told otherwise, and a list over the whole history would be joined and sorted
// whole for its first page, where a limit lets it walk the index of the list's order. A page whose
// limit ended it inside a run of equal keys is read again without one.
RowStore AfterKeysReader::read(int count)
{
    RowStore chunk = m_pool.sibling();
    if (m_atEnd)
        return chunk;
    const QList<ListColumn> &columns = m_query.columns;
    bool emptyTail = false; // this statement reads the rows with an empty first key from their start
    bool unlimited = count == std::numeric_limits<int>::max();
    for (;;) {
        ListPages::After after;
        after.keys = m_lastKeys; // none before the first page
        after.emptyFirstKey = emptyTail;
        QVariantList values;
        qint64 limit = -1;
        const QString sql = limitedOnServer(m_query.database(), statement(after, &values), unlimited ? -1 : count - int(chunk.size()), &limit);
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
        RowStore page = m_pool.sibling(); // this statement's rows
        qint64 read = 0;
        bool more = true;
        while (more && chunk.size() + page.size() < count && (more = q.next())) {
            ++read;
            page.append(q, index);
            readAdded(&lastAdded);
        }
        QVariantList lastKeys = m_lastKeys;
        if (!page.isEmpty()) {
            lastKeys.clear();
            for (int k = 0, a = 0; k < keyIndex.size(); ++k)
                lastKeys.append(m_pages.keyValue(k, keyInRow.at(k) >= 0 ? page.value(page.size() - 1, keyInRow.at(k))
                                                                        : lastAdded.at(a++)));
        }
        // Rows with the very keys of the last row belong to this page: the next one starts after
        // them. Keys are compared as stored (a NULL is not an empty text), so the next page's
        // condition, which tells them apart, takes up exactly where this page ends.
        const QByteArray last = identityOf(lastKeys);
        while (more && (more = q.next())) {
            ++read;
            QByteArray id;
            for (int k = 0; k < keyIndex.size(); ++k) {
                if (m_pages.keyFolded(k))
                    DirectRows::appendIdentity(m_pages.keyValue(k, q.value(keyIndex.at(k))), &id);
                else
                    q.appendIdentity(keyIndex.at(k), &id);
            }
            if (id != last)
                break;
            page.append(q, index);
        }
        if (!q.errorText().isEmpty()) {
            chunk.append(std::move(page));
            m_lastKeys = lastKeys;
            fail(QSqlError(QString(), q.errorText(), QSqlError::StatementError));
            return chunk;
        }
        if (!more && limit >= 0 && read >= limit) {
            unlimited = true; // the limit, not the rows, ended it: read again without one
            continue;
        }
        m_lastKeys = lastKeys;
        chunk.append(std::move(page));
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
