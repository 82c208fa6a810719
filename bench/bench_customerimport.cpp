// The customer import from an .xlsx workbook (reading the sheet, staging every row, the three code
// lookups, a savepoint per row, the customer and its account row, all in one transaction) beside the
// same customer and account rows inserted straight through SQLite with prepared statements in one
// transaction, each on its own copy of the same fresh data file.
//   bench_customerimport [rows=10000] [rounds=3]
#include "basedata/customerimport.h"
#include "basedata/excelsheetsource.h"
#include "common/database.h"
#include "platform/output/excelreader.h"
#include "schema/schemabuilder.h"
#include "support/customerbook.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace {

double importOnce(const QString &dbPath, const QString &book, int expected)
{
    if (Db::openDatabase(dbPath) != Db::OpenResult::Ok)
        qFatal("cannot open %s", qPrintable(dbPath));
    QElapsedTimer t;
    t.start();
    ExcelReader reader;
    if (!reader.open(book))
        qFatal("cannot read the workbook: %s", qPrintable(reader.errorDetail()));
    ExcelSheetSource src(reader, reader.sheetNames().value(0));
    const ImportReport r = CustomerImport::run(src);
    const double ms = t.nsecsElapsed() / 1e6;
    if (r.failed || r.copied != expected)
        qFatal("import copied %d of %d: %s", r.copied, expected, qPrintable(r.error));
    Db::closeAll();
    return ms;
}

