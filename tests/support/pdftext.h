// The text of a PDF as pdftotext reads it, in the program's stored form, for comparing printed
// texts: direction marks, presentation forms, blanks and colons left out (pdftotext places blanks
// freely where the direction changes, and a colon beside a number on either side of it).
#pragma once

#include "common/textutil.h"

#include <QProcess>
#include <QRegularExpression>
#include <QString>

inline QString FlatText(const QString &s)
{
    QString t = NormalizeTyped(s.normalized(QString::NormalizationForm_KC));
    t.remove(QRegularExpression(QStringLiteral("[\\s:\\x{200C}-\\x{200F}\\x{202A}-\\x{202E}]+")));
    return t;
}

inline QString PdfFlatText(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000))
        return QString();
    return FlatText(QString::fromUtf8(p.readAllStandardOutput()));
}
