// Text on printed pages: the report faces, measuring, and drawing Persian, Latin and digits in
// reading order. Sizes are in points: a page is laid out in points and drawn on any device (PDF,
// printer, picture) through a scaled painter.
#pragma once

#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;
class QPaintDevice;

class ReportText
{
public:
    enum Flag {
        NoFlags = 0,
        Wrap = 1,        // break at blanks onto more lines
        Elide = 2,       // a line that does not fit ends in an ellipsis
        LeftToRight = 4, // a left-to-right paragraph (page numbers, codes)
    };
    Q_DECLARE_FLAGS(Flags, Flag)

    // The family of the report faces, loaded once from the program's Fonts folder; another font of
    // the system when the files are missing.
    static QString family();
    // The folder the faces are read from (default: the program folder's Fonts/). Set before the
    // first report.
    static void setFontFolder(const QString &folder);
    static QFont font(qreal points, bool bold = false);

    // The shapes a reader expects: stored Arabic kaf and yeh are drawn as Persian keheh and yeh.
    static QString displayForm(const QString &text);

    // The width of the text's widest line ("\n" starts a new line).
    static qreal width(const QString &text, const QFont &font);
    // The distance between two lines of text: closer than the face's own, whose room for marks
    // above and below is more than a printed table needs.
    static qreal lineHeight(const QFont &font);
    // Lines the text takes at this width: each of its own lines, wrapped at blanks (at least 1).
    static int lineCount(const QString &text, const QFont &font, qreal width);

    // Draws the text inside `rect`. `align` is visual (left means the left edge of the page) and may
    // hold a vertical part. A right-to-left paragraph unless LeftToRight; a "\n" starts a new line
    // of the same paragraph, so every line keeps the paragraph's direction.
    static void draw(QPainter *painter, const QRectF &rect, const QString &text, const QFont &font,
                     Qt::Alignment align, Flags flags = NoFlags);

    // The reference device of every layout: 72 dots per inch, so that one unit is one point.
    static const QPaintDevice *referenceDevice();
};

Q_DECLARE_OPERATORS_FOR_FLAGS(ReportText::Flags)
