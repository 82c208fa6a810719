// Insurer logos: each badge is drawn here from the insurer's name, so the program carries no
// artwork of others.
#include "admin/insurerlogo.h"

#include "admin/admintexts.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {

// "بیمه " in front of a caption is the word every badge already carries on its top line.
const QString InsuranceWord = QStringLiteral("بیمه");

// The word is cut off only when a space follows it, so a caption without that prefix comes back
// whole; picture() draws the word on the top line itself and would otherwise show it twice.
QString mainName(const QString &caption)
{
    const QString prefix = InsuranceWord + QLatin1Char(' ');
    return caption.startsWith(prefix) ? caption.mid(prefix.size()) : caption;
}

// The hue is taken modulo 360, so the division stays below 1 as fromHsvF needs: number 1 gives
// 337.508, number 2 gives 475.016 - 360 = 115.016.
QColor badgeColor(int number)
{
    // Golden-angle steps give 27 neighbours that never share a hue.
    const double hue = std::fmod(200.0 + number * 137.508, 360.0);
    return QColor::fromHsvF(static_cast<float>(hue / 360.0), 0.62f, 0.60f);
}

QFont badgeFont(double pixelSize, bool bold)
{
    QFont f(QStringLiteral("Vazir"));
    f.setStyleHint(QFont::SansSerif);
    // Qt refuses a pixel size of zero or less, hence the floor of 1.
    f.setPixelSize(qMax(1, qRound(pixelSize)));
    f.setBold(bold);
    return f;
}

// The largest font, up to `maxPx`, at which every line fits `width`.
QFont fitFont(const QStringList &lines, double width, double maxPx)
{
    // badgeFont() rounds the half-pixel steps, so from 19.2 the sizes tried are 19, 19, 18, 18 and
    // so on.
    for (double px = maxPx; px > 4; px -= 0.5) {
        const QFont f = badgeFont(px, true);
        const QFontMetricsF fm(f);
        bool fits = true;
        for (const QString &l : lines)
            fits = fits && fm.horizontalAdvance(l) <= width;
        if (fits)
            return f;
    }
    return badgeFont(4, true);
}

} // namespace

QString InsurerLogo::caption(int number)
{
    return isValid(number) ? AdminTexts::InsurerNames[number] : QString();
}

QImage InsurerLogo::picture(int number, int size)
{
    if (!isValid(number) || size < 8)
        return QImage();
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, and the corners outside the rounded shape are not
    // painted later.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // The measures below are fractions of the side, so the badge keeps its proportions: at 64 the
    // outer square starts at 1.92 and is 60.16 wide.
    const double s = size;
    const QRectF outer(s * 0.03, s * 0.03, s * 0.94, s * 0.94);
    const QColor base = badgeColor(number);
    QLinearGradient g(outer.topLeft(), outer.bottomLeft());
    g.setColorAt(0, base.lighter(135));
    g.setColorAt(1, base.darker(120));
    QPainterPath shape;
    shape.addRoundedRect(outer, s * 0.2, s * 0.2);
    p.fillPath(shape, g);
    // The rim is 1.6 wide at 64 and stays at 1 from size 40 down.
    p.setPen(QPen(QColor(255, 255, 255, 150), qMax(1.0, s * 0.025)));
    p.drawRoundedRect(outer.adjusted(s * 0.06, s * 0.06, -s * 0.06, -s * 0.06), s * 0.15, s * 0.15);

    const QRectF inner = outer.adjusted(s * 0.13, s * 0.1, -s * 0.13, -s * 0.1);
    p.setPen(QColor(255, 255, 255, 215));
    p.setFont(badgeFont(s * 0.15, false));
    const QRectF topLine(inner.left(), inner.top(), inner.width(), inner.height() * 0.3);
    p.drawText(topLine, Qt::AlignHCenter | Qt::AlignVCenter, InsuranceWord);

    const QString name = mainName(caption(number));
    const QRectF nameArea(inner.left(), topLine.bottom(), inner.width(), inner.bottom() - topLine.bottom());
    QStringList lines = {name};
    QFont f = fitFont(lines, nameArea.width(), s * 0.3);
    // A long two-word name reads better on two lines than shrunk on one.
    if (f.pixelSize() < s * 0.2 && name.contains(QLatin1Char(' '))) {
        // At 64 the limit is 12.8, so a one-line font of 12 or less leads here. The cut is at the
        // first space; a third word stays on the second line.
        const qsizetype cut = name.indexOf(QLatin1Char(' '));
        const QStringList two = {name.left(cut), name.mid(cut + 1)};
        const QFont f2 = fitFont(two, nameArea.width(), s * 0.22);
        if (f2.pixelSize() > f.pixelSize()) {
            lines = two;
            f = f2;
        }
    }
    p.setPen(Qt::white);
    p.setFont(f);
    p.drawText(nameArea, Qt::AlignHCenter | Qt::AlignVCenter, lines.join(QLatin1Char('\n')));
    p.end();
    return img;
}

std::optional<int> InsurerLogo::storedNumber(QSqlDatabase db, QSqlError *error)
{
    // The lowest idAlarm is the row store() updates too. The 0 for a missing row fails isValid(),
    // so it draws no badge.
    const std::optional<QVariant> v =
        scalar(QStringLiteral("SELECT Logo FROM tbl_Alarm ORDER BY idAlarm LIMIT 1"), {}, 0, error, db);
    if (!v)
        return std::nullopt;
    return v->toInt();
}

std::optional<QImage> InsurerLogo::storedPicture(int size, QSqlDatabase db, QSqlError *error)
{
    const std::optional<int> number = storedNumber(db, error);
    if (!number)
        return std::nullopt;
    // A number outside the range becomes a null image here, while a failed read has already left
    // as nullopt, so a caller has two cases to test.
    return picture(*number, size);
}

bool InsurerLogo::store(int number, QSqlError *error, QSqlDatabase db)
{
    if (!isValid(number)) {
        if (error)
            *error = QSqlError(QStringLiteral("logo number out of range"), QString(), QSqlError::StatementError);
        return false;
    }
    Transaction t(db);
    if (!t.ok()) {
        if (error)
            *error = t.lastError();
        return false;
    }
    // On an empty table MIN gives NULL, which equals nothing, so no row is updated and the insert
    // below adds the first one.
    SqlQuery up(QStringLiteral("UPDATE tbl_Alarm SET Logo = ? WHERE idAlarm = (SELECT MIN(idAlarm) FROM tbl_Alarm)"),
                db);
    up.bind(number);
    if (!up.exec()) {
        if (error)
            *error = up.lastError();
        return false;
    }
    if (up.numRowsAffected() == 0 &&
        !execSql(QStringLiteral("INSERT INTO tbl_Alarm (Logo) VALUES (?)"), {number}, error, db))
        return false;
    if (!t.commit()) {
        if (error)
            *error = t.lastError();
        return false;
    }
    return true;
}

QList<int> InsurerLogo::gridOrder()
{
    QList<int> order;
    for (int n = 1; n <= 21; ++n)
        order << n;
    // The first 21 fill three rows of seven; the last row holds six, with 24 placed after 27.
    order << 22 << 23 << 25 << 26 << 27 << 24;
    return order;
}
