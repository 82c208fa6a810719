// The payable and receivable dues.
#include "finance/duelists.h"

#include "finance/percentlistmodel.h"
#include "platform/documentchain.h"
#include "reportframe/reporttexts.h"

namespace {

// Turns a text into an SQL string literal: apostrophes inside are doubled and one is put at each
// end, so ab'c becomes 'ab''c'. commonColumns uses it for the prepayment caption, which stands in
// the SELECT itself and not in a bound value.
QString quoted(const QString &text)
{
    // replace() changes the string in place, so it works on a copy of the const argument.
    QString t = text;
    t.replace(u'\'', QStringLiteral("''"));
    return u'\'' + t + u'\'';
}


// The sum of one column of the settlements of the current instalment, 0 when there is none.
QString settledOf(const ScheduleSideNames &n, const QString &column)
{
    // A correlated subquery gives one number per instalment, whereas joining the settlements to
    // the list would repeat the instalment once for each of them. The COALESCE matters to the
    // callers' arithmetic: cost minus NULL would be NULL, so an unsettled instalment would show no
    // remainder instead of its full amount.
    return QStringLiteral("COALESCE((SELECT CAST(SUM(st.%1) AS BIGINT) FROM %2 st WHERE st.%3 = %4.%5), 0)")
        .arg(column, n.settlements, n.settlementKey, n.table, n.id);
}

// The columns both sides select: the instalment, its document chain and the keys of the actions.
QString commonColumns(const ScheduleSideNames &n)
{
    // Both dues lists call the prepayment "پیش پرداخت".
    return QStringLiteral(
               "SELECT %1.%2, tbl_Elhaghi_Type.Elhaghi_Type, tbl_Ins.InsNo, tbl_Rev.Rev, %1.%3, "
               "CASE WHEN %1.%3 = 0 THEN %4 ELSE CAST(%1.%3 AS TEXT) END AS GhestNo, %1.%5, %1.%6, "
               "tbl_Ins.Subject_Name, tbl_Ins.Subject_No, tbl_Customer.Cust_Family, tbl_Customer.Cust_Name, "
               "tbl_Customer.Cust_Mobile_1, tbl_Customer.Cust_Mobile_2, tbl_Customer.Cust_Work_Tel, "
               "tbl_Customer.Cust_Home_Tel, tbl_Visitors.Visitor_Family, tbl_Visitors.Visitor_Name, "
               "tbl_Visitors.Visitor_Mobile_1, tbl_Visitors.Visitor_Mobile_2, tbl_Ins_Group.idInsgr, "
               "tbl_Company.Company_Name, tbl_Ins_SubGroup.Ins_SubGroup, tbl_Ins.idIns, "
               "tbl_Ins_SubGroup.Ins_SubGroup || ' / ' || tbl_Ins_Group.Ins_Group AS InsName, "
               "tbl_Customer.Cust_CompCode, tbl_Customer.idCust, tbl_Ins_Group.Ins_Group, tbl_Rev.idRev, "
               "%1.%7, tbl_Ins.Void, tbl_Visitors.idVs, ")
        .arg(n.table, n.id, n.number, quoted(ReportTexts::Prepayment), n.date, n.amount, n.condition);
}

} // namespace

