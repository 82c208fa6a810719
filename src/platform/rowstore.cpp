// A list's rows held as bytes.
#include "platform/rowstore.h"

#include "platform/directrows.h"

#include <algorithm>
#include <cstring>
#include <sqlite3.h>

namespace {

// Tags of the values: NULL, an integer, a real, a text of the pool, a text in the row, a blob.
constexpr char Null = 'N', Integer = 'I', Real = 'R', Text = 'T', OwnText = 'O', Blob = 'B';

// A column's texts are judged by windows of this many looked up in the pool: where fewer than a
// quarter of them were there already, its texts are written in their rows, and only every
// TryEvery-th is looked up, until a window of those finds a quarter again.
constexpr quint32 Window = 128, TryEvery = 16;

// Writes seven bits a byte, the lowest first, with the high bit set on every byte but the last.
// 300 becomes 0xAC 0x02: its low seven bits (0x2C) with the mark, then 300 >> 7 = 2. Zero still
// takes one byte.
void putVarint(quint64 v, QByteArray *out)
{
    while (v >= 0x80) {
        out->append(char(v | 0x80));
        v >>= 7;
    }
    out->append(char(v));
}

// Leaves `p` just behind the number, and callers rely on that to find what follows. There is no
// bound to stop at, so `p` must stand where putVarint wrote.
quint64 getVarint(const char *&p)
{
    quint64 v = 0;
    int shift = 0;
    for (;;) {
        const auto b = quint8(*p++);
        v |= quint64(b & 0x7f) << shift;
        if (!(b & 0x80))
            return v;
        shift += 7;
    }
}

// Integers near zero either side in few bytes.
quint64 zigzag(qint64 v) { return (quint64(v) << 1) ^ quint64(v >> 63); }
// The sign sits in the lowest bit: 0, -1, 1, -2 are stored as 0, 1, 2, 3. For 5, 5 >> 1 is 2, and
// 2 ^ -1 gives -3 back.
qint64 unzigzag(quint64 v) { return qint64(v >> 1) ^ -qint64(v & 1); }

} // namespace

namespace {

// A text's hash, eight bytes at a time: a list reads hundreds of thousands of texts, and a
// general hash of Qt's cost a tenth of reading them here. Only the pool's table uses it.
quint32 hashOf(const char *text, qsizetype size)
{
    constexpr quint64 Odd = 0x9E3779B97F4A7C15ull;
    // Starting from the length keeps apart texts that differ only in trailing zero bytes, which
    // the zero-filled last word below would make equal.
    quint64 h = quint64(size) * Odd;
    qsizetype i = 0;
    for (; i + 8 <= size; i += 8) {
        quint64 w;
        memcpy(&w, text + i, sizeof w);
        h = (h ^ w) * Odd;
        h ^= h >> 29;
    }
    if (i < size) {
        quint64 w = 0;
        memcpy(&w, text + i, size_t(size - i));
        h = (h ^ w) * Odd;
        h ^= h >> 29;
    }
    // A product carries only upwards, while the table picks a slot by the low bits, so the high
    // half is folded down before and after the last product.
    h ^= h >> 32;
    h *= 0xD6E8FEB86659FD93ull;
    h ^= h >> 32;
    return quint32(h);
}

} // namespace

// The size stays a power of two (1024, then doubled), so that `size - 1` works as a mask. Entries
// are known to be distinct, so each one goes to the first free slot from its hash without
// comparing texts.
void RowStore::Pool::grow()
{
    std::vector<Slot> old = std::move(table);
    table.assign(old.empty() ? 1024 : old.size() * 2, Slot{});
    const size_t mask = table.size() - 1;
    for (const Slot &s : old) {
        if (!s.at)
            continue;
        size_t i = s.hash & mask;
        while (table[i].at)
            i = (i + 1) & mask;
        table[i] = s;
    }
}

quint32 RowStore::Pool::place(const char *text, qsizetype size, bool *known)
{
    // At most half the slots are ever taken, so the probe below always meets a free one and ends.
    // The first text makes the table (2 > 0); in a table of 1024 the 513th makes it grow (1026 >
    // 1024). This has to come before the mask is taken.
    if ((used + 1) * 2 > table.size())
        grow();
    const size_t mask = table.size() - 1;
    const quint32 hash = hashOf(text, size);
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot s = table[i];
        if (!s.at) {
            const auto at = quint32(bytes.size());
            putVarint(quint64(size), &bytes);
            bytes.append(text, size);
            table[i] = Slot{at + 1, hash};
            ++used;
            *known = false;
            return at;
        }
        if (s.hash != hash)
            continue;
        // Equal hashes only suggest equal texts; the length and the bytes decide. getVarint moves
        // `p` from the stored length to the text itself.
        const char *p = bytes.constData() + (s.at - 1);
        if (qsizetype(getVarint(p)) == size && memcmp(p, text, size_t(size)) == 0) {
            *known = true;
            return s.at - 1;
        }
    }
}

