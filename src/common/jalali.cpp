// Calendar arithmetic of the official Iranian calendar. Leap years follow the astronomical rule as
// tabulated by the break-year cycles (1399, 1403, 1408, 1412, ...), not a Gregorian-shifted rule,
// so dates stay right beyond 1407; Qt's own Jalali calendar drifts from 1436 and is not used.
#include "common/jalali.h"

#include "common/textutil.h"

#include <QStringList>
#include <algorithm>
#include <array>

namespace {

int floorDiv(int a, int b)
{
    int q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}
int floorMod(int a, int b) { return a - floorDiv(a, b) * b; }

constexpr std::array<int, 20> kBreaks = {-61,  9,    38,   199,  426,  686,  756,  818,  1111, 1181,
                                         1210, 1635, 2060, 2097, 2192, 2262, 2324, 2394, 2456, 3178};

struct YearInfo
{
    bool ok = false;
    int leap = 0;   // 0 when leap
    int gy = 0;     // Gregorian year in which the Jalali year begins
    int march = 0;  // day of March of 1 Farvardin
};

YearInfo jalCal(int jy)
{
    YearInfo r;
    if (jy < kBreaks.front() || jy >= kBreaks.back())
        return r;
    const int gy = jy + 621;
    int leapJ = -14;
    int jp = kBreaks[0];
    int jump = 0;
    for (size_t i = 1; i < kBreaks.size(); ++i) {
        const int jm = kBreaks[i];
        jump = jm - jp;
        if (jy < jm)
            break;
        leapJ += floorDiv(jump, 33) * 8 + floorDiv(floorMod(jump, 33), 4);
        jp = jm;
    }
    int n = jy - jp;
    leapJ += floorDiv(n, 33) * 8 + floorDiv(floorMod(n, 33) + 3, 4);
    if (floorMod(jump, 33) == 4 && jump - n == 4)
        leapJ += 1;
    const int leapG = floorDiv(gy, 4) - floorDiv((floorDiv(gy, 100) + 1) * 3, 4) - 150;
    r.march = 20 + leapJ - leapG;
    if (jump - n < 6)
        n = n - jump + floorDiv(jump + 4, 33) * 33;
    int leap = floorMod(floorMod(n + 1, 33) - 1, 4);
    if (leap == -1)
        leap = 4;
    r.leap = leap;
    r.gy = gy;
    r.ok = true;
    return r;
}

bool parsePart(const QString &s, int from, int len, int &out)
{
    const QString part = s.mid(from, len).trimmed();
    if (part.isEmpty())
        return false;
    for (QChar c : part)
        if (c < u'0' || c > u'9')
            return false;
    out = part.toInt();
    return true;
}

QString two(int v) { return PadLeftZeros(QString::number(v), 2); }
QString four(int v) { return PadLeftZeros(QString::number(v), 4); }

} // namespace

bool IsJalaliLeapYear(int year)
{
    const YearInfo r = jalCal(year);
    return r.ok && r.leap == 0;
}

int JalaliMonthLength(int year, int month)
{
    if (month >= 1 && month <= 6)
        return 31;
    if (month >= 7 && month <= 11)
        return 30;
    if (month == 12)
        return IsJalaliLeapYear(year) ? 30 : 29;
    return 0;
}

QString JalaliFromDate(const QDate &date)
{
    if (!date.isValid())
        return {};
    int jy = date.year() - 621;
    YearInfo r = jalCal(jy);
    if (!r.ok)
        return {};
    const QDate farvardin1(r.gy, 3, r.march);
    qint64 k = farvardin1.daysTo(date);
    int jm = 0;
    int jd = 0;
    if (k >= 0) {
        if (k <= 185) {
            jm = 1 + int(k / 31);
            jd = int(k % 31) + 1;
            return four(jy) + u'/' + two(jm) + u'/' + two(jd);
        }
        k -= 186;
    } else {
        jy -= 1;
        k += 179;
        if (r.leap == 1)
            k += 1;
    }
    jm = 7 + int(k / 30);
    jd = int(k % 30) + 1;
    return four(jy) + u'/' + two(jm) + u'/' + two(jd);
}

QString GregorianToJalali(int gy, int gm, int gd)
{
    const QDate d(gy, gm, gd);
    if (!d.isValid())
        return QStringLiteral("0000/00/00");
    const QString j = JalaliFromDate(d);
    return j.isEmpty() ? QStringLiteral("0000/00/00") : j;
}

QDate DateFromJalali(const QString &jalali)
{
    if (!IsValidJalaliDate(jalali))
        return {};
    int y = 0, m = 0, d = 0;
    parsePart(jalali, 0, 4, y);
    parsePart(jalali, 5, 2, m);
    parsePart(jalali, 8, 2, d);
    const YearInfo r = jalCal(y);
    if (!r.ok)
        return {};
    const int dayOfYear = (m <= 6) ? (m - 1) * 31 + d - 1 : 186 + (m - 7) * 30 + d - 1;
    return QDate(r.gy, 3, r.march).addDays(dayOfYear);
}

QString JalaliToday() { return JalaliFromDate(QDate::currentDate()); }

