// Copying customers from a worksheet into the customer table. Columns are taken by position (the
// first column and the header row are not read); a row without a family name or with a national,
// customer or archive code already present is skipped. The whole run is one transaction with a
// savepoint per row: a row the database refuses is skipped, any other failure undoes the run.
#pragma once

#include "basedata/customer.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

// The rows of one worksheet, whatever file they come from, handed over in order.
class ImportRowSource
{
public:
    virtual ~ImportRowSource() = default;
    // The rows that hold a value, the header row included (for the progress shown).
    virtual int rowCount() const = 0;
    // Calls `fn` for every row in order with the row's position in the sheet (0 = the header row)
    // and its cells as texts by column position; stops when `fn` returns false. False when the
    // sheet could not be read to its end (errorText says why). The import calls it on a thread of
    // its own, so that reading the file and writing the database overlap: the source must not be
    // used by anything else meanwhile.
    virtual bool forEachRow(const std::function<bool(int row, const QStringList &cells)> &fn) const = 0;
    virtual QString errorText() const { return QString(); }
};

struct ImportReport
{
    int copied = 0;
    int skippedNoFamily = 0;
    int skippedMeliCode = 0;
    int skippedCompCode = 0;
    int skippedArchiveNo = 0;
    int skippedRefused = 0;
    bool failed = false; // nothing was copied: the run was undone
    QString error;

    int skipped() const
    {
        return skippedNoFamily + skippedMeliCode + skippedCompCode + skippedArchiveNo + skippedRefused;
    }
    // The message shown at the end of a run.
    QString text() const;
};

namespace CustomerImport {

// Rows of customers in the sheet (the header row not counted).
int dataRowCount(const ImportRowSource &src);
// The customer a sheet row stands for, staged as the register would save it.
Customer stage(const QStringList &cells);
// Copies every row. `progress` is called now and then with the rows done and the rows in all;
// `rows` is the number of customer rows when the caller knows it already (counting may mean reading
// the sheet once more).
ImportReport run(const ImportRowSource &src, const std::function<void(int, int)> &progress = {},
                 QSqlDatabase db = QSqlDatabase(), int rows = -1);

} // namespace CustomerImport
