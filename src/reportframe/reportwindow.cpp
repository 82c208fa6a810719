// The date window of a report.
#include "reportframe/reportwindow.h"

#include "common/globals.h"
#include "common/jalali.h"
#include "common/textutil.h"
#include "reportframe/reporttexts.h"

ReportWindow ReportWindow::check(const QString &fromText, const QString &toText)
{
    ReportWindow w;
    w.from = DateBoxText(fromText);
    w.to = DateBoxText(toText);
    const QString tail = QStringLiteral("\r\r") + Vars().MsgPleaseCheck;
    if (!IsValidJalaliDate(w.from)) {
        w.message = ReportTexts::BadFromDate + tail;
        w.fromAtFault = true;
    } else if (!IsValidJalaliDate(w.to)) {
        w.message = ReportTexts::BadToDate + tail;
    } else if (w.from > w.to) {
        // Reached only when both dates passed the validity check, so the comparison never has to
        // order an invalid text. fromAtFault stays false here, as for a bad end date, and the
        // focus goes to the end box.
        w.message = ReportTexts::ToBeforeFrom + tail;
    } else {
        w.ok = true;
    }
    return w;
}
