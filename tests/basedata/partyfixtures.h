// Small builders of the rows the party tests need around a customer or marketer: an insurance line,
// a policy with its base revision or an endorsement, and a cash document on a party's account.
#pragma once

#include "common/database.h"

#include <QString>
#include <QtTest>

namespace Fixtures {

inline int insertRow(const QString &sql, const QVariantList &values)
{
    SqlQuery q(sql);
    q.bindAll(values);
    if (!q.exec())
        qFatal("fixture failed: %s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
    return q.lastInsertId().toInt();
}

inline int count(const QString &sql, const QVariantList &values = {})
{
    return scalar(sql, values, -1).toInt();
}

// A line of a new insurer in group `group`.
inline int addLine(const QString &insurer, int group = 3, const QString &line = QStringLiteral("line"))
{
    int idCom = scalar(QStringLiteral("SELECT idCom FROM tbl_Company WHERE Company_Name = ?"), {insurer}, -1).toInt();
    if (idCom < 0)
        idCom = insertRow(QStringLiteral("INSERT INTO tbl_Company (Company_Name) VALUES (?)"), {insurer});
    return insertRow(QStringLiteral("INSERT INTO tbl_Ins_SubGroup (idCom, idInsgr, Ins_SubGroup) VALUES (?, ?, ?)"),
                     {idCom, group, line});
}

inline int addVisitor(int code, const QString &family = QStringLiteral("Visitor"))
{
    return insertRow(QStringLiteral("INSERT INTO tbl_Visitors (VisitorCode, Visitor_Family) VALUES (?, ?)"),
                     {code, family});
}

// A policy with its base revision; returns idIns.
inline int addPolicy(int idCust, int idVs, int idInSbGr, const QString &insNo,
                     const QString &issueDate = QStringLiteral("1402/01/15"), qint64 premium = 1000000)
{
    const int idIns =
        insertRow(QStringLiteral("INSERT INTO tbl_Ins (idInSbGr, idCust, idVs, InsNo, Subject_Name, Subject_No) "
                                 "VALUES (?, ?, ?, ?, 'subject', 'S-1')"),
                  {idInSbGr, idCust, idVs, insNo});
    insertRow(QStringLiteral("INSERT INTO tbl_Rev (idIns, Issue_Date, Start_Date, End_Date, pay_Ins_Cost) "
                             "VALUES (?, ?, ?, ?, ?)"),
              {idIns, issueDate, issueDate, QStringLiteral("1403/01/15"), premium});
    return idIns;
}

inline int addEndorsement(int idIns, const QString &rev, const QString &issueDate)
{
    return insertRow(QStringLiteral("INSERT INTO tbl_Rev (idIns, Rev, idElType, Issue_Date) VALUES (?, ?, 1, ?)"),
                     {idIns, rev, issueDate});
}

// The account row of a party: kind '01' marketer, '02' customer; -1 when none.
inline int accountOf(const QString &kind, int owner)
{
    return scalar(QStringLiteral("SELECT idAcc FROM tbl_Accounts WHERE acc_Parrent = ? AND idParrent = ?"),
                  {kind, owner}, -1)
        .toInt();
}

// A deposit document booked on the account.
inline int addCashDocument(int idAcc, const QString &number)
{
    int idCash = scalar(QStringLiteral("SELECT idCash FROM tbl_Cash LIMIT 1"), {}, -1).toInt();
    if (idCash < 0)
        idCash = insertRow(QStringLiteral("INSERT INTO tbl_Cash (Cash_Name) VALUES ('box')"), {});
    return insertRow(QStringLiteral("INSERT INTO tbl_DeWi (idCash, idAcc, idStWF, DeWi_No, idDeWi_Type, DeWi_Value, "
                                    "dw_WF) VALUES (?, ?, 1, ?, 3, 1000, 1)"),
                     {idCash, idAcc, number});
}

} // namespace Fixtures
