// Excel import reader. An .xlsx file is a zip of XML parts: the package relations name the
// workbook, the workbook names its sheets and, through its relations, their parts, the shared
// strings and the styles (which tell date cells from numbers). Each part is read as a stream.
// The zip is read with minizip's own reader: libxlsxwriter (the export) is built on minizip, and
// QuaZip exports a changed copy of the same functions under the same names, so the two cannot be
// loaded into one program without one of them calling the other's code.
#include "platform/output/excelreader.h"

#include "common/datafile.h"
#include "platform/output/excelcellvalue.h"
#include "platform/platformtexts.h"
#include "platform/output/xlsrawcells.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QVarLengthArray>
#include <QXmlStreamReader>
#include <cmath>
#include <utility>
#include <QIODevice>
#include <freexl.h>
#include <unzip.h>

namespace {

constexpr qsizetype MaxSharedText = 200'000'000; // characters of all shared strings together
constexpr qint64 MaxSmallPart = 64 * 1024 * 1024; // the workbook, its relations and styles
// The size of a sheet in this format. References are checked against both limits before a row is
// resized to hold them.
constexpr int MaxColumns = 16384;
constexpr int MaxRows = 1048576;

// The folder of a part with its slash, ready to be joined: "xl/workbook.xml" gives "xl/", a name
// without a folder gives an empty text.
QString partDir(const QString &part)
{
    const qsizetype slash = part.lastIndexOf(u'/');
    return slash < 0 ? QString() : part.left(slash + 1);
}

// A relation's target as a zip entry name.
QString resolve(const QString &base, const QString &target)
{
    QString t = target;
    // A leading slash means the root of the package, and zip entry names carry none.
    if (t.startsWith(u'/'))
        return t.mid(1);
    QStringList parts = (base + t).split(u'/');
    QStringList out;
    for (const QString &p : parts) {
        // Each ".." takes back one folder: "xl/worksheets/" with "../sharedStrings.xml" gives
        // "xl/sharedStrings.xml". At the root there is nothing to take back, so it is dropped.
        if (p == QLatin1String(".."))
            out.isEmpty() ? void() : out.removeLast();
        else if (p != QLatin1String(".") && !p.isEmpty())
            out.append(p);
    }
    return out.join(u'/');
}

// "AB12" -> column 27 (0-based); -1 when it is not a cell reference.
int columnOf(QStringView ref)
{
    int col = 0, letters = 0;
    for (QChar c : ref) {
        const char16_t u = c.toUpper().unicode();
        if (u >= u'A' && u <= u'Z') {
            // The letters count in base 26 without a zero: A is 1, then 1 * 26 + 2 = 28 for AB,
            // and the final minus one gives 27.
            col = col * 26 + (u - u'A' + 1);
            // Stopping at the fourth letter keeps the number small. Three letters can still reach
            // past the last column of a sheet, so the caller checks the range.
            if (++letters > 3)
                return -1;
        } else {
            break;
        }
    }
    return letters ? col - 1 : -1;
}

// A text as the workbook stores it, with the characters XML cannot hold written as "_xHHHH_"
// (a carriage return is "_x000D_"); "_x005F_" escapes a literal underscore that would otherwise
// start such a sequence.
QString decodeEscapes(QString text)
{
    qsizetype at = text.indexOf(QLatin1String("_x"));
    // A text without the mark is returned as it came, with no copying.
    if (at < 0)
        return text;
    const auto hex = [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
    };
    QString out;
    out.reserve(text.size());
    qsizetype from = 0;
    for (; at >= 0; at = text.indexOf(QLatin1String("_x"), at)) {
        // In "a_x000D_b" the mark is at 1 and its closing underscore at 7: "a" is copied, a
        // carriage return added, and reading goes on at 8.
        if (at + 7 <= text.size() && text.at(at + 6) == u'_' && hex(text.at(at + 2)) && hex(text.at(at + 3)) &&
            hex(text.at(at + 4)) && hex(text.at(at + 5))) {
            out += QStringView(text).mid(from, at - from);
            out += QChar(char16_t(QStringView(text).mid(at + 2, 4).toUShort(nullptr, 16)));
            // Going on after the closing underscore keeps a decoded underscore from starting a new
            // sequence: "_x005F_x000D_" gives the literal text "_x000D_".
            at += 7;
            from = at;
        } else {
            // Not a sequence: the search moves on, while the characters stay in the stretch still
            // to be copied.
            at += 2;
        }
    }
    out += QStringView(text).mid(from);
    return out;
}

// The value of a number's text: "12" gives a qlonglong, "12.5" a double, and what is no finite
// number stays a text. The bound of 9.0e15 lies under 2^53, where whole doubles are exact.
QVariant number(QStringView text)
{
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return text.toString();
    if (d == std::floor(d) && std::fabs(d) < 9.0e15)
        return qlonglong(d);
    return d;
}

// One part of an open zip as a device, read as a stream. Closing it checks the part's CRC.
class UnzipDevice : public QIODevice
{
public:
    // The zip is borrowed and stays open when the device closes. Minizip has one current part per
    // zip, so one device at a time may be open on it.
    explicit UnzipDevice(unzFile zip) : m_zip(zip) {}
    ~UnzipDevice() override { close(); }

