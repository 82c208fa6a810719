// The per-policy dues.
#include "finance/policydues.h"

#include "common/database.h"
#include "finance/duelists.h"
#include "finance/percentlistmodel.h"
#include "platform/documentchain.h"
#include "reportframe/reporttexts.h"

#include <QRegularExpression>

namespace {

// Window and open state, the conditions of the totals.
QString windowCondition(const ScheduleSideNames &n)
{
    const QString date = n.table + u'.' + n.date;
    return date + QStringLiteral(" <= ? AND ") + date + QStringLiteral(" >= ? AND ") + n.table + u'.' + n.condition +
           QStringLiteral(" = 0");
}

// The sums of a revision's instalments (each an aggregate): their amounts and number, and what
// was settled on them: the sum of the settlements, their number and (receivable side) the sum of
// their discounts, each 0 when there is none.
struct Sums
{
    QString cost, count, paid, settlements, discount;
};

// The list's columns over `from`; the shares are computed from the sums.
QString selectSql(const ScheduleSideNames &n, const Sums &sums, const QString &from)
{
    const QString &cost = sums.cost;
    const QString &paid = sums.paid;
    const QString &count = sums.settlements;
    QString sql = QStringLiteral(
        "SELECT tbl_Rev.idRev, tbl_Ins.idIns, tbl_Ins.InsNo, tbl_Rev.Rev, tbl_Rev.Issue_Date, tbl_Rev.Start_Date, "
        "tbl_Rev.End_Date, tbl_Ins.Void, tbl_Visitors.idVs, tbl_Visitors.Visitor_Family, tbl_Visitors.Visitor_Name, "
        "tbl_Customer.idCust, tbl_Customer.Cust_Family, tbl_Customer.Cust_Name, "
        "tbl_Ins_SubGroup.Ins_SubGroup || ' / ' || tbl_Ins_Group.Ins_Group AS InsName, "
        "tbl_Visitors.Visitor_Mobile_1, tbl_Visitors.Visitor_Mobile_2, tbl_Customer.Cust_Mobile_1, "
        "tbl_Customer.Cust_Mobile_2, tbl_Customer.Cust_Work_Tel, tbl_Customer.Cust_Home_Tel, "
        "tbl_Company.Company_Name, tbl_Ins_SubGroup.Ins_SubGroup, tbl_Ins_SubGroup.idInsgr, tbl_Ins_Group.Ins_Group, "
        "tbl_Ins.Subject_No, tbl_Ins.Subject_Name, ");
    sql += cost + QStringLiteral(" AS Sum_Cost, ") + sums.count + QStringLiteral(" AS Count_Aghsat, ");
    if (n.isPay()) {
        const QString remain = cost + QStringLiteral(" - ") + paid;
        sql += paid + QStringLiteral(" AS Sum_Payments, ") + count + QStringLiteral(" AS Count_Payments, ") + remain +
               QStringLiteral(" AS Remain, ") + PercentSql(remain, cost) + QStringLiteral(" AS Remain_Percent, ") +
               PercentSql(paid, cost) + QStringLiteral(" AS Paid_Percent");
    } else {
        const QString &discount = sums.discount;
        const QString settledSum = u'(' + paid + QStringLiteral(" + ") + discount + u')';
        const QString remain = cost + QStringLiteral(" - ") + settledSum;
        sql += paid + QStringLiteral(" AS SumOfReceive, ") + PercentSql(paid, cost) +
               QStringLiteral(" AS PercentOfReceive, ") + count + QStringLiteral(" AS Count_Receives, ") + discount +
               QStringLiteral(" AS SumOfRec_Discount, ") + PercentSql(discount, cost) +
               QStringLiteral(" AS PercentOfDiscount, ") + settledSum + QStringLiteral(" AS Tasviye, ") +
               PercentSql(settledSum, cost) + QStringLiteral(" AS PercentOfTasviye, ") + remain +
               QStringLiteral(" AS Remain, ") + PercentSql(remain, cost) + QStringLiteral(" AS PercentOfRemain");
    }
    return sql + QStringLiteral(" FROM ") + from;
}

// What a server groups by besides: the key of every table of the document chain. The file takes a
// revision's policy, customer, marketer and line from any of its rows; a server takes a column
// beside the aggregates only from a table whose key is grouped, which changes no group (each
// revision has one of each).
QString chainKeysOnServer()
{
    if (!Db::officeServer())
        return QString();
    return QStringLiteral(", tbl_Rev.idRev, tbl_Ins.idIns, tbl_Customer.idCust, tbl_Visitors.idVs, "
                          "tbl_Ins_SubGroup.idInSbGr, tbl_Company.idCom, tbl_Ins_Group.idInsgr");
}

} // namespace

