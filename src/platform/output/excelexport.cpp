// Excel export through libxlsxwriter in its constant-memory mode.
#include "platform/output/excelexport.h"

#include "common/money.h"
#include "platform/listmodel.h"
#include "platform/output/savedfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cmath>
#include <cstring>
#include <sqlite3.h>
#include <xlsxwriter.h>

namespace {

constexpr int MaxRows = 1048576;      // rows of one sheet, the title row included
constexpr int MaxCellText = 32767;    // characters of one cell
constexpr qint64 MaxExactNumber = qint64(1) << 53; // the largest whole number a sheet number holds exactly

// Builds a name the library accepts: forbidden characters become spaces, and the number of a
// further sheet is fitted inside the 31 characters allowed. A name of 40 letters gives 31 on the
// first sheet and 29 plus " 2" on the second, so the names stay distinct.
QString sheetTitle(QString name, int number)
{
    static const QString forbidden = QStringLiteral("[]:*?/\\");
    for (QChar &c : name)
        if (forbidden.contains(c))
            c = u' ';
    name = name.trimmed();
    if (name.isEmpty())
        name = QStringLiteral("Sheet");
    const QString suffix = number > 1 ? QStringLiteral(" %1").arg(number) : QString();
    return name.left(31 - int(suffix.size())) + suffix;
}

} // namespace

// The open workbook with its current sheet and formats. The sheet and the formats belong to the
// workbook and are freed when it closes, so they are not freed one by one.
struct ExcelExport::Book
{
    lxw_workbook *workbook = nullptr;
    lxw_worksheet *sheet = nullptr;
    lxw_format *title = nullptr;
    lxw_format *money = nullptr;
    lxw_format *integer = nullptr;
    lxw_format *decimal = nullptr;
    lxw_format *text = nullptr;

    ~Book()
    {
        if (workbook)
            workbook_close(workbook); // an abandoned export: its file is removed by the owner
    }
};

ExcelExport::ExcelExport(const QString &path) : m_path(path) {}

ExcelExport::~ExcelExport()
{
    // Closing a workbook writes its file, so the book goes before the file is removed; the other
    // way round the file would come back.
    m_book.reset();
    if (!m_tempPath.isEmpty())
        QFile::remove(m_tempPath);
}

QString ExcelExport::withExtension(const QString &path)
{
    const QFileInfo fi(path);
    const QString suffix = fi.suffix().toLower();
    if (suffix == QLatin1String("xlsx"))
        return path;
    // "report.xls" becomes "report.xlsx". Any other ending counts as part of the name: "report.v2"
    // becomes "report.v2.xlsx".
    if (suffix == QLatin1String("xls"))
        return path.left(path.size() - 3) + QStringLiteral("xlsx");
    return path + QStringLiteral(".xlsx");
}

// Ends the export and returns false, so a caller can return its result directly. With the book
// gone, later calls of addRow, writeRows and finish return false and leave this message in place.
bool ExcelExport::fail(const QString &message)
{
    m_error = message;
    m_book.reset();
    if (!m_tempPath.isEmpty()) {
        QFile::remove(m_tempPath);
        m_tempPath.clear();
    }
    return false;
}

