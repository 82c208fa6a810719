// An office for the form-wide tests: every name, vehicle and address as long as its box takes,
// an insurer with a line in each group, a customer, a marketer and a saved policy of one group.
#pragma once

#include "policyfixture.h"

#include "common/database.h"
#include "common/globals.h"
#include "policies/policystore.h"

#include <QString>
#include <QtTest>

namespace LongOffice {

using namespace Fixture;

inline QString longText(const QString &word, int length)
{
    QString t;
    while (t.size() < length)
        t += (t.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    return t.left(length).trimmed();
}

struct Office
{
    int idIns = -1, idRev = -1;
    QString insNo;
    Parties parties;
};

// An office whose every name is as long as its box allows: an insurer with a line of each group,
// a customer, a marketer and a policy of `group` with a long vehicle and address.
inline Office seedOffice(int group)
{
    Office o;
    Parties p = makeParties(group);
    o.parties = p;
    execSql(QStringLiteral("UPDATE tbl_Company SET Company_Name = ? WHERE idCom = ?"),
            {longText(QStringLiteral("بیمه سرمایه گذاری ایرانیان"), 50), p.companyId});
    execSql(QStringLiteral("UPDATE tbl_Ins_SubGroup SET Ins_SubGroup = ? WHERE idInSbGr = ?"),
            {longText(QStringLiteral("مسئولیت مدنی کارفرما در برابر کارکنان"), 80), p.lineId});
    execSql(QStringLiteral("UPDATE tbl_Customer SET Cust_Name = ?, Cust_Family = ?, Cust_Work_Address = ?, "
                           "Cust_Home_Address = ? WHERE idCust = ?"),
            {longText(QStringLiteral("محمدعلی"), 40), longText(QStringLiteral("شرکت بازرگانی پارس"), 60),
             longText(QStringLiteral("تهران خیابان ولیعصر کوچه"), 200),
             longText(QStringLiteral("تهران خیابان ولیعصر کوچه"), 200), p.customerId});
    execSql(QStringLiteral("UPDATE tbl_Visitors SET Visitor_Name = ?, Visitor_Family = ? WHERE idVs = ?"),
            {longText(QStringLiteral("عبدالرحمن"), 40), longText(QStringLiteral("حسینی"), 50), p.visitorId});
    for (int g = 1; g <= 9; ++g)
        if (g != group)
            execSql(QStringLiteral("INSERT INTO tbl_Ins_SubGroup (idCom, idInsgr, Ins_SubGroup) VALUES (?, ?, ?)"),
                    {p.companyId, g, longText(QStringLiteral("بیمه تکمیلی درمان گروهی کارکنان"), 80)});
    if (group == 5)
        return o; // life policies have their own entry; their form is opened on its empty list
    PolicySaveRequest req;
    req.entry = validEntry(p, QStringLiteral("1403-55-") + QString::number(group) + QStringLiteral("-987654321"));
    req.entry.subjectName = longText(QStringLiteral("پژو ۴۰۵ جی ال ایکس سفید مدل ۱۳۹۸ دوگانه سوز"), 150);
    req.entry.subjectNo = longText(QStringLiteral("۱۲ ب ۳۴۵ ایران ۶۷"), 20);
    req.entry.subjectAddress = longText(QStringLiteral("شماره شاسی و شماره موتور و رنگ"), 255);
    req.entry.archiveNo = longText(QStringLiteral("بایگانی"), 50);
    req.checks.groupTitle = Vars().InsGroupNames[group];
    req.checks.msgPleaseCheck = Vars().MsgPleaseCheck;
    const PolicySaveResult r = SavePolicy(req);
    if (r.status != PolicySaveStatus::Saved)
        qFatal("the office's policy was not saved: %s", qPrintable(r.message));
    o.idIns = r.idIns;
    o.idRev = r.idRev;
    o.insNo = req.entry.insNo;
    return o;
}

} // namespace LongOffice
