// What the party tests need besides the insurer fixture: a line of an insurer found or made by
// name, the account row of a party, and a cash document booked on an account.
#pragma once

#include "insurerfixture.h"

namespace fx {

inline int addLine(const QString &insurer, int group = 3, const QString &title = QStringLiteral("line"))
{
    int idCom = scalar(QStringLiteral("SELECT idCom FROM tbl_Company WHERE Company_Name = ?"), {insurer}, -1).toInt();
    if (idCom < 0)
        idCom = company(insurer);
    return line(idCom, group, title);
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
        idCash = insert(QStringLiteral("INSERT INTO tbl_Cash (Cash_Name) VALUES ('box')"), {});
    return insert(QStringLiteral("INSERT INTO tbl_DeWi (idCash, idAcc, idStWF, DeWi_No, idDeWi_Type, DeWi_Value, "
                                 "dw_WF) VALUES (?, ?, 1, ?, 3, 1000, 1)"),
                  {idCash, idAcc, number});
}

} // namespace fx
