// The statements of a list read page by page, each page a statement of its own that is finished
// before the rows are shown: no statement stays open between two pages, so the list never holds
// the data file's snapshot while its window waits (a save of this desk or of another copy of the
// program, or a restore, is then seen at the next page and never refused because of the list).
//
// A page starts after the last row of the page before by the list's own order: its ORDER BY terms
// (the sort column's, then the tie-break) are the keys, read with every row, and the next page's
// statement asks for the rows that come after the last row's keys (a keyset). The keys are the
// output columns the terms name, or the term expressions added to the SELECT under names of their
// own; a term that names an output column is compared by that column's expression, and a term
// that folds a plain column the rows hold (Db::FoldFunction) is that column's value folded as it
// is read. The order
// ends with the key of the list's rows, so that no two rows share all their keys. The SELECT may
// hold placeholders of its own (a window bound inside a join): the filter's first values are
// theirs, and every statement made here binds them first.
//
// A list whose order no index gives is read another way (see SqlListModel): the keys of its rows
// in the list's order by one statement (orderStatement), then each page's rows by those keys
// (rowsStatement), found by the key of their own table whatever table the list reads first, so
// that the order is paid for once and not by every page.
//
// A list that cannot be read so (a compound or DISTINCT select, no key of its rows) is refused:
// keyed() is false and refusal() says why. No page ever runs the list again from its start.
#pragma once

