// The policy reports' statements.
#include "policyreports/policyreports.h"

#include "common/database.h"
#include "platform/documentchain.h"
#include "policyreports/policyreportcolumns.h"
#include "reminders/reminderselection.h"

#include <QSqlQuery>

namespace PolicyReports {

namespace {

// Builds the SQL text, filters and column lists of the renewal, birthday and issuance reports, and
// runs only the issuance statistics itself. The list selects end without a WHERE, so the caller
// adds the matching filter and order. Chosen dates and ids travel apart from the text as bound
// values, and their order must follow the question marks. Column lists start as field and caption
// pairs, take their format here from the field name, and are then adjusted per report. Dates are
// compared as text, so a bound must have the same zero-padded, year-first form as the stored
// dates.
ListColumn columnOf(const QString &field, const QString &caption)
{
    // The match is exact and on the result's field name, which may be an alias such as
    // Issued_Value. A new amount column that is not listed here falls through to plain text at the
    // end.
    static const QStringList money = {QStringLiteral("pay_Ins_Cost"), QStringLiteral("Issued_Value"),
                                      QStringLiteral("SumOf_Surcharge"), QStringLiteral("SumOf_Discount")};
    static const QStringList dates = {QStringLiteral("Start_Date"), QStringLiteral("End_Date"),
                                      QStringLiteral("Issue_Date"), QStringLiteral("Cust_BD")};
    if (money.contains(field))
        return ListColumn::money(field, caption);
    if (dates.contains(field))
        return ListColumn::date(field, caption);
    // The policy number has its own column builder, which is given the caption alone.
    if (field == QLatin1String("InsNo"))
        return PolicyNumberColumn(caption);
    if (field == QLatin1String("Issued_Count") || field == QLatin1String("idInsgr"))
        return ListColumn::integer(field, caption, 70);
    return ListColumn::text(field, caption);
}

// The order of the pairs is kept, so the caption table decides the order of the columns.
QList<ListColumn> columnsOf(const QList<QPair<QString, QString>> &pairs)
{
    QList<ListColumn> cols;
    for (const auto &p : pairs)
        cols << columnOf(p.first, p.second);
    return cols;
}

SqlFilter insurerFilter(qint64 idCom)
{
    SqlFilter f;
    // For AllInsurers the filter stays empty, and callers joining it with && rely on an empty
    // filter adding no condition. Any other id, negative ones included, is bound and compared as
    // it is.
    if (idCom != AllInsurers) {
        // The condition names tbl_Ins_SubGroup, so a statement that takes this filter must join
        // that table.
        f.condition = QStringLiteral("tbl_Ins_SubGroup.idCom = ?");
        f.values = {idCom};
    }
    return f;
}

SqlFilter issueWindow(const QString &from, const QString &to)
{
    SqlFilter f;
    // Both ends belong to the window, so equal bounds select a single day. A from later than to
    // matches nothing.
    f.condition = QStringLiteral("tbl_Rev.Issue_Date >= ? AND tbl_Rev.Issue_Date <= ?");
    f.values = {from, to};
    return f;
}

// The columns of the renewal lists and the issuance list, with what the row actions and the print
// read without showing it.
QList<ListColumn> policyListColumns()
{
    QList<ListColumn> cols = columnsOf(PolicyReportColumnTexts::PolicyListColumns());
    // The renewal and issuance selects must both return every field named here, because the two
    // lists share this function.
    for (const char *f : {"idRev", "idIns", "idCust", "idInsgr", "Cust_Family", "Cust_Name", "Visitor_Family"})
        cols << ListColumn::hidden(QString::fromLatin1(f)).notExported();
    return cols;
}

// Keeps NULL apart from zero: a group without a matching row in the joined subquery stays empty,
// while a sum that really is 0 stays 0.
std::optional<qint64> optionalInt(const QVariant &v)
{
    if (v.isNull())
        return std::nullopt;
    return v.toLongLong();
}

} // namespace

// ---- Renewal lists -------------------------------------------------------------------------------

QString renewalSelect(RenewalList list)
{
    // The trailing comma and blank belong to this piece, so leaving it out for the overall list
    // still gives a valid field list.
    const QString insName =
        list == RenewalList::All
            ? QString()
            : QStringLiteral("tbl_Ins_SubGroup.Ins_SubGroup || ' / ' || tbl_Ins_Group.Ins_Group AS InsName, ");
    // The arg call binds tighter than the plus signs, so it fills %1 and %2 in the middle literal
    // alone. A placeholder added to the first literal would stay unfilled.
    return QStringLiteral(
               "SELECT tbl_Elhaghi_Type.Elhaghi_Type, tbl_Ins.InsNo, tbl_Rev.Rev, tbl_Ins.Subject_Name,"
               " tbl_Ins.Subject_No, tbl_Customer.Cust_Family, tbl_Customer.Cust_Name,"
               " tbl_Customer.Cust_Mobile_1, tbl_Customer.Cust_Mobile_2, tbl_Customer.Cust_Work_Tel,"
               " tbl_Customer.Cust_Home_Tel, tbl_Visitors.Visitor_Family, tbl_Visitors.Visitor_Name,"
               " tbl_Visitors.Visitor_Mobile_1, tbl_Visitors.Visitor_Mobile_2, tbl_Ins_SubGroup.idInsgr,"
               " tbl_Company.Company_Name, tbl_Ins_SubGroup.Ins_SubGroup, tbl_Ins.idIns, ") +
           insName +
           QStringLiteral("tbl_Ins_Group.Ins_Group, tbl_Rev.Issue_Date, tbl_Rev.Start_Date, tbl_Rev.End_Date,"
                          " tbl_Rev.pay_Ins_Cost, tbl_Customer.Cust_CompCode, %1 AS Cust_FN, %2 AS Vis_FN,"
                          " tbl_Rev.idRev, tbl_Customer.idCust FROM ")
               .arg(joinedNameSql(QStringLiteral("tbl_Customer.Cust_Family"), QStringLiteral("tbl_Customer.Cust_Name")),
                    joinedNameSql(QStringLiteral("tbl_Visitors.Visitor_Family"),
                                  QStringLiteral("tbl_Visitors.Visitor_Name"))) +
           documentChainFrom(QStringLiteral("tbl_Rev"));
}

QList<ListColumn> renewalColumns()
{
    return policyListColumns();
}

SqlFilter renewalFilter(const QString &from, const QString &to, const RenewalChoice &choice)
{
    SqlFilter f;
    // The upper bound is tested first, so the values go in as to, then from. For 1403/01/01 to
    // 1403/01/31 the end date must be at most 1403/01/31 and at least 1403/01/01. Changing the
    // order on one side only would leave every window longer than a day empty.
    f.condition = QStringLiteral("tbl_Rev.DontRepeat = 0 AND tbl_Rev.End_Date <= ? AND tbl_Rev.End_Date >= ?");
    f.values = {to, from};
    f = f && insurerFilter(choice.idCom);
    // The choices narrow the list together. An optional that is set is bound even when negative,
    // so -1 here is a real condition, unlike in idCom, where it lifts the condition.
    if (choice.idInsgr) {
        SqlFilter g;
        g.condition = QStringLiteral("tbl_Ins_SubGroup.idInsgr = ?");
        g.values = {*choice.idInsgr};
        f = f && g;
    }
    if (choice.idInSbGr) {
        SqlFilter l;
        l.condition = QStringLiteral("tbl_Ins_SubGroup.idInSbGr = ?");
        l.values = {*choice.idInSbGr};
        f = f && l;
    }
    return f;
}

QString renewalLinesSql(qint64 idCom)
{
    QString sql = QStringLiteral("SELECT idInSbGr, Ins_SubGroup FROM tbl_Ins_SubGroup WHERE idInsgr = ?");
    // The group is bound first and the insurer second, and the second value may be bound only when
    // idCom is not AllInsurers.
    if (idCom != AllInsurers)
        sql += QStringLiteral(" AND idCom = ?");
    return sql + QStringLiteral(" ORDER BY idInSbGr");
}

// ---- Birthday list -------------------------------------------------------------------------------

QString birthdaySelect()
{
    // substr counts from 1, so position 6 with length 5 turns "1365/07/21" into "07/21".
    return QStringLiteral("SELECT tbl_Customer.*, substr(tbl_Customer.Cust_BD, 6, 5) AS MahRooz FROM tbl_Customer");
}

QList<ListColumn> birthdayColumns()
{
    QList<ListColumn> cols = columnsOf(PolicyReportColumnTexts::BirthdayColumns());
    // The loop takes references because it changes the entries of cols themselves. columnOf has
    // already made Cust_BD a date column, which is undone here.
    for (ListColumn &c : cols) {
        // Sorting goes by the month and day expression, so birthdays follow the calendar whatever
        // the birth year.
        if (c.field == QLatin1String("MahRooz"))
            c.withOrderBy(QStringLiteral("substr(tbl_Customer.Cust_BD, 6, 5)"));
        if (c.field == QLatin1String("Cust_BD"))
            c.format = CellFormat::Text; // "0000/00/00" is what the office typed: shown as stored
    }
    cols << ListColumn::hidden(QStringLiteral("idCust")).notExported()
         << ListColumn::hidden(QStringLiteral("Cust_CompCode")).notExported();
    return cols;
}

SqlFilter birthdayFilter(const QString &fromMd, const QString &toMd)
{
    // The rule for windows, including those over the new year, lives in birthdayMonthDayFilter, so
    // a change to it must be made there.
    return birthdayMonthDayFilter(fromMd, toMd);
}

QString monthDay(int month, int day)
{
    // Padding to two digits makes text order equal calendar order: 3 and 7 give "03/07", which
    // sorts before "12/01", whereas "3/7" would sort after it. The ranges are not checked here.
    return QStringLiteral("%1/%2").arg(month, 2, 10, QLatin1Char('0')).arg(day, 2, 10, QLatin1Char('0'));
}

QPair<QString, QString> birthdayCaptionDates(int currentYear, const QString &fromMd, const QString &toMd)
{
    const QString y = QString::number(currentYear);
    // Plain text comparison finds a window over the new year. With 1403, "12/20" to "01/10" gives
    // 1403/12/20 and 1404/01/10; equal ends stay in the same year.
    const QString y2 = QString::number(fromMd > toMd ? currentYear + 1 : currentYear);
    return {y + QLatin1Char('/') + fromMd, y2 + QLatin1Char('/') + toMd};
}

// ---- Issuance statistics -------------------------------------------------------------------------

QString issuanceStatisticsSql(bool oneInsurer)
{
    // The piece goes into both subqueries, since arg replaces every %1, so one insurer adds two
    // question marks to the statement.
    const QString insurer = oneInsurer ? QStringLiteral(" AND tbl_Ins_SubGroup.idCom = ?") : QString();
    // Issues and discounts are summed in separate subqueries because joining receipts repeats a
    // revision once per receipt: a premium of 1000 with three receipts would otherwise count three
    // times and add 3000. The left joins keep groups that have no issues or no discounts.
    return QStringLiteral(
               "SELECT tbl_Ins_Group.idInsgr, tbl_Ins_Group.Ins_Group, total_sodoor.CountOfidRev AS "
               "Issued_Count,"
               " total_sodoor.SumOfpay_Ins_Cost AS Issued_Value, total_sodoor.SumOf_Surcharge,"
               " qry_Disc.SumOf_Discount"
               " FROM tbl_Ins_Group LEFT JOIN (SELECT tbl_Ins_SubGroup.idInsgr AS idInsgr,"
               " COUNT(tbl_Rev.idRev) AS CountOfidRev, CAST(SUM(tbl_Rev.pay_Ins_Cost) AS BIGINT) AS "
               "SumOfpay_Ins_Cost,"
               " CAST(SUM(tbl_Rev.pay_Ins_Surcharge) AS BIGINT) AS SumOf_Surcharge"
               " FROM tbl_Rev INNER JOIN tbl_Ins ON tbl_Ins.idIns = tbl_Rev.idIns"
               " INNER JOIN tbl_Ins_SubGroup ON tbl_Ins_SubGroup.idInSbGr = tbl_Ins.idInSbGr"
               " WHERE tbl_Rev.Issue_Date >= ? AND tbl_Rev.Issue_Date <= ?%1"
               " GROUP BY tbl_Ins_SubGroup.idInsgr) AS total_sodoor ON tbl_Ins_Group.idInsgr = "
               "total_sodoor.idInsgr"
               " LEFT JOIN (SELECT tbl_Ins_SubGroup.idInsgr AS idInsgr, CAST(SUM(tbl_Receives.Rec_Discount) "
               "AS BIGINT) AS SumOf_Discount"
               " FROM tbl_Rev INNER JOIN tbl_Ins ON tbl_Ins.idIns = tbl_Rev.idIns"
               " INNER JOIN tbl_Ins_SubGroup ON tbl_Ins_SubGroup.idInSbGr = tbl_Ins.idInSbGr"
               " INNER JOIN tbl_rec_Aghsat ON tbl_rec_Aghsat.idRev = tbl_Rev.idRev"
               " INNER JOIN tbl_Receives ON tbl_Receives.idRecGhest = tbl_rec_Aghsat.idRecGhest"
               " WHERE tbl_Rev.Issue_Date >= ? AND tbl_Rev.Issue_Date <= ?%1"
               " GROUP BY tbl_Ins_SubGroup.idInsgr) AS qry_Disc ON tbl_Ins_Group.idInsgr = qry_Disc.idInsgr"
               " ORDER BY tbl_Ins_Group.idInsgr")
        .arg(insurer);
}

QVariantList issuanceStatisticsValues(const QString &from, const QString &to, qint64 idCom)
{
    QVariantList v = {from, to};
    if (idCom != AllInsurers)
        v << idCom;
    // The list is doubled because each subquery repeats the same window. One insurer gives from,
    // to, idCom, from, to, idCom, and all insurers give from, to, from, to.
    return v + v;
}

IssuanceStatistics issuanceStatistics(const QString &from, const QString &to, qint64 idCom, QSqlDatabase db)
{
    IssuanceStatistics r;
    // An invalid connection, which is the default argument, means the program's shared one.
    QSqlQuery q(db.isValid() ? db : Db::connection());
    // The rows are read once from first to last, so the driver need not keep them for going back.
    // This has to be set before the query runs.
    q.setForwardOnly(true);
    // The same test decides the statement's insurer condition and the extra values in
    // issuanceStatisticsValues. If the two differed, the number of bound values would not fit.
    if (!q.prepare(issuanceStatisticsSql(idCom != AllInsurers))) {
        r.error = q.lastError();
        return r;
    }
    for (const QVariant &v : issuanceStatisticsValues(from, to, idCom))
        q.addBindValue(v);
    if (!q.exec()) {
        r.error = q.lastError();
        return r;
    }
    while (q.next()) {
        // Values are read by position, so the order of the outer SELECT's fields must not change
        // without this block.
        GroupIssuance g;
        g.idInsgr = q.value(0).toLongLong();
        g.group = q.value(1).toString();
        g.count = optionalInt(q.value(2));
        g.value = optionalInt(q.value(3));
        g.surcharge = optionalInt(q.value(4));
        g.discount = optionalInt(q.value(5));
        // A group without a count has no revision in the window and adds nothing. With a count, a
        // sum can still be NULL, for instance the discount when no receipt exists, and then adds
        // 0.
        if (g.count) {
            r.totalCount += *g.count;
            r.totalValue += g.value.value_or(0);
            r.totalSurcharge += g.surcharge.value_or(0);
            r.totalDiscount += g.discount.value_or(0);
        }
        r.rows << g;
    }
    // next() returns false at the end of the rows and also on a failure, so the error must be
    // checked before the result is marked ok. Rows read before a failure stay in the result, so
    // callers must test ok first.
    if (q.lastError().isValid()) {
        r.error = q.lastError();
        return r;
    }
    r.ok = true;
    return r;
}

QList<ListColumn> issuanceStatisticsColumns()
{
    QList<ListColumn> cols = columnsOf(PolicyReportColumnTexts::IssuanceStatColumns());
    for (ListColumn &c : cols) {
        // The statement fixes the group order itself. The widths below also replace the 70 that
        // columnOf gave the two integer columns.
        c.notSortable();
        // Wide enough for the titles and the longest group's name.
        if (c.field == QLatin1String("idInsgr"))
            c.width = 50;
        else if (c.field == QLatin1String("Ins_Group"))
            c.width = 230;
        else
            c.width = 140;
    }
    return cols;
}

// ---- Issuance list -------------------------------------------------------------------------------

QString issuanceListSelect()
{
    // A CROSS JOIN here carries no ON of its own, so the conditions linking policies, lines and
    // revisions stand in the ON of the tbl_Elhaghi_Type join. Dropping them would pair every
    // policy with every line and revision.
    return QStringLiteral(
               "SELECT tbl_Ins.InsNo, tbl_Ins.copon_lack, tbl_Ins.Subject_Name, tbl_Ins.Subject_Address,"
               " tbl_Ins.Subject_No, tbl_Rev.idRev, tbl_Rev.idIns, tbl_Rev.Rev, tbl_Rev.ArchiveNo,"
               " tbl_Rev.Issue_Date, tbl_Rev.Start_Date, tbl_Rev.End_Date, tbl_Rev.pay_Ins_Cost,"
               " tbl_Rev.pay_Ins_Surcharge, tbl_Rev.rec_Ins_Discount, tbl_Rev.idElType,"
               " tbl_Ins_Group.idInsgr, tbl_Ins_Group.Ins_Group, tbl_Company.idCom, tbl_Company.Company_Name,"
               " tbl_Ins_SubGroup.idInSbGr, tbl_Ins_SubGroup.Ins_SubGroup, tbl_Customer.idCust,"
               " tbl_Customer.Cust_Name, tbl_Customer.Cust_Family, tbl_Customer.Cust_Mobile_1,"
               " tbl_Customer.Cust_Mobile_2, tbl_Customer.Cust_CompCode, tbl_Customer.Cust_Work_Address,"
               " tbl_Customer.Cust_Work_Tel, tbl_Visitors.idVs, tbl_Visitors.VisitorCode,"
               " tbl_Visitors.Visitor_Name, tbl_Visitors.Visitor_Family, tbl_Visitors.Visitor_Mobile_1,"
               " tbl_Visitors.Visitor_Mobile_2, tbl_Ins.Void, tbl_Ins.Void_Date, tbl_Rev.DontRepeat,"
               " %1 AS Cust_FN, %2 AS Vis_FN FROM ")
               .arg(joinedNameSql(QStringLiteral("tbl_Customer.Cust_Family"), QStringLiteral("tbl_Customer.Cust_Name")),
                    joinedNameSql(QStringLiteral("tbl_Visitors.Visitor_Family"),
                                  QStringLiteral("tbl_Visitors.Visitor_Name"))) +
           // The document chain led by the policies: CROSS JOIN keeps them the outer loop, so that
           // the list is read in the order of the policy number's index (its first page without
           // sorting every revision in the window) and an insurer's list walks the same order.
           QStringLiteral(
               "tbl_Ins CROSS JOIN tbl_Ins_SubGroup CROSS JOIN tbl_Rev"
               " INNER JOIN tbl_Elhaghi_Type ON tbl_Elhaghi_Type.idElType = tbl_Rev.idElType"
               " AND tbl_Ins_SubGroup.idInSbGr = tbl_Ins.idInSbGr AND tbl_Rev.idIns = tbl_Ins.idIns"
               " INNER JOIN tbl_Customer ON tbl_Customer.idCust = tbl_Ins.idCust"
               " INNER JOIN tbl_Visitors ON tbl_Visitors.idVs = tbl_Ins.idVs"
               " INNER JOIN tbl_Company ON tbl_Company.idCom = tbl_Ins_SubGroup.idCom"
               " INNER JOIN tbl_Ins_Group ON tbl_Ins_Group.idInsgr = tbl_Ins_SubGroup.idInsgr");
}

// Revisions of one policy share its number, so the tie-break gives them a steady order from page
// to page. The collation must match the index's for the index to serve the order.
QString issuanceListOrder() { return QStringLiteral("tbl_Ins.InsNo COLLATE NOCASE DESC, ") + issuanceListTieBreak(); }

QString issuanceListTieBreak() { return QStringLiteral("tbl_Rev.idRev DESC"); }

QList<ListColumn> issuanceListColumns()
{
    QList<ListColumn> cols = policyListColumns();
    // As text, through the policy number's own index (unique without regard to case).
    cols[ColumnIndex(cols, QStringLiteral("InsNo"))].withOrderBy(QStringLiteral("tbl_Ins.InsNo COLLATE NOCASE"));
    return cols;
}

SqlFilter issuanceListFilter(const QString &from, const QString &to, qint64 idCom)
{
    // The values come out as from, to and then idCom, if there is one.
    return issueWindow(from, to) && insurerFilter(idCom);
}

QList<ReportTotal> issuanceListTotals(const QString &from, const QString &to, qint64 idCom)
{
    // Only the tables needed for the filter and the sign are joined: tbl_Ins leads to
    // tbl_Ins_SubGroup for the insurer, and tbl_Elhaghi_Type supplies WF.
    const QString from_ = QStringLiteral(
        " FROM tbl_Rev INNER JOIN tbl_Elhaghi_Type ON tbl_Elhaghi_Type.idElType = tbl_Rev.idElType"
        " INNER JOIN tbl_Ins ON tbl_Ins.idIns = tbl_Rev.idIns"
        " INNER JOIN tbl_Ins_SubGroup ON tbl_Ins_SubGroup.idInSbGr = tbl_Ins.idInSbGr");
    const SqlFilter f = issuanceListFilter(from, to, idCom);
    QList<ReportTotal> t;
    t << ReportTotal{QStringLiteral("SELECT COUNT(*)") + from_, f};
    // The count is not weighted but these sums are: premiums of 500 with WF 1 and 200 with WF -1
    // give a total of 300 from two revisions. Column names cannot be bound, so they come from this
    // fixed list. The order of the totals is part of the result.
    for (const char *col : {"pay_Ins_Cost", "pay_Ins_Surcharge", "rec_Ins_Discount"})
        t << ReportTotal{QStringLiteral("SELECT CAST(SUM(tbl_Rev.%1 * tbl_Elhaghi_Type.WF) AS BIGINT)")
                                 .arg(QLatin1String(col)) +
                             from_,
                         f};
    return t;
}

} // namespace PolicyReports
