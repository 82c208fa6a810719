// The generator of a realistic office database for benchmarks: customers, marketers, insurers with
// their lines, policies with endorsements, renewals and cancellations, both instalment schedules of
// every revision, payments and receipts (cheques among them) and cash documents. The same size,
// seed and day give the same data.
#pragma once

#include <QList>
#include <QPair>
#include <QString>

struct OfficeSize
{
    int customers = 10000;
    int marketers = 200;
    int insurers = 10;
    int policies = 50000;
    quint64 seed = 1403;
    // The instalment rows of the two schedules together; 0 leaves them as the policies' terms
    // give them. Otherwise the instalment counts of some policies are moved up or down (within
    // what their group allows) until the schedules hold exactly this many rows; it must be even,
    // as every instalment has a row on each side.
    qint64 instalmentRows = 1000000;
    // The office's today as a Jalali date; empty means the real today. Issue dates spread over the
    // four years up to it, and the settlements stop at it.
    QString today;

    // 10,000 customers, 200 marketers, 10 insurers, 50,000 policies, 1,000,000 instalment rows.
    static OfficeSize full();
    // A tenth of it (100,000 instalment rows), for quick runs.
    static OfficeSize tenth();
    // A few dozen policies, for tests (their instalments as their terms give them).
    static OfficeSize tiny();
};

// Builds a fresh data file at `path` (refused when it exists) with the schema, its reference rows,
// the user master (password master123) and the generated office. Nothing is left behind on failure.
bool generateOffice(const QString &path, const OfficeSize &size, QString *error = nullptr);

// The number of rows of every table of the data file, in table order; empty with `error` set when
// the file cannot be read.
QList<QPair<QString, qint64>> officeRowCounts(const QString &path, QString *error = nullptr);
