// The page builder of a report: header and footer items, and where the body lies between them.
#include "platform/output/reportpagebuilder.h"

namespace ReportLayout {

// Turns the document's fields into placed items and works out what is left for the body. The
// header is stacked from the top of the inner area down, the footer from its bottom up, and each
// returns the edge where the body begins or ends. Both read m_inner, so build sets it before
// calling them. Texts are measured with the same font and width their items get, which keeps the
// stacked boxes from overlapping.
PageGeometry PageBuilder::build(const QPageLayout &layout)
{
    PageGeometry g;
    g.frame = layout.paintRectPoints();
    g.inner = m_doc.frame() ? g.frame.adjusted(5, 5, -5, -5) : g.frame;
    m_inner = g.inner;
    g.bodyTop = buildHeader(g.header);
    g.bodyBottom = buildFooter(g.footer);
    return g;
}

qreal PageBuilder::textHeight(const QString &text, FontRole f, qreal width) const
{
    return ReportText::lineCount(text, m_fonts.font[f], width) * lh(f);
}

qreal PageBuilder::stack(QList<Item> &out, qreal left, qreal width, qreal top, const QString &s, FontRole f,
                         Qt::Alignment a)
{
    // Blank text adds no item and no height, so what follows moves up into its place.
    if (s.trimmed().isEmpty())
        return top;
    const qreal h = textHeight(s, f, width);
    out.append(textItem(QRectF(left, top, width, h), s, f, a));
    return top + h;
}

qreal PageBuilder::fieldLine(QList<Item> &out, const QStringList &names, qreal top, qreal left, qreal width,
                             FontRole f)
{
    const qreal w = width / qMax(1, int(names.size()));
    QStringList texts;
    qreal h = 0;
    bool any = false;
    // The fields share one height, so all are measured before the first is placed: heights of 12
    // and 24 give two boxes of 24.
    for (const QString &n : names) {
        const QString t = field(n);
        texts.append(t);
        any = any || !t.trimmed().isEmpty();
        h = qMax(h, textHeight(t, f, w - 2 * Pad));
    }
    if (!any)
        return top;
    // The first name stands at the right: three names in a width of 300 from left 0 get x = 200,
    // 100 and 0. A blank field adds no item but keeps its column.
    for (int i = 0; i < texts.size(); ++i) {
        const qreal x = left + width - (i + 1) * w;
        if (!texts.at(i).trimmed().isEmpty())
            out.append(textItem(QRectF(x + Pad, top, w - 2 * Pad, h), texts.at(i), f,
                                Qt::AlignRight | Qt::AlignTop));
    }
    return top + h + 2;
}

qreal PageBuilder::buildHeader(QList<Item> &header)
{
    const QRectF in = m_inner;
    const qreal corner = qMin(in.width() * 0.26, 140.0);
    const qreal top = in.top();

    // Right corner: the insurer's logo and the office's name under it.
    qreal right = top;
    const QImage &logo = m_doc.logo();
    if (!logo.isNull()) {
        const qreal h = 44;
        qreal w = h * logo.width() / qMax(1, logo.height());
        qreal hh = h;
        // A logo of 400 by 100 is first 176 wide; in a corner of 140 its height becomes 44 * 140 /
        // 176 = 35. The height has to be worked out before w is overwritten, as it needs the old
        // width.
        if (w > corner) {
            hh = h * corner / w;
            w = corner;
        }
        Item pic;
        pic.kind = Item::Picture;
        pic.rect = QRectF(in.right() - corner + (corner - w) / 2, top, w, hh);
        header.append(pic);
        right = top + hh + 3;
    }
    right = stack(header, in.right() - corner, corner, right, field(ReportDocument::OfficeName), SmallBold,
                  Qt::AlignHCenter | Qt::AlignTop);

    // Left corner: the report date.
    const qreal left = stack(header, in.left(), corner, top, field(ReportDocument::ReportDate), Small,
                             Qt::AlignLeft | Qt::AlignTop);

    // Centre: title, sub-title, date window.
    const qreal cl = in.left() + corner + 4, cw = in.width() - 2 * corner - 8;
    qreal centre =
        stack(header, cl, cw, top, field(ReportDocument::Title), TitleFont, Qt::AlignHCenter | Qt::AlignTop);
    centre = stack(header, cl, cw, centre + 1, field(ReportDocument::SubTitle), SubTitleFont,
                   Qt::AlignHCenter | Qt::AlignTop);
    centre = stack(header, cl, cw, centre + 1, field(ReportDocument::DateWindow), Body,
                   Qt::AlignHCenter | Qt::AlignTop);

    // The header lines run the full width, so they start under the lowest of the three stacks.
    qreal y = qMax(qMax(right, left), centre) + 3;
    for (const QStringList &names : m_doc.headerLines())
        y = fieldLine(header, names, y, in.left(), in.width(), Bold);

    Item rule;
    rule.kind = Item::Rule;
    rule.rect = QRectF(in.left(), y + 2, in.width(), 0);
    rule.penWidth = 0.8;
    rule.pen = Qt::black;
    header.append(rule);
    return y + 7;
}

qreal PageBuilder::buildFooter(QList<Item> &footer)
{
    const QRectF in = m_inner;
    // From here on y is the top of what has been placed, and it moves up with each part added.
    qreal y = in.bottom() - lh(Small);
    Item number;
    number.kind = Item::PageNumber;
    number.rect = QRectF(in.left(), y, in.width(), lh(Small));
    number.font = Small;
    number.align = Qt::AlignHCenter | Qt::AlignVCenter;
    number.flags = ReportText::LeftToRight;
    footer.append(number);

    const QString footerText = field(m_doc.footerField());
    if (!m_doc.footerField().isEmpty() && !footerText.trimmed().isEmpty()) {
        const qreal h = textHeight(footerText, Small, in.width());
        y -= h + 1;
        footer.append(textItem(QRectF(in.left(), y, in.width(), h), footerText, Small,
                               Qt::AlignHCenter | Qt::AlignTop));
    }

    const QList<ReportSignature> &sigs = m_doc.signatures();
    if (!sigs.isEmpty()) {
        const qreal w = in.width() / sigs.size();
        qreal tallest = 0;
        QList<QList<QString>> texts;
        for (const ReportSignature &s : sigs) {
            QList<QString> t{s.title};
            for (const QString &l : s.lines)
                t.append(m_doc.expand(l));
            texts.append(t);
            qreal h = 0;
            // The 2 added per text matches the step in the placing loop below. The two have to
            // stay alike, or the tallest signature would run into the footer text.
            for (int i = 0; i < t.size(); ++i)
                h += textHeight(t.at(i), i == 0 ? SmallBold : Small, w - 2 * Pad) + 2;
            tallest = qMax(tallest, h);
        }
        y -= tallest + 4;
        for (int k = 0; k < texts.size(); ++k) {
            // The first signature stands at the right; all start at the same y, so shorter ones
            // leave room beneath.
            const qreal x = in.right() - (k + 1) * w;
            qreal yy = y;
            for (int i = 0; i < texts.at(k).size(); ++i) {
                const FontRole f = i == 0 ? SmallBold : Small;
                const Qt::Alignment a =
                    i == 0 ? Qt::AlignHCenter | Qt::AlignTop : Qt::AlignRight | Qt::AlignTop;
                yy = stack(footer, x + Pad, w - 2 * Pad, yy, texts.at(k).at(i), f, a) + 2;
            }
        }
    }
    return y - 4;
}

} // namespace ReportLayout