RowStore::RowStore() : m_pool(std::make_shared<Pool>()) {}

RowStore RowStore::sibling() const
{
    RowStore s;
    s.m_pool = m_pool;
    return s;
}

void RowStore::clear()
{
    m_blocks = {};
    m_rows = {};
    m_lengths = {};
    m_texts = {};
    // Rows of a sibling hold places in the pool, so a shared pool must stay as it is. Texts are
    // not removed one by one: a store alone with its pool starts a new one.
    if (m_pool.use_count() == 1)
        m_pool = std::make_shared<Pool>();
}

void RowStore::appendText(int column, const char *text, qsizetype size)
{
    if (size_t(column) >= m_texts.size())
        m_texts.resize(size_t(column) + 1);
    TextColumn &texts = m_texts[size_t(column)];
    // While a column is written in its rows, 15 texts in a row end here and the 16th goes on to
    // the pool.
    if (texts.inRows && ++texts.skipped < TryEvery) {
        m_row.append(OwnText);
        putVarint(quint64(size), &m_row);
        m_row.append(text, size);
        return;
    }
    texts.skipped = 0;
    bool known = false;
    m_row.append(Text);
    // The row keeps an offset into the pool, not a pointer, so it stays right when the pool's
    // bytes move as they grow.
    putVarint(m_pool->place(text, size, &known), &m_row);
    texts.known += known;
    // Of 128 texts looked up, 31 known ones (31 * 4 = 124) send the column to its rows, 32 keep it
    // in the pool. With only one in 16 looked up, a window spans 2048 texts.
    if (++texts.tried == Window) {
        texts.inRows = texts.known * 4 < Window;
        texts.tried = texts.known = 0;
    }
}

void RowStore::appendInteger(qint64 v)
{
    m_row.append(Integer);
    putVarint(zigzag(v), &m_row);
}

void RowStore::appendReal(double v)
{
    m_row.append(Real);
    m_row.append(reinterpret_cast<const char *>(&v), sizeof v);
}

void RowStore::appendBlob(const char *data, qsizetype size)
{
    m_row.append(Blob);
    putVarint(quint64(size), &m_row);
    m_row.append(data, size);
}

// What is stored is the kind of value, not its exact type: a bool or an int comes back as a
// qlonglong, and a type without a case of its own comes back as the text toString() made of it.
void RowStore::appendValue(int column, const QVariant &v)
{
    if (!v.isValid() || v.isNull()) {
        m_row.append(Null);
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        appendInteger(v.toLongLong());
        return;
    case QMetaType::Double:
        appendReal(v.toDouble());
        return;
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        appendBlob(b.constData(), b.size());
        return;
    }
    default: {
        const QByteArray t = v.toString().toUtf8();
        appendText(column, t.constData(), t.size());
        return;
    }
    }
}

void RowStore::endRow()
{
    // A row never spans two blocks: a row larger than a block has one of its own.
    const qsizetype size = m_row.size();
    if (m_blocks.empty() || m_blocks.back().size() + size > m_blocks.back().capacity()) {
        QByteArray block;
        // The room is reserved at once, and a row that would exceed it opens a new block, so
        // appending does not copy a large block over and over.
        block.reserve(qMax(BlockSize, size));
        m_blocks.push_back(std::move(block));
    }
    QByteArray &block = m_blocks.back();
    m_rows.push_back(Place{quint32(m_blocks.size() - 1), quint32(block.size())});
    // Once lengths are kept there must be one for each row, so rows added after keepInOrder need
    // theirs too. If it left no rows, the list is empty and new rows again follow one another.
    if (!m_lengths.empty())
        m_lengths.push_back(quint32(size));
    block.append(m_row);
    m_row.truncate(0); // its room kept for the next row
}

