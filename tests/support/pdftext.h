// The text of a PDF as pdftotext reads it, made comparable with stored text: direction marks,
// presentation forms, blanks and colons left out (pdftotext places blanks freely where the
// direction changes, and a colon between a label and a number on either side of the number).
#pragma once

#include "common/textutil.h"

#include <QProcess>
#include <QRegularExpression>
#include <QString>

namespace PdfText {

inline QString read(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000))
        return QString();
    QString s = QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
    s.remove(QRegularExpression(QStringLiteral("[\\s:\\x{200C}-\\x{200F}\\x{202A}-\\x{202E}]+")));
    return NormalizeTyped(s);
}

// A text as `read` leaves it.
inline QString flat(const QString &s)
{
    QString t = NormalizeTyped(s);
    t.remove(QRegularExpression(QStringLiteral("[\\s:]+")));
    return t;
}

} // namespace PdfText
