// Where the reading of a customer workbook spends its time, each step beside the one below it:
//   inflate   the sheet and its shared strings unzipped into memory (minizip, nothing parsed);
//   tokens    the same bytes walked by an XML stream reader, token by token, nothing kept;
//   cells     the program's reader handing over every row as cell values;
//   texts     the rows as the customer import reads them (cell values turned into texts).
// The reader's own work is what "cells" adds to "inflate" and "tokens".
//   bench_xlsxread [rows=10000] [rounds=5]
#include "basedata/excelsheetsource.h"
#include "common/database.h"
#include "platform/output/excelreader.h"
#include "support/customerbook.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <algorithm>
#include <cstdio>
#include <unzip.h>
#include <vector>

namespace {

// The part's bytes; empty when the workbook has no such part (texts written inline).
QByteArray inflatePart(unzFile zip, const char *name)
{
    QByteArray out;
    if (unzLocateFile(zip, name, 2) != UNZ_OK)
        return out;
    if (unzOpenCurrentFile(zip) != UNZ_OK)
        qFatal("part %s cannot be opened", name);
    char buffer[1 << 16];
    for (;;) {
        const int n = unzReadCurrentFile(zip, buffer, sizeof buffer);
        if (n < 0)
            qFatal("part %s is damaged", name);
        if (n == 0)
            break;
        out.append(buffer, n);
    }
    unzCloseCurrentFile(zip);
    return out;
}

double inflateOnce(const QString &book, QByteArray *sheet, QByteArray *strings)
{
    QElapsedTimer t;
    t.start();
    unzFile zip = unzOpen64(QFile::encodeName(book).constData());
    if (!zip)
        qFatal("cannot open the workbook");
    *sheet = inflatePart(zip, "xl/worksheets/sheet1.xml");
    *strings = inflatePart(zip, "xl/sharedStrings.xml");
    unzClose(zip);
    return t.nsecsElapsed() / 1e6;
}

double tokensOnce(const QByteArray &sheet, const QByteArray &strings, qint64 *elements)
{
    QElapsedTimer t;
    t.start();
    *elements = 0;
    for (const QByteArray *part : {&strings, &sheet}) {
        if (part->isEmpty())
            continue;
        QXmlStreamReader x(*part);
        while (!x.atEnd())
            if (x.readNext() == QXmlStreamReader::StartElement)
                ++*elements;
        if (x.hasError())
            qFatal("not XML: %s", qPrintable(x.errorString()));
    }
    return t.nsecsElapsed() / 1e6;
}

double cellsOnce(const QString &book, qint64 *cells)
{
    QElapsedTimer t;
    t.start();
    ExcelReader reader;
    if (!reader.open(book))
        qFatal("cannot read the workbook");
    *cells = 0;
    if (!reader.forEachRow(reader.sheetNames().value(0), [&](int, const QVariantList &row) {
            *cells += row.size();
            return true;
        }))
        qFatal("cannot read the sheet: %s", qPrintable(reader.errorDetail()));
    return t.nsecsElapsed() / 1e6;
}

double textsOnce(const QString &book, qint64 *chars)
{
    QElapsedTimer t;
    t.start();
    ExcelReader reader;
    if (!reader.open(book))
        qFatal("cannot read the workbook");
    ExcelSheetSource src(reader, reader.sheetNames().value(0));
    *chars = 0;
    src.forEachRow([&](int, const QStringList &row) {
        for (const QString &cell : row)
            *chars += cell.size();
        return true;
    });
    return t.nsecsElapsed() / 1e6;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    Db::configureLibrary(); // before anything uses SQLite
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? std::max(1, atoi(argv[1])) : 10000;
    const int rounds = argc > 2 ? std::max(1, atoi(argv[2])) : 5;
    QTemporaryDir dir;
    for (const BookTexts kind : {BookTexts::Shared, BookTexts::Inline}) {
        const bool shared = kind == BookTexts::Shared;
        const QString book = dir.filePath(shared ? QStringLiteral("shared.xlsx") : QStringLiteral("inline.xlsx"));
        if (!writeCustomerBook(book, rows, kind))
            qFatal("cannot write the workbook");
        std::vector<double> inflate, tokens, cells, texts;
        QByteArray sheet, strings;
        qint64 elements = 0, cellCount = 0, chars = 0;
        for (int r = 0; r < rounds; ++r) {
            inflate.push_back(inflateOnce(book, &sheet, &strings));
            tokens.push_back(tokensOnce(sheet, strings, &elements));
            cells.push_back(cellsOnce(book, &cellCount));
            texts.push_back(textsOnce(book, &chars));
        }
        const double in = median(inflate), tk = median(tokens), ce = median(cells), tx = median(texts);
        std::printf("a customer workbook of %d rows, texts %s (%lld cells; sheet %.1f MiB, shared strings %.1f MiB), "
                    "median of %d rounds\n",
                    rows, shared ? "shared, as a spreadsheet program saves them" : "inline, as the program exports them",
                    cellCount, sheet.size() / 1048576.0, strings.size() / 1048576.0, rounds);
        std::printf("  inflate the parts:                 %8.1f ms\n", in);
        std::printf("  walk their XML tokens:             %8.1f ms  (%lld elements)\n", tk, elements);
        std::printf("  the reader's rows of cell values:  %8.1f ms  (%.2f times inflate + tokens)\n", ce,
                    ce / (in + tk));
        std::printf("  the import's rows of texts:        %8.1f ms  (%lld characters)\n", tx, chars);
    }
    return 0;
}