namespace DueLists {

// Builds the SELECT up to and including FROM, with no WHERE. The condition of dueFilter names
// tables of the document chain that this FROM brings in, so the two must be used together.
QString listSql(ScheduleSide side)
{
    const ScheduleSideNames &n = SideNames(side);
    const QString cost = n.table + u'.' + n.amount;
    const QString customer = joinedNameSql(QStringLiteral("tbl_Customer.Cust_Family"), QStringLiteral("tbl_Customer.Cust_Name"));
    const QString visitor =
        joinedNameSql(QStringLiteral("tbl_Visitors.Visitor_Family"), QStringLiteral("tbl_Visitors.Visitor_Name"));
    // commonColumns ends with a comma and a space, and each piece added before the side's last
    // column does too; the last column must not, as FROM follows it.
    QString sql = commonColumns(n) + customer + QStringLiteral(" AS Cust_FN, ") + visitor + QStringLiteral(" AS Vis_FN, ");
    // Holds the SQL text of the subquery, not a value. It is written out again wherever the sum is
    // needed, because a column of a SELECT cannot refer to the alias of its neighbour.
    const QString paid = settledOf(n, n.settlementAmount);
    if (n.isPay()) {
        // An instalment of 1000 with payments of 400 and 250 has SumOfPayment 650 and Remain 350.
        // No discount enters on this side.
        const QString remain = cost + QStringLiteral(" - ") + paid;
        sql += paid + QStringLiteral(" AS SumOfPayment, ") + PercentSql(paid, cost) +
               QStringLiteral(" AS PercentOfPayment, ") + remain + QStringLiteral(" AS Remain, ") +
               PercentSql(remain, cost) + QStringLiteral(" AS PercentOfRemain");
    } else {
        const QString discount = settledOf(n, n.settlementDiscount);
        // A discount settles the instalment just as money does. The brackets are needed for the
        // subtraction on the next line: with a cost of 1000, 600 received and 100 discount, 1000 -
        // (600 + 100) is 300, but without them 1000 - 600 + 100 would give 500.
        const QString settled = u'(' + paid + QStringLiteral(" + ") + discount + u')';
        const QString remain = cost + QStringLiteral(" - ") + settled;
        sql += paid + QStringLiteral(" AS SumOfReceive, ") + PercentSql(paid, cost) +
               QStringLiteral(" AS PercentOfReceive, ") + discount + QStringLiteral(" AS SumOfRec_Discount, ") +
               PercentSql(discount, cost) + QStringLiteral(" AS PercentOfDiscount, ") + settled +
               QStringLiteral(" AS Tasviye, ") + PercentSql(settled, cost) + QStringLiteral(" AS PercentOfTasviye, ") +
               remain + QStringLiteral(" AS Remain, ") + PercentSql(remain, cost) +
               QStringLiteral(" AS PercentOfRemain");
    }
    return sql + QStringLiteral(" FROM ") + documentChainFrom(n.table);
}

// Describes the result of listSql for the same side: every field must be a column or alias
// selected there, including the computed names that differ between the two sides.
QList<ListColumn> listColumns(ScheduleSide side)
{
    using namespace ReportTexts;
    const ScheduleSideNames &n = SideNames(side);
    const QString cost = n.table + u'.' + n.amount;
    // GhestNo is a text made in the SELECT, with a caption in place of 0. Ordering goes by the
    // number column instead, since as text "10" would come before "2"; by number the prepayment,
    // being 0, comes first when ascending.
    const ListColumn ghestNo = ListColumn::text(QStringLiteral("GhestNo"), ColGhestNo, 70)
                                   .withOrderBy(n.table + u'.' + n.number)
                                   .withSearchField(n.number)
                                   .withMaxChars(10);
    const ListColumn due = ListColumn::date(n.date, ColDue);
    const ListColumn amount = ListColumn::money(n.amount, ColCost, 105).withOrderBy(cost);
    // Starts from a text column and then switches its format to Decimal; setPercents later gives
    // the same fields their style in the model, by name.
    const auto percent = [](const QString &field, const QString &caption) {
        ListColumn c = ListColumn::text(field, caption, 70);
        c.format = CellFormat::Decimal;
        return c;
    };
    QList<ListColumn> cols;
    if (n.isPay()) {
        // Customer and visitor appear here as one joined name each, Cust_FN and Vis_FN. The
        // separate family and first names stay in the list as hidden columns, so a row still
        // carries them.
        cols = {ListColumn::text(QStringLiteral("Company_Name"), ColCompany, 110),
                ListColumn::text(QStringLiteral("Ins_Group"), ColGroup, 90),
                ListColumn::text(QStringLiteral("Ins_SubGroup"), ColLine, 110),
                ListColumn::text(QStringLiteral("Cust_FN"), ColCustomer, 150),
                PolicyNumberColumn(ColInsNo),
                ListColumn::integer(QStringLiteral("Rev"), ColRev, 75),
                ghestNo,
                due,
                amount,
                ListColumn::money(QStringLiteral("SumOfPayment"), ColSumPaid, 105),
                percent(QStringLiteral("PercentOfPayment"), ColPaidPercent),
                ListColumn::money(QStringLiteral("Remain"), ColRemain, 105),
                percent(QStringLiteral("PercentOfRemain"), ColRemainPercent),
                ListColumn::text(QStringLiteral("Subject_Name"), ColSubject, 120),
                ListColumn::text(QStringLiteral("Subject_No"), ColSubjectNo, 100),
                ListColumn::text(QStringLiteral("Cust_Mobile_1"), ColCustMobile1, 100),
                ListColumn::text(QStringLiteral("Cust_Mobile_2"), ColCustMobile2, 100),
                ListColumn::text(QStringLiteral("Cust_CompCode"), ColCustCode, 100),
                ListColumn::text(QStringLiteral("Vis_FN"), ColVisFamily, 140),
                ListColumn::text(QStringLiteral("Visitor_Mobile_1"), ColVisMobile1, 105),
                ListColumn::text(QStringLiteral("Visitor_Mobile_2"), ColVisMobile2, 105),
                ListColumn::hidden(QStringLiteral("Cust_Family")).notExported(),
                ListColumn::hidden(QStringLiteral("Cust_Name")).notExported(),
                ListColumn::hidden(QStringLiteral("Visitor_Family")).notExported(),
                ListColumn::hidden(QStringLiteral("Visitor_Name")).notExported()};
    } else {
        // The five columns a title click leaves as they are; the four computed ones this list
        // adds sort by their values.
        cols = {ListColumn::text(QStringLiteral("Elhaghi_Type"), ColKind, 80),
                ListColumn::text(QStringLiteral("Cust_Family"), ColCustFamily, 120),
                ListColumn::text(QStringLiteral("Cust_Name"), ColCustName, 90),
                ListColumn::text(QStringLiteral("InsName"), ColLine, 150).notSortable().withMaxChars(150),
                PolicyNumberColumn(ColInsNo),
                ListColumn::integer(QStringLiteral("Rev"), ColRevShort, 55),
                ghestNo,
                due,
                amount,
                ListColumn::money(QStringLiteral("SumOfReceive"), ColSumReceived, 105).notSortable(),
                percent(QStringLiteral("PercentOfReceive"), ColReceivePercent).notSortable().withMaxChars(10),
                ListColumn::money(QStringLiteral("SumOfRec_Discount"), ColDiscount, 95),
                percent(QStringLiteral("PercentOfDiscount"), ColDiscountPercent),
                ListColumn::money(QStringLiteral("Tasviye"), ColTasviye, 105),
                percent(QStringLiteral("PercentOfTasviye"), ColTasviyePercent),
                ListColumn::money(QStringLiteral("Remain"), ColRemain, 105).notSortable(),
                percent(QStringLiteral("PercentOfRemain"), ColRemainPercentRec).notSortable().withMaxChars(10),
                ListColumn::text(QStringLiteral("Subject_No"), ColSubjectNo, 100),
                ListColumn::text(QStringLiteral("Subject_Name"), ColSubject, 110),
                ListColumn::text(QStringLiteral("Cust_Mobile_1"), ColCustMobile1, 100),
                ListColumn::text(QStringLiteral("Cust_Mobile_2"), ColCustMobile2, 100),
                ListColumn::text(QStringLiteral("Cust_Work_Tel"), ColCustWorkTel, 105),
                ListColumn::text(QStringLiteral("Cust_Home_Tel"), ColCustHomeTel, 100),
                ListColumn::text(QStringLiteral("Visitor_Family"), ColVisFamily, 120),
                ListColumn::text(QStringLiteral("Visitor_Name"), ColVisName, 90),
                ListColumn::text(QStringLiteral("Visitor_Mobile_1"), ColVisMobile1, 105),
                ListColumn::text(QStringLiteral("Visitor_Mobile_2"), ColVisMobile2, 105),
                ListColumn::hidden(QStringLiteral("Company_Name")).notExported(),
                ListColumn::hidden(QStringLiteral("Ins_SubGroup")).notExported(),
                ListColumn::hidden(QStringLiteral("Cust_CompCode")).notExported()};
    }
    // Both sides end with the same hidden keys, so code working on a row can find the instalment,
    // policy, endorsement and customer whichever list is shown. They are marked notExported like
    // the other hidden columns.
    cols += {ListColumn::hidden(n.id).notExported(),
             ListColumn::hidden(n.number).notExported(),
             ListColumn::hidden(QStringLiteral("idInsgr")).notExported(),
             ListColumn::hidden(QStringLiteral("idIns")).notExported(),
             ListColumn::hidden(QStringLiteral("idRev")).notExported(),
             ListColumn::hidden(QStringLiteral("idCust")).notExported()};
    return cols;
}

// Field names must agree with the percent columns of listColumns for the same side; a percent
// column added there needs its style set here.
void setPercents(ScheduleSide side, PercentListModel &model)
{
    using Style = PercentListModel::Style;
    // PercentOfRemain exists on both sides but is styled differently: suffix text for payments, a
    // number for receipts. The return keeps the second setting from replacing the first.
    if (side == ScheduleSide::Pay) {
        model.setPercentColumn(QStringLiteral("PercentOfPayment"), Style::SuffixText, QStringLiteral("0%"));
        model.setPercentColumn(QStringLiteral("PercentOfRemain"), Style::SuffixText, QStringLiteral("100%"));
        return;
    }
    for (const char *f : {"PercentOfReceive", "PercentOfDiscount", "PercentOfTasviye", "PercentOfRemain"})
        model.setPercentColumn(QLatin1String(f), Style::Number);
}

// The instalment's own key separates rows that are equal in the sorted column, such as many
// instalments due on one day, so their order does not change between runs.
QString tieBreak(ScheduleSide side)
{
    const ScheduleSideNames &n = SideNames(side);
    return n.table + u'.' + n.id;
}

// Gives the bare field name of the due-date column, as listColumns declares it, without the table
// that tieBreak and dueFilter put in front.
QString initialSort(ScheduleSide side) { return SideNames(side).date; }

SqlFilter dueFilter(ScheduleSide side, const QString &from, const QString &to, bool life)
{
    const ScheduleSideNames &n = SideNames(side);
    const QString date = n.table + u'.' + n.date;
    // The end of the window is compared first, so the values below are bound as to, then from.
    // Swapping only one of the two would ask for dates before the start and after the end, which
    // normally matches nothing. Both ends are included.
    QString c = date + QStringLiteral(" <= ? AND ") + date + QStringLiteral(" >= ? AND ") + n.table + u'.' +
                n.condition + QStringLiteral(" = 0");
    // The restriction is a literal on a table of the document chain, so it adds no placeholder and
    // the two bound values stay right with or without it.
    if (life)
        c += QStringLiteral(" AND tbl_Ins_SubGroup.idInsgr = 5");
    // Instalments of amount 0 are left out, which also keeps a zero cost from being the base of
    // the percent columns of the listed rows. Documents whose Void is not 0 are left out as well.
    c += QStringLiteral(" AND ") + n.table + u'.' + n.amount + QStringLiteral(" <> 0 AND tbl_Ins.Void = 0");
    return SqlFilter{c, {to, from}};
}

// Sums the instalments over the same document chain as the list, so a filter from dueFilter covers
// the same rows in both. The settlements are not joined here: an instalment of 1000 with two of
// them would count as 2000.
ReportTotal expectedTotal(ScheduleSide side, const SqlFilter &filter)
{
    const ScheduleSideNames &n = SideNames(side);
    return ReportTotal{QStringLiteral("SELECT CAST(SUM(%1.%2) AS BIGINT) FROM ").arg(n.table, n.amount) +
                           documentChainFrom(n.table),
                       filter};
}

// Here the join may repeat an instalment, because what is summed is the settlement's own amount:
// 400 and 250 on one instalment add 650. Instalments without settlements drop out of the INNER
// JOIN and would have added nothing.
ReportTotal settledTotal(ScheduleSide side, const SqlFilter &filter)
{
    const ScheduleSideNames &n = SideNames(side);
    // Only settlementAmount is summed. On the receipts side discounts are not part of this total,
    // so expectedTotal minus this one equals the sum of the Remain column only when no discount
    // was given: for 1000 due, 600 received and 100 discount, the difference is 400 and Remain is
    // 300.
    return ReportTotal{
        QStringLiteral("SELECT CAST(SUM(%1.%2) AS BIGINT) FROM ").arg(n.settlements, n.settlementAmount) +
            documentChainFrom(n.table) +
            QStringLiteral(" INNER JOIN %1 ON %1.%2 = %3.%4")
                .arg(n.settlements, n.settlementKey, n.table, n.id),
        filter};
}

} // namespace DueLists
