// Program-wide values and their start-up values.
#include "common/globals.h"
#include "common/jalali.h"

#include <QDate>
#include <QSysInfo>

// Holds the single set of program-wide values and fills it, and offers two helpers that compute
// from their arguments, one for reminder dates and one for colours. The set is built at the first
// call of Vars() and handed out by reference, so a write through it is seen by every later reader.
// ResetVars() also blanks what InitGlobals() filled in, so that has to run again after it.
ProgramVars &Vars()
{
    static ProgramVars v = [] {
        ProgramVars p;
        p.SharedSenderLines = {QString(), QStringLiteral("10004346"), QStringLiteral("10008663"),
                               QStringLiteral("1000596446")};
        return p;
    }();
    return v;
}

void ResetVars()
{
    // Has to be a copy: a reference would point into the object that the next line overwrites.
    const auto shared = Vars().SharedSenderLines;
    Vars() = ProgramVars();
    Vars().SharedSenderLines = shared;
}

void InitGlobalsForDate(const QDate &today)
{
    ProgramVars &v = Vars();
    v.SearchBoxColor = 0xFFFF;
    v.FocusColor = 0x80FFFF;
    v.CustomerPickerMode = false;
    v.ComputerName = QSysInfo::machineHostName().left(16);
    v.TodayJalali = JalaliFromDate(today.isValid() ? today : QDate::currentDate());
    // Cut from the text set just above, so the order matters; it relies on that text starting with
    // a four-digit year.
    v.CurrentJalaliYear = v.TodayJalali.left(4);
    v.MsgPleaseCheck = QStringLiteral("لطفا بازبینی بفرمایید.");
    v.InsGroupNames = {QString(),
                       QStringLiteral("ثالث"),
                       QStringLiteral("بدنه"),
                       QStringLiteral("آتش سوزی"),
                       QStringLiteral("باربری"),
                       QStringLiteral("عمر و پس انداز"),
                       QStringLiteral("حوادث"),
                       QStringLiteral("خدمات درمانی"),
                       QStringLiteral("مسافران خارج از کشور"),
                       QStringLiteral("مسئولیت و مهندسی")};
}

void InitGlobals() { InitGlobalsForDate(QDate::currentDate()); }

ReminderWindows ComputeReminderWindows(const ReminderDays &d, const QDate &todayIn)
{
    const QDate today = todayIn.isValid() ? todayIn : QDate::currentDate();
    // Befor dates lie ahead of today and After dates behind it, hence the minus sign. With counts
    // of 5 and 3 on the 10th of a month the pair is the 15th and the 7th; a count of 0 gives
    // today.
    auto at = [&](int days) { return JalaliFromDate(today.addDays(days)); };
    ReminderWindows w;
    w.DateBefor_Check = at(d.nDayBefor_Check);
    w.DateAfter_Check = at(-d.nDayAfter_Check);
    w.DateBefor_Repeat = at(d.nDayBefor_Repeat);
    w.DateAfter_Repeat = at(-d.nDayAfter_Repeat);
    w.DateBefor_Ghest = at(d.nDayBefor_Ghest);
    w.DateAfter_Ghest = at(-d.nDayAfter_Ghest);
    w.DateBefor_Tavalod = at(d.nDayBefor_Tavalod);
    w.DateAfter_Tavalod = at(-d.nDayAfter_Tavalod);
    w.DateBefor_Life = at(d.nDayBefor_Life);
    w.DateAfter_Life = at(-d.nDayAfter_Life);
    w.DateBefor_Work = at(d.nDayBefor_Work);
    w.DateAfter_Work = at(-d.nDayAfter_Work);
    return w;
}

// Red sits in the lowest byte, so 0x80FFFF becomes "#FFFF80". The zero padding keeps six digits,
// and bits above the lowest 24 are ignored.
QString BgrToHtml(unsigned bgr)
{
    const unsigned r = bgr & 0xFF, g = (bgr >> 8) & 0xFF, b = (bgr >> 16) & 0xFF;
    return QStringLiteral("#%1%2%3")
        .arg(r, 2, 16, QLatin1Char('0'))
        .arg(g, 2, 16, QLatin1Char('0'))
        .arg(b, 2, 16, QLatin1Char('0'))
        .toUpper();
}
