// The line store of a report's table: its formatted lines after the titles, kept in order in
// memory while they are few and in a temporary file beyond, each found again by its offset.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryFile>
#include <cstring>
#include <memory>

namespace ReportLayout {

struct CellText
{
    QString text;
    float width = 0;  // its widest line
    quint8 lines = 1; // its own lines ("\n")
};

struct Line
{
    enum Kind : quint8
    {
        Heading,
        Titles,
        Row,
        GroupHeader,
        GroupTotal,
        GrandTotal,
        Count
    } kind = Row;
    bool shaded = false;
    quint16 span = 0; // total and group lines: the first cell is a caption over this many columns
    QString key;      // a master line's key for its detail tables
    QList<CellText> cells;
};

// The lines of a table after its titles, in order: in memory while they are few, then in a
// temporary file. A line is found again by its offset.
class LineStore
{
public:
    static constexpr qsizetype MemoryLimit = 4 * 1024 * 1024;
    bool append(const Line &l);
    bool flush();
    qint64 count() const { return m_count; }
    qint64 end() const { return m_bytes; }

    // The line at `offset`; `next` is where the line after it starts. False past the end.
    bool read(qint64 offset, Line *out, qint64 *next);

private:
    template <class T> static void put(QByteArray &b, T v)
    {
        b.append(reinterpret_cast<const char *>(&v), sizeof v);
    }
    static void putText(QByteArray &b, const QString &s);
    template <class T> static T take(const char *&p)
    {
        T v;
        std::memcpy(&v, p, sizeof v);
        p += sizeof v;
        return v;
    }
    static QString takeText(const char *&p);
    static void encode(const Line &l, QByteArray &b);
    static void decode(const char *p, Line *l);

    // `size` bytes from `offset` on, read through a window of the file.
    const char *bytesAt(qint64 offset, qint64 size);
    QByteArray m_mem, m_pending, m_window, m_record;
    qint64 m_windowStart = -1;
    std::unique_ptr<QTemporaryFile> m_file;
    qint64 m_bytes = 0, m_count = 0;
};

} // namespace ReportLayout
