/*
 * Writes a small, known set of insurance rows into the tables and returns their ids, so that a
 * test knows which payments a commission run should find. The ids link the helpers in one
 * direction: company, line, policy revision, instalment, payment; a parent row has to exist before
 * its child is written. Columns that the callers do not choose get fixed values in the SQL. The
 * rows live in the open database, so a test creates its TestDb first, and smallOffice() then walks
 * the whole chain and returns the ids that tests refer to.
 */
#include "commissionoffice.h"

#include "common/database.h"

#include <QtTest>

namespace Office {

int company(const QString &name)
{
    return insert(QStringLiteral("INSERT INTO tbl_Company (Company_Name) VALUES (?)"), {name});
}

// Returns the id that lifeRate(), share() and policy() take as idInSbGr. The isLifeIns flag
// follows from the group (5 gives 1, any other group 0), so a caller cannot pass a flag that
// contradicts its group.
int line(int idCom, int group, const QString &name, const LineRates &r)
{
    return insert(QStringLiteral("INSERT INTO tbl_Ins_SubGroup (idCom, idInsgr, Ins_SubGroup, isLifeIns, Visit_Rate, "
                                 "Issuance_Rate, Method, Cost_FirstYear_Rate, Asset_FirstYear_Rate) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {idCom, group, name, group == 5 ? 1 : 0, r.visit, r.issuance, r.method, r.costFirstYear,
                   r.assetFirstYear});
}

void lifeRate(int idInSbGr, int year, double portion, double vosool)
{
    insert(QStringLiteral("INSERT INTO tbl_Life_Rate (idInSbGr, nLifeYear, Life_Portion_Rate, Life_Vosool_Rate) "
                          "VALUES (?, ?, ?, ?)"),
           {idInSbGr, year, portion, vosool});
}

int visitor(int code, const QString &family, const QString &name)
{
    return insert(QStringLiteral("INSERT INTO tbl_Visitors (VisitorCode, Visitor_Family, Visitor_Name) VALUES (?, ?, ?)"),
                  {code, family, name});
}

void share(int idVs, int idInSbGr, double rate)
{
    insert(QStringLiteral("INSERT INTO tbl_VisRate (idVs, idInSbGr, Visitor_Rate) VALUES (?, ?, ?)"),
           {idVs, idInSbGr, rate});
}

// The company code is built from the family name alone, so two customers of one family would get
// the same code.
int customer(const QString &family, const QString &name)
{
    return insert(QStringLiteral("INSERT INTO tbl_Customer (Cust_Family, Cust_Name, Cust_CompCode) VALUES (?, ?, ?)"),
                  {family, name, QStringLiteral("C-") + family});
}

// Writes two rows, the policy and its base revision '0', and returns the revision's id because
// instalments hang on revisions. An empty archive number becomes "A-" plus the policy number, so
// F-1 is filed as A-F-1.
int policy(int idInSbGr, int idCust, int idVs, const QString &insNo, qint64 costFirstYear, qint64 assetFirstYear,
           int voidState, const QString &archiveNo)
{
    const int idIns = insert(QStringLiteral("INSERT INTO tbl_Ins (idInSbGr, idCust, idVs, InsNo, Void) VALUES (?, ?, ?, ?, ?)"),
                             {idInSbGr, idCust, idVs, insNo, voidState});
    return insert(QStringLiteral("INSERT INTO tbl_Rev (idIns, Rev, idElType, ArchiveNo, Issue_Date, Start_Date, End_Date, "
                                 "Ins_Cost_FirstYear, Ins_Asset_FirtsYear) "
                                 "VALUES (?, '0', 0, ?, '1402/01/01', '1402/01/01', '1403/01/01', ?, ?)"),
                  {idIns, archiveNo.isEmpty() ? QStringLiteral("A-") + insNo : archiveNo, costFirstYear, assetFirstYear});
}

// Goes back from the id that policy() returns to the policy id that endorsement() needs. A
// revision that does not exist gives 0.
int policyOfRevision(int idRev)
{
    return scalar(QStringLiteral("SELECT idIns FROM tbl_Rev WHERE idRev = ?"), {idRev}).value_or(QVariant()).toInt();
}

int endorsement(int idIns, int kind, const QString &rev, qint64 costFirstYear, qint64 assetFirstYear)
{
    return insert(QStringLiteral("INSERT INTO tbl_Rev (idIns, Rev, idElType, Issue_Date, Start_Date, End_Date, "
                                 "Ins_Cost_FirstYear, Ins_Asset_FirtsYear) "
                                 "VALUES (?, ?, ?, '1402/03/01', '1402/03/01', '1403/01/01', ?, ?)"),
                  {idIns, rev, kind, costFirstYear, assetFirstYear});
}

int instalment(int idRev, int number, qint64 cost, qint64 surcharge, int lifeYear)
{
    return insert(QStringLiteral("INSERT INTO tbl_pay_Aghsat (idRev, pay_Ghest_No, pay_Ghest_Date, pay_Ghest_Cost, "
                                 "pay_Ghest_Surcharge, pay_nLifeYear) VALUES (?, ?, '1402/02/01', ?, ?, ?)"),
                  {idRev, number, cost, surcharge, lifeYear});
}

int payment(int idPayGhest, qint64 amount, const QString &date)
{
    // The values follow the column list, date before amount, which is the reverse of the
    // parameters.
    return insert(QStringLiteral("INSERT INTO tbl_Payments (idPayGhest, idPay_Type, Payment_Date, Payment) "
                                 "VALUES (?, 3, ?, ?)"),
                  {idPayGhest, date, amount});
}

// The UPDATE has no WHERE, so it applies to every settings row. A failed write ends the test
// program, as later totals would rest on other percentages.
void setTax(double valueAdded, double withholding)
{
    if (!execSql(QStringLiteral("UPDATE tbl_Setting SET Maliat_Afzoode = ?, Maliat_Taklifi = ?"),
                 {valueAdded, withholding}))
        qFatal("tax percentages not written");
}

Commission::Selection year1402(Commission::Viewpoint v, int idVs)
{
    Commission::Selection s;
    s.viewpoint = v;
    s.idVs = idVs;
    s.from = QStringLiteral("1402/01/01");
    s.to = QStringLiteral("1402/12/29");
    return s;
}

// Parents come before children throughout, and each payment is there to be counted or left out for
// one particular reason.
Ids smallOffice()
{
    Ids ids;
    setTax(9, 5);
    ids.insurerA = company(QStringLiteral("بیمه الف"));
    ids.insurerB = company(QStringLiteral("بیمه ب"));
    const int fireA = line(ids.insurerA, 3, QStringLiteral("آتش سوزی"), {10, 2});
    const int motorA = line(ids.insurerA, 1, QStringLiteral("ثالث"), {7.5, 1.25});
    const int fireB = line(ids.insurerB, 3, QStringLiteral("آتش سوزی"), {12, 3});
    int life[3];
    life[0] = line(ids.insurerA, Commission::LifeGroup, QStringLiteral("عمر یک"), {10, 2, 1, 40, 10});
    life[1] = line(ids.insurerA, Commission::LifeGroup, QStringLiteral("عمر دو"), {10, 2, 2, 40, 10});
    life[2] = line(ids.insurerB, Commission::LifeGroup, QStringLiteral("عمر سه"), {11, 1, 3, 35, 15});
    // Policy years 1 and 2 get a rate row; year 0 gets none, which the last life payment below
    // relies on.
    for (int l : life) {
        lifeRate(l, 1, 40, 5);
        lifeRate(l, 2, 20, 5);
    }
    ids.marketer = visitor(12, QStringLiteral("احمدی"), QStringLiteral("مریم"));
    ids.noShares = visitor(13, QStringLiteral("کریمی"));
    // fireB is left out, so the marketer's own policy F-2 has no share row behind it.
    for (int l : {fireA, motorA, life[0], life[1], life[2]})
        share(ids.marketer, l, 40);
    const int cust = customer(QStringLiteral("رضایی"), QStringLiteral("علی"));

    const int fire = policy(fireA, cust, ids.marketer, QStringLiteral("F-1"));
    const int g1 = instalment(fire, 1, 3000000, 150000);
    payment(g1, 1500000, QStringLiteral("1402/01/01"));
    payment(g1, 1500000, QStringLiteral("1401/12/29")); // a day before the window
    // The amounts of the endorsement are stored positive; kind 2 on its revision is what marks
    // them as a decrease.
    const int dec = endorsement(policyOfRevision(fire), 2, QStringLiteral("1"));
    ids.decreasingPay = payment(instalment(dec, 0, 800000, 40000), 800000, QStringLiteral("1402/06/15"));

    const int motor = policy(motorA, cust, ids.marketer, QStringLiteral("M-1"), 0, 0, 1); // cancelled
    ids.cancelledPay = payment(instalment(motor, 1, 2333333, 111111), 777777, QStringLiteral("1402/12/29"));
    payment(instalment(motor, 2, 1000000), 1000000, QStringLiteral("1403/01/01")); // a day after

    const int other = policy(fireB, cust, ids.marketer, QStringLiteral("F-2"));
    ids.otherInsurerPay = payment(instalment(other, 1, 5000000, 250000), 4999999, QStringLiteral("1402/03/03"));
    const int stranger = policy(fireA, cust, ids.noShares, QStringLiteral("F-3"));
    payment(instalment(stranger, 1, 900000), 900000, QStringLiteral("1402/04/04"));

    // Each cost divides by three: 12,000,000 gives three first-year instalments of 4,000,000. Only
    // the first is paid, one rial short (3,999,999), so the commission is worked out on an uneven
    // amount. The fourth instalment belongs to policy year 2.
    const qint64 costs[3] = {12000000, 9000000, 15000000};
    for (int k = 0; k < 3; ++k) {
        const int rev = policy(life[k], cust, ids.marketer, QStringLiteral("L-%1").arg(k + 1), costs[k], 30000000);
        const int a = instalment(rev, 1, costs[k] / 3, 0, 1);
        instalment(rev, 2, costs[k] / 3, 0, 1);
        instalment(rev, 3, costs[k] / 3, 0, 1);
        ids.lifePay[k] = payment(a, costs[k] / 3 - 1, QStringLiteral("1402/02/02"));
        payment(instalment(rev, 4, 7000000, 0, 2), 7000000, QStringLiteral("1402/11/11"));
        payment(instalment(rev, 5, 500000, 0, 0), 500000, QStringLiteral("1402/11/12")); // no policy year
    }
    return ids;
}


} // namespace Office
