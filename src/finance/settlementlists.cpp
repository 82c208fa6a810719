// The payment and receipt lists.
#include "finance/settlementlists.h"

#include "finance/reporttexts.h"
#include "policies/documentchain.h"

namespace {

// The tables and columns of one side, as these lists name them.
struct Names
{
    QString ghest, id, no, date, cost, condition, money, moneyId, amount, moneyDate, note, prepayment;
};

Names names(ScheduleSide side)
{
    if (side == ScheduleSide::Pay)
        return {QStringLiteral("tbl_pay_Aghsat"), QStringLiteral("idPayGhest"), QStringLiteral("pay_Ghest_No"),
                QStringLiteral("pay_Ghest_Date"), QStringLiteral("pay_Ghest_Cost"),
                QStringLiteral("pay_Condition"), QStringLiteral("tbl_Payments"), QStringLiteral("idPay"),
                QStringLiteral("Payment"), QStringLiteral("Payment_Date"), QStringLiteral("Pay_Note"),
                ReportTexts::Prepayment};
    return {QStringLiteral("tbl_rec_Aghsat"), QStringLiteral("idRecGhest"), QStringLiteral("Rec_Ghest_No"),
            QStringLiteral("Rec_Ghest_Date"), QStringLiteral("Rec_Ghest_Cost"), QStringLiteral("Rec_Condition"),
            QStringLiteral("tbl_Receives"), QStringLiteral("idRec"), QStringLiteral("Receive"),
            QStringLiteral("Receive_Date"), QStringLiteral("Rec_Note"), ReportTexts::Prereceipt};
}

QString col(const Names &n, const QString &c) { return n.ghest + u'.' + c; }

QString quoted(const QString &text)
{
    QString t = text;
    t.replace(u'\'', QStringLiteral("''"));
    return u'\'' + t + u'\'';
}

// The instalments with their document chain and, for the settled total and the list, their
// payments (receipts).
QString chainWithMoney(const Names &n)
{
    return documentChainFrom(n.ghest) + QStringLiteral(" INNER JOIN %1 ON %1.%2 = %3.%2").arg(n.money, n.id, n.ghest);
}

// Due in the window, with an amount, on a policy in force; open only where asked.
SqlFilter dueFilter(ScheduleSide side, const QString &from, const QString &to)
{
    const Names n = names(side);
    QString c = col(n, n.date) + QStringLiteral(" <= ? AND ") + col(n, n.date) + QStringLiteral(" >= ?");
    if (side == ScheduleSide::Pay)
        c += QStringLiteral(" AND ") + col(n, n.condition) + QStringLiteral(" = 0");
    c += QStringLiteral(" AND ") + col(n, n.cost) + QStringLiteral(" <> 0 AND tbl_Ins.Void = 0");
    return SqlFilter{c, {to, from}};
}

} // namespace

