// The policies of an insurer (optionally of one group) and of a marketer: one row per policy, its
// base revision with the number, dates and premium as first issued; endorsements are not rows, and
// cancelled, surrendered and withdrawn policies are listed like the others.
#pragma once

#include "common/sqlfilter.h"

#include <QString>
#include <QStringList>

// Columns: InsNo, Subject_Name, Subject_Address, Subject_No, idRev, idIns, Rev, ArchiveNo,
// Issue_Date, Start_Date, End_Date, pay_Ins_Cost, idElType, idInsgr, Ins_Group, idCom,
// Company_Name, idInSbGr, Ins_SubGroup, idCust, Cust_Name, Cust_Family, Cust_Mobile_1,
// Cust_Mobile_2, Cust_Work_Address, Cust_Work_Tel, idVs, VisitorCode, Visitor_Name,
// Visitor_Family, Void, Void_Date.
QString PolicyListSql();

// The insurer list: one insurer (or all with -1) and one group (or all with -1).
SqlFilter CompanyPolicyFilter(int idCom, int idInsgr);
// The marketer list.
SqlFilter VisitorPolicyFilter(int idVs);

// Whether `column` is one of the list's columns, so that it may be used to sort.
bool IsPolicyListColumn(const QString &column);
// The full statement: the list with the filter, sorted by `orderBy` (a list column, else InsNo).
QString PolicyListStatement(const SqlFilter &filter, const QString &orderBy, bool descending);

struct PolicyListTotals
{
    int count = 0;
    qint64 premium = 0; // sum of pay_Ins_Cost
    bool ok = true;
};
PolicyListTotals PolicyTotals(const SqlFilter &filter);
