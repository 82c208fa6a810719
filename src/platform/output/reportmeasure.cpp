// Measuring for a report's layout: text widths as drawn, summed where the face allows it.
#include "platform/output/reportmeasure.h"

#include "platform/output/reporttext.h"

#include <QFontMetricsF>
#include <QMutex>
#include <QStringList>
#include <QTextLayout>

namespace ReportLayout {

// Gives widths and line counts of texts in one font, cheaply where it can. setFont has to run
// first: it empties the remembered widths and fills the advances and overhangs per character, and
// calls learnPairs last because that reads the advances. From then on line is the one way to a
// width: it tries the sum, then the cache, then a real layout, and wrappedLines and text build on
// it. What learnPairs finds out about a font is kept in a static table under a mutex, shared by
// all instances.
void Measure::setFont(const QFont &font)
{
    m_font = font;
    m_cache.clear();
    const QFontMetricsF fm(font, ReportText::referenceDevice());
    for (int c = 0; c < 128; ++c) {
        m_ascii[c] = fm.horizontalAdvance(QChar(c));
        // A negative right bearing means the glyph runs past its advance: -1.5 is kept as 1.5,
        // while 0.8 is kept as 0.
        m_overhang[c] = qMax<qreal>(0, -fm.rightBearing(QChar(c)));
    }
    learnPairs();
}

qreal Measure::line(QStringView s)
{
    if (s.isEmpty())
        return 0;
    if (const std::optional<qreal> sum = summed(s))
        return *sum;
    const QString key = s.toString();
    const auto it = m_cache.constFind(key);
    if (it != m_cache.constEnd())
        return *it;
    if (m_cache.size() > 200000)
        m_cache.clear(); // a bound on the memory of a long list of unlike texts
    const qreal w = laidOut(key);
    m_cache.insert(key, w);
    return w;
}

// used stays below zero until the current line has a word. With a width of 50, a blank of 3 and
// three words of 20, two words take 43 and the third would make 66, so the result is 2.
int Measure::wrappedLines(const QString &s, qreal width)
{
    const qreal blank = line(u" ");
    int lines = 0;
    for (QStringView l : QStringView(s).split(u'\n')) {
        ++lines;
        qreal used = -1;
        for (QStringView word : l.split(u' ', Qt::SkipEmptyParts)) {
            const qreal w = line(word);
            if (used < 0) {
                used = w;
            } else if (used + blank + w <= width + 0.01) {
                used += blank + w;
            } else {
                ++lines;
                used = w;
            }
        }
    }
    return qMax(1, lines);
}

void Measure::text(const QString &s, qreal *widest, qreal *widestWord, int *lines, bool whole)
{
    *widest = 0;
    *widestWord = 0;
    *lines = 0;
    for (QStringView l : QStringView(s).split(u'\n')) {
        ++*lines;
        const qreal w = line(l);
        *widest = qMax(*widest, w);
        // With whole set, a full line counts as one unbreakable word.
        if (whole) {
            *widestWord = qMax(*widestWord, w);
            continue;
        }
        if (!l.contains(u' ')) {
            *widestWord = qMax(*widestWord, w);
            continue;
        }
        for (QStringView word : l.split(u' ', Qt::SkipEmptyParts))
            *widestWord = qMax(*widestWord, line(word));
    }
    *lines = qMax(1, *lines);
}

bool Measure::summable(char16_t c)
{
    return c >= 32 && c < 127 && c != u'(' && c != u')' && c != u'[' && c != u']' && c != u'{' && c != u'}' &&
           c != u'<' && c != u'>';
}

std::optional<qreal> Measure::summed(QStringView s) const
{
    if (!m_summing)
        return std::nullopt;
    qreal sum = 0;
    char16_t before = 0;
    for (QChar ch : s) {
        const char16_t c = ch.unicode();
        // summable has to be tested first: it keeps c within 32 to 126 and so both table indexes
        // within 0 to 94. before is 0 just for the first character, which has no neighbour to look
        // up.
        if (!summable(c) || (before && m_moved[before - 32][c - 32]))
            return std::nullopt;
        sum += m_ascii[c];
        before = c;
    }
    return sum + m_overhang[before];
}

qreal Measure::laidOut(const QString &text) const
{
    QTextLayout layout(ReportText::displayForm(text), m_font, ReportText::referenceDevice());
    QTextOption option;
    option.setTextDirection(Qt::RightToLeft);
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine l = layout.createLine();
    l.setLineWidth(1e6);
    layout.endLayout();
    return l.naturalTextWidth();
}

void Measure::learnPairs()
{
    struct Learnt
    {
        std::array<std::array<bool, 95>, 95> moved;
        bool summing = false;
    };
    static QMutex mutex;
    static QHash<QString, Learnt> known;
    const QString key = m_font.key();
    // Held until the new entry is stored, so a second thread with the same font waits and then
    // finds it.
    QMutexLocker lock(&mutex);
    if (const auto it = known.constFind(key); it != known.constEnd()) {
        m_moved = it->moved;
        m_summing = it->summing;
        return;
    }
    const QFontMetricsF fm(m_font, ReportText::referenceDevice());
    for (char16_t a = 32; a < 127; ++a)
        for (char16_t b = 32; b < 127; ++b) {
            bool moved = true;
            if (summable(a) && summable(b)) {
                const QChar pair[2] = {QChar(a), QChar(b)};
                moved = qAbs(fm.horizontalAdvance(QString(pair, 2)) - m_ascii[a] - m_ascii[b]) > 0.001;
            }
            m_moved[a - 32][b - 32] = moved;
        }
    // Has to be true before the samples run, since summed gives nothing otherwise. One sample off
    // by more than 0.001 turns it off for good.
    m_summing = true;
    static const QStringList samples{QStringLiteral("1403/05/12"),
                                     QStringLiteral("1,234,567,890"),
                                     QStringLiteral("12,345 -"),
                                     QStringLiteral("0912-345-6789"),
                                     QStringLiteral("1402/2137/100001"),
                                     QStringLiteral("A-47 x 963"),
                                     QStringLiteral("info@office.ir"),
                                     QStringLiteral("4"),
                                     QStringLiteral("/")};
    for (const QString &sample : samples) {
        const std::optional<qreal> sum = summed(sample);
        if (sum && qAbs(*sum - laidOut(sample)) > 0.001)
            m_summing = false;
    }
    known.insert(key, {m_moved, m_summing});
}

} // namespace ReportLayout