namespace SettlementLists {

QString listSql(ScheduleSide side)
{
    const Names n = names(side);
    return QStringLiteral("SELECT %1.%2, tbl_Elhaghi_Type.Elhaghi_Type, tbl_Ins.InsNo, tbl_Rev.Rev, %1.%3, "
                          "CASE WHEN %1.%3 = 0 THEN %4 ELSE CAST(%1.%3 AS TEXT) END AS GhestNo, "
                          "%1.%5, %1.%6, %7.%8, %7.%9, ")
               .arg(n.ghest, n.id, n.no, quoted(n.prepayment), n.cost, n.date, n.money, n.amount, n.moneyDate) +
           QStringLiteral(
               "tbl_Ins.Subject_Name, tbl_Ins.Subject_No, tbl_Customer.Cust_Family, tbl_Customer.Cust_Name, "
               "tbl_Customer.Cust_Mobile_1, tbl_Customer.Cust_Mobile_2, tbl_Customer.Cust_Work_Tel, "
               "tbl_Customer.Cust_Home_Tel, tbl_Visitors.Visitor_Family, tbl_Visitors.Visitor_Name, "
               "tbl_Visitors.Visitor_Mobile_1, tbl_Visitors.Visitor_Mobile_2, tbl_Ins_Group.idInsgr, "
               "tbl_Company.Company_Name, tbl_Ins_SubGroup.Ins_SubGroup, tbl_Ins.idIns, "
               "tbl_Ins_SubGroup.Ins_SubGroup || ' / ' || tbl_Ins_Group.Ins_Group AS InsName, "
               "tbl_Customer.Cust_CompCode, tbl_Customer.idCust, ") +
           QStringLiteral("%1.%2, tbl_Ins.Void, tbl_Visitors.idVs, %3.%4, %3.%5 FROM ")
               .arg(n.ghest, n.condition, n.money, n.note, n.moneyId) +
           chainWithMoney(n);
}

QList<ListColumn> listColumns(ScheduleSide side)
{
    using namespace ReportTexts;
    const Names n = names(side);
    const bool pay = side == ScheduleSide::Pay;
    return {ListColumn::text(QStringLiteral("Elhaghi_Type"), ColKind, 90),
            ListColumn::text(QStringLiteral("Cust_Family"), ColCustFamily, 130),
            ListColumn::text(QStringLiteral("Cust_Name"), ColCustName, 100),
            ListColumn::text(QStringLiteral("InsNo"), ColInsNo, 130),
            ListColumn::text(QStringLiteral("InsName"), ColLine, 170)
                .withOrderBy(QStringLiteral("tbl_Ins_SubGroup.Ins_SubGroup || ' / ' || tbl_Ins_Group.Ins_Group")),
            ListColumn::integer(QStringLiteral("Rev"), ColRev, 80),
            ListColumn::text(QStringLiteral("GhestNo"), ColGhestNo, 75)
                .withOrderBy(col(n, n.no))
                .withSearchField(n.no),
            ListColumn::date(n.date, ColDue),
            ListColumn::money(n.cost, ColCost, 110).withOrderBy(col(n, n.cost)),
            ListColumn::money(n.amount, ColPayment, 110),
            ListColumn::date(n.moneyDate, ColPaymentDate, 90),
            ListColumn::text(QStringLiteral("Subject_Name"), ColSubject, 130),
            ListColumn::text(QStringLiteral("Subject_No"), ColSubjectNo, 110),
            ListColumn::text(QStringLiteral("Cust_Mobile_1"), ColCustMobile1, 100),
            ListColumn::text(QStringLiteral("Cust_Mobile_2"), ColCustMobile2, 100),
            ListColumn::text(QStringLiteral("Cust_Work_Tel"), ColCustWorkTel, 110),
            ListColumn::text(QStringLiteral("Cust_Home_Tel"), ColCustHomeTel, 100),
            ListColumn::text(QStringLiteral("Visitor_Family"), ColVisFamily, 130),
            ListColumn::text(QStringLiteral("Visitor_Name"), ColVisName, 100),
            ListColumn::text(QStringLiteral("Visitor_Mobile_1"), ColVisMobile1, 110),
            ListColumn::text(QStringLiteral("Visitor_Mobile_2"), ColVisMobile2, 110),
            ListColumn::text(n.note, pay ? ColPayNote : ColRecNote, 180),
            ListColumn::hidden(n.id).notExported(),
            ListColumn::hidden(n.no).notExported(),
            ListColumn::hidden(QStringLiteral("idInsgr")).notExported(),
            ListColumn::hidden(QStringLiteral("idIns")).notExported(),
            ListColumn::hidden(QStringLiteral("Company_Name")).notExported(),
            ListColumn::hidden(QStringLiteral("Ins_SubGroup")).notExported(),
            ListColumn::hidden(QStringLiteral("Cust_CompCode")).notExported()};
}

QString tieBreak(ScheduleSide side)
{
    const Names n = names(side);
    return n.money + u'.' + n.moneyId;
}

QString initialSortField(ScheduleSide side) { return names(side).moneyDate; }

SqlFilter listFilter(ScheduleSide side, const QString &from, const QString &to)
{
    const Names n = names(side);
    const QString date = n.money + u'.' + n.moneyDate;
    return SqlFilter{date + QStringLiteral(" <= ? AND ") + date + QStringLiteral(" >= ? AND ") + col(n, n.cost) +
                         QStringLiteral(" <> 0 AND tbl_Ins.Void = 0"),
                     {to, from}};
}

ReportTotal expectedTotal(ScheduleSide side, const QString &from, const QString &to)
{
    const Names n = names(side);
    return ReportTotal{QStringLiteral("SELECT SUM(%1) FROM ").arg(col(n, n.cost)) + documentChainFrom(n.ghest),
                       dueFilter(side, from, to)};
}

ReportTotal settledTotal(ScheduleSide side, const QString &from, const QString &to)
{
    const Names n = names(side);
    return ReportTotal{QStringLiteral("SELECT SUM(%1.%2) FROM ").arg(n.money, n.amount) + chainWithMoney(n),
                       dueFilter(side, from, to)};
}

} // namespace SettlementLists
