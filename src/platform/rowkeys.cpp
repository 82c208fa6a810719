// Tracing a list's order to the keys of its tables.
#include "platform/rowkeys.h"

#include "platform/directrows.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <sqlite3.h>

namespace {

// The keys of a table, each as the set of its columns (lower case): the row id under each of its
// names, the primary key, and every unique index of plain columns.
QList<QSet<QString>> keysOf(sqlite3 *db, const QString &schema, const QString &table)
{
    QList<QSet<QString>> keys;
    const QString quotedTable = u'"' + QString(table).replace(u'"', QStringLiteral("\"\"")) + u'"';
    const QString prefix = u'"' + QString(schema).replace(u'"', QStringLiteral("\"\"")) + QStringLiteral("\".");
    bool withoutRowId = false;
    QSet<QString> primary;
    QString integerKey;
    {
        DirectRows info(db, QStringLiteral("PRAGMA ") + prefix + QStringLiteral("table_info(") + quotedTable + u')', {});
        int keyColumns = 0;
        QString onlyKey, onlyType;
        while (info.next()) {
            if (info.value(5).toInt() > 0) {
                ++keyColumns;
                onlyKey = info.value(1).toString().toLower();
                onlyType = info.value(2).toString().toUpper();
                primary.insert(onlyKey);
            }
        }
        if (keyColumns == 1 && onlyType == QLatin1String("INTEGER"))
            integerKey = onlyKey;
    }
    {
        DirectRows list(db, QStringLiteral("PRAGMA ") + prefix + QStringLiteral("index_list(") + quotedTable + u')', {});
        QStringList unique;
        while (list.next())
            if (list.value(2).toInt() == 1)
                unique << list.value(1).toString();
        for (const QString &index : std::as_const(unique)) {
            DirectRows info(db,
                            QStringLiteral("PRAGMA ") + prefix + QStringLiteral("index_info(\"") +
                                QString(index).replace(u'"', QStringLiteral("\"\"")) + QStringLiteral("\")"),
                            {});
            QSet<QString> columns;
            bool plain = true;
            while (info.next()) {
                if (info.value(2).isNull())
                    plain = false; // an expression: no column holds its values
                else
                    columns.insert(info.value(2).toString().toLower());
            }
            if (plain && !columns.isEmpty())
                keys << columns;
        }
        // A table without a row id has no "rowid"; its primary key is its unique index above.
        DirectRows kind(db, QStringLiteral("SELECT sql FROM ") + prefix +
                                QStringLiteral("sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
                        {table});
        withoutRowId = kind.next() && kind.value(0).toString().contains(QLatin1String("WITHOUT ROWID"), Qt::CaseInsensitive);
    }
    if (!primary.isEmpty())
        keys << primary;
    if (!withoutRowId) {
        for (const char *name : {"rowid", "oid", "_rowid_"})
            keys << QSet<QString>{QString::fromLatin1(name)};
        if (!integerKey.isEmpty())
            keys << QSet<QString>{integerKey};
    }
    return keys;
}

// On a server: the columns of the result traced by the server itself (each result column's table
// and its column number there), and the keys of each table from its primary key and its unique
// indexes of plain columns. A table on a server has no row id.
QString serverFault(const DirectRows &statement, const QList<int> &columns)
{
    QHash<unsigned, QSet<int>> fromTable;
    for (int c : columns) {
        if (c < 0)
            continue;
        const unsigned table = statement.serverTable(c);
        const int column = statement.serverTableColumn(c);
        if (table == 0 || column <= 0)
            continue;
        fromTable[table].insert(column);
    }
    QStringList traced;
    for (auto it = fromTable.cbegin(); it != fromTable.cend(); ++it) {
        DirectRows keys(statement.serverConnection(),
                        QStringLiteral("SELECT CAST(i.indkey AS TEXT), CAST(CAST(i.indrelid AS regclass) AS TEXT) FROM pg_index i "
                                       "WHERE i.indrelid = CAST(? AS oid) AND i.indisunique AND i.indexprs IS NULL "
                                       "AND i.indpred IS NULL"),
                        {qlonglong(it.key())});
        QString name;
        while (keys.next()) {
            name = keys.value(1).toString();
            QSet<int> key;
            for (const QString &n : keys.value(0).toString().split(u' ', Qt::SkipEmptyParts))
                key.insert(n.toInt());
            if (!key.isEmpty() && !key.contains(0) && key.size() <= it->size() && it->contains(key))
                return QString();
        }
        QStringList numbers;
        for (int n : *it)
            numbers << QString::number(n);
        traced << (name.isEmpty() ? QString::number(it.key()) : name) + QStringLiteral(".#") + numbers.join(u',');
    }
    return traced.isEmpty()
               ? QStringLiteral("the terms that close its order are no columns of a table")
               : QStringLiteral("the terms that close its order (%1) are no key of a table").arg(traced.join(QStringLiteral(", ")));
}

} // namespace

QString RowKeys::fault(const DirectRows &statement, const QList<int> &columns)
{
    if (statement.onServer())
        return statement.isValid() ? serverFault(statement, columns) : QStringLiteral("its statement does not prepare");
    sqlite3_stmt *st = statement.statement();
    sqlite3 *db = statement.connection();
    if (!st || !db)
        return QStringLiteral("its statement does not prepare");
    // The table columns the terms come from, by table.
    QHash<QString, QSet<QString>> fromTable;
    QStringList traced;
    for (int c : columns) {
        if (c < 0)
            continue;
        const char *table = sqlite3_column_table_name(st, c);
        const char *column = sqlite3_column_origin_name(st, c);
        const char *schema = sqlite3_column_database_name(st, c);
        if (!table || !column)
            continue; // an expression: it names no column of a table
        const QString key = QString::fromUtf8(schema ? schema : "main") + u'\x1f' + QString::fromUtf8(table);
        fromTable[key].insert(QString::fromUtf8(column).toLower());
        traced << QString::fromUtf8(table) + u'.' + QString::fromUtf8(column);
    }
    for (auto it = fromTable.cbegin(); it != fromTable.cend(); ++it) {
        const QStringList where = it.key().split(u'\x1f');
        for (const QSet<QString> &key : keysOf(db, where.at(0), where.at(1)))
            if (key.size() <= it->size() && it->contains(key))
                return QString();
    }
    return traced.isEmpty()
               ? QStringLiteral("the terms that close its order are no columns of a table")
               : QStringLiteral("the terms that close its order (%1) are no key of a table").arg(traced.join(QStringLiteral(", ")));
}
