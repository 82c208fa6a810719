// The policy lists by insurer and by marketer.
#include "basedata/policylists.h"

#include "common/database.h"
#include "platform/serversql.h"

namespace {
const QStringList &columns()
{
    static const QStringList c = {
        QStringLiteral("InsNo"),          QStringLiteral("Subject_Name"),      QStringLiteral("Subject_Address"),
        QStringLiteral("Subject_No"),     QStringLiteral("idRev"),             QStringLiteral("idIns"),
        QStringLiteral("Rev"),            QStringLiteral("ArchiveNo"),         QStringLiteral("Issue_Date"),
        QStringLiteral("Start_Date"),     QStringLiteral("End_Date"),          QStringLiteral("pay_Ins_Cost"),
        QStringLiteral("idElType"),       QStringLiteral("idInsgr"),           QStringLiteral("Ins_Group"),
        QStringLiteral("idCom"),          QStringLiteral("Company_Name"),      QStringLiteral("idInSbGr"),
        QStringLiteral("Ins_SubGroup"),   QStringLiteral("idCust"),            QStringLiteral("Cust_Name"),
        QStringLiteral("Cust_Family"),    QStringLiteral("Cust_Mobile_1"),     QStringLiteral("Cust_Mobile_2"),
        QStringLiteral("Cust_Work_Address"), QStringLiteral("Cust_Work_Tel"),  QStringLiteral("idVs"),
        QStringLiteral("VisitorCode"),    QStringLiteral("Visitor_Name"),      QStringLiteral("Visitor_Family"),
        QStringLiteral("Void"),           QStringLiteral("Void_Date")};
    return c;
}
} // namespace

QString PolicyListSql()
{
    return QStringLiteral(
        "SELECT * FROM (SELECT i.InsNo, i.Subject_Name, i.Subject_Address, i.Subject_No, r.idRev, r.idIns, r.Rev, "
        "r.ArchiveNo, r.Issue_Date, r.Start_Date, r.End_Date, r.pay_Ins_Cost, r.idElType, g.idInsgr, g.Ins_Group, "
        "c.idCom, c.Company_Name, s.idInSbGr, s.Ins_SubGroup, cu.idCust, cu.Cust_Name, cu.Cust_Family, "
        "cu.Cust_Mobile_1, cu.Cust_Mobile_2, cu.Cust_Work_Address, cu.Cust_Work_Tel, v.idVs, v.VisitorCode, "
        "v.Visitor_Name, v.Visitor_Family, i.Void, i.Void_Date "
        // The policies lead, in this order of joins (CROSS JOIN keeps it): a list is read through
        // the policies' index of its customer, marketer or policy number, so its first page never
        // waits for a sort of every policy of an insurer or of the office, also once ANALYZE has
        // told the planner how small the insurers' and lines' tables are.
        "FROM tbl_Ins i "
        "CROSS JOIN tbl_Rev r ON r.idIns = i.idIns "
        "CROSS JOIN tbl_Ins_SubGroup s ON s.idInSbGr = i.idInSbGr "
        "CROSS JOIN tbl_Company c ON c.idCom = s.idCom "
        "CROSS JOIN tbl_Ins_Group g ON g.idInsgr = s.idInsgr "
        "CROSS JOIN tbl_Customer cu ON cu.idCust = i.idCust "
        "CROSS JOIN tbl_Visitors v ON v.idVs = i.idVs) AS q");
}

SqlFilter CompanyPolicyFilter(int idCom, int idInsgr)
{
    SqlFilter f{QStringLiteral("idElType = 0"), {}};
    if (idCom != -1)
        f = f && SqlFilter{QStringLiteral("idCom = ?"), {idCom}};
    if (idInsgr != -1)
        f = f && SqlFilter{QStringLiteral("idInsgr = ?"), {idInsgr}};
    return f;
}

SqlFilter VisitorPolicyFilter(int idVs)
{
    return SqlFilter{QStringLiteral("idVs = ? AND idElType = 0"), {idVs}};
}

bool IsPolicyListColumn(const QString &column) { return columns().contains(column); }

QString PolicyListStatement(const SqlFilter &filter, const QString &orderBy, bool descending)
{
    const QString order = IsPolicyListColumn(orderBy) ? orderBy : QStringLiteral("InsNo");
    return PolicyListSql() + filter.whereClause() + QStringLiteral(" ORDER BY ") + order +
           (descending ? QStringLiteral(" DESC") : QString());
}

PolicyListTotals PolicyTotals(const SqlFilter &filter)
{
    PolicyListTotals t;
    // The list's own statement, in the server's words on an office there (as the list runs it).
    const QString sql = QStringLiteral("SELECT COUNT(*), COALESCE(CAST(SUM(pay_Ins_Cost) AS BIGINT), 0) FROM (") +
                        PolicyListSql() + filter.whereClause() + QStringLiteral(") AS t");
    SqlQuery q(ServerSql::on(Db::connection()) ? ServerSql::translate(sql) : sql);
    q.bindAll(filter.values);
    if (!q.exec() || !q.next()) {
        t.ok = false;
        return t;
    }
    t.count = q.value(0).toInt();
    t.premium = q.value(1).toLongLong();
    return t;
}