bool ExcelExport::begin(const QList<ListColumn> &columns, const QString &sheetName)
{
    m_columns = columns;
    m_sheetName = sheetName;
    m_rows = 0;
    m_sheets = 0;
    const QFileInfo target(m_path);
    if (!target.absoluteDir().exists())
        return fail(QStringLiteral("the folder %1 does not exist").arg(target.absolutePath()));
    {
        // Opening a temporary file beside the target shows that the folder can be written and
        // reserves a unique name. It is not removed automatically because the workbook is then
        // written under that name; the block ends first, so the file is closed when the library
        // opens it.
        QTemporaryFile probe(target.absolutePath() + QStringLiteral("/.export-XXXXXX.xlsx"));
        probe.setAutoRemove(false);
        if (!probe.open())
            return fail(probe.errorString());
        m_tempPath = probe.fileName();
    }
    m_book = std::make_unique<Book>();
    lxw_workbook_options options = {};
    // Rows are flushed as later ones begin, so cells must be written row by row downwards; a
    // finished row cannot be gone back to.
    options.constant_memory = LXW_TRUE;
    // Lets the file and its parts grow past the 4 GB of a plain zip.
    options.use_zip64 = LXW_TRUE;
    const QByteArray name = QFile::encodeName(m_tempPath);
    m_book->workbook = workbook_new_opt(name.constData(), &options);
    if (!m_book->workbook)
        return fail(QStringLiteral("cannot create the workbook"));
    lxw_workbook *wb = m_book->workbook;
    m_book->title = workbook_add_format(wb);
    format_set_bold(m_book->title);
    format_set_bg_color(m_book->title, 0xD9D9D9);
    format_set_border(m_book->title, LXW_BORDER_THIN);
    format_set_align(m_book->title, LXW_ALIGN_CENTER);
    m_book->money = workbook_add_format(wb);
    format_set_num_format(m_book->money, "#,##0");
    m_book->integer = workbook_add_format(wb);
    format_set_num_format(m_book->integer, "0");
    m_book->decimal = workbook_add_format(wb);
    format_set_num_format(m_book->decimal, "#,##0.00");
    m_book->text = workbook_add_format(wb);
    // The text format keeps a date written as text from being turned into a number when its cell
    // is edited.
    format_set_num_format(m_book->text, "@");
    return addSheet();
}

// Starts the next sheet with its titles and makes it the current one. begin calls it for the first
// sheet, addRow and writeRows when a sheet is full; the formats must exist by then.
bool ExcelExport::addSheet()
{
    ++m_sheets;
    const QByteArray title = sheetTitle(m_sheetName, m_sheets).toUtf8();
    lxw_worksheet *ws = workbook_add_worksheet(m_book->workbook, title.constData());
    if (!ws)
        return fail(QStringLiteral("cannot add a sheet"));
    m_book->sheet = ws;
    if (!m_leftToRight)
        worksheet_right_to_left(ws);
    worksheet_freeze_panes(ws, 1, 0);
    for (int c = 0; c < m_columns.size(); ++c) {
        // Excel widths count characters of the default face: about seven pixels each.
        const double width = qBound(6.0, m_columns.at(c).width / 7.0 + 2, 80.0);
        // A column 140 pixels wide gets 140 / 7 + 2 = 22 characters.
        worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), width, nullptr);
        const QByteArray caption = m_columns.at(c).caption.toUtf8();
        const lxw_error e = worksheet_write_string(ws, 0, lxw_col_t(c), caption.constData(), m_book->title);
        if (e != LXW_NO_ERROR)
            return fail(QString::fromUtf8(lxw_strerror(e)));
    }
    // Row 0 holds the titles, so data starts at index 1 on each sheet.
    m_sheetRow = 1;
    return true;
}

