// Pictures of the insurance groups.
#include "common/forms/grouppicture.h"

#include <QFont>
#include <QHash>
#include <QLinearGradient>
#include <QPainter>

// Draws a rounded gradient tile with a white letter once for each pair of group and size, and
// answers later calls from a static cache. The group number indexes the letter and colour tables
// directly, so entry 0 of both is a filler. The cache has no lock: calls belong on the GUI thread,
// as pixmaps do.
QPixmap GroupPicture(int g, int size)
{
    static QHash<quint64, QPixmap> cache;
    // Group in the high half, size in the low: group 3 at 32 pixels gives 0x0000000300000020.
    // Casting to quint32 first keeps a negative number out of the other half.
    const quint64 key = (quint64(quint32(g)) << 32) | quint32(size);
    if (auto it = cache.constFind(key); it != cache.constEnd())
        return it.value();
    // Third party, hull, fire, cargo, life, accident, medical, travel (safar), liability.
    static const char *const letters[] = {"", "ث", "بد", "آ", "با", "ع", "ح", "د", "س", "م"};
    static const QColor colours[] = {QColor(), QColor(0x1E, 0x6F, 0xD9), QColor(0x0E, 0x8A, 0x7E),
                                     QColor(0xD9, 0x48, 0x1E), QColor(0x8A, 0x5A, 0x2B), QColor(0x2E, 0x9E, 0x44),
                                     QColor(0xC7, 0x8A, 0x00), QColor(0xC2, 0x2B, 0x5C), QColor(0x5B, 0x3F, 0xB5),
                                     QColor(0x4A, 0x5A, 0x6A)};
    const bool known = g >= 1 && g <= 9;
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor c = known ? colours[g] : QColor(Qt::gray);
    QLinearGradient grad(0, 0, 0, size);
    grad.setColorAt(0, c.lighter(125));
    grad.setColorAt(1, c.darker(115));
    p.setBrush(grad);
    p.setPen(QPen(c.darker(140), size >= 32 ? 1.5 : 1));
    p.drawRoundedRect(QRectF(1, 1, size - 2, size - 2), size / 5.0, size / 5.0);
    QFont f(QStringLiteral("Vazir"));
    f.setBold(true);
    f.setPixelSize(int(size * 0.58));
    p.setFont(f);
    p.setPen(Qt::white);
    // Starting size / 14 pixels higher lifts the letter, by 2 pixels at size 32.
    p.drawText(QRect(0, -size / 14, size, size), Qt::AlignCenter, known ? QString::fromUtf8(letters[g]) : QString());
    p.end();
    cache.insert(key, pm);
    return pm;
}
