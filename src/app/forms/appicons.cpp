// Icons of the main window.
#include "app/forms/appicons.h"

#include "common/forms/grouppicture.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>

// The pictures live in the resources of a static library: they are registered on first use.
static void initAppIconResources() { Q_INIT_RESOURCE(appicons); }

namespace AppIcons {

// Looks the name up in a cache that lasts for the whole run and builds the icon from ":/icons/"
// plus the name on the first request, so later requests for the same picture share one QIcon. The
// name goes into the path as it stands: no extension is added and an unknown name is not reported,
// but cached like the others.
QIcon named(const QString &name)
{
    // The comma expression registers the resources exactly once, during the first call, and has to
    // come before the first QIcon that reads from ":/icons/". The helper sits at file scope
    // because Q_INIT_RESOURCE cannot be used inside a namespace.
    static const bool registered = (initAppIconResources(), true);
    Q_UNUSED(registered);
    // Nothing locks this hash, nor the one in group(), so icons must be requested from the GUI
    // thread. As function statics they are also not built before the first request.
    static QHash<QString, QIcon> cache;
    auto it = cache.find(name);
    // insert() returns the iterator of the new entry, so a hit and a miss both end at the same
    // return without a second lookup.
    if (it == cache.end())
        it = cache.insert(name, QIcon(QStringLiteral(":/icons/") + name));
    return it.value();
}

// Draws the tile of a group number once and then serves copies of the same icon. The number is not
// checked here: one outside 1..9 goes to GroupPicture unchanged and its result is cached under
// that number as well.
QIcon group(int g)
{
    static QHash<int, QIcon> cache;
    if (cache.contains(g))
        return cache.value(g);
    QIcon icon;
    // QIcon picks the best matching pixmap and scales it down when needed, but does not enlarge
    // one. With several sizes in the icon, a request for 28 pixels is served from the 32 tile
    // instead of the smaller 24 one; a request above 48 gets no more than 48.
    for (int size : {16, 24, 32, 48})
        icon.addPixmap(GroupPicture(g, size));
    cache.insert(g, icon);
    return icon;
}

// Tries three sources in a fixed order: the group prefixes, the alarm prefixes, then the table of
// exact names. The tag matters only for the first two; an item found in the table gets the same
// picture whatever its tag.
QIcon forItem(const QString &n, int tag)
{
    // The prefix only says that the item belongs to a group; which group comes from the tag, and
    // digits in the name are not read. An item "men_Pay_3" with tag 5 would show tile 5. A table
    // entry whose name starts with one of these prefixes would never be reached, whereas
    // "men_rp_Payments_List" does not match and goes on to the table.
    if (n.startsWith(QLatin1String("men_InsGr_")) || n.startsWith(QLatin1String("barBTN_InsGr_")) ||
        n.startsWith(QLatin1String("men_Pay_")) || n.startsWith(QLatin1String("men_Rec_")) ||
        n.startsWith(QLatin1String("men_Commission_")) || n.startsWith(QLatin1String("barBTN_Commission_")))
        return group(tag);
    // Built once, on the first call that gets past the group prefixes. Keys are matched whole and
    // case-sensitively, so the ribbon, menu and panel variants of a command each need their own
    // entry: "rib_Cash" does not cover "men_Cash". Renaming an item without changing its key here
    // makes its icon disappear silently.
    static const QHash<QString, QString> map = {
        {QStringLiteral("rib_Accounts"), QStringLiteral("x-office-address-book")},
        {QStringLiteral("men_Accounts"), QStringLiteral("x-office-address-book")},
        {QStringLiteral("rib_Cash"), QStringLiteral("package-x-generic")},
        {QStringLiteral("men_Cash"), QStringLiteral("package-x-generic")},
        {QStringLiteral("N26"), QStringLiteral("package-x-generic")},
        {QStringLiteral("rib_Cash_Deposit"), QStringLiteral("list-add")},
        {QStringLiteral("men_Cash_Deposit"), QStringLiteral("list-add")},
        {QStringLiteral("cmd_Cash_Deposit"), QStringLiteral("list-add")},
        {QStringLiteral("rib_Cash_Withdraw"), QStringLiteral("list-remove")},
        {QStringLiteral("men_Cash_Withdraw"), QStringLiteral("list-remove")},
        {QStringLiteral("cmd_Cash_Withdraw"), QStringLiteral("list-remove")},
        {QStringLiteral("rib_rp_Cash_Total"), QStringLiteral("x-office-spreadsheet")},
        {QStringLiteral("rib_rp_Cash_Total_Now"), QStringLiteral("x-office-spreadsheet")},
        {QStringLiteral("rib_rp_Cash_Detail"), QStringLiteral("x-office-document")},
        {QStringLiteral("rib_rp_Acc_Total"), QStringLiteral("x-office-spreadsheet")},
        {QStringLiteral("rib_rp_Acc_Total_Now"), QStringLiteral("x-office-spreadsheet")},
        {QStringLiteral("rib_rp_Account_Detail"), QStringLiteral("x-office-document")},
        {QStringLiteral("rib_rp_Commission_Visitor_Chart"), QStringLiteral("x-office-presentation")},
        {QStringLiteral("rib_rp_Commission_Visitor"), QStringLiteral("x-office-spreadsheet")},
        {QStringLiteral("rib_rp_Commission_Company_Chart"), QStringLiteral("x-office-presentation")},
        {QStringLiteral("rib_rp_Commission_Company"), QStringLiteral("x-office-spreadsheet")},
        {QStringLiteral("rib_rp_Company_Sodoor"), QStringLiteral("x-office-drawing")},
        {QStringLiteral("rib_rp_Company_Sodoor_List"), QStringLiteral("x-office-document")},
        {QStringLiteral("cmd_rp_Commission_Visitor"), QStringLiteral("x-office-presentation")},
        {QStringLiteral("cmd_rp_Commission_Visitor_Chart"), QStringLiteral("x-office-spreadsheet")},
        {QStringLiteral("cmd_rp_Commission_Company_Chart"), QStringLiteral("x-office-presentation")},
        {QStringLiteral("cmd_rp_Commission_Company"), QStringLiteral("x-office-spreadsheet")},
        {QStringLiteral("cmd_rp_Company_Sodoor"), QStringLiteral("x-office-drawing")},
        {QStringLiteral("cmd_rp_Company_Sodoor_List"), QStringLiteral("x-office-document")},
        {QStringLiteral("rib_rp_Tavalod"), QStringLiteral("emblem-favorite")},
        {QStringLiteral("men_rp_Tavalod"), QStringLiteral("emblem-favorite")},
        {QStringLiteral("rib_rp_Office_Day"), QStringLiteral("x-office-calendar")},
        {QStringLiteral("men_rp_Office_Day"), QStringLiteral("x-office-calendar")},
        {QStringLiteral("rib_rp_Payments"), QStringLiteral("x-office-spreadsheet")},
        {QStringLiteral("rib_rp_Repeat_All"), QStringLiteral("view-refresh")},
        {QStringLiteral("rib_rp_Repeat_Company"), QStringLiteral("view-refresh")},
        {QStringLiteral("rib_rp_Repeat_Ins_Group"), QStringLiteral("view-refresh")},
        {QStringLiteral("rib_rp_Repeat_Ins_SubGroup"), QStringLiteral("view-refresh")},
        {QStringLiteral("rib_Transfer_To_Customer"), QStringLiteral("document-open")},
        {QStringLiteral("men_Transfer_To_Customer"), QStringLiteral("document-open")},
        {QStringLiteral("rib_BackUpForm"), QStringLiteral("drive-removable-media")},
        {QStringLiteral("men_BackUpForm"), QStringLiteral("drive-removable-media")},
        {QStringLiteral("rib_RestorForm"), QStringLiteral("document-revert")},
        {QStringLiteral("men_RestorForm"), QStringLiteral("document-revert")},
        {QStringLiteral("rib_krDatabase_Update"), QStringLiteral("system-software-update")},
        {QStringLiteral("men_krDatabase_Update"), QStringLiteral("system-software-update")},
        {QStringLiteral("rib_SMS_Panel"), QStringLiteral("mail-unread")},
        {QStringLiteral("men_SMS_Panel"), QStringLiteral("mail-unread")},
        {QStringLiteral("rib_sms_Templates"), QStringLiteral("text-x-generic-template")},
        {QStringLiteral("men_sms_Setting_Menu"), QStringLiteral("text-x-generic-template")},
        {QStringLiteral("rib_sms_Sending_To_Customers"), QStringLiteral("mail-send")},
        {QStringLiteral("men_sms_Sending_To_Customers"), QStringLiteral("mail-send")},
        {QStringLiteral("rib_sms_Welcome"), QStringLiteral("face-smile")},
        {QStringLiteral("rib_sms_Sending_To_Visitors"), QStringLiteral("mail-forward")},
        {QStringLiteral("men_sms_Sending_To_Visitors"), QStringLiteral("mail-forward")},
        {QStringLiteral("rib_SendSMS_To_One"), QStringLiteral("mail-message-new")},
        {QStringLiteral("men_SendSMS_To_One"), QStringLiteral("mail-message-new")},
        {QStringLiteral("rib_Setting_Modem"), QStringLiteral("modem")},
        {QStringLiteral("men_Setting_Modem"), QStringLiteral("modem")},
        {QStringLiteral("rib_Web_Panel"), QStringLiteral("web-browser")},
        {QStringLiteral("N23"), QStringLiteral("web-browser")},
        {QStringLiteral("rib_Help"), QStringLiteral("help-browser")},
        {QStringLiteral("men_Help"), QStringLiteral("help-browser")},
        {QStringLiteral("N15"), QStringLiteral("help-browser")},
        {QStringLiteral("men_AboutUs"), QStringLiteral("help-about")},
        {QStringLiteral("Aboutme1"), QStringLiteral("help-about")},
        {QStringLiteral("N36"), QStringLiteral("help-browser")},
        {QStringLiteral("men_Calculator"), QStringLiteral("accessories-calculator")},
        {QStringLiteral("N77"), QStringLiteral("accessories-calculator")},
        {QStringLiteral("Close1"), QStringLiteral("application-exit")},
        {QStringLiteral("men_Update"), QStringLiteral("software-update-available")},
        {QStringLiteral("men_KR_Updates_List"), QStringLiteral("emblem-web")},
        {QStringLiteral("men_Users"), QStringLiteral("system-users")},
        {QStringLiteral("men_Setting_Personel"), QStringLiteral("user-home")},
        {QStringLiteral("N68"), QStringLiteral("user-home")},
        {QStringLiteral("men_men_Setting_Tax_Rate"), QStringLiteral("accessories-calculator")},
        {QStringLiteral("men_Setting_Alarm"), QStringLiteral("appointment-soon")},
        {QStringLiteral("men_Setting_Installation"), QStringLiteral("emblem-web")},
        {QStringLiteral("cmd_Arm_Setting"), QStringLiteral("image-x-generic")},
        {QStringLiteral("men_Visitors"), QStringLiteral("system-users")},
        {QStringLiteral("cmd_Visitors"), QStringLiteral("system-users")},
        {QStringLiteral("men_Customers"), QStringLiteral("contact-new")},
        {QStringLiteral("cmd_Customers"), QStringLiteral("contact-new")},
        {QStringLiteral("men_Goal_Bazar_List"), QStringLiteral("user-info")},
        {QStringLiteral("cmd_Goal_Bazar"), QStringLiteral("user-info")},
        {QStringLiteral("men_Goal_Bazar_Special"), QStringLiteral("starred")},
        {QStringLiteral("cmd_Goal_Bazar_Special"), QStringLiteral("starred")},
        {QStringLiteral("men_Company"), QStringLiteral("security-high")},
        {QStringLiteral("men_Ins_SubGroup"), QStringLiteral("folder-documents")},
        {QStringLiteral("men_SubGroup_Rates"), QStringLiteral("x-office-spreadsheet")},
        {QStringLiteral("men_VisRate"), QStringLiteral("x-office-spreadsheet")},
        {QStringLiteral("men_rp_Check_Payments"), QStringLiteral("emblem-documents")},
        {QStringLiteral("men_rp_Check_Receives"), QStringLiteral("emblem-documents")},
        {QStringLiteral("men_rp_Payments_List"), QStringLiteral("x-office-spreadsheet")},
        {QStringLiteral("men_rp_Receives_List"), QStringLiteral("x-office-spreadsheet")},
    };
    // Alarm items take their picture from the numbers used for tabs, so an item and a tab opened
    // with the item's tag as its icon number look alike. The test needs the full prefix:
    // "men_Setting_Alarm" does not match and gets its picture from the table.
    if (n.startsWith(QLatin1String("cmd_Alarm_")) || n.startsWith(QLatin1String("men_Alarm_")))
        return tabImage(tag);
    // value() gives an empty string for a name the table lacks. Such an item gets a null icon, and
    // named() is not asked for a picture without a file name.
    const QString icon = map.value(n);
    return icon.isEmpty() ? QIcon() : named(icon);
}

// Maps the number to a fixed picture and sends each number without a case to the default, so 0, 34
// and negative numbers show the general settings picture. The -1 that means "the sender's Tag" in
// a command is not resolved here; it has to be replaced by the tag before the call.
QIcon tabImage(int index)
{
    switch (index) {
    case 31:
        return named(QStringLiteral("emblem-favorite"));
    case 32:
    case 38:
        return named(QStringLiteral("task-due"));
    case 33:
    case 39:
        return named(QStringLiteral("appointment-soon"));
    case 35:
    case 36:
        return named(QStringLiteral("emblem-documents"));
    case 37:
        return named(QStringLiteral("view-refresh"));
    case 52:
        return named(QStringLiteral("mail-unread"));
    case 68:
        return named(QStringLiteral("dialog-warning"));
    default:
        return named(QStringLiteral("preferences-system"));
    }
}

// Paints the emblem afresh on each call, with no cache. Coordinates are fractions of the size, so
// the drawing keeps its proportions: at 64 the shield's top point lies at (32, 2.56). The size has
// to be positive, since a painter cannot draw on the null pixmap that 0 gives.
QPixmap emblem(int size)
{
    QPixmap pm(size, size);
    // A new pixmap has undefined content. Filling it before the painter opens it also keeps the
    // area around the shield transparent.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The size is held as a real number so that the pen widths below are not cut by integer
    // division: 48 / 32 gives 1.5 here, not 1.
    const qreal s = size;
    QPainterPath shield;
    // The outline runs clockwise from the top centre over the right shoulder to the bottom tip and
    // back up the left side. The left half mirrors the right one (x becomes 1 - x, as 0.68 and
    // 0.32), so a control point has to be changed together with its partner to keep the shield
    // symmetrical.
    shield.moveTo(s * 0.5, s * 0.04);
    shield.cubicTo(s * 0.68, s * 0.14, s * 0.84, s * 0.16, s * 0.92, s * 0.16);
    shield.cubicTo(s * 0.92, s * 0.56, s * 0.78, s * 0.80, s * 0.5, s * 0.96);
    shield.cubicTo(s * 0.22, s * 0.80, s * 0.08, s * 0.56, s * 0.08, s * 0.16);
    shield.cubicTo(s * 0.16, s * 0.16, s * 0.32, s * 0.14, s * 0.5, s * 0.04);
    QLinearGradient g(0, 0, 0, s);
    g.setColorAt(0, QColor(0x2F, 0x80, 0xED));
    g.setColorAt(1, QColor(0x0B, 0x3C, 0x7D));
    p.setBrush(g);
    // The border grows with the emblem but never falls below one pixel: 128 gives 4, while 16
    // would give 0.5 and is raised to 1. Half of the width lies outside the path, which the 0.04
    // margin at top and bottom leaves room for at these sizes.
    p.setPen(QPen(QColor(0xF2, 0xC1, 0x4E), qMax(1.0, s / 32)));
    p.drawPath(shield);
    // An umbrella: the office's cover over its customers.
    p.setPen(Qt::NoPen);
    // The border pen is switched off first, so the canopy is a plain filled shape.
    p.setBrush(QColor(0xF2, 0xC1, 0x4E));
    QPainterPath canopy;
    // One curve from the left rim to the right forms the dome, whose top is at 0.34. Three shallow
    // arcs then lead back to the start; their control points at 0.46 lift the lower edge from 0.52
    // to 0.49 in the middle of each arc.
    canopy.moveTo(s * 0.24, s * 0.52);
    canopy.cubicTo(s * 0.26, s * 0.28, s * 0.74, s * 0.28, s * 0.76, s * 0.52);
    canopy.quadTo(s * 0.6725, s * 0.46, s * 0.5875, s * 0.52);
    canopy.quadTo(s * 0.5, s * 0.46, s * 0.4125, s * 0.52);
    canopy.quadTo(s * 0.3275, s * 0.46, s * 0.24, s * 0.52);
    p.drawPath(canopy);
    QPen stick(QColor(0xF2, 0xC1, 0x4E), qMax(1.0, s / 28), Qt::SolidLine, Qt::RoundCap);
    p.setPen(stick);
    p.setBrush(Qt::NoBrush);
    // The stick starts at 0.5, just below the canopy's edge at 0.49; its round cap reaches over
    // that gap, so a flat cap would leave the stick detached.
    p.drawLine(QPointF(s * 0.5, s * 0.5), QPointF(s * 0.5, s * 0.74));
    // Angles count in sixteenths of a degree, anticlockwise from three o'clock. Starting at 180
    // degrees and sweeping 180 draws the lower half of the ellipse, whose right end at x = 0.5
    // meets the stick and forms the handle's hook.
    p.drawArc(QRectF(s * 0.42, s * 0.68, s * 0.08, s * 0.1), 180 * 16, 180 * 16);
    return pm;
}

} // namespace AppIcons
