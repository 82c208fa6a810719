// Reading an Excel workbook for an import: the names of its sheets, then the rows of one sheet as
// cells by position (headers are not looked at). ".xlsx" files are read with minizip and a streaming
// XML reader, ".xls" files with freexl (with the stored results of formula cells and the serials of
// date cells read from the records themselves); the kind is told by the file's content, not its
// name. A formula cell gives its stored result in both kinds, a failed formula no value. A sheet
// is read row by row, so memory stays small however long it is. A file that is missing,
// empty, damaged, protected or not a workbook gives an error kind and a Persian message; nothing
// throws and nothing else happens.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

class ExcelReader
{
public:
    enum class Error { None, NotFound, NotExcel, Damaged, Protected, TooLarge, NoSuchSheet };

    ExcelReader();
    ~ExcelReader();
    ExcelReader(const ExcelReader &) = delete;
    ExcelReader &operator=(const ExcelReader &) = delete;

    bool open(const QString &path);
    void close();
    bool isOpen() const;
    // In workbook order, as Excel shows them.
    QStringList sheetNames() const;

    // Calls `fn` for every row of the sheet that holds a value, in order: the row's position in the
    // sheet (0 = the first row) and its cells by column position (an empty cell is an invalid
    // QVariant; the list ends at the row's last value). A cell is a QString, a qlonglong (whole
    // numbers), a double, a bool, or a QDate / QDateTime for cells formatted as dates. Stops when
    // `fn` returns false. False on an error (what was already handed over stays handed over).
    using RowFn = std::function<bool(int row, const QVariantList &cells)>;
    bool forEachRow(const QString &sheet, const RowFn &fn);
    // The number of rows that hold a value; -1 on an error.
    qint64 rowCount(const QString &sheet);

    Error error() const { return m_error; }
    // For the user: the whole message, shown as it stands (a file of another kind is told which
    // kinds are read).
    QString errorMessage() const;
    // For the log and for the developer: what exactly went wrong.
    QString errorDetail() const { return m_detail; }

private:
    struct Xlsx;
    struct Xls;
    bool fail(Error e, const QString &detail);

    std::unique_ptr<Xlsx> m_xlsx;
    std::unique_ptr<Xls> m_xls;
    QString m_path;
    QString m_sheet;
    Error m_error = Error::None;
    QString m_detail;
};
