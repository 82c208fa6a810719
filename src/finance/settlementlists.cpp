// The payment and receipt lists.
#include "finance/settlementlists.h"

#include "platform/documentchain.h"
#include "policies/scheduleside.h"
#include "reportframe/reporttexts.h"

namespace {

using Names = ScheduleSideNames;

QString prepaymentText(ScheduleSide side)
{
    return side == ScheduleSide::Pay ? ReportTexts::Prepayment : ReportTexts::Prereceipt;
}

// The table name is needed because the joined tables share column names: the settlements table
// carries the instalment key under the same name, and a bare name would be ambiguous.
QString col(const Names &n, const QString &c) { return n.table + u'.' + c; }

// Makes an SQL text literal by doubling the quotes inside it: a'b becomes 'a''b'. It lets
// listSql() carry the prepayment caption in its text, so the statement brings no value of its own
// to bind ahead of those of the filter.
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
    // The inner join gives one row per payment or receipt: an instalment with two of them appears
    // twice and one with none not at all. Sums of settlement amounts are right over this chain,
    // but an instalment's own amount would be added once per payment.
    return documentChainFrom(n.table) + QStringLiteral(" INNER JOIN %1 ON %1.%2 = %3.%2").arg(n.settlements, n.id, n.table);
}

// Due in the window, with an amount, on a policy in force; open only where asked.
SqlFilter dueFilter(ScheduleSide side, const QString &from, const QString &to)
{
    const Names &n = SideNames(side);
    // The end of the window is compared first, so the values are bound as {to, from}; swapping
    // either order alone would turn the window around.
    QString c = col(n, n.date) + QStringLiteral(" <= ? AND ") + col(n, n.date) + QStringLiteral(" >= ?");
    // Only the payable side is narrowed to instalments whose flag is 0. Both totals use this
    // filter, so a settled payable instalment adds neither its amount to the expected total nor
    // its payments to the settled one, while a settled receivable instalment adds to both.
    if (side == ScheduleSide::Pay)
        c += QStringLiteral(" AND ") + col(n, n.condition) + QStringLiteral(" = 0");
    c += QStringLiteral(" AND ") + col(n, n.amount) + QStringLiteral(" <> 0 AND tbl_Ins.Void = 0");
    return SqlFilter{c, {to, from}};
}

} // namespace