    bool openPart(const QString &name)
    {
        const QByteArray n = name.toUtf8();
        // The 2 makes minizip compare names without regard to case, so a relation that writes a
        // part's name in other capitals still finds it.
        if (unzLocateFile(m_zip, n.constData(), 2) != UNZ_OK)
            return false;
        unz_file_info64 info;
        if (unzGetCurrentFileInfo64(m_zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
            return false;
        // The size the zip declares, known before anything is unpacked; readSmall checks it first.
        m_size = qint64(info.uncompressed_size);
        if (unzOpenCurrentFile(m_zip) != UNZ_OK)
            return false;
        m_result = UNZ_OK;
        return QIODevice::open(QIODevice::ReadOnly);
    }
    qint64 partSize() const { return m_size; }
    // An unzipped stream is read forwards only, so QIODevice must not try to seek in it.
    bool isSequential() const override { return true; }
    void close() override
    {
        // The destructor closes again after an explicit close(), and the current part must be
        // closed just once.
        if (!isOpen())
            return;
        const int rc = unzCloseCurrentFile(m_zip);
        // An error met while reading is kept over the code of the closing, as it tells more.
        if (m_result == UNZ_OK)
            m_result = rc;
        QIODevice::close();
    }
    // UNZ_OK when the whole part was read and its CRC matched (after close()).
    int result() const { return m_result; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        // Minizip takes an unsigned count, so a request is cut to 1 MiB before the conversion;
        // QIODevice accepts a shorter read.
        const int n = unzReadCurrentFile(m_zip, data, unsigned(qMin<qint64>(maxSize, 1 << 20)));
        if (n < 0) {
            // The minizip code is kept for result(), since the caller of a device sees just -1.
            m_result = n;
            return -1;
        }
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    unzFile m_zip;
    qint64 m_size = 0;
    int m_result = UNZ_OK;
};

} // namespace

// ---------------------------------------------------------------------------------------------
struct ExcelReader::Xlsx
{
    // Owned here and closed by the destructor. It is null when the file cannot be opened as a zip,
    // which ExcelReader::open checks before calling load.
    unzFile zip = nullptr;
    // Names and parts run in parallel: the sheet at position i is read from the part at position
    // i, so both are appended together.
    QStringList names;
    QStringList parts;
    QString sharedPart, stylesPart;
    bool date1904 = false;
    bool stringsLoaded = false;
    QStringList strings;          // every shared string, read once: a cell shares its text
    QList<bool> dateStyles;       // per cell style

    explicit Xlsx(const QString &path)
    {
        const QByteArray name = QFile::encodeName(path);
        zip = unzOpen64(name.constData());
    }
    ~Xlsx()
    {
        if (zip)
            unzClose(zip);
    }

    // Reads a whole part into memory, for the parts that are small by nature. `out` may already
    // hold data when the result is false, so it is to be used only on success.
    bool readSmall(const QString &name, QByteArray *out, QString *detail)
    {
        UnzipDevice f(zip);
        if (!f.openPart(name)) {
            *detail = QStringLiteral("no part %1").arg(name);
            return false;
        }
        // Checked before reading, so an oversized part takes no memory.
        if (f.partSize() > MaxSmallPart) {
            *detail = QStringLiteral("part %1 too large").arg(name);
            return false;
        }
        *out = f.readAll();
        // The CRC is compared on closing, so the result can be asked for only after this.
        f.close();
        if (f.result() != UNZ_OK) {
            *detail = QStringLiteral("part %1 is damaged (%2)").arg(name).arg(f.result());
            return false;
        }
        return true;
    }

    // Relation id -> target part, for the relations of `part`.
    bool relations(const QString &part, QHash<QString, QString> *byId, QHash<QString, QString> *byType,
                   QString *detail)
    {
        // The relations lie in a "_rels" folder beside their part: "xl/workbook.xml" has
        // "xl/_rels/workbook.xml.rels", and the empty name of the package itself gives
        // "_rels/.rels".
        const QString relsName = partDir(part) + QStringLiteral("_rels/") + part.mid(partDir(part).size()) +
                                 QStringLiteral(".rels");
        QByteArray data;
        if (!readSmall(relsName, &data, detail))
            return false;
        QXmlStreamReader x(data);
        while (!x.atEnd()) {
            if (x.readNext() == QXmlStreamReader::StartElement && x.name() == QLatin1String("Relationship")) {
                const auto a = x.attributes();
                const QString target = resolve(partDir(part), a.value(QLatin1String("Target")).toString());
                // The type is a long address whose last piece is the key, such as "styles".
                // Relations of one type replace each other in `byType`, so sheets, which may be
                // many, are found by id.
                const QString type = a.value(QLatin1String("Type")).toString();
                if (byId)
                    byId->insert(a.value(QLatin1String("Id")).toString(), target);
                if (byType)
                    byType->insert(type.mid(type.lastIndexOf(u'/') + 1), target);
            }
        }
        if (x.hasError()) {
            *detail = QStringLiteral("%1: %2").arg(relsName, x.errorString());
            return false;
        }
        return true;
    }

    // Finds the workbook, then its sheets and the parts they need, without reading a cell; strings
    // and styles wait for the first call of rows.
    Error load(QString *detail)
    {
        QHash<QString, QString> top;
        // The usual place, tried when the package relations are missing or name no workbook; their
        // error is dropped for that reason.
        QString workbook = QStringLiteral("xl/workbook.xml");
        QString ignored;
        if (relations(QStringLiteral(""), nullptr, &top, &ignored) && top.contains(QStringLiteral("officeDocument")))
            workbook = top.value(QStringLiteral("officeDocument"));
        QByteArray data;
        // A zip without a workbook part is some other kind of file. Once the part is there, a
        // failure further on mostly means damage, hence the different errors.
        if (!readSmall(workbook, &data, detail))
            return Error::NotExcel;
        QHash<QString, QString> ids, types;
        if (!relations(workbook, &ids, &types, detail))
            return Error::Damaged;
        // A workbook without such a part leaves the name empty, and loadStrings then passes over
        // it.
        sharedPart = types.value(QStringLiteral("sharedStrings"));
        stylesPart = types.value(QStringLiteral("styles"));
        QXmlStreamReader x(data);
        while (!x.atEnd()) {
            if (x.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (x.name() == QLatin1String("workbookPr")) {
                const auto v = x.attributes().value(QLatin1String("date1904"));
                date1904 = v == QLatin1String("1") || v == QLatin1String("true");
            } else if (x.name() == QLatin1String("sheet")) {
                const auto a = x.attributes();
                // The relation id has a namespace prefix that the writing program chooses, so it
                // is found by its local name. "sheetId" is another attribute and does not match.
                QString rid;
                for (const auto &attr : a)
                    if (attr.name() == QLatin1String("id"))
                        rid = attr.value().toString();
                const QString part = ids.value(rid);
                if (part.isEmpty())
                    continue; // a chart sheet or a dangling entry: nothing to read
                names.append(a.value(QLatin1String("name")).toString());
                parts.append(part);
            }
        }
        if (x.hasError()) {
            *detail = QStringLiteral("%1: %2").arg(workbook, x.errorString());
            return Error::Damaged;
        }
        if (names.isEmpty()) {
            *detail = QStringLiteral("the workbook has no sheets");
            return Error::NotExcel;
        }
        return Error::None;
    }

    // Reads the shared strings and the date styles once, at the first sheet read, so that opening
    // a workbook to list its sheets stays quick.
    Error loadStrings(QString *detail)
    {
        if (stringsLoaded)
            return Error::None;
        // An attempt that failed part of the way may have left strings behind; the flag is set
        // only at the end, so the next call starts over.
        strings.clear();
        if (!sharedPart.isEmpty()) {
            UnzipDevice f(zip);
            if (!f.openPart(sharedPart)) {
                *detail = QStringLiteral("no part %1").arg(sharedPart);
                return Error::Damaged;
            }
            QXmlStreamReader x(&f);
            // Phonetic runs hold the reading of a text, not the text itself. While the depth is
            // above zero their <t> elements are passed over.
            int phonetic = 0;
            bool inItem = false;
            qsizetype total = 0;
            QString item;
            while (!x.atEnd()) {
                const auto t = x.readNext();
                if (t == QXmlStreamReader::StartElement) {
                    if (x.name() == QLatin1String("si"))
                        inItem = true;
                    else if (x.name() == QLatin1String("rPh"))
                        ++phonetic;
                    else if (x.name() == QLatin1String("t") && inItem && !phonetic) {
                        // A plain item is one run: its text is kept as read, without a copy.
                        const QString run = decodeEscapes(x.readElementText());
                        if (item.isEmpty())
                            item = run;
                        else
                            item += run;
                        // Counted while reading, so that a part which unpacks to a huge size is
                        // given up at the limit instead of being held in full first.
                        total += run.size();
                        if (total > MaxSharedText) {
                            *detail = QStringLiteral("shared strings too large");
                            return Error::TooLarge;
                        }
                    }
                } else if (t == QXmlStreamReader::EndElement) {
                    if (x.name() == QLatin1String("si")) {
                        // Each item takes a place, an empty one too, because cells name strings by
                        // position: leaving one out would shift all later texts. The exchange also
                        // empties `item` for the next one.
                        strings.append(std::exchange(item, QString()));
                        inItem = false;
                    } else if (x.name() == QLatin1String("rPh")) {
                        --phonetic;
                    }
                }
            }
            f.close();
            if (x.hasError() || f.result() != UNZ_OK) {
                *detail = QStringLiteral("%1: %2").arg(sharedPart, x.hasError() ? x.errorString() : QStringLiteral("damaged"));
                return Error::Damaged;
            }
        }
        if (!stylesPart.isEmpty()) {
            QByteArray data;
            if (readSmall(stylesPart, &data, detail)) {
                // Custom codes are gathered as they come; in a styles part they stand before the
                // cell formats that refer to them.
                QHash<int, QString> codes;
                QXmlStreamReader x(data);
                // Other groups of the part hold <xf> elements as well. Counting those would shift
                // the positions by which cells name their style.
                bool inCellXfs = false;
                while (!x.atEnd()) {
                    const auto t = x.readNext();
                    if (t == QXmlStreamReader::StartElement) {
                        if (x.name() == QLatin1String("numFmt"))
                            codes.insert(x.attributes().value(QLatin1String("numFmtId")).toInt(),
                                         x.attributes().value(QLatin1String("formatCode")).toString());
                        else if (x.name() == QLatin1String("cellXfs"))
                            inCellXfs = true;
                        else if (x.name() == QLatin1String("xf") && inCellXfs) {
                            const int id = x.attributes().value(QLatin1String("numFmtId")).toInt();
                            // The place in this list is the cell's style number. A built-in id has
                            // no code here and is judged by its number; a custom one, say with
                            // "yyyy/mm/dd", by its letters.
                            dateStyles.append(ExcelCellValue::isDateFormat(id, codes.value(id)));
                        }
                    } else if (t == QXmlStreamReader::EndElement && x.name() == QLatin1String("cellXfs")) {
                        inCellXfs = false;
                    }
                }
                // Damaged styles only cost the date detection: numbers stay numbers.
            }
        }
        stringsLoaded = true;
        return Error::None;
    }

    // The inline string or rich text inside the current element, phonetic runs left out.
    static QString inlineText(QXmlStreamReader &x, QLatin1String end)
    {
        // Joins the runs up to the closing tag `end` and stops on it, so the caller's loop goes on
        // with what follows inside the cell.
        QString s;
        int phonetic = 0;
        while (!x.atEnd()) {
            const auto t = x.readNext();
            if (t == QXmlStreamReader::StartElement) {
                if (x.name() == QLatin1String("rPh"))
                    ++phonetic;
                else if (x.name() == QLatin1String("t") && !phonetic) {
                    const QString run = decodeEscapes(x.readElementText());
                    if (s.isEmpty())
                        s = run;
                    else
                        s += run;
                }
            } else if (t == QXmlStreamReader::EndElement) {
                if (x.name() == QLatin1String("rPh"))
                    --phonetic;
                else if (x.name() == end)
                    break;
            }
        }
        return s;
    }

    enum class CellType { Number, Shared, Bool, Text, Failed, Date };

    static CellType cellType(QStringView t)
    {
        // In this format a cell without a type is a number.
        if (t.isEmpty() || t == QLatin1String("n"))
            return CellType::Number;
        if (t == QLatin1String("s"))
            return CellType::Shared;
        if (t == QLatin1String("b"))
            return CellType::Bool;
        if (t == QLatin1String("str") || t == QLatin1String("inlineStr"))
            return CellType::Text;
        if (t == QLatin1String("e"))
            return CellType::Failed;
        if (t == QLatin1String("d"))
            return CellType::Date;
        // An unknown type is tried as a number too; what does not parse stays a text, so nothing
        // of the cell is lost.
        return CellType::Number;
    }

    // The value of a cell from the text of its <v> element.
    Error valueOf(CellType type, QStringView v, int style, QVariant *value, QString *detail) const
    {
        switch (type) {
        case CellType::Shared: {
            bool ok = false;
            const qsizetype i = v.toLongLong(&ok);
            // The cell holds a position in the shared strings, from 0. One outside the list means
            // damage, as no text could be given for it.
            if (!ok || i < 0 || i >= strings.size()) {
                *detail = QStringLiteral("shared string %1 missing").arg(v);
                return Error::Damaged;
            }
            *value = strings.at(i);
            break;
        }
        case CellType::Bool:
            *value = v.trimmed() == QLatin1String("1") || v.trimmed() == QLatin1String("true");
            break;
        case CellType::Text:
            *value = decodeEscapes(v.toString());
            break;
        case CellType::Failed:
            // A formula that failed ("#N/A"): no value, as in a legacy workbook.
            break;
        case CellType::Date: {
            // A moment at midnight is handed over as a plain day, the way fromSerial treats a
            // serial without a fraction.
            const QDateTime dt = QDateTime::fromString(v.toString(), Qt::ISODate);
            *value = dt.isValid() && dt.time() == QTime(0, 0) ? QVariant(dt.date()) : QVariant(dt);
            break;
        }
        case CellType::Number:
            *value = number(v);
            // The style decides between a number and a date: 45000 under a date style is
            // 2023-03-15 in the 1900 system. Without styles it stays a number, and a text that
            // number() could not read is left alone.
            if (style >= 0 && style < dateStyles.size() && dateStyles.at(style) &&
                value->typeId() != QMetaType::QString)
                *value = ExcelCellValue::fromSerial(value->toDouble(), date1904);
            break;
        }
        return Error::None;
    }

    // Streams a sheet: the cells of a row are gathered until </row> and then given to `fn`, with
    // the row counted from 0. Rows without a value are left out, and `fn` ends the reading by
    // returning false.
    Error rows(int index, const RowFn &fn, QString *detail)
    {
        const Error e = loadStrings(detail);
        if (e != Error::None)
            return e;
        UnzipDevice f(zip);
        if (!f.openPart(parts.at(index))) {
            *detail = QStringLiteral("no part %1").arg(parts.at(index));
            return Error::Damaged;
        }
        QXmlStreamReader x(&f);
        QVariantList cells;
        int row = -1, nextRow = 0, nextCol = 0;
        bool stopped = false;
        while (!x.atEnd() && !stopped) {
            const auto t = x.readNext();
            if (t == QXmlStreamReader::StartElement) {
                if (x.name() == QLatin1String("row")) {
                    const auto r = x.attributes().value(QLatin1String("r"));
                    // Row numbers in the file start at 1 and may be left out, in which case the
                    // row follows the one before. An unreadable number becomes -1 and is refused
                    // below.
                    row = r.isEmpty() ? nextRow : r.toInt() - 1;
                    if (row < 0 || row >= MaxRows) {
                        *detail = QStringLiteral("row %1 out of range").arg(r.toString());
                        return Error::Damaged;
                    }
                    cells.clear();
                    nextCol = 0;
                } else if (x.name() == QLatin1String("c")) {
                    const auto a = x.attributes();
                    const auto ref = a.value(QLatin1String("r"));
                    // A cell without a reference stands right after the one before it.
                    const int col = ref.isEmpty() ? nextCol : columnOf(ref);
                    // Refused before the list is resized, so a wrong reference cannot ask for an
                    // enormous row.
                    if (col < 0 || col >= MaxColumns) {
                        *detail = QStringLiteral("cell %1 out of range").arg(ref.toString());
                        return Error::Damaged;
                    }
                    const CellType type = cellType(a.value(QLatin1String("t")));
                    // A missing style reads as 0, the first one, which is also the format's
                    // default.
                    const int style = a.value(QLatin1String("s")).toInt();
                    QVariant value;
                    while (!x.atEnd()) {
                        const auto ct = x.readNext();
                        if (ct == QXmlStreamReader::StartElement) {
                            if (x.name() == QLatin1String("v")) {
                                // The value's characters are gathered on the stack: only a text
                                // value becomes a string of its own.
                                QVarLengthArray<QChar, 32> v;
                                // The reader may deliver one value in several pieces, so they are
                                // collected until </v>.
                                while (!x.atEnd()) {
                                    const auto vt = x.readNext();
                                    if (vt == QXmlStreamReader::Characters)
                                        v.append(x.text().data(), x.text().size());
                                    else if (vt == QXmlStreamReader::StartElement)
                                        x.skipCurrentElement();
                                    else if (vt == QXmlStreamReader::EndElement)
                                        break;
                                }
                                const Error e = valueOf(type, QStringView(v.constData(), v.size()), style, &value, detail);
                                if (e != Error::None)
                                    return e;
                            } else if (x.name() == QLatin1String("is")) {
                                // An inline text is complete as it is and needs no valueOf.
                                value = inlineText(x, QLatin1String("is"));
                            } else {
                                // This passes over a formula's source, among others; the stored
                                // result in <v> is what counts.
                                x.skipCurrentElement();
                            }
                        } else if (ct == QXmlStreamReader::EndElement && x.name() == QLatin1String("c")) {
                            break;
                        }
                    }
                    // Empty cells are not stored, so a row ends at its last filled cell: a value
                    // in C alone gives three entries, the first two invalid.
                    if (value.isValid() && !(value.typeId() == QMetaType::QString && value.toString().isEmpty())) {
                        if (cells.size() <= col)
                            cells.resize(col + 1);
                        cells[col] = value;
                    }
                    nextCol = col + 1;
                }
            } else if (t == QXmlStreamReader::EndElement && x.name() == QLatin1String("row")) {
                if (!cells.isEmpty() && !fn(row, cells))
                    stopped = true;
                // Counted for rows that were left out as well, so a following row without a number
                // keeps its place.
                nextRow = row + 1;
            }
        }
        // After an early stop the rest of the part is unread and its CRC says nothing, so this is
        // a success; the destructor closes the part.
        if (stopped)
            return Error::None;
        // Damage may come to light only here, after rows were already handed to `fn`. What the
        // caller made of them must be dropped when the result is an error.
        f.close();
        if (x.hasError()) {
            *detail = QStringLiteral("%1: %2").arg(parts.at(index), x.errorString());
            return Error::Damaged;
        }
        if (f.result() != UNZ_OK) {
            *detail = QStringLiteral("%1 is damaged (%2)").arg(parts.at(index)).arg(f.result());
            return Error::Damaged;
        }
        return Error::None;
    }
};

// ---------------------------------------------------------------------------------------------
struct ExcelReader::Xls
{
    // The freexl handle, owned here and closed by the destructor.
    const void *handle = nullptr;
    QStringList names;
    // Formula results and date serials, which freexl does not give as stored.
    XlsRawCells raw;
    // False when the raw cells could not be read; the values of freexl are then used alone.
    bool rawRead = false;

    ~Xls()
    {
        if (handle)
            freexl_close(handle);
    }

    Error load(const QString &path, QString *detail)
    {
        const QByteArray name = QFile::encodeName(path);
        const int rc = freexl_open(name.constData(), &handle);
        if (rc != FREEXL_OK) {
            // Set back to null so that the destructor does not close a handle that was not opened.
            handle = nullptr;
            *detail = QStringLiteral("freexl error %1").arg(rc);
            return Error::Damaged;
        }
        unsigned int info = 0;
        // Asked before the sheets are listed, so that a locked workbook gets a message of its own
        // instead of counting as damaged.
        if (freexl_get_info(handle, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED) {
            *detail = QStringLiteral("the workbook is protected by a password");
            return Error::Protected;
        }
        unsigned int count = 0;
        if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK || count == 0) {
            *detail = QStringLiteral("the workbook has no sheets");
            return Error::NotExcel;
        }
        for (unsigned short i = 0; i < count; ++i) {
            const char *sheet = nullptr;
            if (freexl_get_worksheet_name(handle, i, &sheet) != FREEXL_OK || !sheet) {
                *detail = QStringLiteral("sheet %1 has no name").arg(i);
                return Error::Damaged;
            }
            // Added in freexl's order, so the position of a name is the sheet number that rows
            // passes back to freexl.
            names.append(QString::fromUtf8(sheet));
        }
        // A failure here is no error of the workbook: rows then falls back to freexl for all
        // cells.
        rawRead = raw.open(path);
        return Error::None;
    }

    Error rows(int index, const RowFn &fn, QString *detail)
    {
        // Freexl reads from its active sheet, so the choice must come before the size and the
        // cells are asked for.
        if (freexl_select_active_worksheet(handle, (unsigned short)index) != FREEXL_OK) {
            *detail = QStringLiteral("cannot select sheet %1").arg(index);
            return Error::Damaged;
        }
        unsigned int rows = 0;
        unsigned short cols = 0;
        if (freexl_worksheet_dimensions(handle, &rows, &cols) != FREEXL_OK) {
            *detail = QStringLiteral("cannot read the size of sheet %1").arg(index);
            return Error::Damaged;
        }
        const QHash<quint32, QVariant> stored = rawRead ? raw.cells(names.at(index)) : QHash<quint32, QVariant>();
        QVariantList cells;
        for (unsigned int r = 0; r < rows; ++r) {
            cells.clear();
            for (unsigned short c = 0; c < cols; ++c) {
                // A raw value, where there is one, wins over that of freexl. With no raw cells at
                // all the lookup is skipped for each cell.
                const auto own = stored.isEmpty() ? stored.constEnd() : stored.constFind(XlsRawCells::key(int(r), c));
                if (own != stored.constEnd()) {
                    if (cells.size() <= c)
                        cells.resize(c + 1);
                    cells[c] = *own;
                    continue;
                }
                FreeXL_CellValue cell;
                if (freexl_get_cell_value(handle, r, c, &cell) != FREEXL_OK) {
                    *detail = QStringLiteral("cannot read cell %1,%2").arg(r).arg(c);
                    return Error::Damaged;
                }
                QVariant v;
                switch (cell.type) {
                case FREEXL_CELL_INT: v = qlonglong(cell.value.int_value); break;
                // Seventeen digits bring a double back unchanged, and number() then makes 5.0 the
                // qlonglong 5, so both kinds of workbook give whole numbers alike.
                case FREEXL_CELL_DOUBLE: v = number(QString::number(cell.value.double_value, 'g', 17)); break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT: {
                    const QString s = QString::fromUtf8(cell.value.text_value);
                    // An empty text counts as no value, as in the .xlsx reader.
                    if (!s.isEmpty())
                        v = s;
                    break;
                }
                // Freexl hands dates and times over as text in these fixed forms, and they are
                // turned back into values here.
                case FREEXL_CELL_DATE: v = QDate::fromString(QString::fromLatin1(cell.value.text_value), QStringLiteral("yyyy-MM-dd")); break;
                case FREEXL_CELL_DATETIME:
                    v = QDateTime::fromString(QString::fromLatin1(cell.value.text_value), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                    break;
                case FREEXL_CELL_TIME: v = QTime::fromString(QString::fromLatin1(cell.value.text_value), QStringLiteral("HH:mm:ss")); break;
                // Other kinds, empty cells among them, leave the value invalid, and it is not
                // stored.
                default: break;
                }
                if (v.isValid()) {
                    if (cells.size() <= c)
                        cells.resize(c + 1);
                    cells[c] = v;
                }
            }
            // The same terms as for .xlsx: rows without a value are passed over, the number is the
            // true place from 0, and false from `fn` ends the reading without an error.
            if (!cells.isEmpty() && !fn(int(r), cells))
                break;
        }
        return Error::None;
    }
};

// ---------------------------------------------------------------------------------------------
ExcelReader::ExcelReader() = default;

ExcelReader::~ExcelReader() = default;

// Records the failure and returns false for the caller to pass on. An open workbook stays open, so
// after a failed sheet another can still be read.
bool ExcelReader::fail(Error e, const QString &detail)
{
    m_error = e;
    m_detail = detail;
    return false;
}

void ExcelReader::close()
{
    // The last error is left in place, so it can still be asked for after closing.
    m_xlsx.reset();
    m_xls.reset();
    m_path.clear();
}

bool ExcelReader::isOpen() const
{
    return m_xlsx || m_xls;
}

// Tells the kind of file by its first bytes, not its extension, so a renamed workbook still opens.
// The workbook before it is closed first: after a failure none is open.
bool ExcelReader::open(const QString &path)
{
    close();
    m_error = Error::None;
    m_detail.clear();
    QFile f(path);
    if (!QFileInfo(path).isFile())
        return fail(Error::NotFound, QStringLiteral("%1 not found").arg(path));
    // Opening and closing the program's data file would drop SQLite's locks on it.
    if (DataFile::isLive(path))
        return fail(Error::NotExcel, QStringLiteral("the program's data file"));
    if (!f.open(QIODevice::ReadOnly))
        return fail(Error::NotFound, f.errorString());
    // Eight bytes cover the longer of the two signatures; a zip is told by its first four.
    const QByteArray head = f.read(8);
    f.close();
    static const QByteArray zipMagic("PK\x03\x04", 4);
    static const QByteArray oleMagic("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    if (head.startsWith(zipMagic)) {
        // Held locally until load has succeeded, so a workbook that fails half way is freed on
        // return and isOpen() stays false.
        auto x = std::make_unique<Xlsx>(path);
        if (!x->zip)
            return fail(Error::Damaged, QStringLiteral("not a readable zip"));
        QString detail;
        const Error e = x->load(&detail);
        if (e != Error::None)
            return fail(e, detail);
        m_xlsx = std::move(x);
    } else if (head == oleMagic) {
        auto x = std::make_unique<Xls>();
        QString detail;
        const Error e = x->load(path, &detail);
        if (e != Error::None)
            return fail(e, detail);
        m_xls = std::move(x);
    } else {
        return fail(Error::NotExcel, head.isEmpty() ? QStringLiteral("the file is empty") : QStringLiteral("not a workbook"));
    }
    m_path = path;
    return true;
}

QStringList ExcelReader::sheetNames() const
{
    if (m_xlsx)
        return m_xlsx->names;
    if (m_xls)
        return m_xls->names;
    return {};
}

// Finds the sheet and passes the work to the reader of the open kind. `fn` may have been given
// rows before a failure is known, so they count only when the result is true.
bool ExcelReader::forEachRow(const QString &sheet, const RowFn &fn)
{
    // The reason of an earlier failed open is kept, so the message still tells why there is no
    // workbook.
    if (!isOpen())
        return fail(m_error == Error::None ? Error::NotExcel : m_error, QStringLiteral("no workbook is open"));
    // The position among the names is the sheet number both readers use; of two equal names the
    // first is taken.
    const int index = int(sheetNames().indexOf(sheet));
    // Remembered before the check, because errorMessage names the sheet that was not found.
    m_sheet = sheet;
    if (index < 0)
        return fail(Error::NoSuchSheet, QStringLiteral("no sheet %1").arg(sheet));
    QString detail;
    // open() sets just one of the two after closing both, so no .xlsx reader here means there is
    // an .xls one.
    const Error e = m_xlsx ? m_xlsx->rows(index, fn, &detail) : m_xls->rows(index, fn, &detail);
    if (e != Error::None)
        return fail(e, detail);
    // A good read clears the failure of an earlier one.
    m_error = Error::None;
    m_detail.clear();
    return true;
}

// Reads the whole sheet to count the rows that hold a value, which is not the number of the last
// row: with rows 1 and 5 filled the result is 2. It gives -1 on failure, so an empty sheet can be
// told apart.
qint64 ExcelReader::rowCount(const QString &sheet)
{
    qint64 n = 0;
    if (!forEachRow(sheet, [&](int, const QVariantList &) {
            ++n;
            return true;
        }))
        return -1;
    return n;
}

// The message for the user. The technical detail recorded by fail() is not part of it.
QString ExcelReader::errorMessage() const
{
    switch (m_error) {
    case Error::None:
        return QString();
    case Error::NotFound:
        return QStringLiteral("فایل اکسل انتخاب شده پیدا نشد یا قابل خواندن نیست.");
    case Error::NoSuchSheet:
        return QStringLiteral("برگه «%1» در فایل اکسل پیدا نشد.").arg(m_sheet);
    case Error::TooLarge:
        return QStringLiteral("فایل اکسل برای خواندن بیش از اندازه بزرگ است.");
    case Error::Protected:
        return PlatformTexts::ExcelOpenError + QStringLiteral("\n\n") + PlatformTexts::ExcelProtected;
    case Error::NotExcel:
        return PlatformTexts::ExcelOpenError + QStringLiteral("\n\n") + PlatformTexts::ExcelKindsRead;
    // Damage has no explanation to add, so the general message below is shown alone.
    case Error::Damaged:
        break;
    }
    return PlatformTexts::ExcelOpenError;
}
