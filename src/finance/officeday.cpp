// The office day journal.
#include "finance/officeday.h"

#include "common/database.h"
#include "finance/officedaytexts.h"
#include "finance/percentlistmodel.h"
#include "platform/documentchain.h"
#include "reportframe/reportframe.h"
#include "reportframe/reporttexts.h"

#include <QSqlQuery>

namespace {

// Builds the SQL, columns and filters of the journal and of the two instalment lists below it, and
// reads the instalments for the print. Both sides share one text, filled with the table and field
// names of ScheduleSideNames, while dates and ids are bound as values. instalmentColumnsSql serves
// the screen list and the print query alike, and the print reads its columns by position, so a
// change in their order must be carried into instalmentsForPrint. The quoting helper doubles
// apostrophes: O'Neil becomes 'O''Neil'.
QString quoted(const QString &text)
{
    QString t = text;
    t.replace(u'\'', QStringLiteral("''"));
    return u'\'' + t + u'\'';
}


// A subquery tied to the outer row: it sums the settlements whose key equals the instalment's id,
// so the outer query has to use the table under its own name, without an alias. SUM over no rows
// gives NULL; COALESCE makes that 0, as otherwise an instalment without settlements would have a
// NULL remainder too.
QString paidOf(const ScheduleSideNames &n)
{
    return QStringLiteral("COALESCE((SELECT CAST(SUM(st.%1) AS BIGINT) FROM %2 st WHERE st.%3 = %4.%5), 0)")
        .arg(n.settlementAmount, n.settlements, n.settlementKey, n.table, n.id);
}

// The instalment columns of one side; `prepayment` names instalment 0.
QString instalmentColumnsSql(const ScheduleSideNames &n, const QString &prepayment)
{
    const QString cost = n.table + u'.' + n.amount;
    const QString paid = paidOf(n);
    // With an amount of 1000 and settlements of 300 and 200, paid is 500 and remain 1000 - 500 =
    // 500. The expressions are repeated in full because a select list can't refer to its own
    // aliases.
    const QString remain = cost + QStringLiteral(" - ") + paid;
    // Number 0 becomes the prepayment wording and 3 becomes '3'; the cast gives both CASE branches
    // the text type. All nine values go in with one arg call, so a percent sign in the wording
    // isn't taken for a placeholder.
    return QStringLiteral("%1.idRev, %1.%2, CASE WHEN %1.%3 = 0 THEN %4 ELSE CAST(%1.%3 AS TEXT) END AS GhestNo, "
                          "%1.%5, %1.%6, %1.%7, %1.%8, %1.%9, ")
               .arg(n.table, n.id, n.number, quoted(prepayment), n.date, n.amount, n.adjustment, n.condition,
                    n.lifeYear) +
           paid + (n.isPay() ? QStringLiteral(" AS SumOfPayment, ") : QStringLiteral(" AS SumOfReceive, ")) + remain +
           QStringLiteral(" AS remain, ") + PercentSql(remain, cost) + QStringLiteral(" AS remain_Percent");
}

} // namespace

