// What a list of a SELECT is, and the statements it runs: the SELECT with its columns, filter,
// grouping, tie-break and sort, the statement of the whole list in its order, the page statements'
// plan (ListPages::List), and the find text's condition. Every part of a list (its readers, its
// counter) reads the list through it; it holds no rows and runs nothing but the look-up of the
// table whose row id closes an order.
#pragma once

#include "common/sqlfilter.h"
#include "platform/listcolumn.h"
#include "platform/listpages.h"

#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

class QSqlQuery;

class ListQuery
{
public:
    QString select; // without its condition, GROUP BY and ORDER BY
    QList<ListColumn> columns;
    SqlFilter filter;
    bool having = false; // the filter is a HAVING condition of a grouped SELECT
    QString groupBy;
    QString tieBreak;
    // The column whose order is read through its own SELECT (see SqlListModel::setOrderedSelect).
    int orderedColumn = -1;
    QString orderedSelect;
    QString orderedGroupBy;
    // The sort of the run: a column (-1: none) and its direction.
    int sortColumn = -1;
    Qt::SortOrder order = Qt::AscendingOrder;
    // The find text, folded as searches fold it (empty: none).
    QString find;
    // Every run reads the rows whole, in their order, by one statement, and holds them (see
    // SqlListModel::setReadWhole).
    bool readWhole = false;

    // The connection to read from (the thread's own connection unless set).
    void setDatabase(const QSqlDatabase &db);
    QSqlDatabase database() const;
    // The tables may have changed: the table of a SELECT's row id is looked up again.
    void forgetTables() const
    {
        m_rowIdFor.clear();
        m_typesFor.clear();
    }

    // A column name quoted for SQL.
    static QString quoted(const QString &field);
    // The SELECT with its condition and grouping, in no order.
    QString baseStatement() const;
    // The whole list in its order.
    QString statement() const;
    // What the run's pages are read by: the list's own SELECT, or the sort column's own one.
    ListPages::List pagesList() const;
    // What a run's count belongs to: the list's statement and values, whatever its order.
    QString countKey() const;

    // The condition of the find text over the output of a statement named q (values bound).
    QString findCondition(QVariantList *values) const;
    // `sql` narrowed by the find text (as it is without one).
    QString narrowed(const QString &sql, QVariantList *values) const;
    // The statement of the rows shown: the list in its order, narrowed by the find text.
    QString shownStatement(QVariantList *findValues) const;

    // Prepares `sql` on `q`, binds the filter's values and then `extra`, and runs it.
    bool bindAndRun(QSqlQuery &q, const QString &sql, const QVariantList &extra = {}) const;

private:
    // An order's ORDER BY terms and which of them name a row (see ListPages::List::rowKey).
    struct OrderPlan
    {
        QStringList terms;
        QList<int> rowKey;
    };
    // The order of `from` grouped by `grouping` (the list's own SELECT or its sort column's).
    OrderPlan orderPlan(const QString &from, const QString &grouping) const;
    QString rowIdOwner(const QString &select) const;
    bool holdsText(const QString &select, const QString &grouping, const QString &field) const;

    QSqlDatabase m_db;
    bool m_ownDb = false;
    mutable QString m_rowIdFor; // the SELECT whose first table was looked up, and how its rows name it
    mutable QString m_rowIdOwner;
    mutable QString m_typesFor; // the SELECT whose output columns' types were looked up, and those not texts
    mutable QSet<QString> m_notTexts;
};
