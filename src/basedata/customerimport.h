// Copying customers from a worksheet into the customer table. Columns are taken by position (the
// first column and the header row are not read); a row without a family name or with a national,
// customer or archive code already present is skipped. Before a run the sheet's first rows are
// compared with the titles the import expects, so that a sheet laid out otherwise (a title row
// above the header, columns in another order) is told to the user before anything is written. The
// whole run is one transaction with a savepoint per row: a row the database refuses is skipped, any
// other failure undoes the run.
#pragma once

#include "basedata/customer.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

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

    // What a source hands over in place of a number cell that cannot be what its column holds (a
    // national code or a telephone number of no whole number of digits, a date out of every
    // calendar's range): the customer is copied without it, and the report counts it.
    static const QString &wrongCell()
    {
        static const QString mark(QChar(0xFDD0)); // a noncharacter: no cell's own text holds it
        return mark;
    }
};

struct ImportReport
{
    int copied = 0;
    int skippedNoFamily = 0;
    int skippedMeliCode = 0;
    int skippedCompCode = 0;
    int skippedArchiveNo = 0;
    int skippedRefused = 0;
    int wrongBirthDate = 0; // copied, without the birth date that could not be read
    int wrongNumbers = 0;   // number cells that were no national code or telephone number, left out
    bool failed = false; // nothing was copied: the run was undone
    QString error;

    int skipped() const
    {
        return skippedNoFamily + skippedMeliCode + skippedCompCode + skippedArchiveNo + skippedRefused;
    }
    // The message shown at the end of a run.
    QString text() const;
};

// Where a sheet's header row is and how its titles differ from those the import expects.
struct HeaderCheck
{
    struct Difference
    {
        int column = 0;   // position in the sheet
        QString found;    // the sheet's title there
        QString expected; // the import's
    };
    int firstRow = 0;  // the first row of the sheet that holds a value
    int headerRow = 0; // the row taken as the header: the customers are the rows after it
    int rowsAbove = 0; // rows with a value above the header, left out
    QString firstCellAbove; // the first text of the first of them, to name it to the user
    QList<Difference> differences;

    bool matches() const { return headerRow == firstRow && differences.isEmpty(); }
    // What was found against what is expected, ending in the question whether to go on.
    QString question() const;
};

namespace CustomerImport {

// How many of the sheet's first rows are searched for the header.
constexpr int HeaderSearchRows = 10;
// The title the import expects at each position of the sheet (position 0, the row number, is not
// read; its title is not compared).
const QStringList &expectedTitles();
// Finds the header among the first rows of a sheet (position in the sheet and cells, in order, as
// the source hands them over): the first row with a value, unless a later one holds more of the
// expected titles.
HeaderCheck checkHeader(const QList<std::pair<int, QStringList>> &firstRows);
// The same for a whole source (only its first rows are read).
HeaderCheck checkHeader(const ImportRowSource &src);

// Rows of customers in the sheet: the rows after the header row.
int dataRowCount(const ImportRowSource &src, int headerRow = 0);
// The customer a sheet row stands for, staged as the register would save it. A birth date that
// cannot be read is staged as none and `wrongDate` set; a wrong number cell of another column is
// staged as empty and counted in `wrongNumbers`.
Customer stage(const QStringList &cells, bool *wrongDate = nullptr, int *wrongNumbers = nullptr);
// Copies every row after `headerRow`. `progress` is called now and then with the rows done and the
// rows in all; `rows` is the number of customer rows when the caller knows it already (counting may
// mean reading the sheet once more).
ImportReport run(const ImportRowSource &src, const std::function<void(int, int)> &progress = {},
                 QSqlDatabase db = QSqlDatabase(), int rows = -1, int headerRow = 0);

} // namespace CustomerImport
