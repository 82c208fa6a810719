// bench_export: the Excel export of 100,000 rows by 10 columns of the generated office (receivable
// instalments with their policy, customer, insurer, line and marketer), beside libxlsxwriter writing
// the same cells directly from the SQLite C API in the same run; and the same from rows already in
// memory (our QVariant rows against plain C strings and numbers).
//   bench_export [path-to-mData] [--size full|tenth|tiny] [--reps N]
// Goal: within 1.3 times of the direct writer.
#include "common/database.h"
#include "platform/output/excelexport.h"
#include "platform/output/excelreader.h"
#include "platform/sqllistmodel.h"
#include "support/benchsupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <sqlite3.h>
#include <string>
#include <xlsxwriter.h>

namespace {

// The order is a contract: captions become the heading row, and position c here must match
// Kinds[c] and column c + 1 of Select, whose column 0 is the id. Moving a column means changing
// all three together.
QList<ListColumn> exportColumns()
{
    return {ListColumn::text(QStringLiteral("InsNo"), QStringLiteral("شماره بیمه نامه")),
            ListColumn::text(QStringLiteral("family"), QStringLiteral("نام خانوادگی")),
            ListColumn::text(QStringLiteral("name"), QStringLiteral("نام")),
            ListColumn::text(QStringLiteral("insurer"), QStringLiteral("بیمه گر")),
            ListColumn::text(QStringLiteral("line"), QStringLiteral("رشته")),
            ListColumn::text(QStringLiteral("marketer"), QStringLiteral("بازاریاب")),
            ListColumn::integer(QStringLiteral("no"), QStringLiteral("قسط")),
            ListColumn::date(QStringLiteral("due"), QStringLiteral("سررسید")),
            ListColumn::money(QStringLiteral("amount"), QStringLiteral("مبلغ قسط")),
            ListColumn::money(QStringLiteral("discount"), QStringLiteral("تخفیف"))};
}

// The field names of exportColumns() are the aliases given here. ORDER BY and LIMIT sit inside the
// subquery, so the same instalments are picked whatever order is put on the outer SELECT; a
// smaller office simply yields fewer rows.
const char *Select =
    "SELECT * FROM (SELECT a.idRecGhest AS id, i.InsNo AS InsNo, c.Cust_Family AS family, c.Cust_Name AS name,"
    " co.Company_Name AS insurer, sg.Ins_SubGroup AS line, v.Visitor_Family AS marketer, a.rec_Ghest_No AS no,"
    " a.rec_Ghest_Date AS due, a.rec_Ghest_Cost AS amount, a.rec_Ghest_Discount AS discount"
    " FROM tbl_rec_Aghsat a JOIN tbl_Rev r ON r.idRev = a.idRev JOIN tbl_Ins i ON i.idIns = r.idIns"
    " JOIN tbl_Customer c ON c.idCust = i.idCust JOIN tbl_Visitors v ON v.idVs = i.idVs"
    " JOIN tbl_Ins_SubGroup sg ON sg.idInSbGr = i.idInSbGr JOIN tbl_Company co ON co.idCom = sg.idCom"
    " ORDER BY a.idRecGhest LIMIT 100000)";

// The baseline's workbook: the constructor opens it, makes the formats and writes the heading in
// row 0, so the caller fills rows from 1 on and then calls close() exactly once. There is no
// destructor to do it.
struct Direct
{
    lxw_workbook *wb = nullptr;
    lxw_worksheet *ws = nullptr;
    lxw_format *title = nullptr, *money = nullptr, *integer = nullptr, *text = nullptr;

