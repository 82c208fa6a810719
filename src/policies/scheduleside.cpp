// The table and column names of the two schedule sides.
#include "policies/scheduleside.h"

// Holds the table and column names of both schedule sides and builds from them the SQL that says
// how much has been settled. SideNames picks one of two constant descriptions. On it, settledSum
// wraps the expression from settledValue in a subquery tied to one instalment row. The sides share
// this code and differ in their names and in whether a discount column exists.
QString ScheduleSideNames::settledValue(const QString &alias) const
{
    // An empty discount column is the mark of the payable side. With alias st that side gives
    // st.Payment, the other (st.Receive + st.Rec_Discount).
    if (settlementDiscount.isEmpty())
        return alias + u'.' + settlementAmount;
    return QStringLiteral("(%1.%2 + %1.%3)").arg(alias, settlementAmount, settlementDiscount);
}

QString ScheduleSideNames::settledSum(const QString &instalmentAlias) const
{
    // SUM over no rows is NULL, which COALESCE turns into 0. The subquery names its own table st,
    // so the outer query must use another alias: with g on the payable side the condition is
    // st.idPayGhest = g.idPayGhest.
    return QStringLiteral("(SELECT COALESCE(CAST(SUM(%1) AS BIGINT), 0) FROM %2 st WHERE st.%3 = %4.%5)")
        .arg(settledValue(QStringLiteral("st")), settlements, settlementKey, instalmentAlias, id);
}

const ScheduleSideNames &SideNames(ScheduleSide side)
{
    // The values are matched to the struct's fields by position. Nearly all are QString, so two
    // swapped lines still compile and yield wrong SQL. Both descriptions are built once and live
    // until the program ends, so the returned reference stays valid.
    static const ScheduleSideNames pay{
        ScheduleSide::Pay,
        QStringLiteral("pay"),
        QStringLiteral("tbl_pay_Aghsat"),
        QStringLiteral("idPayGhest"),
        QStringLiteral("pay_Ghest_No"),
        QStringLiteral("pay_Ghest_Date"),
        QStringLiteral("pay_Ghest_Cost"),
        QStringLiteral("pay_Ghest_Surcharge"),
        QStringLiteral("pay_Condition"),
        QStringLiteral("pay_nLifeYear"),
        QStringLiteral("tbl_Payments"),
        QStringLiteral("idPay"),
        QStringLiteral("idPayGhest"),
        QStringLiteral("idPay_Type"),
        QStringLiteral("Payment_Date"),
        QStringLiteral("Payment"),
        QString(),
        QStringLiteral("Pay_Note"),
        QStringLiteral("tbl_Pay_Type"),
        QStringLiteral("Pay_Type"),
    };
    static const ScheduleSideNames rec{
        ScheduleSide::Rec,
        QStringLiteral("rec"),
        QStringLiteral("tbl_rec_Aghsat"),
        QStringLiteral("idRecGhest"),
        QStringLiteral("rec_Ghest_No"),
        QStringLiteral("rec_Ghest_Date"),
        QStringLiteral("rec_Ghest_Cost"),
        QStringLiteral("rec_Ghest_Discount"),
        QStringLiteral("rec_Condition"),
        QStringLiteral("rec_nLifeYear"),
        QStringLiteral("tbl_Receives"),
        QStringLiteral("idRec"),
        QStringLiteral("idRecGhest"),
        QStringLiteral("idRec_Type"),
        QStringLiteral("Receive_Date"),
        QStringLiteral("Receive"),
        QStringLiteral("Rec_Discount"),
        QStringLiteral("Rec_Note"),
        QStringLiteral("tbl_rec_Type"),
        QStringLiteral("rec_Type"),
    };
    return side == ScheduleSide::Pay ? pay : rec;
}
