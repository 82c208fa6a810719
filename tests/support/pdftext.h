// The text of a PDF as pdftotext reads it, for comparing printed texts. PdfText() is the raw
// text of the whole file or of a page range; PdfFlatText() is it folded as searches compare texts
// (either kaf and yeh, ASCII digits), direction marks, presentation forms, blanks and colons left
// out (pdftotext places blanks freely where the direction changes, and a colon beside a number on
// either side of it).
#pragma once

#include "common/textutil.h"

#include <QProcess>
#include <QRegularExpression>
#include <QString>

inline QString FlatText(const QString &s)
{
    QString t = FoldForSearch(s.normalized(QString::NormalizationForm_KC));
    t.remove(QRegularExpression(QStringLiteral("[\\s:\\x{200C}-\\x{200F}\\x{202A}-\\x{202E}]+")));
    return t;
}

// Pages `first` to `last` (counted from 1); 0 and 0 for the whole file. Empty when pdftotext fails.
// `layout`: the text kept in its printed lines (a table's row on one line) rather than in reading
// blocks (a table column after column).
inline QString PdfText(const QString &pdf, int first = 0, int last = 0, bool layout = false)
{
    QStringList args;
    if (layout)
        args << QStringLiteral("-layout");
    if (first > 0)
        args << QStringLiteral("-f") << QString::number(first);
    if (last > 0)
        args << QStringLiteral("-l") << QString::number(last);
    args << pdf << QStringLiteral("-");
    QProcess p;
    p.start(QStringLiteral("pdftotext"), args);
    if (!p.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline QString PdfFlatText(const QString &pdf)
{
    return FlatText(PdfText(pdf));
}

// Whether some line of `pdfText` (PdfText with `layout`) holds every word of `words` (split at
// blanks), each folded and in any order: pdftotext keeps a printed line on one line but may give
// the runs of a line that mixes directions in another order.
inline bool PdfHasLineWith(const QString &pdfText, const QString &words)
{
    QStringList wanted;
    for (const QString &w : words.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        if (!FlatText(w).isEmpty())
            wanted << FlatText(w);
    for (const QString &line : pdfText.split(u'\n')) {
        const QString flat = FlatText(line);
        bool all = !wanted.isEmpty();
        for (const QString &w : wanted)
            all = all && flat.contains(w);
        if (all)
            return true;
    }
    return false;
}
