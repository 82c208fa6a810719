// The page builder of a report: the page header (logo, office, date, titles, header lines) and
// footer (signatures, footer text, page number) for a page layout, and the body between them.
#pragma once

#include "platform/output/reportdocument.h"
#include "platform/output/reportlayout.h"

#include <QPageLayout>

namespace ReportLayout {

// The page header and footer for a page layout, and the body between them.
class PageBuilder
{
public:
    PageBuilder(const ReportDocument &doc, const Fonts &fonts) : m_doc(doc), m_fonts(fonts) {}

    PageGeometry build(const QPageLayout &layout);

private:
    qreal lh(FontRole f) const { return m_fonts.lh[f]; }
    QString field(const QString &name) const { return m_doc.expand(m_doc.field(name)); }
    qreal textHeight(const QString &text, FontRole f, qreal width) const;

    // A stack of wrapped texts from `top` down inside [left, left + width]; returns the bottom.
    qreal stack(QList<Item> &out, qreal left, qreal width, qreal top, const QString &s, FontRole f,
                Qt::Alignment a);

    // One line of fields side by side; returns the bottom.
    qreal fieldLine(QList<Item> &out, const QStringList &names, qreal top, qreal left, qreal width,
                    FontRole f);

    qreal buildHeader(QList<Item> &header);
    qreal buildFooter(QList<Item> &footer);
    const ReportDocument &m_doc;
    const Fonts &m_fonts;
    QRectF m_inner;
};

} // namespace ReportLayout
