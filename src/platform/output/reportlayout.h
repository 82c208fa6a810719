// The pieces every step of a report's layout shares: the faces by role, the drawn items a page
// is made of, the colours and spacings of a table, the geometry of a page, and the helpers that
// make a text or a box item.
#pragma once

#include "platform/output/reporttext.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>

namespace ReportLayout {

enum FontRole
{
    Body,
    Bold,
    CellFont,
    CellBold,
    TitleFont,
    SubTitleFont,
    Small,
    SmallBold,
    FontCount
};

struct Item
{
    enum Kind
    {
        Text,
        Box,
        Rule,
        Picture,
        PageNumber
    } kind = Text;
    QRectF rect;
    QString text;
    FontRole font = Body;
    Qt::Alignment align = Qt::AlignRight | Qt::AlignVCenter;
    ReportText::Flags flags = ReportText::Wrap;
    QColor fill;
    QColor pen;
    qreal penWidth = 0.5;
};

inline const QColor BorderColor(0x80, 0x80, 0x80);
inline const QColor TitleFill(0xD9, 0xD9, 0xD9);
inline const QColor ShadeFill(0xF3, 0xF3, 0xF3);
inline const QColor GroupFill(0xE8, 0xE8, 0xE8);
inline const QColor TotalFill(0xE0, 0xE0, 0xE0);
constexpr qreal Pad = 2;        // inside a cell, left and right
constexpr qreal VPad = 1.5;     // inside a cell, top and bottom
constexpr qreal Slack = 0.75;   // a column's room beyond its widest text, against rounding
constexpr qreal BlockGap = 6;   // between body blocks
constexpr qreal TableGap = 8;   // between tables side by side
constexpr qreal DetailGap = 2;  // between a master line and its detail tables
constexpr int SampleRows = 800; // rows kept to weigh a portrait page against a landscape one

struct Fonts
{
    QFont font[FontCount];
    qreal lh[FontCount] = {};
};

struct PageGeometry
{
    QRectF frame, inner;
    QList<Item> header, footer;
    qreal bodyTop = 0, bodyBottom = 0;
};

inline Item textItem(const QRectF &r, const QString &s, FontRole f, Qt::Alignment a,
                     ReportText::Flags flags = ReportText::Wrap)
{
    Item i;
    i.kind = Item::Text;
    i.rect = r;
    i.text = s;
    i.font = f;
    i.align = a;
    i.flags = flags;
    return i;
}

inline Item boxItem(const QRectF &r, const QColor &fill, const QColor &pen = BorderColor)
{
    Item i;
    i.kind = Item::Box;
    i.rect = r;
    i.fill = fill;
    i.pen = pen;
    return i;
}

} // namespace ReportLayout
