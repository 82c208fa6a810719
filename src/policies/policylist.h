// What the policy form lists and looks up: the base revisions of one insurance group's policies in
// every termination state, the lines of an insurer in the group,
// and the subjects of earlier policies.
#pragma once

#include "common/sqlfilter.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QSqlError;

// Columns: InsNo, copon_lack, Subject_Name, Subject_Address, Subject_No, idRev, idIns, Rev,
// ArchiveNo, Issue_Date, Start_Date, End_Date, End_Date_Old, pay_Ins_Cost, pay_Ins_Surcharge,
// pay_Due_Date, pay_Ghest_Count, pay_Ghest_Type, pay_Ghest_Cost, pay_Prepayment, rec_Ins_Cost,
// rec_Ins_Discount, rec_Due_Date, rec_Ghest_Count, rec_Ghest_Cost, rec_Prepayment, idElType,
// Elhaghi_Note, idInsgr, Ins_Group, idCom, Company_Name, idInSbGr, Ins_SubGroup, idCust, Cust_Name,
// Cust_Family, Cust_Mobile_1, Cust_Work_Address, Cust_Work_Tel, idVs, VisitorCode, Visitor_Name,
// Visitor_Family, Void, Void_Date, DontRepeat, Cust_CompCode, Cust_FN, Vis_FN, Cust_MeliCode.
// Cust_FN and Vis_FN are "family، name" (the family alone without a name).
QString PolicyGroupListSql();
// The base revisions of the group's policies.
SqlFilter PolicyGroupFilter(int idInsgr);
bool IsPolicyGroupListColumn(const QString &column);
// The list with its filter, sorted by a list column (Issue_Date when the name is not one).
QString PolicyGroupListStatement(const SqlFilter &filter, const QString &orderBy = QStringLiteral("Issue_Date"),
                                 bool descending = false);

struct LineChoice
{
    int idInSbGr = 0;
    QString title;
    friend bool operator==(const LineChoice &, const LineChoice &) = default;
};
// The lines of an insurer in a group, by title.
std::optional<QList<LineChoice>> PolicyLineChoices(int idCom, int idInsgr, QSqlError *error = nullptr);
// The distinct subjects of the group's earlier policies (the two motor groups share theirs), in
// Persian order; blank ones left out.
QStringList PolicySubjectChoices(int idInsgr);
// Its statement: the two motor groups' without a value, any other group's with the group as its one.
QString PolicySubjectChoicesSql(bool motor);
// The marketer label of the policy form: "family , name", the family alone without a name.
QString PolicyVisitorLabel(const QString &family, const QString &name);
