// Amount, text and list routines.
#include "common/textutil.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// Turns typed text into amounts and decimals, brings text into its stored and search forms, and
// writes numbers back as text. The number readers first map digits to ASCII through
// NormalizeDigits and then check each character before converting, so a bad text gives an empty
// result instead of a wrong number. mapLetters does the letter folding for both the stored and the
// search form. Nothing is shared between calls, and arguments are left unchanged.
bool isAsciiDigits(const QString &s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}
QString groupThousands(const QString &digits)
{
    QString out;
    const int n = int(digits.size());
    out.reserve(n + n / 3);
    for (int i = 0; i < n; ++i) {
        // A comma goes before a digit when the digits left, itself included, are a multiple of
        // three: "1234567" gets one at i = 1 (6 left) and i = 4 (3 left), giving "1,234,567".
        if (i > 0 && (n - i) % 3 == 0)
            out += u',';
        out += digits.at(i);
    }
    return out;
}
} // namespace

QString FormatMoney(qint64 amount)
{
    if (amount < 0) {
        // The most negative value has no positive counterpart: format its digits directly.
        QString digits = QString::number(amount).mid(1);
        // ParseAmount accepts the minus behind the figure too, so "1,234 -" reads back as -1234.
        return groupThousands(digits) + QStringLiteral(" -");
    }
    return groupThousands(QString::number(amount));
}

QString StripThousandSeparators(const QString &s)
{
    QString t = s.trimmed();
    // Grouping is not checked here: "12,34" becomes "1234", where ParseAmount refuses it.
    t.remove(u',');
    return t;
}

bool IsInvisibleMark(QChar c)
{
    const char16_t u = c.unicode();
    return u == 0x200E || u == 0x200F || u == 0x061C || (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069) ||
           (u >= 0x200B && u <= 0x200D) || u == 0x2060 || u == 0xFEFF;
}

QString StripInvisibleMarks(const QString &s)
{
    if (std::none_of(s.cbegin(), s.cend(), IsInvisibleMark))
        return s;
    QString t = s;
    t.removeIf(IsInvisibleMark);
    return t;
}

std::optional<qint64> ParseAmount(const QString &s)
{
    // Marks go first: one at either end is no blank, so it would stop trimmed() and hide a minus
    // from the sign test.
    QString t = NormalizeDigits(StripInvisibleMarks(s)).trimmed();
    bool negative = false;
    // Only one sign is taken: "-5-" leaves "5-", which the digit check refuses.
    if (t.startsWith(u'-')) {
        negative = true;
        t = t.mid(1).trimmed();
    } else if (t.endsWith(u'-')) {
        negative = true;
        t.chop(1);
        t = t.trimmed();
    }
    if (t.contains(u',')) {
        // Commas must group thousands properly: "1,234,567", never "12,34".
        const QStringList parts = t.split(u',');
        for (qsizetype i = 0; i < parts.size(); ++i) {
            const QString &p = parts.at(i);
            // An empty group fails isAsciiDigits, so ",123" and "1,,234" are refused.
            if (!isAsciiDigits(p) || (i > 0 && p.size() != 3) || (i == 0 && p.size() > 3))
                return std::nullopt;
        }
        t.remove(u',');
    }
    if (!isAsciiDigits(t))
        return std::nullopt;
    int i = 0;
    // Leading zeros do not count towards the 18 digits; the last digit stays, so "000" reads as 0.
    while (i < t.size() - 1 && t.at(i) == u'0')
        ++i;
    t = t.mid(i);
    if (t.size() > 18)
        return std::nullopt;
    const qint64 v = t.toLongLong();
    return negative ? -v : v;
}

std::optional<qint64> ParseNonNegativeAmount(const QString &s)
{
    // "-0" parses as 0 and so passes.
    const auto v = ParseAmount(s);
    if (!v || *v < 0)
        return std::nullopt;
    return v;
}

std::optional<double> ParseDecimal(const QString &s)
{
    QString t = NormalizeDigits(s).trimmed();
    t.replace(QChar(0x066B), u'.'); // Arabic decimal separator
    bool negative = false;
    if (t.startsWith(u'-')) {
        negative = true;
        t = t.mid(1);
    }
    // "5." reads as 5 and ".5" as 0.5; in "1.2.3" the second point lands in the fraction "2.3" and
    // is refused.
    const qsizetype dot = t.indexOf(u'.');
    const QString whole = dot < 0 ? t : t.left(dot);
    const QString frac = dot < 0 ? QString() : t.mid(dot + 1);
    if (whole.isEmpty() && frac.isEmpty())
        return std::nullopt;
    if ((!whole.isEmpty() && !isAsciiDigits(whole)) || (!frac.isEmpty() && !isAsciiDigits(frac)))
        return std::nullopt;
    if (dot >= 0 && frac.isEmpty() && whole.isEmpty())
        return std::nullopt;
    // Up to 15 whole digits stay below 2^53, so a double holds the whole part exactly.
    if (whole.size() > 15)
        return std::nullopt;
    bool ok = false;
    QString text = whole.isEmpty() ? QStringLiteral("0") : whole;
    if (!frac.isEmpty())
        text += QLatin1Char('.') + frac;
    const double v = text.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return negative ? -v : v;
}