    explicit Direct(const QString &path)
    {
        lxw_workbook_options options = {};
        // In this mode libxlsxwriter holds just the current row and flushes it when a later one
        // starts, so cells must be written in ascending row order; one sent to an earlier row
        // would not get in.
        options.constant_memory = LXW_TRUE;
        options.use_zip64 = LXW_TRUE;
        wb = workbook_new_opt(QFile::encodeName(path).constData(), &options);
        title = workbook_add_format(wb);
        format_set_bold(title);
        money = workbook_add_format(wb);
        // The format changes the display alone: 1234567 shows as 1,234,567 and the cell stays a
        // number.
        format_set_num_format(money, "#,##0");
        integer = workbook_add_format(wb);
        format_set_num_format(integer, "0");
        text = workbook_add_format(wb);
        // "@" is the text format; it goes on the due dates, which are written as strings and not
        // as date serials.
        format_set_num_format(text, "@");
        ws = workbook_add_worksheet(wb, "Sheet");
        worksheet_right_to_left(ws);
        const QList<ListColumn> cols = exportColumns();
        for (int c = 0; c < cols.size(); ++c)
            worksheet_write_string(ws, 0, lxw_col_t(c), cols.at(c).caption.toUtf8().constData(), title);
    }
    // Closing is what assembles the .xlsx, and it also frees the workbook, so wb, ws and the
    // formats are dangling afterwards.
    bool close() { return workbook_close(wb) == LXW_NO_ERROR; }
};

// Column kinds of the ten export columns, for the direct writer.
enum Kind { Str, Int, Date, Money };
// Indexed by export column without the id: Kinds[6] is "no", Kinds[7] is "due", Kinds[8] and
// Kinds[9] are the two amounts.
const Kind Kinds[10] = {Str, Str, Str, Str, Str, Str, Int, Date, Money, Money};

// Counts the data rows of the first sheet by taking off the heading: 100,001 rows in the sheet
// give 100,000. A file that cannot be opened gives -1, which stays distinct from 0 for a heading
// alone.
qint64 rowsIn(const QString &path)
{
    ExcelReader r;
    if (!r.open(path))
        return -1;
    return r.rowCount(r.sheetNames().value(0)) - 1;
}

} // namespace