// Writes one value into the current row: a number where the column's format and the value allow
// it, else the text of FormatCell. A missing value leaves the cell blank and counts as success.
bool ExcelExport::writeCell(int c, const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return true;
    lxw_worksheet *ws = m_book->sheet;
    const lxw_row_t row = lxw_row_t(m_sheetRow);
    const CellFormat format = m_columns.at(c).format;
    lxw_error e = LXW_NO_ERROR;
    if (format == CellFormat::Money) {
        // A sheet number is a double: exact to 2^53, beyond which the amount goes as its text.
        const std::optional<qint64> rials = WholeRials(v);
        // 9,007,199,254,740,992 still goes as a number; one more falls through to the text below.
        if (rials && *rials <= MaxExactNumber && *rials >= -MaxExactNumber) {
            e = worksheet_write_number(ws, row, lxw_col_t(c), double(*rials), m_book->money);
            return e == LXW_NO_ERROR || fail(QString::fromUtf8(lxw_strerror(e)));
        }
    } else if (IsNumericFormat(format)) {
        bool ok = false;
        const double d = v.toDouble(&ok);
        // A value that is no finite number is not an error in a numeric column: it falls through
        // and is written as text.
        if (ok && std::isfinite(d)) {
            lxw_format *f = format == CellFormat::Money    ? m_book->money
                            : format == CellFormat::Integer ? m_book->integer
                                                            : m_book->decimal;
            e = worksheet_write_number(ws, row, lxw_col_t(c), d, f);
            return e == LXW_NO_ERROR || fail(QString::fromUtf8(lxw_strerror(e)));
        }
    }
    QString s = FormatCell(v, format);
    if (s.isEmpty())
        return true;
    // The library refuses a longer text, which would end the whole export over one cell.
    if (s.size() > MaxCellText)
        s.truncate(MaxCellText);
    const QByteArray utf8 = s.toUtf8();
    e = worksheet_write_string(ws, row, lxw_col_t(c), utf8.constData(),
                               format == CellFormat::Date ? m_book->text : nullptr);
    return e == LXW_NO_ERROR || fail(QString::fromUtf8(lxw_strerror(e)));
}

bool ExcelExport::addRow(const QVariantList &cells)
{
    // There is no book before begin, after a failure or after finish.
    if (!m_book)
        return false;
    // Indexes 0 to 1048575 fit on a sheet, so the titles and 1048575 rows fill it and the next row
    // opens another.
    if (m_sheetRow >= MaxRows && !addSheet())
        return false;
    // A short row leaves its last columns blank; values beyond the columns are ignored.
    const int n = qMin(int(cells.size()), int(m_columns.size()));
    for (int c = 0; c < n; ++c)
        if (!writeCell(c, cells.at(c)))
            return false;
    ++m_sheetRow;
    ++m_rows;
    return true;
}

// Every row of a reader, in the order of the columns.
bool ExcelExport::writeRows(ListRows &rows)
{
    if (!m_book)
        return false;
    // A reader that has already failed gives its own error here instead of an empty workbook.
    if (!rows.errorText().isEmpty())
        return fail(rows.errorText());
    // With a statement the cells are read straight from SQLite; without one they come as values
    // through writeCell.
    sqlite3_stmt *st = rows.statement();
    const int n = int(m_columns.size());
    while (rows.next()) {
        if (m_sheetRow >= MaxRows && !addSheet())
            return false;
        for (int c = 0; c < n; ++c)
            if (!(st ? writeStored(c, st, rows.column(c)) : writeCell(c, rows.value(c))))
                return false;
        ++m_sheetRow;
        ++m_rows;
    }
    // next() returns false at the end and on an error alike, so the error is asked for again;
    // otherwise a broken read would pass as a complete export.
    if (!rows.errorText().isEmpty())
        return fail(rows.errorText());
    return true;
}