QString FirstWord(const QString &s)
{
    const QString t = s.trimmed();
    const qsizetype blank = t.indexOf(u' ');
    return blank < 0 ? t : t.left(blank);
}

QString FirstWordNoZeros(const QString &s)
{
    // A leading blank ends the word at once, so " 12" gives "0", while "007 x" gives "7".
    const qsizetype blank = s.indexOf(u' ');
    QString word = blank < 0 ? s : s.left(blank);
    int i = 0;
    while (i < word.size() - 1 && word.at(i) == u'0')
        ++i;
    word = word.mid(i);
    return word.isEmpty() ? QStringLiteral("0") : word;
}

QString CollapseSpaces(const QString &s)
{
    const QString t = s.trimmed();
    QString out;
    out.reserve(t.size());
    for (QChar c : t) {
        // Only the plain blank is collapsed; a tab inside the text stays.
        if (c == u' ' && !out.isEmpty() && out.back() == u' ')
            continue;
        out += c;
    }
    return out;
}

int IndexOfInt(int value, const QList<int> &list)
{
    // With duplicates the first position wins.
    for (qsizetype i = 0; i < list.size(); ++i)
        if (list.at(i) == value)
            return int(i);
    return -1;
}

namespace {
// Keheh as Arabic kaf and alef maksura as Arabic yeh; with `persianYehToo` the Persian yeh as well.
QString mapLetters(QString t, bool persianYehToo)
{
    // One letter replaces one letter, which keeps the positions FoldForSearch promises.
    for (QChar &c : t) {
        switch (c.unicode()) {
        case 0x06A9: // keheh
            c = QChar(0x0643);
            break;
        case 0x06CC: // Persian yeh
            if (persianYehToo)
                c = QChar(0x064A);
            break;
        case 0x0649: // alef maksura
            c = QChar(0x064A);
            break;
        default:
            break;
        }
    }
    return t;
}
} // namespace

QString NormalizePersianText(const QString &s) { return mapLetters(s, false); }

namespace {

// The program's one digit rule: the value of an ASCII, Persian (U+06F0-U+06F9), Arabic-Indic
// (U+0660-U+0669) or fullwidth (U+FF10-U+FF19, as some input methods and pages give them) digit;
// -1 for any other character. Every reader of typed figures goes through NormalizeDigits below.
int digitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= 0x06F0 && u <= 0x06F9)
        return u - 0x06F0;
    if (u >= 0x0660 && u <= 0x0669)
        return u - 0x0660;
    if (u >= 0xFF10 && u <= 0xFF19)
        return u - 0xFF10;
    return -1;
}

} // namespace

QString NormalizeDigits(const QString &s)
{
    QString t = s;
    for (QChar &c : t) {
        if (c.unicode() < 128)
            continue;
        if (const int d = digitValue(c); d >= 0)
            c = QChar(u'0' + d);
        else if (c.unicode() == 0x066C) // Arabic thousands separator
            c = u',';
    }
    return t;
}

QString NormalizeTyped(const QString &s) { return NormalizeDigits(NormalizePersianText(s)); }

QString CleanName(const QString &s) { return CollapseSpaces(NormalizePersianText(s)); }

QString FoldForSearch(const QString &s) { return mapLetters(NormalizeDigits(s), true); }

QString MessageText(const QString &s)
{
    QString t = s;
    // Pairs go first, or each "\r\n" would become two line breaks.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    return t;
}

QString RateText(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    // Ten decimals hide the binary noise of sums such as 0.1 + 0.2 and products such as 0.7 * 10.
    QString t = QString::number(value, 'f', 10);
    if (t.contains(u'.')) {
        // 12 arrives as "12.0000000000", loses its zeros, then its point.
        while (t.endsWith(u'0'))
            t.chop(1);
        if (t.endsWith(u'.'))
            t.chop(1);
    }
    // A tiny negative such as -0.00000000001 rounds to "-0.0000000000" and is trimmed to "-0".
    if (t == QLatin1String("-0"))
        t = QStringLiteral("0");
    return t;
}
