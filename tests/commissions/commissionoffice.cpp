#include "commissionoffice.h"

#include "common/database.h"

#include <QtTest>

namespace Office {

int insert(const QString &sql, const QVariantList &values)
{
    SqlQuery q(sql);
    q.bindAll(values);
    if (!q.exec())
        qFatal("office insert failed: %s", qPrintable(q.lastError().text()));
    return q.lastInsertId().toInt();
}

int company(const QString &name)
{
    return insert(QStringLiteral("INSERT INTO tbl_Company (Company_Name) VALUES (?)"), {name});
}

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

int customer(const QString &family, const QString &name)
{
    return insert(QStringLiteral("INSERT INTO tbl_Customer (Cust_Family, Cust_Name, Cust_CompCode) VALUES (?, ?, ?)"),
                  {family, name, QStringLiteral("C-") + family});
}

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
    return insert(QStringLiteral("INSERT INTO tbl_Payments (idPayGhest, idPay_Type, Payment_Date, Payment) "
                                 "VALUES (?, 3, ?, ?)"),
                  {idPayGhest, date, amount});
}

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

} // namespace Office
