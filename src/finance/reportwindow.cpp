// The date window of a report.
#include "finance/reportwindow.h"

#include "common/globals.h"
#include "common/jalali.h"
#include "finance/financetexts.h"
#include "common/textutil.h"

// Text that splits into three short parts is padded here directly; anything else, such as a date
// without slashes, is left to NormalizeJalaliDate.
QString NormalizedDateBox(const QString &text)
{
    QString t = NormalizeDigits(text);
    // Underscores become blanks so that trimmed() removes them from the parts: "1400/8_/5_" splits
    // into "1400", "8_" and "5_" and ends as "1400/08/05".
    t.replace(u'_', u' ');
    // A masked box drops its blanks from its text ("1400/8/5"): the parts lie between the slashes.
    const QStringList parts = t.split(u'/');
    if (parts.size() == 3 && parts.at(0).trimmed().size() <= 4 && parts.at(1).trimmed().size() <= 2 &&
        parts.at(2).trimmed().size() <= 2)
        return PadLeftZeros(parts.at(0).trimmed(), 4) + u'/' + PadLeftZeros(parts.at(1).trimmed(), 2) + u'/' +
               PadLeftZeros(parts.at(2).trimmed(), 2);
    NormalizeJalaliDate(t);
    return t;
}

ReportWindow ReportWindow::check(const QString &fromText, const QString &toText)
{
    ReportWindow w;
    // Both ends need their padded form before they are compared as texts: unpadded, "1400/10/01"
    // would sort before "1400/9/01".
    w.from = NormalizedDateBox(fromText);
    w.to = NormalizedDateBox(toText);
    const QString tail = QStringLiteral("\r\r") + Vars().MsgPleaseCheck;
    if (!IsValidJalaliDate(w.from)) {
        w.message = FinanceTexts::BadFromDate + tail;
        w.fromAtFault = true;
    } else if (!IsValidJalaliDate(w.to)) {
        w.message = FinanceTexts::BadToDate + tail;
    } else if (w.from > w.to) {
        w.message = FinanceTexts::ToBeforeFrom + tail;
    } else {
        w.ok = true;
    }
    return w;
}
