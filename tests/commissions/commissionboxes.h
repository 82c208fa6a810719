// The six boxes of a commission form (count, payments, commission, value-added tax, withholding tax,
// payable commission) as one text, and the same text from the core's totals, for comparing a
// form's run with the core's.
#pragma once

#include "commissions/commissiontotals.h"
#include "commissions/forms/commissionreportform.h"
#include "common/textutil.h"

#include <QLineEdit>
#include <QStringList>

inline QString ShownBoxes(const CommissionReportForm &f)
{
    return QStringList{f.txt_Total->text(), f.txt_Total_Payment->text(), f.txt_Commission->text(),
                       f.txt_Maliat_Afzoode->text(), f.txt_Maliat_Taklifi->text(), f.txt_PureCommission->text()}
        .join(u'|');
}

inline QString ExpectedBoxes(const Commission::StatementTotals &t)
{
    auto r = [](Currency c) { return FormatMoney(c.roundedRialsHalfUp()); };
    return QStringList{FormatMoney(t.count), r(t.payments), r(t.commission), r(t.valueAdded), r(t.withholding),
                       r(t.pureCommission)}
        .join(u'|');
}
