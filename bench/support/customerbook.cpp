// The customer workbook of the import benchmarks.
#include "support/customerbook.h"

#include "platform/output/excelexport.h"

#include <QFile>
#include <xlsxwriter.h>

namespace {

// Derives a customer's 24 cells by plain arithmetic on the customer's number, so the same number
// gives the same row in each run, and writes a list of them as a workbook. writeCustomerBook hands
// shared texts to writeShared, which uses libxlsxwriter, and sends inline ones through
// ExcelExport. Both take their cells from customerSheetRow, so the two kinds of book hold the same
// customers and differ in how the texts are stored.
const QStringList kFamilies = {QStringLiteral("رضایی"), QStringLiteral("محمدی"), QStringLiteral("حسینی"),
                               QStringLiteral("کریمی"), QStringLiteral("احمدی"), QStringLiteral("موسوی"),
                               QStringLiteral("جعفری"), QStringLiteral("صادقی"), QStringLiteral("O'Neil")};
// Six names against nine families: the pair repeats after 18 customers, so the number added to the
// family name is what keeps full names distinct.
const QStringList kNames = {QStringLiteral("علی"), QStringLiteral("مریم"), QStringLiteral("رضا"),
                            QStringLiteral("زهرا"), QStringLiteral("حسین"), QStringLiteral("فاطمه")};

} // namespace

QStringList customerSheetRow(int i)
{
    // Readers go by position, so the empty cells must stay in the list. Customer 100 is born on
    // 1340/05/17 (40 + 0, 1 + 4, 1 + 16); the day stops at 28, which every Jalali month has.
    return {QString::number(i),
            kFamilies.at(i % kFamilies.size()) + QStringLiteral(" ") + QString::number(i),
            kNames.at(i % kNames.size()),
            QString::number(1000000000LL + i),
            QStringLiteral("C-%1").arg(i),
            QStringLiteral("13%1/%2/%3").arg(40 + i % 50).arg(1 + i % 12, 2, 10, QLatin1Char('0')).arg(1 + i % 28, 2, 10, QLatin1Char('0')),
            QStringLiteral("0912%1").arg(i, 7, 10, QLatin1Char('0')),
            QString(),
            QStringLiteral("تهران، خیابان ولیعصر، پلاک %1").arg(i % 400),
            QStringLiteral("021%1").arg(i, 8, 10, QLatin1Char('0')),
            QString(),
            QStringLiteral("تهران، خیابان انقلاب، کوچه %1").arg(i % 90),
            QString(),
            QStringLiteral("کارمند"),
            QString(),
            QString(),
            QString(),
            QStringLiteral("محمد"),
            QString::number(10000 + i),
            QStringLiteral("تهران"),
            QString(),
            QStringLiteral("c%1@example.com").arg(i),
            QStringLiteral("A-%1").arg(i),
            QString()};
}

namespace {

// The texts in a shared-strings part, as a spreadsheet program writes them.
bool writeShared(const QString &path, int rows)
{
    const QByteArray name = QFile::encodeName(path);
    lxw_workbook *book = workbook_new(name.constData());
    if (!book)
        return false;
    lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
    bool ok = sheet != nullptr;
    for (int c = 0; ok && c < 24; ++c)
        ok = worksheet_write_string(sheet, 0, lxw_col_t(c), QStringLiteral("ستون %1").arg(c).toUtf8().constData(),
                                    nullptr) == LXW_NO_ERROR;
    for (int i = 1; ok && i <= rows; ++i) {
        const QStringList cells = customerSheetRow(i);
        // The column index counts empty cells too, so one that is skipped leaves a gap instead of
        // shifting the cells after it.
        for (int c = 0; ok && c < cells.size(); ++c)
            if (!cells.at(c).isEmpty())
                ok = worksheet_write_string(sheet, lxw_row_t(i), lxw_col_t(c), cells.at(c).toUtf8().constData(),
                                            nullptr) == LXW_NO_ERROR;
    }
    // Closing comes first in the condition because workbook_close writes the file and frees the
    // book; with `ok` tested first, a failed cell would skip both.
    return workbook_close(book) == LXW_NO_ERROR && ok;
}

} // namespace

bool writeCustomerBook(const QString &path, int rows, BookTexts texts)
{
    if (texts == BookTexts::Shared)
        return writeShared(path, rows);
    QList<ListColumn> columns;
    for (int c = 0; c < 24; ++c)
        columns << ListColumn::text(QStringLiteral("c%1").arg(c), QStringLiteral("ستون %1").arg(c));
    ExcelExport out(path);
    if (!out.begin(columns))
        return false;
    for (int i = 1; i <= rows; ++i) {
        QVariantList cells;
        for (const QString &t : customerSheetRow(i))
            cells << t;
        if (!out.addRow(cells))
            return false;
    }
    return out.finish();
}
