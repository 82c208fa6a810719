// The policy the save benchmarks save, in one place for the program's side and the baseline's: a
// fire policy of twelve monthly instalments a side, through the policies core as a clerk enters it,
// and the same terms for the rows a baseline writes straight.
#pragma once

#include "policies/instalmentschedule.h"
#include "policies/policyentry.h"

#include <QString>

inline constexpr int BenchInstalments = 12;

inline PolicyEntry benchPolicyEntry(int line, const QString &insurer, int visitor, int customer, const QString &insNo,
                                    const QString &archiveNo)
{
    PolicyEntry e;
    e.lineId = line;
    e.insurerText = insurer;
    e.insNo = insNo;
    e.visitorFound = true;
    e.visitorId = visitor;
    e.customerSelected = true;
    e.customerId = customer;
    e.archiveNo = archiveNo;
    e.subjectName = QStringLiteral("انبار");
    e.issueDate = QStringLiteral("1402/05/31");
    e.startDate = QStringLiteral("1402/06/01");
    e.endDate = QStringLiteral("1403/06/01");
    e.premium = 13000000;
    e.penalties = 250000;
    e.count = QString::number(BenchInstalments);
    e.period = 1;
    e.instalment = 1000000;
    e.firstDueDate = QStringLiteral("1402/06/31");
    return e;
}

// The same terms as a baseline writes them (normalised as the core normalises them).
inline InstalmentTerms benchPolicyTerms()
{
    InstalmentTerms t;
    t.premium = 13000000;
    t.penalties = 250000;
    t.issueDate = QStringLiteral("1402/05/31");
    t.count = BenchInstalments;
    t.period = 1;
    t.instalment = 1000000;
    t.firstDueDate = QStringLiteral("1402/06/31");
    NormalizeInstalmentTerms(t);
    return t;
}