// The baseline: the staged rows (prepared before the clock runs) written with two prepared
// statements in one transaction through the C API.
double rawOnce(const QString &dbPath, const std::vector<std::vector<QByteArray>> &rows)
{
    // Opened as the program opens its connection (WAL, full sync, foreign keys, page cache, temporary
    // storage, the Persian collation of the customer table's index).
    QString error;
    sqlite3 *db = Db::openDirect(dbPath, false, &error);
    if (!db)
        qFatal("cannot open %s: %s", qPrintable(dbPath), qPrintable(error));
    QStringList names;
    for (const CustomerTextColumn &col : Customers::textColumns())
        names << QLatin1String(col.column);
    const QByteArray insertCustomer = QStringLiteral("INSERT INTO tbl_Customer (%1) VALUES (%2)")
                                          .arg(names.join(u','), QStringList(names.size(), QStringLiteral("?")).join(u','))
                                          .toUtf8();
    const char *insertAccount = "INSERT INTO tbl_Accounts (idParrent, idCust, acc_Parrent, Acc_Code, Acc_Title, "
                                "Acc_Note) VALUES (?, ?, '02', ?, ?, '-')";
    QElapsedTimer t;
    t.start();
    sqlite3_stmt *cust = nullptr, *acc = nullptr;
    sqlite3_prepare_v2(db, insertCustomer.constData(), -1, &cust, nullptr);
    sqlite3_prepare_v2(db, insertAccount, -1, &acc, nullptr);
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (const auto &row : rows) {
        for (size_t c = 0; c + 1 < row.size(); ++c)
            sqlite3_bind_text(cust, int(c + 1), row[c].constData(), int(row[c].size()), SQLITE_STATIC);
        if (sqlite3_step(cust) != SQLITE_DONE)
            qFatal("baseline insert failed: %s", sqlite3_errmsg(db));
        sqlite3_reset(cust);
        const sqlite3_int64 id = sqlite3_last_insert_rowid(db);
        const QByteArray code = QByteArray::number(id);
        sqlite3_bind_int64(acc, 1, id);
        sqlite3_bind_int64(acc, 2, id);
        sqlite3_bind_text(acc, 3, code.constData(), int(code.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(acc, 4, row.back().constData(), int(row.back().size()), SQLITE_STATIC);
        if (sqlite3_step(acc) != SQLITE_DONE)
            qFatal("baseline account failed: %s", sqlite3_errmsg(db));
        sqlite3_reset(acc);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_finalize(cust);
    sqlite3_finalize(acc);
    const double ms = t.nsecsElapsed() / 1e6;
    sqlite3_close(db);
    return ms;
}

// Only reading the workbook: every row handed over as texts, nothing written.
double readOnce(const QString &book)
{
    QElapsedTimer t;
    t.start();
    ExcelReader reader;
    if (!reader.open(book))
        qFatal("cannot read the workbook");
    ExcelSheetSource src(reader, reader.sheetNames().value(0));
    qint64 cells = 0;
    src.forEachRow([&](int, const QStringList &row) {
        cells += row.size();
        return true;
    });
    return t.nsecsElapsed() / 1e6;
}

// The import of rows already in memory: staging, lookups, savepoints and writes without the file.
class Rows : public ImportRowSource
{
public:
    QList<QStringList> rows;
    int rowCount() const override { return int(rows.size()); }
    bool forEachRow(const std::function<bool(int, const QStringList &)> &fn) const override
    {
        for (int i = 0; i < rows.size(); ++i)
            if (!fn(i, rows.at(i)))
                break;
        return true;
    }
};

double importFromMemory(const QString &dbPath, const Rows &rows, int expected)
{
    if (Db::openDatabase(dbPath) != Db::OpenResult::Ok)
        qFatal("cannot open %s", qPrintable(dbPath));
    QElapsedTimer t;
    t.start();
    const ImportReport r = CustomerImport::run(rows);
    const double ms = t.nsecsElapsed() / 1e6;
    if (r.failed || r.copied != expected)
        qFatal("import copied %d of %d", r.copied, expected);
    Db::closeAll();
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    Db::configureLibrary(); // before anything uses SQLite
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? std::max(1, atoi(argv[1])) : 10000;
    const int rounds = argc > 2 ? std::max(1, atoi(argv[2])) : 3;
    QTemporaryDir dir;
    const QString fresh = dir.filePath(QStringLiteral("fresh.mData"));
    QString error;
    if (!SchemaBuilder::createFresh(fresh, QStringLiteral("bench"), &error))
        qFatal("cannot build the data file: %s", qPrintable(error));
    const QString book = dir.filePath(QStringLiteral("customers.xlsx"));
    if (!writeCustomerBook(book, rows))
        qFatal("cannot write the workbook");

    // The baseline's rows: staged exactly as the import stages them, before any clock runs.
    std::vector<std::vector<QByteArray>> staged;
    staged.reserve(rows);
    for (int i = 1; i <= rows; ++i) {
        QStringList cells = customerSheetRow(i);
        const Customer c = CustomerImport::stage(cells);
        std::vector<QByteArray> row;
        for (const CustomerTextColumn &col : Customers::textColumns())
            row.push_back((c.*(col.member)).toUtf8());
        row.push_back((QStringLiteral("مشتری - ") + c.family + QStringLiteral(" - ") + c.name).toUtf8());
        staged.push_back(std::move(row));
    }

    Rows memory;
    memory.rows << QStringList();
    for (int i = 1; i <= rows; ++i)
        memory.rows << customerSheetRow(i);

    std::vector<double> ours, raw, reading, fromMemory;
    for (int r = 0; r < rounds; ++r) {
        reading.push_back(readOnce(book));
        const QString m = dir.filePath(QStringLiteral("memory-%1.mData").arg(r));
        QFile::copy(fresh, m);
        fromMemory.push_back(importFromMemory(m, memory, rows));
        const QString a = dir.filePath(QStringLiteral("import-%1.mData").arg(r));
        const QString b = dir.filePath(QStringLiteral("raw-%1.mData").arg(r));
        QFile::copy(fresh, a);
        QFile::copy(fresh, b);
        // Alternate the order so that neither profits from the other's warm caches.
        if (r % 2 == 0) {
            ours.push_back(importOnce(a, book, rows));
            raw.push_back(rawOnce(b, staged));
        } else {
            raw.push_back(rawOnce(b, staged));
            ours.push_back(importOnce(a, book, rows));
        }
    }
    const auto med = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const double o = med(ours), b = med(raw), rd = med(reading), mem = med(fromMemory);
    std::printf("customer import of %d rows from .xlsx, median of %d rounds\n", rows, rounds);
    std::printf("  import (read, stage, look up, savepoint, write):  %9.1f ms  (%.3f ms per row)\n", o, o / rows);
    std::printf("  straight SQLite inserts, one transaction:          %9.1f ms  (%.3f ms per row)\n", b, b / rows);
    std::printf("  ratio: %.2f (goal: within 3)\n", o / b);
    std::printf("  of which: reading the workbook alone %.1f ms; the import of the same rows from memory %.1f ms\n",
                rd, mem);
    return 0;
}
