// Reading the parts of a zip file (an .xlsx workbook is one) in tests. A test that includes this
// links PkgConfig::MINIZIP.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>
#include <unzip.h>

namespace ZipParts {

using Entries = QList<QPair<QString, QByteArray>>;

// Every part of a zip, in order.
inline Entries entries(const QString &zipPath)
{
    Entries out;
    unzFile uf = unzOpen64(QFile::encodeName(zipPath).constData());
    if (!uf)
        return out;
    for (int rc = unzGoToFirstFile(uf); rc == UNZ_OK; rc = unzGoToNextFile(uf)) {
        char name[512];
        unzGetCurrentFileInfo64(uf, nullptr, name, sizeof name, nullptr, 0, nullptr, 0);
        QByteArray data;
        if (unzOpenCurrentFile(uf) == UNZ_OK) {
            char buf[65536];
            for (int n; (n = unzReadCurrentFile(uf, buf, sizeof buf)) > 0;)
                data.append(buf, n);
            unzCloseCurrentFile(uf);
        }
        out.append({QString::fromUtf8(name), data});
    }
    unzClose(uf);
    return out;
}

// One part by its name; empty when the zip has none.
inline QByteArray entry(const QString &zipPath, const QString &name)
{
    for (const auto &e : entries(zipPath))
        if (e.first == name)
            return e.second;
    return {};
}

// The first sheet of a workbook reads right to left.
inline bool firstSheetRightToLeft(const QString &xlsxPath)
{
    return entry(xlsxPath, QStringLiteral("xl/worksheets/sheet1.xml")).contains("rightToLeft=\"1\"");
}

} // namespace ZipParts
