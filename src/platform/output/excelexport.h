// Writing a list to an Excel workbook (.xlsx): the column titles, then every row; money and counts
// as numbers with a thousands format, dates and texts as text; the sheet right to left. Rows stream
// to the file, so a list of any length needs little memory; a list longer than a sheet holds goes
// on in further sheets. The file is written beside its target and moved into place at the end, so
// a failed export leaves no half-written file and an existing file as it was.
#pragma once

#include "platform/listcolumn.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

class ListModel;
class ListRows;
struct sqlite3_stmt;

class ExcelExport
{
public:
    explicit ExcelExport(const QString &path);
    ~ExcelExport();
    ExcelExport(const ExcelExport &) = delete;
    ExcelExport &operator=(const ExcelExport &) = delete;

    // The sheets read left to right (the first column at the left) instead of right to left; set
    // before begin().
    void setLeftToRight(bool on) { m_leftToRight = on; }
    // Opens the workbook and writes the titles. `sheetName` is cut to what Excel allows.
    bool begin(const QList<ListColumn> &columns, const QString &sheetName = QString());
    // One row, values in the order of the columns.
    bool addRow(const QVariantList &cells);
    // Closes the workbook and moves it into place; false (and no file) on any failure.
    bool finish();
    qint64 rowsWritten() const { return m_rows; }
    QString errorString() const { return m_error; }

    // The whole list (every row of the current run, not only those read so far) with its export
    // columns: those marked exported, hidden ones included.
    static bool writeList(const QString &path, const ListModel &model, QString *error = nullptr,
                          qint64 *rows = nullptr, const QString &sheetName = QString(),
                          bool leftToRight = false);
    // The name with the ".xlsx" extension (an ".xls" or missing extension is replaced).
    static QString withExtension(const QString &path);

private:
    struct Book;
    bool addSheet();
    bool writeCell(int column, const QVariant &value);
    bool writeRows(ListRows &rows);
    bool writeStored(int column, sqlite3_stmt *st, int k);
    bool fail(const QString &message);

    QString m_path;
    QString m_tempPath;
    QString m_sheetName;
    QList<ListColumn> m_columns;
    std::unique_ptr<Book> m_book;
    qint64 m_rows = 0;
    int m_sheetRow = 0;
    int m_sheets = 0;
    bool m_leftToRight = false;
    QString m_error;
};
