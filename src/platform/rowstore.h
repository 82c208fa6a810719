// The rows a list has read, held as bytes one row after another in blocks of a megabyte: each
// value a tag and a number (an integer in as few bytes as it needs, a real in eight), a blob in
// place, and a text as the place of its stored UTF-8 in a pool that keeps every distinct text
// once. A list's rows repeat their texts (a customer's name and numbers on each of its
// instalments, an insurer's name on thousands): a row of forty columns takes about two hundred
// bytes so, where the same row as QVariants takes a few kilobytes. A column whose texts seldom
// repeat (the names of a list of customers) has them written in its rows instead: looking each up
// in the pool would cost more than the rest of reading it, and save nothing. A value is made
// again, as DirectRows::value() gives it, when it is asked for.
//
// Stores made by sibling() share one pool: their rows move between them as bytes.
#pragma once

#include <QByteArray>
#include <QList>
#include <QVariant>
#include <memory>
#include <vector>

class DirectRows;

class RowStore
{
public:
    RowStore();
    // An empty store that shares this one's pool of texts.
    RowStore sibling() const;

    qsizetype size() const { return qsizetype(m_rows.size()); }
    bool isEmpty() const { return m_rows.empty(); }
    // Drops the rows (the pool stays while a sibling uses it).
    void clear();

    // The current row of `rows`: its columns `columns`, in that order.
    void append(const DirectRows &rows, const QList<int> &columns);
    // A row of values as DirectRows::value() gives them.
    void append(const QVariantList &row);
    // Row `row` of `from`.
    void append(const RowStore &from, qsizetype row);
    // Every row of `from`, after these.
    void append(RowStore &&from);
    // Rows `rows` of this store (each once), in that order, become its rows; the others are
    // dropped. No row's bytes move.
    void keepInOrder(const std::vector<qsizetype> &rows);

    // Value `column` of row `row`; an invalid QVariant outside the rows or the row's columns.
    QVariant value(qsizetype row, int column) const;
    // Every value of row `row`.
    QVariantList row(qsizetype row) const;
    // The bytes its rows take (their blocks as written, without the room left in the last) and,
    // shared with its siblings, the pool's texts and table.
    qsizetype heldBytes() const;

private:
    struct Place
    {
        quint32 block;
        quint32 offset;
    };
    // Every distinct text once, each as its length and its UTF-8, found again by its bytes through
    // an open table of their places (a slot holds a place plus one, 0 when free, and the text's
    // hash: a probe that meets another text's slot passes it without reading the pool, and the
    // table grows without hashing the texts again).
    struct Slot
    {
        quint32 at = 0;
        quint32 hash = 0;
    };
    struct Pool
    {
        QByteArray bytes;
        std::vector<Slot> table;
        size_t used = 0;
        // The place of `text`, put in the pool unless it is there already (`known`).
        quint32 place(const char *text, qsizetype size, bool *known);
        void grow();
    };

    void appendFromServer(const DirectRows &rows, const QList<int> &columns);
    // Value `column` of the row being written: a text.
    void appendText(int column, const char *text, qsizetype size);
    void appendInteger(qint64 v);
    void appendReal(double v);
    void appendBlob(const char *data, qsizetype size);
    void appendValue(int column, const QVariant &v);
    void endRow();
    const char *start(qsizetype row) const;
    const char *end(qsizetype row) const;
    const char *skip(const char *p) const;
    QVariant valueAt(const char *p) const;

    static constexpr qsizetype BlockSize = 1 << 20;
    std::shared_ptr<Pool> m_pool;
    std::vector<QByteArray> m_blocks;
    std::vector<Place> m_rows;
    // Each row's length, kept once the rows no longer follow one another in their blocks in their
    // order (keepInOrder): empty until then, then one for each row.
    std::vector<quint32> m_lengths;
    void keepLengths();
    QByteArray m_row; // the row being written
    // How each column's texts were found in the pool lately: while fewer than a quarter of a
    // window of them were, its texts are written in its rows and only one in TryEvery looked up.
    struct TextColumn
    {
        quint32 tried = 0, known = 0, skipped = 0;
        bool inRows = false;
    };
    std::vector<TextColumn> m_texts;
};
