// Formula results and date serials of a legacy .xls sheet, read from its records. A .xls file is a
// compound file (sectors chained by an allocation table, small streams kept in a mini stream) that
// holds the workbook stream: a run of records, first the global ones (formats, cell styles, the
// sheets and where their records begin), then each sheet's own.
#include "platform/output/xlsrawcells.h"

#include "platform/output/excelcellvalue.h"

#include <QFile>
#include <QtEndian>
#include <cstring>

namespace {

// Chain walks run while the sector number is at most LastSector. This mark lies above it, so
// returning it for a sector that has no table entry ends the walk like a stored end mark.
constexpr quint32 EndOfChain = 0xFFFFFFFE;
constexpr quint32 LastSector = 0xFFFFFFF9; // the numbers above it mark free and special sectors
constexpr qint64 MaxFile = 1024LL * 1024 * 1024;

// Reading past the end gives 0 instead of failing, here and in u32() and f64(), so a short record
// reads as if filled up with zeros. Only the upper end is checked: `at` must not be negative.
quint16 u16(const QByteArray &b, qint64 at)
{
    return at + 2 <= b.size() ? qFromLittleEndian<quint16>(b.constData() + at) : 0;
}

quint32 u32(const QByteArray &b, qint64 at)
{
    return at + 4 <= b.size() ? qFromLittleEndian<quint32>(b.constData() + at) : 0;
}

double f64(const QByteArray &b, qint64 at)
{
    if (at + 8 > b.size())
        return 0;
    const quint64 bits = qFromLittleEndian<quint64>(b.constData() + at);
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

// A number stored in the compact form of the RK records.
double rkValue(quint32 rk)
{
    double d;
    // Bit 1 chooses a signed 30-bit integer over a shortened double, and bit 0 asks for a division
    // by 100. For 0x134B both are set: 4939 >> 2 is 1234, and the result is 12.34. The shift is
    // done on the signed value so that negative numbers keep their sign.
    if (rk & 0x02) {
        d = double(qint32(rk) >> 2);
    } else {
        // The upper 30 bits are the top of a double whose other 34 bits are zero: 0x3FF00000
        // becomes 0x3FF0000000000000, which is 1.0. The two flag bits are masked off first, or
        // they would end up in the fraction.
        const quint64 bits = quint64(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&d, &bits, sizeof d);
    }
    return (rk & 0x01) ? d / 100.0 : d;
}

// The compound file: the chains of its sectors and the streams they hold.
class CompoundFile
{
public:
    explicit CompoundFile(QByteArray data) : m_data(std::move(data)) {}

    // The order matters: the sector sizes come first because offsetOf() needs them, then the whole
    // allocation table because chain() follows it, and only then the directory, the mini stream
    // and the mini table, which are themselves chains. stream() can be used once this has returned
    // true.
    bool load(QString *detail)
    {
        static const char magic[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
        if (m_data.size() < 512 || std::memcmp(m_data.constData(), magic, 8) != 0)
            return fail(detail, QStringLiteral("not a compound file"));
        // Both sizes are stored as powers of two, so 9 means sectors of 512 bytes. The limits keep
        // the shifts below and the divisions by the sector size within range.
        const int shift = u16(m_data, 0x1E), miniShift = u16(m_data, 0x20);
        if (shift < 7 || shift > 16 || miniShift < 2 || miniShift >= shift)
            return fail(detail, QStringLiteral("bad sector size"));
        m_sector = 1 << shift;
        m_miniSector = 1 << miniShift;
        m_cutoff = u32(m_data, 0x38);

        // The allocation table: its sectors are listed in the header and then in a chain of its own.
        QList<quint32> fatSectors;
        // The header has room for 109 sector numbers: the last stands at 0x4C + 4 * 108 = 508 and
        // ends exactly at byte 512. Unused places hold marks above LastSector and are skipped.
        for (int i = 0; i < 109; ++i) {
            const quint32 s = u32(m_data, 0x4C + 4 * i);
            if (s <= LastSector)
                fatSectors.append(s);
        }
        quint32 difat = u32(m_data, 0x44);
        for (quint32 n = u32(m_data, 0x48), steps = 0; n > 0 && difat <= LastSector; --n) {
            // A chain cannot have more members than the file has sectors, so a higher count means
            // that it runs in a circle.
            if (++steps > sectorCount())
                return fail(detail, QStringLiteral("looping allocation list"));
            const qint64 at = offsetOf(difat);
            if (at < 0)
                return fail(detail, QStringLiteral("allocation list outside the file"));
            // The last number of each of these sectors is the link to the next one. A sector of
            // 512 bytes thus holds 127 table sectors and the link at byte 508.
            const int per = m_sector / 4 - 1;
            for (int i = 0; i < per; ++i) {
                const quint32 s = u32(m_data, at + 4 * i);
                if (s <= LastSector)
                    fatSectors.append(s);
            }
            difat = u32(m_data, at + 4 * per);
        }
        // The position in m_fat is the number of the sector it describes, so the table sectors
        // must be joined in their listed order. With 512-byte sectors each adds 128 entries, and
        // the second one starts at sector 128.
        for (quint32 s : std::as_const(fatSectors)) {
            const qint64 at = offsetOf(s);
            if (at < 0)
                return fail(detail, QStringLiteral("allocation table outside the file"));
            for (int i = 0; i < m_sector / 4; ++i)
                m_fat.append(u32(m_data, at + 4 * i));
        }

        const QByteArray dir = chain(u32(m_data, 0x30), -1);
        if (dir.isEmpty())
            return fail(detail, QStringLiteral("no directory"));
        for (qint64 at = 0; at + 128 <= dir.size(); at += 128) {
            // The stored length is in bytes and includes the closing zero character, which the
            // loop leaves out: "Workbook" has 18 bytes, and `i` runs from 0 to 14, giving 8
            // characters. The cap of 64 keeps the name inside its field of the entry.
            const int nameBytes = qMin<int>(u16(dir, at + 0x40), 64);
            const int type = quint8(dir.at(at + 0x42));
            QString name;
            for (int i = 0; i + 1 < nameBytes - 1; i += 2)
                name.append(QChar(u16(dir, at + i)));
            const quint32 start = u32(dir, at + 0x74);
            const qint64 size = qint64(u32(dir, at + 0x78)); // the high half is unused in version 3
            // The root entry (type 5) owns the mini stream, from which miniChain() cuts the small
            // streams. Type 2 is an ordinary stream; other entries, such as storages, are passed
            // over.
            if (type == 5) {
                m_miniStream = chain(start, size);
            } else if (type == 2) {
                m_entries.insert(name.toLower(), {start, size});
            }
        }
        const QByteArray miniFat = chain(u32(m_data, 0x3C), -1);
        for (qint64 at = 0; at + 4 <= miniFat.size(); at += 4)
            m_miniFat.append(u32(miniFat, at));
        return true;
    }

    // The stream of that name, empty when there is none.
    QByteArray stream(const QString &name) const
    {
        const auto it = m_entries.constFind(name.toLower());
        if (it == m_entries.constEnd())
            return {};
        // The size alone decides where a stream lies: below the cutoff its start is a number of a
        // mini sector, otherwise of a full sector. Mixing the two up would read unrelated bytes.
        if (it->second < qint64(m_cutoff))
            return miniChain(it->first, it->second);
        return chain(it->first, it->second);
    }

private:
    static bool fail(QString *detail, const QString &why)
    {
        if (detail)
            *detail = why;
        return false;
    }
    // An upper bound for the length of a chain, used only to stop walks that loop.
    quint32 sectorCount() const { return quint32(m_data.size() / m_sector) + 1; }
    qint64 offsetOf(quint32 sector) const
    {
        // Sector 0 begins after the header, which takes up one sector's length: with 512-byte
        // sectors, sector 0 is at 512 and sector 3 at 2048. A sector that is not wholly inside the
        // file gives -1.
        const qint64 at = (qint64(sector) + 1) * m_sector;
        return at + m_sector <= m_data.size() ? at : -1;
    }

    // The sectors of a chain one after another; `size` < 0: the whole chain.
    QByteArray chain(quint32 start, qint64 size) const
    {
        QByteArray out;
        for (quint32 s = start, steps = 0; s <= LastSector; ++steps) {
            // A loop or a sector outside the file discards everything gathered so far, so callers
            // get either the whole chain or nothing.
            const qint64 at = offsetOf(s);
            if (steps > sectorCount() || at < 0)
                return {};
            out.append(m_data.constData() + at, m_sector);
            // Sectors beyond the wanted size are not followed. For 5000 bytes in 512-byte sectors
            // the walk stops after ten, with 5120 bytes, and the last 120 are cut off below.
            if (size >= 0 && out.size() >= size)
                break;
            s = s < quint32(m_fat.size()) ? m_fat.at(s) : EndOfChain;
        }
        if (size >= 0) {
            if (out.size() < size)
                return {};
            out.truncate(size);
        }
        return out;
    }

    // Works like chain(), but within the mini stream and by the mini table. There is no header to
    // step over here: with 64-byte mini sectors, number 3 begins at byte 192. A chain that ends
    // before `size` bytes gives an empty result.
    QByteArray miniChain(quint32 start, qint64 size) const
    {
        QByteArray out;
        quint32 s = start;
        for (quint32 steps = 0; s <= LastSector && out.size() < size; ++steps) {
            const qint64 at = qint64(s) * m_miniSector;
            if (steps > quint32(m_miniFat.size()) || at + m_miniSector > m_miniStream.size())
                return {};
            out.append(m_miniStream.constData() + at, m_miniSector);
            s = s < quint32(m_miniFat.size()) ? m_miniFat.at(s) : EndOfChain;
        }
        if (out.size() < size)
            return {};
        out.truncate(size);
        return out;
    }

    QByteArray m_data;
    int m_sector = 512, m_miniSector = 64;
    quint32 m_cutoff = 4096;
    QList<quint32> m_fat, m_miniFat;
    QByteArray m_miniStream;
    QHash<QString, std::pair<quint32, qint64>> m_entries;
};

// The records of the workbook stream, one after another.
struct Record
{
    quint16 type = 0;
    // Points into the stream's own bytes without copying them, so it is valid only while that
    // stream exists and is not changed.
    QByteArray data;
};

// Walks the stream forward only and keeps a reference to it, so the byte array given must outlive
// the walker.
class Records
{
public:
    Records(const QByteArray &stream, qint64 from) : m_s(stream), m_at(from) {}
    bool next(Record *r)
    {
        // Each record opens with four bytes, its type and the length of its data. A header or data
        // cut off by the end of the stream ends the walk and leaves the caller's record untouched.
        if (m_at < 0 || m_at + 4 > m_s.size())
            return false;
        const quint16 type = u16(m_s, m_at), size = u16(m_s, m_at + 2);
        if (m_at + 4 + size > m_s.size())
            return false;
        r->type = type;
        r->data = QByteArray::fromRawData(m_s.constData() + m_at + 4, size);
        m_at += 4 + size;
        return true;
    }
    // The type of the record after the current one, without moving on.
    quint16 peek() const { return m_at + 4 <= m_s.size() ? u16(m_s, m_at) : 0; }

private:
    const QByteArray &m_s;
    qint64 m_at;
};

enum : quint16 {
    BofRecord = 0x0809,
    EofRecord = 0x000A,
    ContinueRecord = 0x003C,
    DateModeRecord = 0x0022,
    FormatRecord = 0x041E,
    XfRecord = 0x00E0,
    SheetRecord = 0x0085,
    FormulaRecord = 0x0006,
    StringRecord = 0x0207,
    NumberRecord = 0x0203,
    RkRecord = 0x027E,
    MulRkRecord = 0x00BD,
};

// A text of a BIFF8 record: `chars` characters from `at`, one or two bytes each by the flags byte
// before them; the characters may go on in CONTINUE records, each opening with a flags byte of its own.
QString biff8Text(const QByteArray &first, qint64 at, int chars, Records *rest)
{
    // Gives fewer than `chars` characters when the data runs out. With a null `rest` the text
    // cannot go beyond its first record.
    QString out;
    QByteArray data = first;
    qint64 pos = at;
    if (pos >= data.size())
        return out;
    bool wide = data.at(pos++) & 0x01;
    while (out.size() < chars) {
        if (pos >= data.size()) {
            Record more;
            // The type is looked at before moving on, so a record that does not continue the text
            // stays in place for the caller's own loop.
            if (!rest || rest->peek() != ContinueRecord || !rest->next(&more) || more.data.isEmpty())
                break;
            data = more.data;
            // The width is taken anew from each continuation, because a text may change between
            // one and two bytes per character at a record border.
            wide = data.at(0) & 0x01;
            pos = 1;
            continue;
        }
        if (wide) {
            if (pos + 2 > data.size())
                break;
            out.append(QChar(u16(data, pos)));
            pos += 2;
        } else {
            out.append(QChar::fromLatin1(data.at(pos)));
            pos += 1;
        }
    }
    return out;
}

} // namespace

bool XlsRawCells::open(const QString &path, QString *detail)
{
    m_stream.clear();
    m_sheets.clear();
    m_dateStyles.clear();
    QFile f(path);
    // The whole file is read into memory below, hence the limit on its size.
    if (!f.open(QIODevice::ReadOnly) || f.size() > MaxFile) {
        if (detail)
            *detail = QStringLiteral("cannot read %1").arg(path);
        return false;
    }
    CompoundFile cf(f.readAll());
    if (!cf.load(detail))
        return false;
    // Excel 5 and 95 name this stream "Book", later versions "Workbook". A file that carries both
    // is read from the newer one.
    m_stream = cf.stream(QStringLiteral("Workbook"));
    if (m_stream.isEmpty())
        m_stream = cf.stream(QStringLiteral("Book"));
    if (m_stream.isEmpty()) {
        if (detail)
            *detail = QStringLiteral("no workbook stream");
        return false;
    }

    Records records(m_stream, 0);
    Record r;
    if (!records.next(&r) || r.type != BofRecord) {
        if (detail)
            *detail = QStringLiteral("the workbook stream does not begin with BOF");
        return false;
    }
    // The version decides how texts are stored, here and later in cells(): BIFF8 texts carry a
    // flags byte, while older ones are read as one byte per character.
    m_biff8 = u16(r.data, 0) == 0x0600;
    QHash<int, QString> formats;
    QList<int> xfFormats;
    while (records.next(&r) && r.type != EofRecord) {
        switch (r.type) {
        case DateModeRecord:
            m_date1904 = u16(r.data, 0) == 1;
            break;
        // In BIFF8 the character count takes two bytes at 2 and the flags byte is at 4. In older
        // files a one-byte length at 2 is followed directly by the characters.
        case FormatRecord: {
            const int id = u16(r.data, 0);
            if (m_biff8)
                formats.insert(id, biff8Text(r.data, 4, u16(r.data, 2), nullptr));
            else if (r.data.size() > 2)
                formats.insert(id, QString::fromLatin1(r.data.mid(3, quint8(r.data.at(2)))));
            break;
        }
        case XfRecord:
            // Cells name their style by its position among these records, so each one must be
            // appended, in order, whatever its format is.
            xfFormats.append(u16(r.data, 2));
            break;
        case SheetRecord: {
            if (r.data.size() < 8)
                break;
            const int chars = quint8(r.data.at(6));
            const QString name = m_biff8 ? biff8Text(r.data, 7, chars, nullptr)
                                         : QString::fromLatin1(r.data.mid(7, chars));
            m_sheets.insert(name, qint64(u32(r.data, 0)));
            break;
        }
        default:
            break;
        }
    }
    // Done after the walk, so a style finds its format's text wherever the two records stood. An
    // id without a FORMAT record is passed with an empty text and has to be judged by its number.
    for (int id : std::as_const(xfFormats))
        m_dateStyles.append(ExcelCellValue::isDateFormat(id, formats.value(id)));
    return true;
}

QHash<quint32, QVariant> XlsRawCells::cells(const QString &sheet, QString *detail) const
{
    // The map's keys pack row and column, both counted from 0: row 2, column 3 is 2 * 256 + 3 =
    // 515.
    QHash<quint32, QVariant> out;
    const auto it = m_sheets.constFind(sheet);
    if (it == m_sheets.constEnd()) {
        if (detail)
            *detail = QStringLiteral("no sheet %1 in the workbook stream").arg(sheet);
        return out;
    }
    const auto isDate = [&](int xf) { return xf >= 0 && xf < m_dateStyles.size() && m_dateStyles.at(xf); };
    // A plain number is taken only when its style is a date. Others are left out of the result,
    // unlike formula results, which are kept whatever their style.
    const auto number = [&](int row, int col, int xf, double value) {
        if (isDate(xf))
            out.insert(key(row, col), ExcelCellValue::fromSerial(value, m_date1904));
    };

    Records records(m_stream, *it);
    Record r;
    if (!records.next(&r) || r.type != BofRecord)
        return out;
    quint32 pendingString = 0;
    bool pending = false;
    while (records.next(&r) && r.type != EofRecord) {
        switch (r.type) {
        case NumberRecord:
            number(u16(r.data, 0), u16(r.data, 2), u16(r.data, 4), f64(r.data, 6));
            break;
        case RkRecord:
            number(u16(r.data, 0), u16(r.data, 2), u16(r.data, 4), rkValue(u32(r.data, 6)));
            break;
        case MulRkRecord: {
            const int row = u16(r.data, 0);
            int col = u16(r.data, 2);
            // After the row and first column come six bytes per cell, the style and the RK number,
            // and at the end two bytes with the last column. The extra 2 keeps those from being
            // read as a cell: in a record of 24 bytes `at` takes 4, 10 and 16, then stops.
            for (qint64 at = 4; at + 6 + 2 <= r.data.size(); at += 6, ++col)
                number(row, col, u16(r.data, at), rkValue(u32(r.data, at + 2)));
            break;
        }
        case FormulaRecord: {
            if (r.data.size() < 14)
                break;
            const int row = u16(r.data, 0), col = u16(r.data, 2), xf = u16(r.data, 4);
            // A new formula cancels a text still awaited, so that a later STRING record cannot be
            // put into the wrong cell.
            pending = false;
            // The result takes up bytes 6 to 13. When its last two bytes are 0xFFFF it is not a
            // number, and byte 6 tells its kind instead.
            if (u16(r.data, 12) != 0xFFFF) {
                const double value = f64(r.data, 6);
                out.insert(key(row, col), isDate(xf) ? ExcelCellValue::fromSerial(value, m_date1904)
                                                     : ExcelCellValue::fromNumber(value));
                break;
            }
            switch (quint8(r.data.at(6))) {
            case 0: // a text, in the STRING record that follows
                // Only the cell is remembered here. Records of other types before the STRING
                // record leave it waiting.
                pendingString = key(row, col);
                pending = true;
                break;
            case 1:
                out.insert(key(row, col), quint8(r.data.at(8)) != 0);
                break;
            default: // an error or an empty text: the cell is empty
                break;
            }
            break;
        }
        case StringRecord:
            if (pending) {
                // The walker itself is handed over, so the CONTINUE records of a long text are
                // used up there and this loop goes on after them.
                const QString text = m_biff8 ? biff8Text(r.data, 2, u16(r.data, 0), &records)
                                             : QString::fromLatin1(r.data.mid(2, u16(r.data, 0)));
                if (!text.isEmpty())
                    out.insert(pendingString, text);
                pending = false;
            }
            break;
        default:
            break;
        }
    }
    return out;
}
