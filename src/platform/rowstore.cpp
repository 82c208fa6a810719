// A list's rows held as bytes.
#include "platform/rowstore.h"

#include "platform/directrows.h"

#include <cstring>

namespace {

qsizetype sizeAt(const char *p)
{
    quint32 n = 0;
    memcpy(&n, p, sizeof n);
    return qsizetype(n);
}

// The value that starts at `p` (its tag), and where the next one starts.
const char *skip(const char *p)
{
    switch (*p++) {
    case 'I':
    case 'R':
        return p + 8;
    case 'T':
    case 'B':
        return p + sizeof(quint32) + sizeAt(p);
    default: // 'N'
        return p;
    }
}

QVariant valueAt(const char *p)
{
    switch (*p++) {
    case 'I': {
        qint64 v = 0;
        memcpy(&v, p, sizeof v);
        return qlonglong(v);
    }
    case 'R': {
        double v = 0;
        memcpy(&v, p, sizeof v);
        return v;
    }
    case 'T':
        return QString::fromUtf8(p + sizeof(quint32), sizeAt(p));
    case 'B':
        return QByteArray(p + sizeof(quint32), sizeAt(p));
    default: // 'N': as QtSql gives a NULL
        return QVariant(QMetaType::fromType<QString>());
    }
}

} // namespace

void RowStore::clear()
{
    m_blocks = {};
    m_rows = {};
}

void RowStore::appendBytes(const char *data, qsizetype size)
{
    // A row never spans two blocks: a row larger than a block has one of its own.
    if (m_blocks.empty() || m_blocks.back().size() + size > m_blocks.back().capacity()) {
        QByteArray block;
        block.reserve(qMax(BlockSize, size));
        m_blocks.push_back(std::move(block));
    }
    QByteArray &block = m_blocks.back();
    m_rows.push_back(Place{quint32(m_blocks.size() - 1), quint32(block.size())});
    block.append(data, size);
}

void RowStore::append(const DirectRows &rows, const QList<int> &columns)
{
    m_scratch.clear();
    for (int c : columns)
        rows.appendIdentity(c, &m_scratch);
    appendBytes(m_scratch.constData(), m_scratch.size());
}

void RowStore::append(const QVariantList &row)
{
    m_scratch.clear();
    for (const QVariant &v : row)
        DirectRows::appendIdentity(v, &m_scratch);
    appendBytes(m_scratch.constData(), m_scratch.size());
}

void RowStore::append(const RowStore &from, qsizetype row)
{
    const char *p = from.start(row);
    appendBytes(p, from.end(row) - p);
}

void RowStore::append(RowStore &&from)
{
    if (isEmpty()) {
        *this = std::move(from);
        from.clear();
        return;
    }
    m_rows.reserve(m_rows.size() + from.m_rows.size());
    for (qsizetype r = 0; r < from.size(); ++r)
        append(from, r);
    from.clear();
}

const char *RowStore::start(qsizetype row) const
{
    const Place &at = m_rows[size_t(row)];
    return m_blocks[at.block].constData() + at.offset;
}

const char *RowStore::end(qsizetype row) const
{
    const Place &at = m_rows[size_t(row)];
    const QByteArray &block = m_blocks[at.block];
    if (size_t(row) + 1 < m_rows.size() && m_rows[size_t(row) + 1].block == at.block)
        return block.constData() + m_rows[size_t(row) + 1].offset;
    return block.constData() + block.size();
}

QVariant RowStore::value(qsizetype row, int column) const
{
    if (row < 0 || row >= size() || column < 0)
        return QVariant();
    const char *p = start(row);
    const char *stop = end(row);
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

QByteArray RowStore::bytes(qsizetype row) const
{
    if (row < 0 || row >= size())
        return QByteArray();
    const char *p = start(row);
    return QByteArray(p, end(row) - p);
}
