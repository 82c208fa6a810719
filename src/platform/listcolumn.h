// The description of one column of a list: where its value comes from, how it is shown, sorted,
// searched, totalled, exported and printed. A list form writes its columns once; the grid, the Excel
// export and the printed report all read the same description.
#pragma once

#include <QList>
#include <QString>
#include <QVariant>

enum class CellFormat {
    Text,    // as stored
    Money,   // whole rials with thousands separators
    Integer, // a count or a number without separators
    Decimal, // a rate or percentage, up to two decimals
    Date,    // a 'yyyy/mm/dd' text; "0000/00/00" is shown empty
};

struct ListColumn
{
    QString field;   // the column's name in the SELECT output
    QString caption; // the title shown above it
    CellFormat format = CellFormat::Text;
    int width = 100; // on screen, in pixels; the printed share follows it

    // The ORDER BY text used when the list is sorted by this column (a computed column may need an
    // expression or its table name). Empty: the field itself. Never built from typed text.
    QString orderBy;
    // The output column searched when the list is sorted by this one; empty: this column.
    QString searchField;

    bool visible = true;   // shown in the grid and printed
    bool exported = true;  // written to the Excel file, even when hidden
    bool total = false;    // summed in SQL for the footer of the grid and of the report
    bool sortable = true;  // a click on its title sorts
    // The grid shows at most this many characters of the cell (0: all of it); the export and the
    // printed list keep the whole value.
    int maxChars = 0;
    // The grid widens the column to its longest value among the rows read (never below `width`),
    // so that no value is cut.
    bool fitToValues = false;

    static ListColumn text(const QString &field, const QString &caption, int width = 120);
    static ListColumn money(const QString &field, const QString &caption, int width = 110, bool total = false);
    static ListColumn date(const QString &field, const QString &caption, int width = 85);
    static ListColumn integer(const QString &field, const QString &caption, int width = 60);
    static ListColumn hidden(const QString &field, const QString &caption = QString());

    ListColumn &withOrderBy(const QString &expr) { orderBy = expr; return *this; }
    ListColumn &withSearchField(const QString &f) { searchField = f; return *this; }
    ListColumn &notExported() { exported = false; return *this; }
    ListColumn &withTotal(bool on = true) { total = on; return *this; }
    ListColumn &notSortable() { sortable = false; return *this; }
    ListColumn &withMaxChars(int n) { maxChars = n; return *this; }
    ListColumn &withFitToValues(bool on = true) { fitToValues = on; return *this; }
};

// The text a cell shows for a stored value.
QString FormatCell(const QVariant &value, CellFormat format);
// The text the grid shows for a stored value of `column`: its format, then its cut.
QString ShownCell(const QVariant &value, const ListColumn &column);
// `text` cut to its first `maxChars` characters (0: all of it); a surrogate pair is kept whole.
QString CutText(const QString &text, int maxChars);
// Money, integers and decimals are numbers: summed, exported as numbers, searched by value.
bool IsNumericFormat(CellFormat format);
// Where a value of this format sits in its cell by default (visual sides, not mirrored).
Qt::Alignment DefaultAlignment(CellFormat format);
// The index of the column whose field is `field` (case-insensitive), -1 when none.
int ColumnIndex(const QList<ListColumn> &columns, const QString &field);