#include "common/sqlfilter.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class ListPages
{
public:
    struct OrderTerm
    {
        QString expr; // the term without its direction (a COLLATE clause is kept)
        bool desc = false;
    };
    // The terms of an ORDER BY text (without the words ORDER BY), split at its top-level commas.
    static QList<OrderTerm> splitOrderBy(const QString &orderBy);
    // A term as two texts naming the same expression compare: without its collation, quotes,
    // blanks and brackets, in lower case.
    static QString sameness(const QString &expr);
    // The table a plain SELECT reads first: its name, and how the select's rows name it (its
    // alias when it has one). Empty when the select starts from a subquery, is compound or
    // DISTINCT, or cannot be read.
    struct Table
    {
        QString name;
        QString as;
    };
    static Table firstTable(const QString &select);

    struct List
    {
        QString select;  // the SELECT without condition, GROUP BY and ORDER BY
        SqlFilter filter;
        bool having = false; // the filter is a HAVING condition of a grouped select
        QString groupBy;
        QString orderBy; // the ORDER BY terms, without the words ORDER BY
        // The terms of the order that together name one row of the list (their indexes among
        // the ORDER BY terms): its GROUP BY terms, or the key of its table. Empty: none known.
        QList<int> rowKey;
    };
    explicit ListPages(const List &list);

    // Whether the list can be read page by page by its keys; refusal() says why not.
    bool keyed() const { return m_keyed; }
    QString refusal() const { return m_refusal; }
    int keyCount() const { return int(m_terms.size()); }
    // The output column holding key `i` in a page's rows.
    QString keyColumn(int i) const { return m_keyColumns.at(i); }
    // Whether key `i` is the folded value of its column (Db::FoldFunction of a column the rows
    // hold): a reader folds the value it reads there (Db::foldedValue).
    bool keyFolded(int i) const { return m_keyFolded.at(i); }

    // Where a page starts.
    struct After
    {
        QVariantList keys; // the last row's keys; empty: the first page
        // The list is sorted descending by a first key that may be empty (NULL): the page after the
        // last row with that key filled reads the rows where it is empty, which come last.
        bool emptyFirstKey = false;
    };
    // Whether the rows after `after` run on into rows whose first key is empty, read by a page of
    // their own (see After::emptyFirstKey).
    bool hasEmptyTail(const After &after) const;

    // The statement of the page after `after`, with its values in order (the select's, the
    // filter's and the keys').
    QString statement(const After &after, QVariantList *values) const;
    bool grouped() const { return !m_list.groupBy.isEmpty(); }
    int rowKeyCount() const { return int(m_list.rowKey.size()); }
    // The output column holding part `part` of a row's key in a page's rows.
    QString rowKeyColumn(int part) const { return m_keyColumns.at(m_list.rowKey.at(part)); }
    bool rowKeyFolded(int part) const { return m_keyFolded.at(m_list.rowKey.at(part)); }
    // The value of key `i` (or of a row's key part) as a reader reads it from keyColumn(i).
    QVariant keyValue(int i, const QVariant &read) const;
    QVariant rowKeyValue(int part, const QVariant &read) const { return keyValue(m_list.rowKey.at(part), read); }
    // Whether column `column` of table `child` names exactly one row of table `parent` by its
    // key `key` in every row: a foreign key the database keeps, on a column never empty.
    using KeptForeignKey =
        std::function<bool(const QString &child, const QString &column, const QString &parent, const QString &key)>;
    // Every row's key in the list's order: the parts of the row's key, then `columns` (output
    // columns of the list), of the list's rows that meet `outer` (a condition on the output
    // columns, named as q."field"; empty: all).
    //
    // With `kept`, a join that the order, the filter and the columns asked for do not use is left
    // out of it where it gives each row exactly one row: an inner join of a table by its key, which
    // a column of a table joined before holds as a foreign key the database keeps and never empty
    // (kept() says which). The order then joins only the tables it reads: the rows are the same.
    QString orderStatement(const QStringList &columns, const SqlFilter &outer, QVariantList *values,
                           const KeptForeignKey &kept = {}) const;
    // The condition of the rows whose keys are among `keys`, each the values of the parts
    // `parts` of a row's key in that order. A key is compared as stored: a NULL part finds the
    // rows where it is NULL, and a text finds texts only.
    SqlFilter rowKeyCondition(const QList<int> &parts, const QList<QVariantList> &keys) const;
    // Every row of the list, its keys among its columns, in no order: the list's own plan; with
    // `filterChecked`, the filter's terms only checked, so that no index of theirs finds the rows.
    QString allRowsStatement(QVariantList *values, bool filterChecked = false) const
    {
        return assemble({}, {}, {}, {}, false, values, filterChecked ? FindBy::Key : FindBy::Filter);
    }
    // The rows of the list that meet `keys` (a rowKeyCondition), in no order, found by their key.
    QString rowsStatement(const SqlFilter &keys, QVariantList *values) const;

private:
    QString selectWithKeys() const;
    // The rows after `after` in the list's order; `firstInRange`: the statement holds the first
    // key's range from the last row's on (see statement()).
    QString keysetCondition(const After &after, bool firstInRange, QVariantList *values) const;
    // What finds a statement's rows: the filter's terms (an index they offer), the rows' key (the
    // filter's terms are only checked), the first key's range where a page starts (the filter's
    // bound of the first key on that side is only checked), or the first key being empty (the
    // filter's bounds of it are only checked).
    enum class FindBy { Filter, Key, FirstKeyRange, FirstKeyEmpty };
    // The keyed select with its own condition, the list's filter and `where`/`having` added,
    // grouped, and ordered by the list's order when `ordered`.
    QString assemble(const QStringList &where, const QVariantList &whereValues, const QStringList &having,
                     const QVariantList &havingValues, bool ordered, QVariantList *values,
                     FindBy findBy = FindBy::Filter) const;
    // The same on `select` (a select of the list's rows whose own WHERE starts at `selectWhere`).
    QString assembleOn(const QString &select, int selectWhere, const QStringList &where,
                       const QVariantList &whereValues, const QStringList &having, const QVariantList &havingValues,
                       bool ordered, QVariantList *values, FindBy findBy = FindBy::Filter) const;
    // The list's select giving only the output columns `names`, without the joins that nothing
    // else of it uses and that give each row exactly one row (`kept`); empty when it leaves out
    // no join or cannot be read so. `selectWhere` gets where its own WHERE starts (-1: none).
    QString narrowedSelect(const QStringList &names, const KeptForeignKey &kept, int *selectWhere) const;

    List m_list;
    QList<OrderTerm> m_terms;
    QStringList m_keyColumns;
    QList<bool> m_keyFolded; // each key: the folded value of its column
    QStringList m_injected; // "expr AS name" added to the SELECT
    int m_selectWhere = -1; // where the select's own WHERE starts, -1 when it has none
    int m_selectValues = 0; // the select's own placeholders: the filter's first values are theirs
    bool m_keyed = false;
    QString m_refusal;
    bool m_firstKeyGrouped = false; // the first key is a GROUP BY term: its range may go in WHERE
};