QString JalaliAddDays(const QString &jalali, int days)
{
    const QDate d = DateFromJalali(jalali);
    if (!d.isValid())
        return {};
    return JalaliFromDate(d.addDays(days));
}

bool IsValidJalaliDate(const QString &s)
{
    if (s.size() != 10 || s.at(4) != u'/' || s.at(7) != u'/')
        return false;
    int y = 0, m = 0, d = 0;
    if (!parsePart(s, 0, 4, y) || !parsePart(s, 5, 2, m) || !parsePart(s, 8, 2, d))
        return false;
    if (m < 1 || m > 12 || d < 1)
        return false;
    if (y < 1 || !jalCal(y).ok)
        return false;
    return d <= JalaliMonthLength(y, m);
}

void NormalizeJalaliDate(QString &s)
{
    QString y = s.mid(0, 4).trimmed();
    QString m = s.mid(5, 2).trimmed();
    QString d = s.mid(8, 2).trimmed();
    y = PadLeftZeros(y, 4);
    m = PadLeftZeros(m, 2);
    d = PadLeftZeros(d, 2);
    s = y + u'/' + m + u'/' + d;
}

QString NormalizedJalaliDate(const QString &s)
{
    QString t = s;
    NormalizeJalaliDate(t);
    return t;
}

QString DateBoxText(const QString &boxText)
{
    // The marks a text copied from a right-to-left page carries go first: they are no part of the
    // date, and they would shift its fixed positions.
    QString t = NormalizeDigits(StripInvisibleMarks(boxText));
    t.replace(u'_', u' ');
    int digits = 0;
    for (QChar c : t)
        if (c >= u'0' && c <= u'9')
            ++digits;
    // A letter is no part of any date (a mask shows it as a blank, a fixed position would drop
    // it): the text is refused whole.
    if (std::any_of(t.cbegin(), t.cend(), [](QChar c) { return c.isLetter(); }))
        return t.trimmed();
    if (digits == 0)
        return QStringLiteral("0000/00/00");
    t = t.trimmed();
    // More than a date holds (a fourth part, a long number) is refused whole, never cut to a date:
    // the text comes back as it was, which no date check passes.
    const QStringList parts = t.split(u'/');
    if (parts.size() > 3 || digits > 8)
        return t;
    // Eight digits and nothing else: the date written without its separators, as it is typed
    // into a date box key by key.
    if (digits == 8 && t.size() == 8)
        return t.left(4) + u'/' + t.mid(4, 2) + u'/' + t.mid(6, 2);
    // Fewer digits without a separator cannot be placed: "140509" is no date, not "1405/09/00".
    if (parts.size() == 1 && digits == t.size())
        return t;
    // A masked box keeps its positions ("1370/ 5/12"); a pasted or imported text may not
    // ("1370/5/12"): split on the separators then, and pad each part.
    if (parts.size() == 3) {
        const QString y = parts.at(0).trimmed(), m = parts.at(1).trimmed(), d = parts.at(2).trimmed();
        if (y.size() <= 4 && m.size() <= 2 && d.size() <= 2 && !y.contains(u' ') && !m.contains(u' ') &&
            !d.contains(u' '))
            return PadLeftZeros(y, 4) + u'/' + PadLeftZeros(m, 2) + u'/' + PadLeftZeros(d, 2);
        return t;
    }
    // Other separators ("1370-05-12") at the fixed places of a date; a longer text is not cut.
    return t.size() <= 10 ? NormalizedJalaliDate(t) : t;
}

void AddJalaliMonths(QString &shown, QString &anchor, int step)
{
    int y = 0, m = 0, d = 0;
    if (!parsePart(anchor, 0, 4, y) || !parsePart(anchor, 5, 2, m) || !parsePart(anchor, 8, 2, d)) {
        shown = QStringLiteral("0000/00/00");
        return;
    }
    const int n = (step == 7) ? 12 : step;
    for (int i = 0; i < n; ++i) {
        if (m == 12) {
            m = 1;
            ++y;
        } else {
            ++m;
        }
    }
    anchor = four(y) + u'/' + two(m) + u'/' + two(d);
    int shownDay = d;
    if (m >= 7 && m <= 12 && shownDay == 31)
        shownDay = 30;
    if (m == 12 && !IsJalaliLeapYear(y) && (shownDay == 30 || shownDay == 31))
        shownDay = 29;
    shown = four(y) + u'/' + two(m) + u'/' + two(shownDay);
}

QString AddYearsToDate(const QString &date, int years)
{
    int y = 0;
    if (!parsePart(date, 0, 4, y))
        return date;
    return QString::number(y + years) + date.mid(4, 6);
}

int DaysBetweenDates(const QString &from, const QString &to)
{
    const QDate a = DateFromJalali(from);
    const QDate b = DateFromJalali(to);
    if (!a.isValid() || !b.isValid())
        return 0;
    return int(a.daysTo(b));
}

QString PadLeftZeros(const QString &s, int width)
{
    if (s.size() >= width)
        return s;
    return QString(width - s.size(), u'0') + s;
}
