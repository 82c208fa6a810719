// The cells of a legacy .xls sheet that freexl does not hand over as they are stored: the stored
// result of a formula cell (freexl reads such a cell as empty) and the serial number behind a date
// cell (freexl cannot give a date before 1900, so a date cell of the Gregorian year 1360 comes back
// as 1900-01-01). They are read here from the workbook's own records: the compound file is opened,
// its workbook stream read, and the records of one sheet walked once.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

class XlsRawCells
{
public:
    // Reads the workbook stream and its global records (formats, cell styles, sheet positions).
    // False when the file is no compound file with a workbook stream of a kind read here.
    bool open(const QString &path, QString *detail = nullptr);

    // The cells of the named sheet that hold a formula result or a date: key() -> value. A value
    // is what the .xlsx reader gives for the same cell: QString, qlonglong, double, bool, QDate or
    // QDateTime; an error or an empty result is left out.
    QHash<quint32, QVariant> cells(const QString &sheet, QString *detail = nullptr) const;
    static quint32 key(int row, int column) { return (quint32(row) << 8) | quint32(column & 0xff); }

private:
    QByteArray m_stream;
    bool m_biff8 = true;
    bool m_date1904 = false;
    QList<bool> m_dateStyles; // per cell style (XF)
    QHash<QString, qint64> m_sheets; // sheet name -> offset of its records
};