namespace PolicyDues {

QString listSql(ScheduleSide side)
{
    const ScheduleSideNames &n = SideNames(side);
    // Each instalment with what was settled on it, each sum read once. DISTINCT leaves the rows as
    // they are (each carries its key) but keeps the database from merging this SELECT into the
    // grouped one; the window's conditions still reach the instalments here, through their
    // due-date index.
    const auto settled = [&](const QString &what) {
        return QStringLiteral("(SELECT %1 FROM %2 st WHERE st.%3 = i.%4)").arg(what, n.settlements, n.settlementKey, n.id);
    };
    QString instalments =
        QStringLiteral("(SELECT DISTINCT i.*, COALESCE(%1, 0) AS Settled_Sum, %2 AS Settled_Count")
            .arg(
                settled(QStringLiteral("CAST(SUM(st.") + n.settlementAmount + QStringLiteral(") AS BIGINT)")),
                settled(QStringLiteral("COUNT(*)")));
    if (!n.isPay())
        instalments += QStringLiteral(", COALESCE(%1, 0) AS Settled_Discount")
                           .arg(settled(QStringLiteral("CAST(SUM(st.") + n.settlementDiscount +
                                        QStringLiteral(") AS BIGINT)")));
    instalments += QStringLiteral(" FROM %1 i) AS %1").arg(n.table);
    // The window's instalments come first; "+" keeps the planner from walking every revision to
    // find them in the order of the grouping.
    QString from = documentChainFrom(n.table);
    from.replace(QStringLiteral("tbl_Rev.idRev = %1.idRev").arg(n.table),
                 QStringLiteral("tbl_Rev.idRev = +%1.idRev").arg(n.table));
    from.replace(0, n.table.size(), instalments);
    const auto sum = [&](const char *column) {
        return QStringLiteral("CAST(SUM(%1.%2) AS BIGINT)").arg(n.table, QLatin1String(column));
    };
    return selectSql(n,
                     {QStringLiteral("CAST(SUM(%1.%2) AS BIGINT)").arg(n.table, n.amount),
                      QStringLiteral("COUNT(*)"), sum("Settled_Sum"), sum("Settled_Count"),
                      sum("Settled_Discount")},
                     from);
}

QString policyOrderSql(ScheduleSide side)
{
    const ScheduleSideNames &n = SideNames(side);
    // Each instalment joined to its settlements (a row for each, or one without), and to the
    // settlement before each (none for the first): the instalment's amount counts on the row of
    // its first settlement or on its only row. Every sum is then a plain aggregate, computed once
    // however often the shares repeat it.
    const QString once = QStringLiteral("earlier.%1 IS NULL").arg(n.settlementId);
    const QString settlement = QStringLiteral("st.") + n.settlementAmount;
    const Sums sums{
        QStringLiteral("CAST(SUM(CASE WHEN %1 THEN %2.%3 END) AS BIGINT)").arg(once, n.table, n.amount),
        QStringLiteral("COUNT(CASE WHEN %1 THEN 1 END)").arg(once),
        QStringLiteral("COALESCE(CAST(SUM(%1) AS BIGINT), 0)").arg(settlement),
        QStringLiteral("COUNT(st.%1)").arg(n.settlementId),
        n.isPay() ? QString()
                  : QStringLiteral("COALESCE(CAST(SUM(st.%1) AS BIGINT), 0)").arg(n.settlementDiscount)};
    // The policies in force in the order of their numbers, each revision of a policy in the order it was
    // made, and of each revision its open instalments; the indexes are named, so that no
    // estimate of the planner sorts the office before the first row.
    QString from = QStringLiteral("tbl_Ins INDEXED BY ix_Ins_InForceNo CROSS JOIN tbl_Rev INDEXED BY ix_Rev_Policy "
                                  "ON tbl_Rev.idIns = tbl_Ins.idIns CROSS JOIN %1 INDEXED BY %2 ON %1.idRev = tbl_Rev.idRev")
                       .arg(n.table, n.isPay() ? QStringLiteral("ix_PayAghsat_OpenByRev")
                                               : QStringLiteral("ix_RecAghsat_OpenByRev"));
    from += QStringLiteral(" LEFT JOIN %1 st ON st.%2 = %3.%4 LEFT JOIN %1 earlier ON earlier.%5 = "
                           "(SELECT MAX(b.%5) FROM %1 b WHERE b.%2 = %3.%4 AND b.%5 < st.%5)")
                .arg(n.settlements, n.settlementKey, n.table, n.id, n.settlementId);
    // The rest of the document chain after them, for the revisions that have a row only.
    QString chain = documentChainFrom(QStringLiteral("tbl_Rev"));
    chain.remove(QStringLiteral(" INNER JOIN tbl_Ins ON tbl_Ins.idIns = tbl_Rev.idIns"));
    chain.replace(QStringLiteral(" INNER JOIN "), QStringLiteral(" CROSS JOIN "));
    from += chain.mid(QStringLiteral("tbl_Rev").size());
    // A server plans its joins itself and has no word for a named index.
    if (Db::officeServer()) {
        static const QRegularExpression indexed(QStringLiteral(" INDEXED BY \\w+"));
        from.remove(indexed);
    }
    return selectSql(n, sums, from);
}

QString policyOrderGroupBy()
{
    return QStringLiteral("tbl_Ins.InsNo COLLATE PERSIAN, tbl_Ins.idIns, tbl_Rev.idRev") + chainKeysOnServer();
}

bool readByPolicy(ScheduleSide side, const QString &from)
{
    const ScheduleSideNames &n = SideNames(side);
    const QVariant oldest =
        scalar(QStringLiteral("SELECT MIN(%1) FROM %2 WHERE %3 = 0").arg(n.date, n.table, n.condition)).value_or(QVariant());
    return !oldest.isNull() && from <= oldest.toString();
}

QString groupBy(ScheduleSide side)
{
    // By the instalment's own revision key, so that grouping does not invite a walk of every
    // revision in key order.
    return SideNames(side).table + QStringLiteral(".idRev") + chainKeysOnServer();
}

QList<ListColumn> listColumns(ScheduleSide side)
{
    using namespace ReportTexts;
    const auto percent = [](const QString &field, const QString &caption) {
        ListColumn c = ListColumn::text(field, caption, 80).notSortable();
        c.format = CellFormat::Decimal;
        return c;
    };
    const QList<ListColumn> customer{ListColumn::text(QStringLiteral("Cust_Family"), ColCustFamily, 120),
                                     ListColumn::text(QStringLiteral("Cust_Name"), ColCustName, 90),
                                     ListColumn::text(QStringLiteral("Cust_Mobile_1"), ColCustMobile1, 100),
                                     ListColumn::text(QStringLiteral("Cust_Mobile_2"), ColCustMobile2, 100),
                                     ListColumn::text(QStringLiteral("Cust_Work_Tel"), ColCustWorkTel, 105),
                                     ListColumn::text(QStringLiteral("Cust_Home_Tel"), ColCustHomeTel, 100),
                                     ListColumn::text(QStringLiteral("Visitor_Family"), ColVisFamily, 120),
                                     ListColumn::text(QStringLiteral("Visitor_Name"), ColVisName, 90),
                                     ListColumn::text(QStringLiteral("Visitor_Mobile_1"), ColVisMobile1, 105),
                                     ListColumn::text(QStringLiteral("Visitor_Mobile_2"), ColVisMobile2, 105)};
    const QString insNameOrder = QStringLiteral("tbl_Ins_SubGroup.Ins_SubGroup || ' / ' || tbl_Ins_Group.Ins_Group");
    // By number the policies run with the sort, each policy's revisions in the order they were
    // made (the tie-break's) either way: read policy by policy or from the window's instalments,
    // on the screen or printed, one order.
    const ListColumn insNo = PolicyNumberColumn(ColInsNo).withOrderBy(QStringLiteral("tbl_Ins.InsNo COLLATE PERSIAN, tbl_Ins.idIns"));
    QList<ListColumn> cols;
    if (side == ScheduleSide::Pay) {
        cols = {insNo,
                ListColumn::text(QStringLiteral("InsName"), PdInsName, 150).withOrderBy(insNameOrder).withMaxChars(150),
                ListColumn::integer(QStringLiteral("Rev"), PdRev, 60),
                ListColumn::integer(QStringLiteral("Count_Aghsat"), PdCountAghsat, 60),
                ListColumn::money(QStringLiteral("Sum_Cost"), PdSumCost, 110),
                ListColumn::integer(QStringLiteral("Count_Payments"), PdCountPayments, 70),
                ListColumn::money(QStringLiteral("Sum_Payments"), PdSumPayments, 110),
                percent(QStringLiteral("Paid_Percent"), PdPaidPercent),
                // The first order; its search is the policy number's, as the search label says.
                ListColumn::money(QStringLiteral("Remain"), ColRemain, 110).notSortable().withSearchField(
                    QStringLiteral("InsNo")),
                percent(QStringLiteral("Remain_Percent"), PdRemainPercent)};
        cols += customer;
        cols += {ListColumn::date(QStringLiteral("Issue_Date"), ColIssueDate),
                 ListColumn::date(QStringLiteral("Start_Date"), ColStartDate),
                 ListColumn::date(QStringLiteral("End_Date"), ColEndDate),
                 ListColumn::text(QStringLiteral("Ins_Group"), ColGroup, 90),
                 ListColumn::text(QStringLiteral("Ins_SubGroup"), ColLine, 100),
                 ListColumn::text(QStringLiteral("Company_Name"), ColCompany, 110),
                 ListColumn::hidden(QStringLiteral("Subject_Name")).notExported()};
    } else {
        cols = {insNo,
                ListColumn::text(QStringLiteral("InsName"), ColLine, 150).withOrderBy(insNameOrder).withMaxChars(150),
                ListColumn::integer(QStringLiteral("Rev"), PdRev, 60),
                ListColumn::integer(QStringLiteral("Count_Aghsat"), PdCountAghsatRec, 60),
                ListColumn::money(QStringLiteral("Sum_Cost"), PdSumCost, 110),
                ListColumn::integer(QStringLiteral("Count_Receives"), PdCountReceives, 70),
                ListColumn::money(QStringLiteral("SumOfReceive"), ColSumReceived, 110),
                percent(QStringLiteral("PercentOfReceive"), ColReceivePercent),
                ListColumn::money(QStringLiteral("SumOfRec_Discount"), ColDiscount, 95),
                percent(QStringLiteral("PercentOfDiscount"), ColDiscountPercent),
                ListColumn::money(QStringLiteral("Tasviye"), ColTasviye, 105).notSortable(),
                percent(QStringLiteral("PercentOfTasviye"), ColTasviyePercent),
                ListColumn::money(QStringLiteral("Remain"), ColRemain, 105).notSortable(),
                percent(QStringLiteral("PercentOfRemain"), ColRemainPercentRec),
                ListColumn::text(QStringLiteral("Subject_No"), ColSubjectNo, 100),
                ListColumn::text(QStringLiteral("Subject_Name"), ColSubject, 110)};
        cols += customer;
        cols += {ListColumn::hidden(QStringLiteral("Company_Name")).notExported(),
                 ListColumn::hidden(QStringLiteral("Ins_SubGroup")).notExported()};
    }
    cols += {ListColumn::hidden(QStringLiteral("idRev")).notExported(),
             ListColumn::hidden(QStringLiteral("idIns")).notExported(),
             ListColumn::hidden(QStringLiteral("idInsgr")).notExported(),
             ListColumn::hidden(QStringLiteral("idCust")).notExported()};
    return cols;
}

void setPercents(ScheduleSide side, PercentListModel &model)
{
    using Style = PercentListModel::Style;
    if (side == ScheduleSide::Pay) {
        for (const char *f : {"Paid_Percent", "Remain_Percent"})
            model.setPercentColumn(QLatin1String(f), Style::Number);
        return;
    }
    for (const char *f : {"PercentOfReceive", "PercentOfDiscount", "PercentOfTasviye", "PercentOfRemain"})
        model.setPercentColumn(QLatin1String(f), Style::SpacedPrefix);
}

QString initialSort(ScheduleSide side)
{
    return side == ScheduleSide::Pay ? QStringLiteral("Remain") : QStringLiteral("InsNo");
}

QString tieBreak() { return QStringLiteral("tbl_Ins.idIns, tbl_Rev.idRev"); }

SqlFilter listFilter(ScheduleSide side, const QString &from, const QString &to)
{
    return DueLists::dueFilter(side, from, to, false);
}

ReportTotal expectedTotal(ScheduleSide side, const QString &from, const QString &to)
{
    const ScheduleSideNames &n = SideNames(side);
    return ReportTotal{QStringLiteral("SELECT CAST(SUM(%1.%2) AS BIGINT) FROM %1").arg(n.table, n.amount),
                       SqlFilter{windowCondition(n), {to, from}}};
}

ReportTotal settledTotal(ScheduleSide side, const QString &from, const QString &to)
{
    const ScheduleSideNames &n = SideNames(side);
    return ReportTotal{
        QStringLiteral("SELECT CAST(SUM(%1.%2) AS BIGINT) FROM %3 INNER JOIN %1 ON %1.%4 = %3.%5")
            .arg(n.settlements, n.settlementAmount, n.table, n.settlementKey, n.id),
        SqlFilter{windowCondition(n), {to, from}}};
}

} // namespace PolicyDues