void RowStore::append(const DirectRows &rows, const QList<int> &columns)
{
    if (rows.onServer()) {
        appendFromServer(rows, columns);
        return;
    }
    sqlite3_stmt *st = rows.statement();
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const int c = columns.at(i);
        // The type is asked before the value is fetched, since SQLite leaves it undefined after a
        // conversion.
        switch (sqlite3_column_type(st, c)) {
        case SQLITE_INTEGER:
            appendInteger(sqlite3_column_int64(st, c));
            break;
        case SQLITE_FLOAT:
            appendReal(sqlite3_column_double(st, c));
            break;
        case SQLITE_NULL:
            m_row.append(Null);
            break;
        case SQLITE_BLOB: {
            // The pointer is fetched before the byte count, the order SQLite asks for. An empty
            // blob gives a null pointer with a count of 0, so nothing is read from it.
            const auto *b = static_cast<const char *>(sqlite3_column_blob(st, c));
            appendBlob(b, sqlite3_column_bytes(st, c));
            break;
        }
        default: {
            const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(st, c));
            // Texts are counted under their position in `columns`, not the statement's column
            // number, which matches how a row of QVariants counts them.
            appendText(int(i), t, sqlite3_column_bytes(st, c));
            break;
        }
        }
    }
    endRow();
}

// The same from a server's row: its texts as the UTF-8 the server sent.
void RowStore::appendFromServer(const DirectRows &rows, const QList<int> &columns)
{
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const int c = columns.at(i);
        switch (rows.stored(c)) {
        case DirectRows::Stored::Integer:
            appendInteger(rows.integer(c));
            break;
        case DirectRows::Stored::Real:
            appendReal(rows.real(c));
            break;
        case DirectRows::Stored::Null:
            m_row.append(Null);
            break;
        case DirectRows::Stored::Blob: {
            const QByteArray b = rows.blob(c);
            appendBlob(b.constData(), b.size());
            break;
        }
        case DirectRows::Stored::Text: {
            const QByteArrayView t = rows.utf8(c);
            appendText(int(i), t.data(), t.size());
            break;
        }
        }
    }
    endRow();
}

void RowStore::append(const QVariantList &row)
{
    for (qsizetype i = 0; i < row.size(); ++i)
        appendValue(int(i), row.at(i));
    endRow();
}

void RowStore::append(const RowStore &from, qsizetype row)
{
    // With one pool for both, a text's place means the same in either store, so the encoded row
    // can be copied whole. Otherwise the row is decoded and its texts are stored anew in this
    // pool.
    if (from.m_pool == m_pool) {
        const char *p = from.start(row);
        m_row.append(p, from.end(row) - p);
        endRow();
        return;
    }
    append(from.row(row));
}

void RowStore::append(RowStore &&from)
{
    if (isEmpty() && from.m_pool == m_pool) {
        m_blocks = std::move(from.m_blocks);
        m_rows = std::move(from.m_rows);
        m_lengths = std::move(from.m_lengths);
    } else if (from.m_pool == m_pool) {
        // Either both stores keep lengths or neither does. They are worked out before any place
        // moves, because a row's end may be read from its neighbour.
        if (!m_lengths.empty() || !from.m_lengths.empty()) {
            keepLengths();
            from.keepLengths();
            m_lengths.insert(m_lengths.end(), from.m_lengths.cbegin(), from.m_lengths.cend());
        }
        // The blocks move as they are: only the rows' block numbers change.
        const auto first = quint32(m_blocks.size());
        m_blocks.reserve(m_blocks.size() + from.m_blocks.size());
        for (QByteArray &b : from.m_blocks)
            m_blocks.push_back(std::move(b));
        // Grown by half at least: a list read page by page would otherwise copy every place it
        // holds at every page.
        if (m_rows.size() + from.m_rows.size() > m_rows.capacity())
            m_rows.reserve(std::max(m_rows.size() + from.m_rows.size(), m_rows.capacity() + m_rows.capacity() / 2));
        // With three blocks here already, block 0 of `from` becomes block 3. Offsets within a
        // block stay as they were.
        for (const Place &at : from.m_rows)
            m_rows.push_back(Place{at.block + first, at.offset});
    } else {
        m_rows.reserve(m_rows.size() + from.m_rows.size());
        for (qsizetype r = 0; r < from.size(); ++r)
            append(from, r);
    }
    from.clear();
}

const char *RowStore::start(qsizetype row) const
{
    const Place &at = m_rows[size_t(row)];
    return m_blocks[at.block].constData() + at.offset;
}

