// The rows of the policy print.
#include "policies/policyprintdata.h"

#include "common/database.h"
#include "policies/policytexts.h"

namespace {

// The statement must take the revision as its one value and select number, date, amount and
// settled sum in that order, since they are read by position. A revision without rows gives an
// empty list; nullopt means the query failed.
std::optional<QList<PrintInstalment>> rows(const QString &sql, int idRev, QSqlError *error)
{
    SqlQuery q(sql);
    q.bind(idRev);
    if (!q.exec()) {
        if (error)
            *error = q.lastError();
        return std::nullopt;
    }
    QList<PrintInstalment> out;
    while (q.next()) {
        PrintInstalment r;
        const int n = q.value(0).toInt();
        // Number 0 marks the prepayment, printed as a word.
        r.number = n == 0 ? PolicyTexts::PrintPrepayment : QString::number(n);
        r.date = q.value(1).toString();
        r.amount = q.value(2).toLongLong();
        r.settled = q.value(3).toLongLong();
        // Goes negative when more was settled than was due.
        r.remain = r.amount - r.settled;
        out.append(r);
    }
    return out;
}

PrintScheduleTotals totals(const QList<PrintInstalment> &rows)
{
    PrintScheduleTotals t;
    t.lines = int(rows.size());
    for (const PrintInstalment &r : rows) {
        t.amount += r.amount;
        t.settled += r.settled;
        t.remain += r.remain;
    }
    return t;
}

} // namespace

PrintScheduleTotals PolicyPrintData::payTotals() const
{
    return totals(pay);
}

PrintScheduleTotals PolicyPrintData::recTotals() const
{
    return totals(rec);
}

std::optional<PolicyPrintData> LoadPolicyPrintData(int idRev, QSqlError *error)
{
    const auto policy = LoadPolicyByRevision(idRev, error);
    // A mismatched revision also ends the load, without an error being set here.
    if (!policy || policy->idRev != idRev)
        return std::nullopt;
    PolicyPrintData d;
    d.policy = *policy;
    // The LEFT JOIN keeps instalments without payments, and COALESCE makes their sum 0. Grouping
    // folds several payments into one row: 1000 due with 300 and 200 paid gives 500 settled, 500
    // remaining.
    const auto pay =
        rows(QStringLiteral("SELECT p.pay_Ghest_No, p.pay_Ghest_Date, p.pay_Ghest_Cost, "
                            "COALESCE(CAST(SUM(pm.Payment) AS BIGINT), 0) FROM tbl_pay_Aghsat p "
                            "LEFT JOIN tbl_Payments pm ON pm.idPayGhest = p.idPayGhest "
                            "WHERE p.idRev = ? GROUP BY p.idPayGhest ORDER BY p.pay_Ghest_No, p.idPayGhest"),
             idRev, error);
    const auto rec =
        rows(QStringLiteral("SELECT a.rec_Ghest_No, a.rec_Ghest_Date, a.rec_Ghest_Cost, "
                            "COALESCE(CAST(SUM(rc.Receive) AS BIGINT), 0) FROM tbl_rec_Aghsat a "
                            "LEFT JOIN tbl_Receives rc ON rc.idRecGhest = a.idRecGhest "
                            "WHERE a.idRev = ? GROUP BY a.idRecGhest ORDER BY a.rec_Ghest_No, a.idRecGhest"),
             idRev, error);
    // Both queries have run by now, so if both failed, error holds the second one's.
    if (!pay || !rec)
        return std::nullopt;
    d.pay = *pay;
    d.rec = *rec;
    return d;
}