// Column `k` of a statement's current row, read straight through SQLite: a text goes to the workbook
// as the UTF-8 it is stored in, without a round trip through QString. The same cell as writeCell.
bool ExcelExport::writeStored(int c, sqlite3_stmt *st, int k)
{
    if (k < 0)
        return true;
    // The stored type has to be read before the text is asked for, because SQLite may convert the
    // value then and its type is no longer defined.
    const int type = sqlite3_column_type(st, k);
    if (type == SQLITE_NULL)
        return true;
    lxw_worksheet *ws = m_book->sheet;
    const lxw_row_t row = lxw_row_t(m_sheetRow);
    const CellFormat format = m_columns.at(c).format;
    lxw_error e = LXW_NO_ERROR;
    // Amounts are kept out of this short path because the check against 2^53 is made in writeCell.
    if (IsNumericFormat(format) && format != CellFormat::Money && (type == SQLITE_INTEGER || type == SQLITE_FLOAT)) {
        const double d = type == SQLITE_INTEGER ? double(sqlite3_column_int64(st, k)) : sqlite3_column_double(st, k);
        lxw_format *f = format == CellFormat::Money    ? m_book->money
                        : format == CellFormat::Integer ? m_book->integer
                                                        : m_book->decimal;
        e = worksheet_write_number(ws, row, lxw_col_t(c), d, f);
    } else if (type == SQLITE_BLOB || IsNumericFormat(format) || sqlite3_column_bytes(st, k) > MaxCellText) {
        // Amounts and the rare cells: through the common formatting.
        QVariant v;
        if (type == SQLITE_INTEGER)
            v = qlonglong(sqlite3_column_int64(st, k));
        else if (type == SQLITE_FLOAT)
            v = sqlite3_column_double(st, k);
        else
            v = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, k)),
                                  sqlite3_column_bytes(st, k));
        // The length test above counts bytes, so 20,000 two-byte letters come here too; writeCell
        // counts characters and leaves them whole.
        return writeCell(c, v);
    } else {
        // The text is fetched before its length, so that the length is that of the UTF-8 form. The
        // pointer holds until the statement moves on or the value is converted.
        const char *text = reinterpret_cast<const char *>(sqlite3_column_text(st, k));
        const int bytes = sqlite3_column_bytes(st, k);
        if (!text || bytes == 0)
            return true;
        if (format == CellFormat::Date) {
            // A date of zeros stands for no date and leaves the cell blank.
            if (bytes == 10 && std::memcmp(text, "0000/00/00", 10) == 0)
                return true;
            if (text[0] == ' ' || text[bytes - 1] == ' ')
                return writeCell(c, QString::fromUtf8(text, bytes));
        }
        e = worksheet_write_string(ws, row, lxw_col_t(c), text, format == CellFormat::Date ? m_book->text : nullptr);
    }
    return e == LXW_NO_ERROR || fail(QString::fromUtf8(lxw_strerror(e)));
}

bool ExcelExport::finish()
{
    if (!m_book)
        return false;
    lxw_workbook *wb = m_book->workbook;
    // The pointer is taken out of the book first, so that its destructor does not close the
    // workbook a second time. Closing it here makes the result available.
    m_book->workbook = nullptr;
    m_book.reset();
    // The sheets are packed into the file at this point, so a full disk may show up only now.
    const lxw_error e = workbook_close(wb);
    if (e != LXW_NO_ERROR)
        return fail(QString::fromUtf8(lxw_strerror(e)));
    QString error;
    if (!SavedFile::moveIntoPlace(m_tempPath, m_path, &error))
        return fail(error);
    // After the move nothing is left for the destructor to remove.
    m_tempPath.clear();
    return true;
}

bool ExcelExport::writeList(const QString &path, const ListModel &model, QString *error, qint64 *rows,
                            const QString &sheetName, bool leftToRight)
{
    QList<ListColumn> columns;
    QStringList fields;
    for (const ListColumn &c : model.columns())
        if (c.exported) {
            // Columns and fields grow together, so position c in the reader is the column written
            // at position c.
            columns.append(c);
            fields.append(c.field);
        }
    ExcelExport x(path);
    x.setLeftToRight(leftToRight);
    bool ok = x.begin(columns, sheetName);
    if (ok) {
        // The rows are asked for once the workbook is open, so a bad path starts no reading.
        // finish runs only when all rows were written; otherwise the temporary file is removed and
        // the target is left as it was.
        const std::unique_ptr<ListRows> read = model.readRows(fields);
        ok = x.writeRows(*read) && x.finish();
    }
    if (error)
        *error = ok ? QString() : x.errorString();
    // The count is given after a failure too: the rows written up to then.
    if (rows)
        *rows = x.rowsWritten();
    return ok;
}
