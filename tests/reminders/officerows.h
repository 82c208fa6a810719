// Small helpers that write the rows of a test office: parties, lines, policies with their
// revisions, instalments and settlements. Each returns the new row's id and fails the test on error.
#pragma once

#include "common/database.h"
#include "common/globals.h"
#include "testdb.h"

#include <QTest>

namespace OfficeRows {

// The windows the reminder tests build their offices around: a month of instalments inside a
// wider life window, a month of renewals, three weeks of cheques, and birthdays across the new year.
inline ReminderWindows sampleWindows()
{
    ReminderWindows w;
    w.DateAfter_Ghest = QStringLiteral("1402/05/01");
    w.DateBefor_Ghest = QStringLiteral("1402/05/31");
    // The life window contains the non-life one, so a non-life row in it must still stay out.
    w.DateAfter_Life = QStringLiteral("1402/04/10");
    w.DateBefor_Life = QStringLiteral("1402/06/10");
    w.DateAfter_Repeat = QStringLiteral("1402/05/10");
    w.DateBefor_Repeat = QStringLiteral("1402/06/09");
    w.DateAfter_Check = QStringLiteral("1402/05/05");
    w.DateBefor_Check = QStringLiteral("1402/05/25");
    // Across the new year.
    w.DateAfter_Tavalod = QStringLiteral("1402/12/25");
    w.DateBefor_Tavalod = QStringLiteral("1403/01/05");
    return w;
}

using ::insert;

inline int customer(const QString &family, const QString &birth = QStringLiteral("0000/00/00"),
                    const QString &name = QStringLiteral("نام"))
{
    return insert(QStringLiteral("INSERT INTO tbl_Customer (Cust_Family, Cust_Name, Cust_BD) VALUES (?, ?, ?)"),
                  {family, name, birth});
}

inline int visitor(int code, const QString &family, const QString &name = QStringLiteral("نام"))
{
    return insert(QStringLiteral("INSERT INTO tbl_Visitors (VisitorCode, Visitor_Family, Visitor_Name) VALUES (?, ?, ?)"),
                  {code, family, name});
}

inline int company(const QString &name)
{
    return insert(QStringLiteral("INSERT INTO tbl_Company (Company_Name) VALUES (?)"), {name});
}

inline int line(int idCom, int group, const QString &title)
{
    return insert(QStringLiteral("INSERT INTO tbl_Ins_SubGroup (idCom, idInsgr, Ins_SubGroup) VALUES (?, ?, ?)"),
                  {idCom, group, title});
}

struct Policy
{
    int idIns = 0;
    int idRev = 0; // the base revision
};

inline Policy policy(int idLine, int idCust, int idVs, const QString &insNo, int voidState = 0,
                     bool couponLack = false, const QString &endDate = QStringLiteral("1410/01/01"),
                     const QString &issueDate = QStringLiteral("1390/01/01"), bool dontRepeat = false)
{
    Policy p;
    p.idIns = insert(QStringLiteral("INSERT INTO tbl_Ins (idInSbGr, idCust, idVs, InsNo, Void, copon_lack)"
                                    " VALUES (?, ?, ?, ?, ?, ?)"),
                     {idLine, idCust, idVs, insNo, voidState, couponLack ? 1 : 0});
    p.idRev = insert(QStringLiteral("INSERT INTO tbl_Rev (idIns, Rev, idElType, End_Date, Issue_Date, DontRepeat)"
                                    " VALUES (?, '0', 0, ?, ?, ?)"),
                     {p.idIns, endDate, issueDate, dontRepeat ? 1 : 0});
    return p;
}

inline int endorsement(int idIns, const QString &rev, const QString &endDate = QStringLiteral("1410/01/01"),
                       const QString &issueDate = QStringLiteral("1390/01/01"))
{
    return insert(QStringLiteral("INSERT INTO tbl_Rev (idIns, Rev, idElType, End_Date, Issue_Date)"
                                 " VALUES (?, ?, 1, ?, ?)"),
                  {idIns, rev, endDate, issueDate});
}

// Payable ("pay") or receivable ("rec") instalment.
inline int instalment(const char *side, int idRev, int no, const QString &date, qint64 cost,
                      bool settled = false)
{
    const QString s = QString::fromLatin1(side);
    return insert(QStringLiteral("INSERT INTO tbl_%1_Aghsat (idRev, %1_Ghest_No, %1_Ghest_Date, %1_Ghest_Cost, %1_Condition)"
                                 " VALUES (?, ?, ?, ?, ?)")
                      .arg(s),
                  {idRev, no, date, cost, settled ? 1 : 0});
}

// A payment (kind 1 is a cheque) against a payable instalment.
inline int payment(int idPayGhest, int kind, const QString &date, qint64 amount, const QString &chequeNo,
                   const QVariant &cleared = QVariant())
{
    return insert(QStringLiteral("INSERT INTO tbl_Payments (idPayGhest, idPay_Type, Payment_Date, Payment, No_Fish,"
                                 " Bank_Name, Shobe_Name, CheckPass_Date) VALUES (?, ?, ?, ?, ?, 'ملت', 'مرکزی', ?)"),
                  {idPayGhest, kind, date, amount, chequeNo, cleared});
}

inline int receipt(int idRecGhest, int kind, const QString &date, qint64 amount, const QString &chequeNo,
                   const QVariant &cleared = QVariant())
{
    return insert(QStringLiteral("INSERT INTO tbl_Receives (idRecGhest, idRec_Type, Receive_Date, Receive, No_Fish,"
                                 " Bank_Name, Shobe_Name, CheckPass_Date) VALUES (?, ?, ?, ?, ?, 'ملت', 'مرکزی', ?)"),
                  {idRecGhest, kind, date, amount, chequeNo, cleared});
}

} // namespace OfficeRows
