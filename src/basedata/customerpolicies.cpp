// Queries of the customer policy lists.
#include "basedata/customerpolicies.h"

#include "basedata/basedatatexts.h"
#include "common/database.h"
#include "common/globals.h"
#include "common/jalali.h"

namespace {

const QString kColumns = QStringLiteral(
    "tbl_Ins.InsNo, %1tbl_Ins.Subject_Name, tbl_Ins.Subject_Address, tbl_Ins.Subject_No, tbl_Rev.idRev, "
    "tbl_Rev.idIns, tbl_Rev.Rev, tbl_Rev.ArchiveNo, tbl_Rev.Issue_Date, tbl_Rev.Start_Date, tbl_Rev.End_Date, "
    "tbl_Rev.End_Date_Old, tbl_Rev.pay_Ins_Cost, tbl_Rev.pay_Ins_Surcharge, tbl_Rev.pay_Due_Date, "
    "tbl_Rev.pay_Ghest_Count, tbl_Rev.pay_Ghest_Type, tbl_Rev.pay_Ghest_Cost, tbl_Rev.pay_Prepayment, "
    "tbl_Rev.rec_Ins_Cost, tbl_Rev.rec_Ins_Discount, tbl_Rev.rec_Due_Date, tbl_Rev.rec_Ghest_Count, "
    "tbl_Rev.rec_Ghest_Cost, tbl_Rev.rec_Prepayment, tbl_Rev.idElType, tbl_Rev.Elhaghi_Note, "
    "tbl_Ins_Group.idInsgr, tbl_Ins_Group.Ins_Group, tbl_Company.idCom, tbl_Company.Company_Name, "
    "tbl_Ins_SubGroup.idInSbGr, tbl_Ins_SubGroup.Ins_SubGroup, tbl_Customer.idCust, tbl_Customer.Cust_Name, "
    "tbl_Customer.Cust_Family, tbl_Customer.Cust_Mobile_1, tbl_Customer.Cust_Work_Address, "
    "tbl_Customer.Cust_Work_Tel, tbl_Visitors.idVs, tbl_Visitors.VisitorCode, tbl_Visitors.Visitor_Name, "
    "tbl_Visitors.Visitor_Family, tbl_Ins.Void, tbl_Ins.Void_Date");

const QString kFrom = QStringLiteral(
    " FROM tbl_Ins"
    " INNER JOIN tbl_Rev ON tbl_Ins.idIns = tbl_Rev.idIns"
    " INNER JOIN tbl_Customer ON tbl_Customer.idCust = tbl_Ins.idCust"
    " INNER JOIN tbl_Visitors ON tbl_Visitors.idVs = tbl_Ins.idVs"
    " INNER JOIN tbl_Ins_SubGroup ON tbl_Ins_SubGroup.idInSbGr = tbl_Ins.idInSbGr"
    " INNER JOIN tbl_Company ON tbl_Company.idCom = tbl_Ins_SubGroup.idCom"
    " INNER JOIN tbl_Ins_Group ON tbl_Ins_Group.idInsgr = tbl_Ins_SubGroup.idInsgr");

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
    return QStringLiteral("SELECT ") + kColumns.arg(QString()) + QStringLiteral(", ") +
           joinedName(QStringLiteral("tbl_Customer.Cust_Family"), QStringLiteral("tbl_Customer.Cust_Name"),
                      QStringLiteral("Cust_FN")) +
           QStringLiteral(", ") +
           joinedName(QStringLiteral("tbl_Visitors.Visitor_Family"), QStringLiteral("tbl_Visitors.Visitor_Name"),
                      QStringLiteral("Vis_FN")) +
           kFrom;
}

QString revisionsSql()
{
    return QStringLiteral("SELECT ") + kColumns.arg(QStringLiteral("tbl_Ins.copon_lack, ")) +
           QStringLiteral(", tbl_Rev.DontRepeat") + kFrom;
}

SqlFilter customerFilter(int idCust)
{
    return SqlFilter{QStringLiteral("tbl_Ins.idCust = ? AND tbl_Rev.idElType = 0"), {idCust}};
}

SqlFilter issueWindowFilter(const QString &from, const QString &to)
{
    return SqlFilter{QStringLiteral("tbl_Rev.Issue_Date >= ? AND tbl_Rev.Issue_Date <= ?"), {from, to}};
}

SqlFilter customerRevisionsFilter(int idCust)
{
    return SqlFilter{QStringLiteral("tbl_Ins.idCust = ?"), {idCust}};
}

FieldCheck checkWindow(QString &from, QString &to)
{
    from = Party::normalizedDateBox(from);
    to = Party::normalizedDateBox(to);
    const QString tail = Party::CrCr + Vars().MsgPleaseCheck;
    if (!IsValidJalaliDate(from))
        return FieldError{QStringLiteral("txt_From_Date"), BdText::ReportFromWrong + tail};
    if (!IsValidJalaliDate(to))
        return FieldError{QStringLiteral("txt_To_Date"), BdText::ReportToWrong + tail};
    if (from > to)
        return FieldError{QStringLiteral("txt_To_Date"), BdText::ReportToBeforeFrom + tail};
    return std::nullopt;
}

QString windowStart() { return BdText::ReportStartDate; }

std::optional<int> revisionCount(QSqlDatabase db)
{
    const QVariant v = scalar(QStringLiteral("SELECT COUNT(*)") + kFrom, {}, QVariant(),
                              db.isValid() ? db : Db::connection());
    if (!v.isValid())
        return std::nullopt;
    return v.toInt();
}

} // namespace CustomerPolicies
