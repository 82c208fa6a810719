// A worksheet of an Excel workbook as the rows of the customer import: the cells of each row as
// texts, with what a spreadsheet does to numbers undone where the import needs it.
#pragma once

#include "basedata/customerimport.h"

#include <QVariant>

class ExcelReader;

class ExcelSheetSource : public ImportRowSource
{
public:
    // The reader must be open and outlive the source.
    ExcelSheetSource(ExcelReader &reader, const QString &sheet);

    int rowCount() const override;
    bool forEachRow(const std::function<bool(int row, const QStringList &cells)> &fn) const override;
    QString errorText() const override;

    // The text of a cell in the import's column `column`. Whole numbers lose no digits; a date cell
    // becomes its Jalali date (a date cell whose year can only be a Jalali one, as a spreadsheet set
    // to Persian makes of a typed Jalali date, keeps its year, month and day); a mobile, telephone
    // or fax number or a national code typed as a number gets back the leading zeros the
    // spreadsheet dropped.
    static QString cellText(const QVariant &value, int column);
    // Whether a cell that is no text cannot be what the import's column `column` holds: a number
    // in the national code or a telephone column that is negative, has a fraction or more digits
    // than such a number has; a date cell in the birth date column out of a spreadsheet's calendar
    // (a serial below 1 or past the year 9999) that is no Jalali date typed in a Persian one. The
    // import leaves such a cell out and counts it.
    static bool isWrongCell(const QVariant &value, int column);

private:
    ExcelReader &m_reader;
    QString m_sheet;
};