void RowStore::keepLengths()
{
    if (!m_lengths.empty() || m_rows.empty())
        return;
    // Collected aside because end() reads m_lengths as soon as it is not empty, and would then use
    // a list still being filled.
    std::vector<quint32> lengths;
    lengths.reserve(m_rows.size());
    for (size_t r = 0; r < m_rows.size(); ++r)
        lengths.push_back(quint32(end(qsizetype(r)) - start(qsizetype(r))));
    m_lengths = std::move(lengths);
}

// Rows at 0, 40 and 100 in a block of 130 bytes, kept as 2, 0, get the places 100, 0 and the
// lengths 30, 40. Without lengths the first would seem to end at 0, where the next one starts. The
// bytes of dropped rows stay in their blocks and still count in heldBytes().
void RowStore::keepInOrder(const std::vector<qsizetype> &rows)
{
    keepLengths();
    std::vector<Place> places;
    std::vector<quint32> lengths;
    places.reserve(rows.size());
    lengths.reserve(rows.size());
    for (qsizetype r : rows) {
        places.push_back(m_rows[size_t(r)]);
        lengths.push_back(m_lengths[size_t(r)]);
    }
    m_rows = std::move(places);
    m_lengths = std::move(lengths);
}

const char *RowStore::end(qsizetype row) const
{
    if (!m_lengths.empty())
        return start(row) + m_lengths[size_t(row)];
    // Without lengths, rows lie in order and without gaps: a row ends where the next one in its
    // block starts, or at the end of the block if it is the last there.
    const Place &at = m_rows[size_t(row)];
    const QByteArray &block = m_blocks[at.block];
    if (size_t(row) + 1 < m_rows.size() && m_rows[size_t(row) + 1].block == at.block)
        return block.constData() + m_rows[size_t(row) + 1].offset;
    return block.constData() + block.size();
}

// Where the value after the one at `p` starts.
const char *RowStore::skip(const char *p) const
{
    switch (*p++) {
    // A pooled text is a single number in the row, its place, so it is passed over like an integer
    // and the pool is not touched.
    case Integer:
    case Text:
        getVarint(p);
        return p;
    case Real:
        return p + sizeof(double);
    case OwnText:
    case Blob: {
        const auto n = qsizetype(getVarint(p));
        return p + n;
    }
    default: // Null
        return p;
    }
}

QVariant RowStore::valueAt(const char *p) const
{
    switch (*p++) {
    case Integer:
        return qlonglong(unzigzag(getVarint(p)));
    case Real: {
        double v = 0;
        // A real follows its tag at whatever offset the row has reached, so it is copied out
        // rather than read through a double pointer.
        memcpy(&v, p, sizeof v);
        return v;
    }
    case Text: {
        // Two numbers are read: the place from the row, then the text's length from the pool,
        // which leaves `t` on its first byte.
        const char *t = m_pool->bytes.constData() + getVarint(p);
        const auto n = qsizetype(getVarint(t));
        return QString::fromUtf8(t, n);
    }
    case OwnText: {
        const auto n = qsizetype(getVarint(p));
        return QString::fromUtf8(p, n);
    }
    case Blob: {
        const auto n = qsizetype(getVarint(p));
        return QByteArray(p, n);
    }
    default: // Null: as QtSql gives a NULL
        return QVariant(QMetaType::fromType<QString>());
    }
}

QVariant RowStore::value(qsizetype row, int column) const
{
    if (row < 0 || row >= size() || column < 0)
        return QVariant();
    const char *p = start(row);
    const char *stop = end(row);
    // Values differ in size, so the row is walked from its start and a later column costs more to
    // reach. A row with fewer columns stops the walk at its end and gives an invalid QVariant.
    for (int c = 0; c < column && p < stop; ++c)
        p = skip(p);
    return p < stop ? valueAt(p) : QVariant();
}

QVariantList RowStore::row(qsizetype row) const
{
    QVariantList out;
    if (row < 0 || row >= size())
        return out;
    const char *stop = end(row);
    for (const char *p = start(row); p < stop; p = skip(p))
        out.append(valueAt(p));
    return out;
}

qsizetype RowStore::heldBytes() const
{
    // The pool is counted in full for each store that shares it, so adding up siblings counts it
    // more than once.
    qsizetype bytes = m_pool->bytes.size() + qsizetype(m_pool->table.size() * sizeof(Slot));
    for (const QByteArray &block : m_blocks)
        bytes += block.size();
    return bytes + qsizetype(m_rows.size() * sizeof(Place) + m_lengths.size() * sizeof(quint32));
}
