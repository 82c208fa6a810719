// The payable dues.
#include "finance/duelists.h"

#include "finance/percentlistmodel.h"
#include "finance/reporttexts.h"
#include "policies/documentchain.h"

namespace {

const QString Paid = QStringLiteral(
    "COALESCE((SELECT SUM(tbl_Payments.Payment) FROM tbl_Payments "
    "WHERE tbl_Payments.idPayGhest = tbl_pay_Aghsat.idPayGhest), 0)");

QString quoted(const QString &text)
{
    QString t = text;
    t.replace(u'\'', QStringLiteral("''"));
    return u'\'' + t + u'\'';
}

// "family، name", or the family alone when the name is blank.
QString fullName(const QString &family, const QString &name)
{
    return QStringLiteral("CASE WHEN TRIM(COALESCE(%2, '')) <> '' THEN %1 || %3 || %2 ELSE %1 END")
        .arg(family, name, quoted(ReportTexts::NameComma));
}

} // namespace

namespace DueLists {

QString payableSql()
{
    return QStringLiteral(
               "SELECT tbl_pay_Aghsat.idPayGhest, tbl_Elhaghi_Type.Elhaghi_Type, tbl_Ins.InsNo, tbl_Rev.Rev, "
               "tbl_pay_Aghsat.pay_Ghest_No, CASE WHEN tbl_pay_Aghsat.pay_Ghest_No = 0 THEN %1 "
               "ELSE CAST(tbl_pay_Aghsat.pay_Ghest_No AS TEXT) END AS GhestNo, tbl_pay_Aghsat.pay_Ghest_Date, "
               "tbl_pay_Aghsat.pay_Ghest_Cost, tbl_Ins.Subject_Name, tbl_Ins.Subject_No, tbl_Customer.Cust_Family, "
               "tbl_Customer.Cust_Name, tbl_Customer.Cust_Mobile_1, tbl_Customer.Cust_Mobile_2, "
               "tbl_Customer.Cust_Work_Tel, tbl_Customer.Cust_Home_Tel, tbl_Visitors.Visitor_Family, "
               "tbl_Visitors.Visitor_Name, tbl_Visitors.Visitor_Mobile_1, tbl_Visitors.Visitor_Mobile_2, "
               "tbl_Ins_Group.idInsgr, tbl_Company.Company_Name, tbl_Ins_SubGroup.Ins_SubGroup, tbl_Ins.idIns, "
               "tbl_Ins_SubGroup.Ins_SubGroup || ' / ' || tbl_Ins_Group.Ins_Group AS InsName, "
               "tbl_Customer.Cust_CompCode, tbl_Customer.idCust, ")
               .arg(quoted(ReportTexts::Prepayment)) +
           Paid + QStringLiteral(" AS SumOfPayment, ") + Paid + QStringLiteral(" AS PercentOfPayment, ") +
           QStringLiteral("tbl_Ins_Group.Ins_Group, tbl_Rev.idRev, ") +
           fullName(QStringLiteral("tbl_Customer.Cust_Family"), QStringLiteral("tbl_Customer.Cust_Name")) +
           QStringLiteral(" AS Cust_FN, ") +
           fullName(QStringLiteral("tbl_Visitors.Visitor_Family"), QStringLiteral("tbl_Visitors.Visitor_Name")) +
           QStringLiteral(" AS Vis_FN, tbl_pay_Aghsat.pay_Ghest_Cost - ") + Paid +
           QStringLiteral(" AS Remain, tbl_pay_Aghsat.pay_Ghest_Cost - ") + Paid +
           QStringLiteral(" AS PercentOfRemain, tbl_pay_Aghsat.pay_Condition, tbl_Ins.Void, tbl_Visitors.idVs FROM ") +
           documentChainFrom(QStringLiteral("tbl_pay_Aghsat"));
}

QList<ListColumn> payableColumns()
{
    using namespace ReportTexts;
    const QString byPaidShare = QStringLiteral("SumOfPayment * 1.0 / tbl_pay_Aghsat.pay_Ghest_Cost");
    const QString byRemainShare = QStringLiteral("Remain * 1.0 / tbl_pay_Aghsat.pay_Ghest_Cost");
    return {ListColumn::text(QStringLiteral("Company_Name"), ColCompany, 110),
            ListColumn::text(QStringLiteral("Ins_Group"), ColGroup, 90),
            ListColumn::text(QStringLiteral("Ins_SubGroup"), ColLine, 110),
            ListColumn::text(QStringLiteral("Cust_FN"), ColCustomer, 150),
            ListColumn::text(QStringLiteral("InsNo"), ColInsNo, 120),
            ListColumn::integer(QStringLiteral("Rev"), ColRev, 75),
            ListColumn::text(QStringLiteral("GhestNo"), ColGhestNo, 70)
                .withOrderBy(QStringLiteral("tbl_pay_Aghsat.pay_Ghest_No"))
                .withSearchField(QStringLiteral("pay_Ghest_No")),
            ListColumn::date(QStringLiteral("pay_Ghest_Date"), ColDue),
            ListColumn::money(QStringLiteral("pay_Ghest_Cost"), ColCost, 105)
                .withOrderBy(QStringLiteral("tbl_pay_Aghsat.pay_Ghest_Cost")),
            ListColumn::money(QStringLiteral("SumOfPayment"), ColSumPaid, 105),
            ListColumn::text(QStringLiteral("PercentOfPayment"), ColPaidPercent, 70).withOrderBy(byPaidShare),
            ListColumn::money(QStringLiteral("Remain"), ColRemain, 105),
            ListColumn::text(QStringLiteral("PercentOfRemain"), ColRemainPercent, 70).withOrderBy(byRemainShare),
            ListColumn::text(QStringLiteral("Subject_Name"), ColSubject, 120),
            ListColumn::text(QStringLiteral("Subject_No"), ColSubjectNo, 100),
            ListColumn::text(QStringLiteral("Cust_Mobile_1"), ColCustMobile1, 100),
            ListColumn::text(QStringLiteral("Cust_Mobile_2"), ColCustMobile2, 100),
            ListColumn::text(QStringLiteral("Cust_CompCode"), ColCustCode, 100),
            ListColumn::text(QStringLiteral("Vis_FN"), ColVisFamily, 140),
            ListColumn::text(QStringLiteral("Visitor_Mobile_1"), ColVisMobile1, 105),
            ListColumn::text(QStringLiteral("Visitor_Mobile_2"), ColVisMobile2, 105),
            ListColumn::hidden(QStringLiteral("idPayGhest")).notExported(),
            ListColumn::hidden(QStringLiteral("pay_Ghest_No")).notExported(),
            ListColumn::hidden(QStringLiteral("idInsgr")).notExported(),
            ListColumn::hidden(QStringLiteral("idIns")).notExported(),
            ListColumn::hidden(QStringLiteral("idRev")).notExported(),
            ListColumn::hidden(QStringLiteral("idCust")).notExported(),
            ListColumn::hidden(QStringLiteral("Cust_Family")).notExported(),
            ListColumn::hidden(QStringLiteral("Cust_Name")).notExported(),
            ListColumn::hidden(QStringLiteral("Visitor_Family")).notExported(),
            ListColumn::hidden(QStringLiteral("Visitor_Name")).notExported()};
}

void setPayablePercents(PercentListModel &model)
{
    model.setPercentColumn(QStringLiteral("PercentOfPayment"), QStringLiteral("pay_Ghest_Cost"),
                           PercentListModel::Style::SuffixText, QStringLiteral("0%"));
    model.setPercentColumn(QStringLiteral("PercentOfRemain"), QStringLiteral("pay_Ghest_Cost"),
                           PercentListModel::Style::SuffixText, QStringLiteral("100%"));
}

QString payableTieBreak() { return QStringLiteral("tbl_pay_Aghsat.idPayGhest"); }
QString payableInitialSort() { return QStringLiteral("pay_Ghest_Date"); }

SqlFilter payableFilter(const QString &from, const QString &to, bool life)
{
    QString c = QStringLiteral("tbl_pay_Aghsat.pay_Ghest_Date <= ? AND tbl_pay_Aghsat.pay_Ghest_Date >= ? "
                               "AND tbl_pay_Aghsat.pay_Condition = 0");
    if (life)
        c += QStringLiteral(" AND tbl_Ins_SubGroup.idInsgr = 5");
    c += QStringLiteral(" AND tbl_pay_Aghsat.pay_Ghest_Cost <> 0 AND tbl_Ins.Void = 0");
    return SqlFilter{c, {to, from}};
}

ReportTotal payableExpected(const SqlFilter &filter)
{
    return ReportTotal{QStringLiteral("SELECT SUM(tbl_pay_Aghsat.pay_Ghest_Cost) FROM ") +
                           documentChainFrom(QStringLiteral("tbl_pay_Aghsat")),
                       filter};
}

ReportTotal payablePaid(const SqlFilter &filter)
{
    return ReportTotal{QStringLiteral("SELECT SUM(tbl_Payments.Payment) FROM ") +
                           documentChainFrom(QStringLiteral("tbl_pay_Aghsat")) +
                           QStringLiteral(" INNER JOIN tbl_Payments ON tbl_Payments.idPayGhest = tbl_pay_Aghsat.idPayGhest"),
                       filter};
}

} // namespace DueLists
