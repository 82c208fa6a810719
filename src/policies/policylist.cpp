// The queries behind the policy form's list and lookup boxes.
#include "policies/policylist.h"

#include "common/database.h"
#include "common/insurancegroups.h"
#include "platform/serversql.h"

namespace {

const QStringList Columns = {
    "InsNo",          "copon_lack",      "Subject_Name",    "Subject_Address",  "Subject_No",   "idRev",
    "idIns",          "Rev",             "ArchiveNo",       "Issue_Date",       "Start_Date",   "End_Date",
    "End_Date_Old",   "pay_Ins_Cost",    "pay_Ins_Surcharge", "pay_Due_Date",   "pay_Ghest_Count",
    "pay_Ghest_Type", "pay_Ghest_Cost",  "pay_Prepayment",  "rec_Ins_Cost",     "rec_Ins_Discount",
    "rec_Due_Date",   "rec_Ghest_Count", "rec_Ghest_Cost",  "rec_Prepayment",   "idElType",     "Elhaghi_Note",
    "idInsgr",        "Ins_Group",       "idCom",           "Company_Name",     "idInSbGr",     "Ins_SubGroup",
    "idCust",         "Cust_Name",       "Cust_Family",     "Cust_Mobile_1",    "Cust_Work_Address",
    "Cust_Work_Tel",  "idVs",            "VisitorCode",     "Visitor_Name",     "Visitor_Family", "Void",
    "Void_Date",      "DontRepeat",      "Cust_CompCode",   "Cust_FN",          "Vis_FN",       "Cust_MeliCode"};

} // namespace

QString PolicyGroupListSql()
{
    return QStringLiteral(
        "SELECT * FROM (SELECT i.InsNo, i.copon_lack, i.Subject_Name, i.Subject_Address, i.Subject_No, r.idRev, "
        "r.idIns, r.Rev, r.ArchiveNo, r.Issue_Date, r.Start_Date, r.End_Date, r.End_Date_Old, r.pay_Ins_Cost, "
        "r.pay_Ins_Surcharge, r.pay_Due_Date, r.pay_Ghest_Count, r.pay_Ghest_Type, r.pay_Ghest_Cost, "
        "r.pay_Prepayment, r.rec_Ins_Cost, r.rec_Ins_Discount, r.rec_Due_Date, r.rec_Ghest_Count, "
        "r.rec_Ghest_Cost, r.rec_Prepayment, r.idElType, r.Elhaghi_Note, g.idInsgr, g.Ins_Group, c.idCom, "
        "c.Company_Name, s.idInSbGr, s.Ins_SubGroup, cu.idCust, cu.Cust_Name, cu.Cust_Family, cu.Cust_Mobile_1, "
        "cu.Cust_Work_Address, cu.Cust_Work_Tel, v.idVs, v.VisitorCode, v.Visitor_Name, v.Visitor_Family, "
        "i.Void, i.Void_Date, r.DontRepeat, cu.Cust_CompCode, "
        "CASE WHEN trim(COALESCE(cu.Cust_Name, '')) <> '' THEN cu.Cust_Family || '، ' || cu.Cust_Name "
        "ELSE cu.Cust_Family END AS Cust_FN, "
        "CASE WHEN trim(COALESCE(v.Visitor_Name, '')) <> '' THEN v.Visitor_Family || '، ' || v.Visitor_Name "
        "ELSE v.Visitor_Family END AS Vis_FN, cu.Cust_MeliCode "
        // The revisions lead (CROSS JOIN keeps them the outer loop): the list is read in the order
        // of their index by kind and issue date, so its first page never waits for a sort of the
        // whole group, also once ANALYZE has told the planner how few kinds there are.
        "FROM tbl_Rev r "
        "CROSS JOIN tbl_Ins i ON i.idIns = r.idIns "
        "INNER JOIN tbl_Ins_SubGroup s ON s.idInSbGr = i.idInSbGr "
        "INNER JOIN tbl_Company c ON c.idCom = s.idCom "
        "INNER JOIN tbl_Ins_Group g ON g.idInsgr = s.idInsgr "
        "INNER JOIN tbl_Customer cu ON cu.idCust = i.idCust "
        "INNER JOIN tbl_Visitors v ON v.idVs = i.idVs) AS q");
}