namespace SettlementLists {

QString listSql(ScheduleSide side)
{
    const Names &n = SideNames(side);
    // The CASE turns instalment number 0 into the prepayment caption and any other number into
    // text, while the plain number is selected beside it for sorting and searching. Each piece has
    // its placeholders filled before the pieces are joined, which is why the numbering starts
    // again at %1 in the last one.
    return QStringLiteral("SELECT %1.%2, tbl_Elhaghi_Type.Elhaghi_Type, tbl_Ins.InsNo, tbl_Rev.Rev, %1.%3, "
                          "CASE WHEN %1.%3 = 0 THEN %4 ELSE CAST(%1.%3 AS TEXT) END AS GhestNo, "
                          "%1.%5, %1.%6, %7.%8, %7.%9, ")
               .arg(n.table, n.id, n.number, quoted(prepaymentText(side)), n.amount, n.date, n.settlements, n.settlementAmount, n.settlementDate) +
           QStringLiteral(
               "tbl_Ins.Subject_Name, tbl_Ins.Subject_No, tbl_Customer.Cust_Family, tbl_Customer.Cust_Name, "
               "tbl_Customer.Cust_Mobile_1, tbl_Customer.Cust_Mobile_2, tbl_Customer.Cust_Work_Tel, "
               "tbl_Customer.Cust_Home_Tel, tbl_Visitors.Visitor_Family, tbl_Visitors.Visitor_Name, "
               "tbl_Visitors.Visitor_Mobile_1, tbl_Visitors.Visitor_Mobile_2, tbl_Ins_Group.idInsgr, "
               "tbl_Company.Company_Name, tbl_Ins_SubGroup.Ins_SubGroup, tbl_Ins.idIns, "
               "tbl_Ins_SubGroup.Ins_SubGroup || ' / ' || tbl_Ins_Group.Ins_Group AS InsName, "
               "tbl_Customer.Cust_CompCode, tbl_Customer.idCust, ") +
           QStringLiteral("%1.%2, tbl_Ins.Void, tbl_Visitors.idVs, %3.%4, %3.%5 FROM ")
               .arg(n.table, n.condition, n.settlements, n.settlementNote, n.settlementId) +
           chainWithMoney(n);
}

QList<ListColumn> listColumns(ScheduleSide side)
{
    using namespace ReportTexts;
    const Names &n = SideNames(side);
    const bool pay = side == ScheduleSide::Pay;
    // The field names here must match the column names or aliases that listSql() selects. InsName
    // and GhestNo are built in the SELECT, so they carry their own sort terms: GhestNo sorts by
    // the stored number, since as text "10" would come before "2", and it is searched by that
    // number too. The hidden columns at the end are kept out of the export.
    return {ListColumn::text(QStringLiteral("Elhaghi_Type"), ColKind, 90),
            ListColumn::text(QStringLiteral("Cust_Family"), ColCustFamily, 130),
            ListColumn::text(QStringLiteral("Cust_Name"), ColCustName, 100),
            PolicyNumberColumn(ColInsNo),
            ListColumn::text(QStringLiteral("InsName"), ColLine, 170)
                .withOrderBy(QStringLiteral("tbl_Ins_SubGroup.Ins_SubGroup || ' / ' || tbl_Ins_Group.Ins_Group"))
                .withMaxChars(150),
            ListColumn::integer(QStringLiteral("Rev"), ColRev, 80),
            ListColumn::text(QStringLiteral("GhestNo"), ColGhestNo, 75)
                .withOrderBy(col(n, n.number))
                .withSearchField(n.number)
                .withMaxChars(10),
            ListColumn::date(n.date, ColDue),
            ListColumn::money(n.amount, ColCost, 110).withOrderBy(col(n, n.amount)),
            ListColumn::money(n.settlementAmount, ColPayment, 110),
            ListColumn::date(n.settlementDate, ColPaymentDate, 90),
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
            ListColumn::text(n.settlementNote, pay ? ColPayNote : ColRecNote, 180),
            ListColumn::hidden(n.id).notExported(),
            ListColumn::hidden(n.number).notExported(),
            ListColumn::hidden(QStringLiteral("idInsgr")).notExported(),
            ListColumn::hidden(QStringLiteral("idIns")).notExported(),
            ListColumn::hidden(QStringLiteral("Company_Name")).notExported(),
            ListColumn::hidden(QStringLiteral("Ins_SubGroup")).notExported(),
            ListColumn::hidden(QStringLiteral("Cust_CompCode")).notExported()};
}

// Many rows can share a payment date or another sorted value; the key of the payment or receipt
// gives such rows a fixed order, so they do not change places between two reads of the list.
QString tieBreak(ScheduleSide side)
{
    const Names &n = SideNames(side);
    return n.settlements + u'.' + n.settlementId;
}

QString initialSortField(ScheduleSide side) { return SideNames(side).settlementDate; }

SqlFilter listFilter(ScheduleSide side, const QString &from, const QString &to)
{
    const Names &n = SideNames(side);
    // The list goes by the date of the payment or receipt, whereas the totals go by the
    // instalment's due date through dueFilter(). An instalment due before the window and paid
    // inside it is therefore listed but not in the totals. The settled flag plays no part here
    // either.
    const QString date = n.settlements + u'.' + n.settlementDate;
    // "+" keeps the planner off the index of the policies' state, which would find nearly every
    // policy and sort them all: the date index serves the window and its order.
    return SqlFilter{date + QStringLiteral(" <= ? AND ") + date + QStringLiteral(" >= ? AND ") + col(n, n.amount) +
                         QStringLiteral(" <> 0 AND +tbl_Ins.Void = 0"),
                     {to, from}};
}

// Reads the document chain without the settlements: joined to them, an instalment of 1000 paid in
// two parts would count as 2000, and one without payments would be left out.
ReportTotal expectedTotal(ScheduleSide side, const QString &from, const QString &to)
{
    const Names &n = SideNames(side);
    return ReportTotal{QStringLiteral("SELECT CAST(SUM(%1) AS BIGINT) FROM ").arg(col(n, n.amount)) +
                           documentChainFrom(n.table),
                       dueFilter(side, from, to)};
}

// Takes the payments or receipts of the instalments that fall due in the window, whatever their
// own dates: one made after the window still counts when its instalment was due inside it.
ReportTotal settledTotal(ScheduleSide side, const QString &from, const QString &to)
{
    const Names &n = SideNames(side);
    return ReportTotal{
        QStringLiteral("SELECT CAST(SUM(%1.%2) AS BIGINT) FROM ").arg(n.settlements, n.settlementAmount) +
            chainWithMoney(n),
        dueFilter(side, from, to)};
}

} // namespace SettlementLists