namespace OfficeDay {

// Stops after the joined tables, so that a condition and an order can follow. The aliases Cust_FN
// and Vis_FN are the names journalColumns uses, so both places have to change together.
QString journalSql()
{
    return QStringLiteral(
               "SELECT tbl_Ins.InsNo, tbl_Ins.copon_lack, tbl_Ins.Subject_Name, tbl_Ins.Subject_Address, "
               "tbl_Ins.Subject_No, tbl_Rev.idRev, tbl_Rev.idIns, tbl_Rev.Rev, tbl_Rev.ArchiveNo, tbl_Rev.Issue_Date, "
               "tbl_Rev.Start_Date, tbl_Rev.End_Date, tbl_Rev.End_Date_Old, tbl_Rev.pay_Ins_Cost, "
               "tbl_Rev.pay_Ins_Surcharge, tbl_Rev.pay_Due_Date, tbl_Rev.pay_Ghest_Count, tbl_Rev.pay_Ghest_Type, "
               "tbl_Rev.pay_Ghest_Cost, tbl_Rev.pay_Prepayment, tbl_Rev.rec_Ins_Cost, tbl_Rev.rec_Ins_Discount, "
               "tbl_Rev.rec_Due_Date, tbl_Rev.rec_Ghest_Count, tbl_Rev.rec_Ghest_Cost, tbl_Rev.rec_Prepayment, "
               "tbl_Rev.idElType, tbl_Rev.Elhaghi_Note, tbl_Ins_Group.idInsgr, tbl_Ins_Group.Ins_Group, "
               "tbl_Company.idCom, tbl_Company.Company_Name, tbl_Ins_SubGroup.idInSbGr, tbl_Ins_SubGroup.Ins_SubGroup, "
               "tbl_Customer.idCust, tbl_Customer.Cust_Mobile_1, tbl_Customer.Cust_Work_Address, "
               "tbl_Customer.Cust_Work_Tel, tbl_Visitors.idVs, tbl_Visitors.VisitorCode, ") +
           joinedNameSql(QStringLiteral("tbl_Visitors.Visitor_Family"), QStringLiteral("tbl_Visitors.Visitor_Name")) +
           QStringLiteral(" AS Vis_FN, tbl_Ins.Void, tbl_Ins.Void_Date, tbl_Rev.DontRepeat, tbl_Customer.Cust_MeliCode, ") +
           joinedNameSql(QStringLiteral("tbl_Customer.Cust_Family"), QStringLiteral("tbl_Customer.Cust_Name")) +
           QStringLiteral(" AS Cust_FN FROM ") + documentChainFrom(QStringLiteral("tbl_Rev"));
}

QList<ListColumn> journalColumns()
{
    using namespace ReportTexts;
    namespace T = OfficeDayTexts;
    // The names must match fields or aliases of journalSql, which selects more than is listed
    // here. The three ids at the end stay hidden and out of exports, but keep the row's keys at
    // hand.
    return {ListColumn::text(QStringLiteral("Company_Name"), ColCompany, 110),
            ListColumn::text(QStringLiteral("Ins_Group"), ColGroup, 90),
            ListColumn::text(QStringLiteral("Ins_SubGroup"), ColLine, 100),
            ListColumn::text(QStringLiteral("Cust_FN"), ColCustomer, 150),
            PolicyNumberColumn(ColInsNo),
            ListColumn::integer(QStringLiteral("Rev"), ColRev, 75),
            ListColumn::money(QStringLiteral("pay_Ins_Cost"), T::ColPremium, 110, true),
            ListColumn::date(QStringLiteral("Issue_Date"), ColIssueDate),
            ListColumn::date(QStringLiteral("Start_Date"), ColStartDate),
            ListColumn::date(QStringLiteral("End_Date"), ColEndDate),
            ListColumn::text(QStringLiteral("Subject_Name"), T::ColSubjectName, 110),
            ListColumn::text(QStringLiteral("Subject_No"), T::ColSubjectNo, 110),
            ListColumn::text(QStringLiteral("Cust_Mobile_1"), T::ColMobile1, 100),
            ListColumn::text(QStringLiteral("Cust_MeliCode"), T::ColMeliCode, 100),
            ListColumn::money(QStringLiteral("pay_Ins_Surcharge"), T::ColSurcharge, 95),
            ListColumn::integer(QStringLiteral("pay_Ghest_Count"), T::ColPayCount, 80),
            ListColumn::money(QStringLiteral("rec_Ins_Cost"), T::ColRecCost, 120),
            ListColumn::date(QStringLiteral("rec_Due_Date"), T::ColRecDue, 95),
            ListColumn::integer(QStringLiteral("rec_Ghest_Count"), T::ColRecCount, 80),
            ListColumn::text(QStringLiteral("Cust_Work_Address"), T::ColWorkAddress, 150),
            ListColumn::text(QStringLiteral("Cust_Work_Tel"), T::ColWorkTel, 100),
            ListColumn::text(QStringLiteral("ArchiveNo"), T::ColArchiveNo, 90),
            ListColumn::integer(QStringLiteral("VisitorCode"), T::ColVisitorCode, 75),
            ListColumn::text(QStringLiteral("Vis_FN"), RptVisitor, 130),
            ListColumn::hidden(QStringLiteral("idRev")).notExported(),
            ListColumn::hidden(QStringLiteral("idIns")).notExported(),
            ListColumn::hidden(QStringLiteral("idInsgr")).notExported()};
}

QString initialSort() { return QStringLiteral("Issue_Date"); }
// Settles the order among revisions issued on the same day.
QString tieBreak() { return QStringLiteral("tbl_Rev.idRev"); }

SqlFilter journalFilter(const QString &from, const QString &to, int idCom)
{
    // The upper bound is written first, so to is bound before from; swapping the values alone
    // would turn the window round. Both ends count, so equal dates give that one day.
    SqlFilter f{QStringLiteral("tbl_Rev.Issue_Date <= ? AND tbl_Rev.Issue_Date >= ?"), {to, from}};
    // -1 stands for all insurers and adds no condition. Otherwise the id is appended last, in step
    // with its question mark.
    if (idCom != -1) {
        f.condition += QStringLiteral(" AND tbl_Ins_SubGroup.idCom = ?");
        f.values << idCom;
    }
    return f;
}

QString instalmentSql(ScheduleSide side)
{
    const ScheduleSideNames &n = SideNames(side);
    // Has no condition of its own; instalmentFilter narrows it to one revision. The print query
    // uses another prepayment wording, which is why that text is a parameter.
    return QStringLiteral("SELECT ") + instalmentColumnsSql(n, ReportTexts::Prepayment) + QStringLiteral(" FROM ") +
           n.table;
}

QList<ListColumn> instalmentColumns(ScheduleSide side)
{
    namespace T = OfficeDayTexts;
    const ScheduleSideNames &n = SideNames(side);
    const bool pay = n.isPay();
    // The text factory sets name, caption and width; only the format is then replaced.
    ListColumn percent = ListColumn::text(QStringLiteral("remain_Percent"), T::DetRemainPercent, 80);
    percent.format = CellFormat::Decimal;
    // Starts out of sight but keeps a caption, and unlike the two ids at the end it isn't marked
    // notExported.
    ListColumn year = ListColumn::integer(n.lifeYear, T::DetYear);
    year.visible = false;
    // GhestNo is text in the query, so sorting on it would put 10 before 2. withOrderBy sorts by
    // the numeric field instead, which also puts the prepayment, number 0, first in ascending
    // order.
    return {ListColumn::text(QStringLiteral("GhestNo"), ReportTexts::ColGhestNo, 80).withOrderBy(n.table + u'.' + n.number),
            ListColumn::date(n.date, ReportTexts::ColDue),
            ListColumn::money(n.amount, T::DetAmount, 110),
            ListColumn::money(n.adjustment, pay ? T::DetSurcharge : T::DetDiscount, 100),
            ListColumn::money(pay ? QStringLiteral("SumOfPayment") : QStringLiteral("SumOfReceive"),
                              pay ? T::DetPaid : T::DetReceived, 110),
            ListColumn::money(QStringLiteral("remain"), T::DetRemain, 110),
            percent,
            ListColumn::hidden(n.condition),
            year,
            ListColumn::hidden(n.id).notExported(),
            ListColumn::hidden(QStringLiteral("idRev")).notExported()};
}

void setInstalmentPercents(PercentListModel &model)
{
    model.setPercentColumn(QStringLiteral("remain_Percent"), PercentListModel::Style::WholeSuffix);
}

// Names the list field for either side; the withOrderBy of that column turns it into the numeric
// order.
QString instalmentOrder(ScheduleSide side)
{
    Q_UNUSED(side)
    return QStringLiteral("GhestNo"); // ordered by the instalment number itself
}

SqlFilter instalmentFilter(ScheduleSide side, int idRev)
{
    return SqlFilter{SideNames(side).table + QStringLiteral(".idRev = ?"), {idRev}};
}

// Fetches one side's instalments for the whole journal in a single query. The inner select repeats
// the journal's tables and condition, so passing the filter of the list gives the instalments of
// the same revisions. A failure returns nullopt and fills error if one was given; a journal
// without instalments returns an empty result, which is not a failure.
std::optional<PrintRows> instalmentsForPrint(ScheduleSide side, const SqlFilter &journal, QSqlError *error)
{
    const ScheduleSideNames &n = SideNames(side);
    // Each arg call fills only the literal it is attached to, so the text from
    // instalmentColumnsSql isn't searched for placeholders again. The order uses the numeric
    // field, keeping the instalments of a revision in sequence.
    const QString sql = QStringLiteral("SELECT ") + instalmentColumnsSql(n, OfficeDayTexts::PrintPrepayment) +
                        QStringLiteral(" FROM ") + n.table + QStringLiteral(" WHERE %1.idRev IN (SELECT tbl_Rev.idRev FROM ")
                                                                  .arg(n.table) +
                        documentChainFrom(QStringLiteral("tbl_Rev")) + journal.whereClause() +
                        QStringLiteral(") ORDER BY %1.idRev, %1.%2").arg(n.table, n.number);
    QSqlQuery q(Db::connection());
    // The rows are read once from first to last, so the result needn't be kept for going back;
    // this has to be set before the query runs.
    q.setForwardOnly(true);
    if (!q.prepare(sql)) {
        if (error)
            *error = q.lastError();
        return std::nullopt;
    }
    // Bound by position, in the order journalFilter lists them: to, from and, for one insurer, its
    // id.
    for (const QVariant &v : journal.values)
        q.addBindValue(v);
    if (!q.exec()) {
        if (error)
            *error = q.lastError();
        return std::nullopt;
    }
    // Keyed by revision. An entry comes into being with the first instalment read, so a revision
    // without instalments on this side has no key, and whoever looks one up must allow for that.
    PrintRows rows;
    // Columns: 0 idRev, 1 id, 2 GhestNo, 3 date, 4 amount, 5 adjustment, 6 condition, 7 year,
    // 8 settled, 9 remain.
    while (q.next())
        rows[q.value(0).toInt()].append({q.value(2), q.value(3), q.value(4), q.value(8), q.value(9)});
    return rows;
}

std::optional<QList<QPair<int, QString>>> insurers(QSqlError *error)
{
    QSqlQuery q(Db::connection());
    // An empty table gives an empty list, while nullopt is kept for a failed query, so a caller
    // can tell the two apart.
    if (!q.exec(QStringLiteral("SELECT idCom, Company_Name FROM tbl_Company ORDER BY idCom"))) {
        if (error)
            *error = q.lastError();
        return std::nullopt;
    }
    QList<QPair<int, QString>> list;
    while (q.next())
        list.append({q.value(0).toInt(), q.value(1).toString()});
    return list;
}

} // namespace OfficeDay