SqlFilter PolicyGroupFilter(int idInsgr)
{
    return SqlFilter{QStringLiteral("idInsgr = ? AND idElType = 0"), {idInsgr}};
}

bool IsPolicyGroupListColumn(const QString &column)
{
    // A name in any case, as SQL reads names (a server gives its result's names in lower case).
    return Columns.contains(column, Qt::CaseInsensitive);
}

QString PolicyGroupListStatement(const SqlFilter &filter, const QString &orderBy, bool descending)
{
    const QString column = IsPolicyGroupListColumn(orderBy) ? orderBy : QStringLiteral("Issue_Date");
    const QString sql = PolicyGroupListSql() + filter.whereClause() + QStringLiteral(" ORDER BY ") + column +
                        (descending ? QStringLiteral(" DESC") : QString()) + QStringLiteral(", idIns, idRev");
    // Written as the lists write theirs (their join order SQLite's CROSS JOIN ... ON).
    return ServerSql::on(Db::connection()) ? ServerSql::translate(sql) : sql;
}

std::optional<QList<LineChoice>> PolicyLineChoices(int idCom, int idInsgr, QSqlError *error)
{
    SqlQuery q(QStringLiteral("SELECT idInSbGr, Ins_SubGroup FROM tbl_Ins_SubGroup WHERE idCom = ? AND idInsgr = ? "
                              "ORDER BY Ins_SubGroup COLLATE PERSIAN, idInSbGr"));
    q.bindAll({idCom, idInsgr});
    if (!q.exec()) {
        if (error)
            *error = q.lastError();
        return std::nullopt;
    }
    QList<LineChoice> out;
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toString()});
    return out;
}

// The distinct subjects are found line by line through the index of the policies by line and
// subject, each the next one after the last found: as many steps as there are distinct subjects,
// not a read of every policy of the group.
QString PolicySubjectChoicesSql(bool motor)
{
    return QStringLiteral("WITH RECURSIVE lines(idInSbGr) AS (SELECT idInSbGr FROM tbl_Ins_SubGroup WHERE ") +
           (motor ? MotorGroupCondition(QStringLiteral("idInsgr")) : QStringLiteral("idInsgr = ?")) +
           QStringLiteral("), subjects(idInSbGr, name) AS ("
                          "SELECT idInSbGr, (SELECT i.Subject_Name FROM tbl_Ins i WHERE i.idInSbGr = lines.idInSbGr"
                          " AND i.Subject_Name IS NOT NULL ORDER BY i.Subject_Name LIMIT 1) FROM lines"
                          " UNION ALL "
                          "SELECT idInSbGr, (SELECT i.Subject_Name FROM tbl_Ins i WHERE i.idInSbGr = subjects.idInSbGr"
                          " AND i.Subject_Name > subjects.name ORDER BY i.Subject_Name LIMIT 1) FROM subjects"
                          " WHERE name IS NOT NULL) "
                          // Distinct as stored, then in Persian order: a server orders a DISTINCT only
                          // by what it selects.
                          "SELECT name FROM (SELECT DISTINCT name FROM subjects WHERE name IS NOT NULL) AS d "
                          "ORDER BY name COLLATE PERSIAN");
}

QStringList PolicySubjectChoices(int idInsgr)
{
    const bool motor = IsMotorGroup(idInsgr);
    SqlQuery q(PolicySubjectChoicesSql(motor));
    if (!motor)
        q.bind(idInsgr);
    QStringList out;
    if (q.exec())
        while (q.next())
            if (const QString subject = q.value(0).toString(); !subject.trimmed().isEmpty())
                out << subject;
    return out;
}

QString PolicyVisitorLabel(const QString &family, const QString &name)
{
    const QString f = family.trimmed(), n = name.trimmed();
    return n.isEmpty() ? f : f + QStringLiteral(" , ") + n;
}
