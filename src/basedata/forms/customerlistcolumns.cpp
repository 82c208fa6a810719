// The plain customer list columns.
#include "basedata/forms/customerlistcolumns.h"

#include "basedata/forms/bdformtexts.h"
#include "platform/forms/datagrid.h"
#include "platform/sqllistmodel.h"

namespace CustomerLists {

// Describes the customer table as list columns, each tying a database field to its title and, for
// the text columns, a width. The titles are the ones the import expects. Counting the hidden key
// as 0, the places agree with those the worksheet reader uses: national code 3, birth date 5,
// mobiles 6 and 7, telephones and fax 9, 10 and 12. Moving or inserting a column breaks that
// agreement.
QList<ListColumn> tableColumns()
{
    using namespace BdFormTexts;
    // The key is in the list so that a row can be identified, but it is neither shown nor
    // exported. Family name and first name sort under the PERSIAN collation, given as an explicit
    // order clause; the other columns name none and rely on the default of ListColumn.
    return {ListColumn::hidden(QStringLiteral("idCust")).notExported(),
            ListColumn::text(QStringLiteral("Cust_Family"), IColFamilyCompany, 160)
                .withOrderBy(QStringLiteral("Cust_Family COLLATE PERSIAN")),
            ListColumn::text(QStringLiteral("Cust_Name"), IColName, 110)
                .withOrderBy(QStringLiteral("Cust_Name COLLATE PERSIAN")),
            ListColumn::text(QStringLiteral("Cust_MeliCode"), IColMeliCode, 95),
            ListColumn::text(QStringLiteral("Cust_CompCode"), IColCompCode, 140),
            ListColumn::date(QStringLiteral("Cust_BD"), IColBirthDate),
            ListColumn::text(QStringLiteral("Cust_Mobile_1"), IColMobile1, 95),
            ListColumn::text(QStringLiteral("Cust_Mobile_2"), IColMobile2, 95),
            ListColumn::text(QStringLiteral("Cust_Work_Address"), IColWorkAddress, 180),
            ListColumn::text(QStringLiteral("Cust_Work_Tel"), IColWorkTel, 90),
            ListColumn::text(QStringLiteral("Cust_Work_Fax"), IColFax, 90),
            ListColumn::text(QStringLiteral("Cust_Home_Address"), IColHomeAddress, 180),
            ListColumn::text(QStringLiteral("Cust_Home_Tel"), IColHomeTel, 90),
            ListColumn::text(QStringLiteral("Cust_Job"), IColJob, 110),
            ListColumn::text(QStringLiteral("Cust_Type"), IColCustType, 80),
            ListColumn::text(QStringLiteral("Cust_LegalType"), IColLegalType, 60),
            ListColumn::text(QStringLiteral("Cust_Sex"), IColSex, 50),
            ListColumn::text(QStringLiteral("Cust_FatherName"), IColFather, 90),
            ListColumn::text(QStringLiteral("Cust_CardNo"), IColCardNo, 80),
            ListColumn::text(QStringLiteral("Cust_Card_Sodoor"), IColCardSodoor, 90),
            ListColumn::text(QStringLiteral("Cust_Marreid"), IColMarried, 60),
            ListColumn::text(QStringLiteral("Cust_Email"), IColEmail, 140),
            ListColumn::text(QStringLiteral("Cust_Archive_No"), IColArchiveNo, 80)};
}

} // namespace CustomerLists
