// Queries of the customer policy lists.
#include "basedata/customerpolicies.h"

#include "basedata/basedatatexts.h"
#include "basedata/policylists.h"
#include "common/database.h"
#include "common/globals.h"
#include "common/jalali.h"

namespace {

QString joinedName(const QString &family, const QString &name, const QString &alias)
{
    // An Arabic comma and a blank between the two names.
    return QStringLiteral("CASE WHEN TRIM(COALESCE(%2, '')) <> '' THEN %1 || '\u060C ' || %2 ELSE %1 END AS %3")
        .arg(family, name, alias);
}

} // namespace

namespace CustomerPolicies {

QString policyListSql()
{
    return QStringLiteral("SELECT * FROM (SELECT p.*, ") +
           joinedName(QStringLiteral("p.Cust_Family"), QStringLiteral("p.Cust_Name"), QStringLiteral("Cust_FN")) +
           QStringLiteral(", ") +
           joinedName(QStringLiteral("p.Visitor_Family"), QStringLiteral("p.Visitor_Name"), QStringLiteral("Vis_FN")) +
           QStringLiteral(" FROM (") + PolicyListSql() + QStringLiteral(") AS p) AS cp");
}

SqlFilter customerFilter(int idCust)
{
    // The customer's policies find their revisions by the policy: the kind ("+") is only checked,
    // else every base revision of the window would be walked for each policy of the customer.
    return SqlFilter{QStringLiteral("idCust = ? AND +idElType = 0"), {idCust}};
}

SqlFilter issueWindowFilter(const QString &from, const QString &to)
{
    return SqlFilter{QStringLiteral("Issue_Date >= ? AND Issue_Date <= ?"), {from, to}};
}

SqlFilter customerRevisionsFilter(int idCust) { return SqlFilter{QStringLiteral("idCust = ?"), {idCust}}; }

FieldCheck checkWindow(QString &from, QString &to)
{
    from = DateBoxText(from);
    to = DateBoxText(to);
    const QString tail = Party::CrCr + Vars().MsgPleaseCheck;
    if (!IsValidJalaliDate(from))
        return FieldError{QStringLiteral("txt_From_Date"), BdTexts::ReportFromWrong + tail};
    if (!IsValidJalaliDate(to))
        return FieldError{QStringLiteral("txt_To_Date"), BdTexts::ReportToWrong + tail};
    if (from > to)
        return FieldError{QStringLiteral("txt_To_Date"), BdTexts::ReportToBeforeFrom + tail};
    return std::nullopt;
}

QString windowStart() { return EarliestReportDate; }

std::optional<int> revisionCount(QSqlDatabase db)
{
    const std::optional<QVariant> v =
        scalar(QStringLiteral("SELECT COUNT(*) FROM tbl_Rev INNER JOIN tbl_Ins ON tbl_Ins.idIns = tbl_Rev.idIns"), {},
               QVariant(), nullptr, db.isValid() ? db : Db::connection());
    if (!v)
        return std::nullopt;
    return v->toInt();
}

} // namespace CustomerPolicies
