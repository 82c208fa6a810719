// Measuring for a report's layout: the widths of texts in one face as a right-to-left paragraph
// draws them, and the lines a text takes at a width.
#pragma once

#include <QFont>
#include <QHash>
#include <QString>
#include <QStringView>
#include <array>
#include <optional>

namespace ReportLayout {

// Widths of texts in one face as a right-to-left paragraph draws them, with the face's own
// shaping and kerning (a face that kerns "1" against "/" draws a date narrower or wider than its
// letters' widths summed, and a column cut to the sum would break the date on paper), remembered:
// a list repeats its names, lines and dates many times. The face is asked once which neighbouring
// Latin letters, digits and signs its shaping moves closer or apart or joins: a text of those
// characters none of whose neighbours the face moves is as wide as its letters' advances and the
// overhang of its last letter past its advance (which a line keeps room for), and is summed so;
// every other text is laid out as it is drawn.
class Measure
{
public:
    void setFont(const QFont &font);

    // One line (no "\n").
    qreal line(QStringView s);

    // The lines a text takes at `width` when each of its lines is filled word by word, as a
    // paragraph breaks it (a word wider than the width takes a line of its own).
    int wrappedLines(const QString &s, qreal width);

    // The widest line, the widest word (never broken) and the number of lines of a text.
    void text(const QString &s, qreal *widest, qreal *widestWord, int *lines, bool whole);

private:
    // The printable Latin letters, digits and signs the sums stand for; brackets are left out, as a
    // right-to-left paragraph may draw them mirrored, in a run of their own.
    static bool summable(char16_t c);
    std::optional<qreal> summed(QStringView s) const;
    qreal laidOut(const QString &text) const;

    // Which neighbours the face's shaping moves (kerns, or joins into one glyph): every ordered
    // pair of the summable characters measured as the face shapes it, against its two advances.
    // Texts summed from the table are then laid out once as drawn, against their sums: a face for
    // which any differs sums nothing. The faces are few and the same for every report: each is
    // asked once.
    void learnPairs();
    QFont m_font;
    qreal m_ascii[128] = {};
    qreal m_overhang[128] = {};
    // [a - 32][b - 32]: the face's shaping moves b after a (or it has not been asked).
    std::array<std::array<bool, 95>, 95> m_moved;
    bool m_summing = false;
    QHash<QString, qreal> m_cache;
};

} // namespace ReportLayout
