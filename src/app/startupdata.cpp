// Start-up reads and computations.
#include "app/startupdata.h"

#include "app/apptexts.h"
#include "common/globals.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <cmath>

namespace {
// Returns false in every case, so that a caller can report and leave with one `return fail(...)`.
// The driver's own text wins; the fallback serves when the statement ran without an error but gave
// no row.
bool fail(QString *error, const QSqlQuery &q, const QString &fallback = QString())
{
    if (error)
        *error = q.lastError().isValid() && !q.lastError().text().trimmed().isEmpty() ? q.lastError().text()
                                                                                       : fallback;
    return false;
}
} // namespace

namespace Startup {

QStringList fontFiles()
{
    return {QStringLiteral("BNAZANB.TTF"),          QStringLiteral("BNAZANIN.TTF"),
            QStringLiteral("Vazir-Bold-FD-WOL.TTF"), QStringLiteral("Vazir-FD-WOL.TTF"),
            QStringLiteral("Vazir-Light-FD-WOL.TTF"), QStringLiteral("Vazir-Medium-FD-WOL.TTF"),
            QStringLiteral("Vazir-Thin-FD-WOL.TTF"),  QStringLiteral("Vazir-Regular.ttf"),
            QStringLiteral("Vazir-Bold.ttf")};
}

bool LoadDashboardSettings(QSqlDatabase db, DashboardSwitches *sw, QString *error)
{
    QSqlQuery q(db);
    // The values are taken by position below, so the order of these columns and the numbers given
    // to q.value() must change together.
    if (!q.exec(QStringLiteral("SELECT sh_Draw_Top_10_Count_Visitors, sh_Draw_Top_10_Count_Customer, "
                               "sh_Draw_Goal_Bazar, sh_Draw_Yearly_State, Office_Title, Office_Code, "
                               "Manager_Name, Accountant_Name FROM tbl_Setting")))
        return fail(error, q);
    if (!q.next())
        return fail(error, q, QStringLiteral("ردیف تنظیمات در بانک اطلاعاتی پیدا نشد."));
    // Without `sw` the switches are skipped but the office data is still loaded. Both checks come
    // before the first assignment, so a failed read leaves the caller's switches and Vars() as
    // they were.
    if (sw) {
        // Any non-zero number turns a switch on; a NULL column reads as 0 and turns it off.
        sw->topVisitors = q.value(0).toInt() != 0;
        sw->topCustomers = q.value(1).toInt() != 0;
        sw->goalMarket = q.value(2).toInt() != 0;
        sw->yearlySales = q.value(3).toInt() != 0;
    }
    Vars().OfficeTitle = q.value(4).toString();
    Vars().OfficeCode = q.value(5).toString();
    Vars().ManagerName = q.value(6).toString();
    Vars().AccountantName = q.value(7).toString();
    return true;
}

bool LoadReminderWindows(QSqlDatabase db, QString *error)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT nDayBefor_Check, nDayAfter_Check, nDayBefor_Repeat, nDayAfter_Repeat, "
                               "nDayBefor_Ghest, nDayAfter_Ghest, nDayBefor_Tavalod, nDayAfter_Tavalod, "
                               "nDayBefor_Life, nDayAfter_Life, nDayBefor_Work, nDayAfter_Work FROM tbl_Setting")))
        return fail(error, q);
    if (!q.next())
        return fail(error, q, QStringLiteral("ردیف تنظیمات در بانک اطلاعاتی پیدا نشد."));
    // A reference into Vars(), so writing through the pointers below stores the counts there
    // directly.
    ReminderDays &d = Vars().days;
    // The pointers stand in the order of the SELECT's columns. Another day count needs a column, a
    // pointer at the same place and a higher limit in the loop.
    int *fields[] = {&d.nDayBefor_Check, &d.nDayAfter_Check, &d.nDayBefor_Repeat, &d.nDayAfter_Repeat,
                     &d.nDayBefor_Ghest, &d.nDayAfter_Ghest, &d.nDayBefor_Tavalod, &d.nDayAfter_Tavalod,
                     &d.nDayBefor_Life,  &d.nDayAfter_Life,  &d.nDayBefor_Work,    &d.nDayAfter_Work};
    for (int i = 0; i < 12; ++i)
        *fields[i] = q.value(i).toInt();
    // Must follow the loop, since the windows are worked out from the counts just stored. They
    // hold for the date of this call and do not move on at midnight by themselves.
    Vars().win = ComputeReminderWindows(d, QDate::currentDate());
    return true;
}

// A stored 0 and a failed read both return 0.
int ReadLogoNumber(QSqlDatabase db, QString *error)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT Logo FROM tbl_Alarm")) || !q.next()) {
        fail(error, q);
        return 0;
    }
    return q.value(0).toInt();
}

QString MainWindowCaption(const QString &office, const QString &user, const QString &today)
{
    // Fifteen blanks and one more: sixteen stand between the user and the date.
    return office + AppTexts::CaptionUser() + user + QString(15, QLatin1Char(' ')) + QLatin1Char(' ') + today;
}

// False means that the version is not known, not that it is new enough; `tooOld` is written only
// when the result is true, and it must not be null. A version of 16.05 becomes 160500, below
// 161000, and is too old.
bool DatabaseVersionTooOld(QSqlDatabase db, bool *tooOld, QString *error)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT * FROM tbl_dbVer")))
        return fail(error, q);
    if (!q.next())
        return fail(error, q, QStringLiteral("نسخه بانک اطلاعاتی در جدول نسخه ثبت نشده است."));
    // Read by name because SELECT * fixes no column order. A missing column gives an invalid
    // value, which the number check below turns away.
    const QVariant v = q.record().value(QStringLiteral("dbVer"));
    bool ok = false;
    const double ver = v.toDouble(&ok);
    // Infinity and NaN are refused here because llround has no defined result for them.
    if (!ok || !std::isfinite(ver)) {
        if (error)
            *error = QStringLiteral("نسخه بانک اطلاعاتی خوانا نیست.");
        return false;
    }
    // Four decimals, as the version is kept: 16.0999 is below, 16.1 is not.
    *tooOld = std::llround(ver * 10000.0) < 161000;
    return true;
}

QString DatabaseVersionWarning()
{
    const QString crcr = QStringLiteral("\r\r");
    return AppTexts::DbVer1() + crcr + AppTexts::DbVer2() + crcr + AppTexts::DbVer3() + crcr + AppTexts::DbVer4();
}

} // namespace Startup
