// A life policy ready to save around the rows of the policy fixture, and the rows of a life schedule
// as "number|year|date|amount" texts.
#pragma once

#include "common/database.h"
#include "policies/lifestore.h"
#include "policyfixture.h"

#include <QStringList>

namespace LifeFixture {

// Two years of monthly instalments of 1,000,000 growing 10 % a year, from 1400/02/10; issued
// 1400/02/01, covering 1400/02/01 to 1402/02/01.
inline LifeEntry validLifeEntry(const Fixture::Parties &p, const QString &insNo = QStringLiteral("L-1"))
{
    LifeEntry e;
    Fixture::setParties(e, p, insNo);
    e.archiveNo = QStringLiteral("B-7");
    e.issueDate = QStringLiteral("1400/02/01");
    e.startDate = QStringLiteral("1400/02/01");
    e.endDate = QStringLiteral("1402/02/01");
    e.years = 2;
    e.kind = 0;
    e.count = QStringLiteral("24");
    e.capital = 500000000;
    e.instalment = 1000000;
    e.rate = QStringLiteral("10");
    e.firstDueDate = QStringLiteral("1400/02/10");
    return e;
}

inline LifeCheckContext context(const LifeStoredTerms *stored = nullptr)
{
    LifeCheckContext c;
    c.groupTitle = QStringLiteral("عمر و پس انداز");
    c.msgPleaseCheck = Fixture::Please;
    c.stored = stored;
    return c;
}

inline LifeSaveResult saveNewLife(const LifeEntry &e)
{
    LifeSaveRequest r;
    r.entry = e;
    r.checks = context();
    return SaveLifePolicy(r);
}

// Saves an edit of the policy saved as `saved` with the entry `e`, the stored terms read back as Edit
// reads them.
inline LifeSaveResult saveLifeEdit(const LifeSaveResult &saved, const LifeEntry &e)
{
    const auto rev = LoadLifeRevision(saved.idRev);
    LifeSaveRequest r;
    r.edit = true;
    r.entry = e;
    r.idIns = saved.idIns;
    r.idRev = saved.idRev;
    r.checks = context(rev ? &rev->terms : nullptr);
    return SaveLifePolicy(r);
}

inline QStringList rowTexts(const QList<LifeRow> &rows)
{
    QStringList out;
    for (const LifeRow &r : rows)
        out << QStringLiteral("%1|%2|%3|%4").arg(r.number).arg(r.year).arg(r.date).arg(r.amount);
    return out;
}

// The stored rows of one side, "number|year|date|amount|condition", by number.
inline QStringList storedRows(int idRev, bool pay)
{
    const QString sql = pay ? QStringLiteral("SELECT pay_Ghest_No, pay_nLifeYear, pay_Ghest_Date, pay_Ghest_Cost, "
                                             "pay_Ghest_Surcharge + pay_Condition FROM tbl_pay_Aghsat WHERE idRev = ? "
                                             "ORDER BY pay_Ghest_No")
                            : QStringLiteral("SELECT rec_Ghest_No, rec_nLifeYear, rec_Ghest_Date, rec_Ghest_Cost, "
                                             "rec_Ghest_Discount + rec_Condition FROM tbl_rec_Aghsat WHERE idRev = ? "
                                             "ORDER BY rec_Ghest_No");
    SqlQuery q(sql);
    q.bind(idRev);
    QStringList out;
    if (q.exec())
        while (q.next())
            out << QStringLiteral("%1|%2|%3|%4%5")
                       .arg(q.value(0).toInt())
                       .arg(q.value(1).toInt())
                       .arg(q.value(2).toString())
                       .arg(q.value(3).toLongLong())
                       .arg(q.value(4).toInt() == 0 ? QString() : QStringLiteral("|!"));
    return out;
}

} // namespace LifeFixture
