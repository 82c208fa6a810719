// The rows a list has read, held as the bytes DirectRows::appendIdentity writes for each value
// (a tag, then eight bytes of a number or the stored UTF-8 of a text), one row after another in
// blocks of a megabyte. A row of a list takes a few hundred bytes so, where the same row as
// QVariants takes a few kilobytes: a list read to its end holds its rows in a tenth of the memory.
// A value is made again, as DirectRows::value() gives it, when it is asked for.
#pragma once

#include <QByteArray>
#include <QList>
#include <QVariant>
#include <vector>

class DirectRows;

class RowStore
{
public:
    qsizetype size() const { return qsizetype(m_rows.size()); }
    bool isEmpty() const { return m_rows.empty(); }
    void clear();

    // The current row of `rows`: its columns `columns`, in that order.
    void append(const DirectRows &rows, const QList<int> &columns);
    // A row of values as DirectRows::value() gives them.
    void append(const QVariantList &row);
    // Row `row` of `from`.
    void append(const RowStore &from, qsizetype row);
    // Every row of `from`, after these.
    void append(RowStore &&from);

    // Value `column` of row `row`; an invalid QVariant outside the rows or the row's columns.
    QVariant value(qsizetype row, int column) const;
    // Every value of row `row`.
    QVariantList row(qsizetype row) const;
    // The bytes of row `row` (one value after another, as appendIdentity writes them).
    QByteArray bytes(qsizetype row) const;

private:
    struct Place
    {
        quint32 block;
        quint32 offset;
    };
    void appendBytes(const char *data, qsizetype size);
    const char *start(qsizetype row) const;
    const char *end(qsizetype row) const;

    static constexpr qsizetype BlockSize = 1 << 20;
    std::vector<QByteArray> m_blocks;
    std::vector<Place> m_rows;
    QByteArray m_scratch;
};