int main(int argc, char *argv[])
{
    Db::configureLibrary(); // before anything uses SQLite
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    const int reps = intOption(args, QStringLiteral("--reps"), 3);

    BenchOffice office;
    if (!openOffice("bench_export", args, &office, out, err))
        return 1;
    sqlite3 *raw = openBaseline("bench_export", office.path, err);
    if (!raw)
        return 1;

    QList<ListColumn> cols = exportColumns();
    // Select returns the id first, so the model needs a column for it at position 0; that is why
    // both the direct writer and the in-memory copy start at column 1.
    cols.prepend(ListColumn::hidden(QStringLiteral("id")));
    SqlListModel model;
    model.setQuery(QString::fromUtf8(Select), cols);
    if (!model.refresh()) {
        err << "bench_export: " << model.lastError().text() << "\n";
        return 1;
    }
    // The direct side prepares the model's own statement text, so both sides run the same SQL. It
    // binds nothing, which works because Select has no parameters and no filter is set.
    const QByteArray statement = model.statement().toUtf8();

    QTemporaryDir dir;
    const QString oursPath = dir.filePath(QStringLiteral("ours.xlsx"));
    const QString directPath = dir.filePath(QStringLiteral("direct.xlsx"));
    BenchTable table;

    // From the database.
    qint64 written = 0;
    bool ok = true;
    const Comparison fromDb = compareRuns(
        reps,
        [&] {
            QString e;
            // The call stands left of && so that it runs even after an earlier failure; the other
            // way round, later runs would skip the export and be timed as almost nothing.
            ok = ExcelExport::writeList(oursPath, model, &e, &written) && ok;
        },
        [&] {
            QFile::remove(directPath);
            Direct d(directPath);
            sqlite3_stmt *st = nullptr;
            sqlite3_prepare_v2(raw, statement.constData(), int(statement.size()), &st, nullptr);
            lxw_row_t row = 1;
            while (sqlite3_step(st) == SQLITE_ROW) {
                for (int c = 0; c < 10; ++c) {
                    const int k = c + 1; // column 0 is the hidden id
                    // A null leaves its cell empty, and the other cells keep their places because
                    // c is the position. The test must precede sqlite3_column_text, which returns
                    // a null pointer for it.
                    if (sqlite3_column_type(st, k) == SQLITE_NULL)
                        continue;
                    switch (Kinds[c]) {
                    case Str:
                    case Date:
                        // The text pointer belongs to SQLite and holds only until the next step or
                        // finalize, so the cell is written before the row is left.
                        worksheet_write_string(d.ws, row, lxw_col_t(c),
                                               reinterpret_cast<const char *>(sqlite3_column_text(st, k)),
                                               Kinds[c] == Date ? d.text : nullptr);
                        break;
                    case Int:
                        worksheet_write_number(d.ws, row, lxw_col_t(c), double(sqlite3_column_int64(st, k)), d.integer);
                        break;
                    case Money:
                        worksheet_write_number(d.ws, row, lxw_col_t(c), double(sqlite3_column_int64(st, k)), d.money);
                        break;
                    }
                }
                ++row;
            }
            sqlite3_finalize(st);
            ok = d.close() && ok;
        });
    // Both counts are taken now because the in-memory comparison below writes to the same two
    // paths.
    const qint64 directRows = rowsIn(directPath);
    const qint64 oursRows = rowsIn(oursPath);
    table.add({QStringLiteral("100,000 x 10 from the database"), 1, QString::number(written), fromDb.ours, fromDb.baseline,
               oursRows == directRows && ok ? QString() : QStringLiteral("MISMATCH: %1 / %2 rows").arg(oursRows).arg(directRows)});

    // From rows already in memory.
    QList<QVariantList> rows;
    // Flat and row by row: each row adds seven strings (six texts and the date) and three numbers,
    // so row r starts at strings[7 * r] and numbers[3 * r]. 100,000 rows make 700,000 and 300,000
    // entries.
    std::vector<std::string> strings;
    std::vector<double> numbers;
    model.forEachRow([&](const QVariantList &r) {
        rows.append(r.mid(1));
        for (int c = 0; c < 10; ++c) {
            const QVariant &v = r.at(c + 1);
            // A null is still pushed, as an empty string or 0, which keeps the two vectors in step
            // with the rows.
            if (Kinds[c] == Str || Kinds[c] == Date)
                strings.push_back(v.toString().toStdString());
            else
                numbers.push_back(v.toDouble());
        }
        return true;
    });
    // Without the hidden id, to match the rows cut by mid(1) above.
    const QList<ListColumn> plain = exportColumns();
    const Comparison inMemory = compareRuns(
        reps,
        [&] {
            ExcelExport x(oursPath);
            ok = x.begin(plain) && ok;
            for (const QVariantList &r : rows)
                x.addRow(r);
            ok = x.finish() && ok;
        },
        [&] {
            QFile::remove(directPath);
            Direct d(directPath);
            // The cursors restart in every run and must advance in exactly the order the vectors
            // were filled; one skipped cell would shift every later value of its kind.
            size_t s = 0, n = 0;
            for (int r = 0; r < rows.size(); ++r) {
                for (int c = 0; c < 10; ++c) {
                    if (Kinds[c] == Str || Kinds[c] == Date)
                        worksheet_write_string(d.ws, lxw_row_t(r + 1), lxw_col_t(c), strings[s++].c_str(),
                                               Kinds[c] == Date ? d.text : nullptr);
                    else
                        worksheet_write_number(d.ws, lxw_row_t(r + 1), lxw_col_t(c), numbers[n++],
                                               Kinds[c] == Int ? d.integer : d.money);
                }
            }
            ok = d.close() && ok;
        });
    // ok is carried over from the database runs, so a failure there marks this line too.
    table.add({QStringLiteral("100,000 x 10 from memory"), 1, QString::number(rows.size()), inMemory.ours,
               inMemory.baseline, ok ? QString() : QStringLiteral("FAILED")});

    table.print(out, QStringLiteral("ours ms"), QStringLiteral("direct ms"));
    out << "\nFigures are medians of " << reps << " runs. ours: ExcelExport (a list model read afresh, or "
        << "rows of QVariants);\ndirect: libxlsxwriter called with the SQLite C API's texts and numbers, or with "
           "prepared C strings.\nBoth in constant-memory mode, right-to-left sheet, amounts as numbers with "
           "\"#,##0\". Goal: within 1.3.\n";
    sqlite3_close(raw);
    Db::closeAll();
    // The exit code reflects ok alone; the 1.3 goal is printed for the reader and not tested.
    return ok ? 0 : 1;
}
