// The two settlement sides.
#include "finance/settlementside.h"

const SettlementSide &SettlementSide::of(ScheduleSide side)
{
    static const SettlementSide pay{ScheduleSide::Pay,
                                    QStringLiteral("tbl_pay_Aghsat"),
                                    QStringLiteral("idPayGhest"),
                                    QStringLiteral("pay_Ghest_No"),
                                    QStringLiteral("pay_Ghest_Date"),
                                    QStringLiteral("pay_Ghest_Cost"),
                                    QStringLiteral("pay_Condition"),
                                    QStringLiteral("tbl_Payments"),
                                    QStringLiteral("idPay"),
                                    QStringLiteral("idPayGhest"),
                                    QStringLiteral("idPay_Type"),
                                    QStringLiteral("Payment"),
                                    QStringLiteral("Payment_Date"),
                                    QStringLiteral("Pay_Note"),
                                    QStringLiteral("tbl_Pay_Type"),
                                    QStringLiteral("idPay_Type"),
                                    QStringLiteral("Pay_Type"),
                                    false};
    static const SettlementSide rec{ScheduleSide::Rec,
                                    QStringLiteral("tbl_rec_Aghsat"),
                                    QStringLiteral("idRecGhest"),
                                    QStringLiteral("rec_Ghest_No"),
                                    QStringLiteral("rec_Ghest_Date"),
                                    QStringLiteral("rec_Ghest_Cost"),
                                    QStringLiteral("rec_Condition"),
                                    QStringLiteral("tbl_Receives"),
                                    QStringLiteral("idRec"),
                                    QStringLiteral("idRecGhest"),
                                    QStringLiteral("idRec_Type"),
                                    QStringLiteral("Receive"),
                                    QStringLiteral("Receive_Date"),
                                    QStringLiteral("Rec_Note"),
                                    QStringLiteral("tbl_rec_Type"),
                                    QStringLiteral("idRec_Type"),
                                    QStringLiteral("rec_Type"),
                                    true};
    return side == ScheduleSide::Pay ? pay : rec;
}
