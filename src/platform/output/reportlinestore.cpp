// The line store of a report's table: lines written as records, read back through a window.
#include "platform/output/reportlinestore.h"

#include <QDir>

namespace ReportLayout {

// Keeps a table's lines as one run of bytes, addressed by offset, that starts in memory and moves
// to a temporary file once the next record would pass MemoryLimit. The bytes already held are
// written to the file first, so earlier offsets stay valid. Later records gather in m_pending and
// go to the file in batches of about 1 MiB, while m_bytes counts written and waiting bytes alike.
// read() takes an offset and gives back the next one, so a caller walks the lines from 0 until it
// returns false. A false from append() means the file could not be opened or written.
bool LineStore::append(const Line &l)
{
    m_record.clear();
    encode(l, m_record);
    ++m_count;
    if (!m_file && m_mem.size() + m_record.size() <= MemoryLimit) {
        m_mem += m_record;
        m_bytes += m_record.size();
        return true;
    }
    if (!m_file) {
        m_file = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/report-XXXXXX.spool"));
        if (!m_file->open())
            return false;
        if (m_file->write(m_mem) != m_mem.size())
            return false;
        m_mem = QByteArray();
    }
    m_pending += m_record;
    m_bytes += m_record.size();
    if (m_pending.size() >= 1024 * 1024)
        return flush();
    return true;
}

bool LineStore::flush()
{
    if (!m_file || m_pending.isEmpty())
        return true;
    const bool ok = m_file->write(m_pending) == m_pending.size();
    m_pending.clear();
    // The window is dropped with every write, so the next read from the file fills it again.
    m_window.clear();
    m_windowStart = -1;
    return ok;
}

bool LineStore::read(qint64 offset, Line *out, qint64 *next)
{
    if (offset < 0 || offset >= m_bytes)
        return false;
    const char *p = bytesAt(offset, 4);
    if (!p)
        return false;
    quint32 size = 0;
    std::memcpy(&size, p, 4);
    // The size is fetched first, then the whole record. The second call may refill the window and
    // move the bytes, so the first pointer must not be used after it.
    p = bytesAt(offset, size);
    if (!p)
        return false;
    decode(p + 4, out);
    *next = offset + size;
    return true;
}

// The length counts UTF-16 units, not bytes: a text of 3 units takes 4 + 3 × 2 = 10 bytes.
void LineStore::putText(QByteArray &b, const QString &s)
{
    put<quint32>(b, quint32(s.size()));
    b.append(reinterpret_cast<const char *>(s.constData()), s.size() * qsizetype(sizeof(QChar)));
}

QString LineStore::takeText(const char *&p)
{
    const quint32 n = take<quint32>(p);
    QString s(reinterpret_cast<const QChar *>(p), qsizetype(n));
    p += n * sizeof(QChar);
    return s;
}

// The buffer must come in empty, because the size is written over its first four bytes. That size
// includes those four bytes, so offset + size is where the next record starts. decode() must take
// the parts in this same order and with the same widths.
void LineStore::encode(const Line &l, QByteArray &b)
{
    put<quint32>(b, 0); // the record's size, set below
    put<quint8>(b, l.kind);
    put<quint8>(b, l.shaded ? 1 : 0);
    put<quint16>(b, l.span);
    put<quint16>(b, quint16(l.cells.size()));
    putText(b, l.key);
    for (const CellText &c : l.cells) {
        put<float>(b, c.width);
        put<quint8>(b, c.lines);
        putText(b, c.text);
    }
    const quint32 size = quint32(b.size());
    std::memcpy(b.data(), &size, 4);
}

void LineStore::decode(const char *p, Line *l)
{
    l->kind = Line::Kind(take<quint8>(p));
    l->shaded = take<quint8>(p) != 0;
    l->span = take<quint16>(p);
    const int n = take<quint16>(p);
    l->key = takeText(p);
    l->cells.resize(n);
    for (int i = 0; i < n; ++i) {
        CellText &c = l->cells[i];
        c.width = take<float>(p);
        c.lines = take<quint8>(p);
        c.text = takeText(p);
    }
}

const char *LineStore::bytesAt(qint64 offset, qint64 size)
{
    if (!m_file)
        return offset + size <= m_mem.size() ? m_mem.constData() + offset : nullptr;
    // Splits the offsets between file and waiting bytes: with m_bytes 1000 and 200 waiting, offset
    // 850 is byte 50 of m_pending.
    const qint64 inFile = m_bytes - m_pending.size();
    if (offset >= inFile) // still waiting to be written
        return offset - inFile + size <= m_pending.size() ? m_pending.constData() + (offset - inFile)
                                                          : nullptr;
    if (m_windowStart < 0 || offset < m_windowStart || offset + size > m_windowStart + m_window.size()) {
        if (!m_pending.isEmpty() && !flush())
            return nullptr;
        // Reads ahead at least 256 KiB, so neighbouring lines come from one read; a larger record
        // is still fetched whole.
        const qint64 want = qMax<qint64>(size, 256 * 1024);
        if (!m_file->seek(offset))
            return nullptr;
        m_window = m_file->read(want);
        m_windowStart = offset;
        if (m_window.size() < size)
            return nullptr;
    }
    return m_window.constData() + (offset - m_windowStart);
}

} // namespace ReportLayout
