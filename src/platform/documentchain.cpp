// The joins of a policy's documents, and the number and subject texts of every list.
#include "platform/documentchain.h"

#include "common/insurancegroups.h"

// `firstTable` is both the start of the FROM and the prefix of its idRev column, so it must be a
// plain table name with that column. It cannot be tbl_Rev, which would then be joined to itself
// under one name.
QString policyLineFrom(const QString &firstTable)
{
    return firstTable +
           QStringLiteral(" INNER JOIN tbl_Rev ON tbl_Rev.idRev = %1.idRev"
                          " INNER JOIN tbl_Ins ON tbl_Ins.idIns = tbl_Rev.idIns"
                          " INNER JOIN tbl_Ins_SubGroup ON tbl_Ins_SubGroup.idInSbGr = tbl_Ins.idInSbGr")
               .arg(firstTable);
}

QString documentChainFrom(const QString &firstTable)
{
    QString from = firstTable;
    // tbl_Rev may itself be the first table; joining it again would make its name ambiguous.
    if (firstTable != QLatin1String("tbl_Rev"))
        from += QStringLiteral(" INNER JOIN tbl_Rev ON tbl_Rev.idRev = %1.idRev").arg(firstTable);
    // The order counts: each join uses a table already named before it. As inner joins, they drop
    // a row that lacks any one of these links.
    from += QStringLiteral(
        " INNER JOIN tbl_Elhaghi_Type ON tbl_Elhaghi_Type.idElType = tbl_Rev.idElType"
        " INNER JOIN tbl_Ins ON tbl_Ins.idIns = tbl_Rev.idIns"
        " INNER JOIN tbl_Customer ON tbl_Customer.idCust = tbl_Ins.idCust"
        " INNER JOIN tbl_Visitors ON tbl_Visitors.idVs = tbl_Ins.idVs"
        " INNER JOIN tbl_Ins_SubGroup ON tbl_Ins_SubGroup.idInSbGr = tbl_Ins.idInSbGr"
        " INNER JOIN tbl_Company ON tbl_Company.idCom = tbl_Ins_SubGroup.idCom"
        " INNER JOIN tbl_Ins_Group ON tbl_Ins_Group.idInsgr = tbl_Ins_SubGroup.idInsgr");
    return from;
}

// Both arguments go into the SQL as they stand, so they must be column expressions and not values.
// A blank or NULL name leaves the family alone, without a comma.
QString joinedNameSql(const QString &familyColumn, const QString &nameColumn)
{
    // An Arabic comma and a blank between the two names.
    return QStringLiteral("CASE WHEN TRIM(COALESCE(%2, '')) <> '' THEN %1 || '\u060C ' || %2 ELSE %1 END")
        .arg(familyColumn, nameColumn);
}

// " 0 " and a blank give an empty text, " 2 " gives "2".
QString RevisionNumberText(const QString &rev)
{
    const QString r = rev.trimmed();
    return r == QLatin1String("0") ? QString() : r;
}

// "1401/2137" with revision "2" gives "1401/2137(2)"; with "0" the number stands alone.
QString PolicyNumberText(const QString &insNo, const QString &rev)
{
    const QString r = RevisionNumberText(rev);
    if (r.isEmpty())
        return insNo;
    return insNo + u'(' + r + u')';
}

QString PolicySubjectText(int idInsgr, const QString &subject, const QString &subjectNo)
{
    QString s = subject;
    // The number is added for motor groups alone, and the last trim removes the blank left in
    // front when the subject is empty.
    if (IsMotorGroup(idInsgr) && !subjectNo.trimmed().isEmpty())
        s += u' ' + subjectNo;
    return s.trimmed();
}

ListColumn PolicyNumberColumn(const QString &caption, const QString &field)
{
    // 130 pixels hold a "1401/2137/1000/12" number in the program's font; a longer one widens it.
    return ListColumn::text(field, caption, 130).withFitToValues();
}
