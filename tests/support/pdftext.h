// The text of a PDF as pdftotext reads it, made comparable with stored text: direction marks,
// presentation forms, blanks and colons left out (pdftotext places blanks freely where the
// direction changes, and a colon between a label and a number on either side of the number).
#pragma once

#include "common/textutil.h"

#include <QProcess>
#include <QRegularExpression>
#include <QString>

namespace PdfText {

// A text as `read` leaves a PDF's text.
inline QString flat(const QString &s)
{
    QString t = NormalizeTyped(s.normalized(QString::NormalizationForm_KC));
    t.remove(QRegularExpression(QStringLiteral("[\\s:\\x{200C}-\\x{200F}\\x{202A}-\\x{202E}]+")));
    return t;
}

inline QString read(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000))
        return QString();
    return flat(QString::fromUtf8(p.readAllStandardOutput()));
}

} // namespace PdfText

inline QString FlatText(const QString &s) { return PdfText::flat(s); }
inline QString PdfFlatText(const QString &pdf) { return PdfText::read(pdf); }
