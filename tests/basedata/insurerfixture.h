// Small rows for the insurer, line and policy-list tests, written straight into the test database.
#pragma once

#include "common/database.h"
#include "platform/serversql.h"
#include "testdb.h"

#include <QSqlRecord>
#include <QString>
#include <QTest>

namespace fx {

using ::insert;

inline int company(const QString &name, bool isMain = false)
{
    return insert(QStringLiteral("INSERT INTO tbl_Company (Company_Name, isMain) VALUES (?, ?)"), {name, isMain ? 1 : 0});
}

inline int line(int idCom, int idInsgr, const QString &title, bool life = false, double issuance = 0,
                double visit = 0, int method = 0, double cost = 0, double asset = 0)
{
    return insert(QStringLiteral("INSERT INTO tbl_Ins_SubGroup (idCom, idInsgr, Ins_SubGroup, isLifeIns, Issuance_Rate, "
                                 "Visit_Rate, Method, Cost_FirstYear_Rate, Asset_FirstYear_Rate) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {idCom, idInsgr, title, life ? 1 : 0, issuance, visit, method, cost, asset});
}

inline int visitor(int code, const QString &family, const QString &name = QString())
{
    return insert(QStringLiteral("INSERT INTO tbl_Visitors (VisitorCode, Visitor_Family, Visitor_Name) VALUES (?, ?, ?)"),
                  {code, family, name});
}

inline int customer(const QString &family, const QString &name = QString(), const QString &mobile = QString())
{
    return insert(QStringLiteral("INSERT INTO tbl_Customer (Cust_Family, Cust_Name, Cust_Mobile_1) VALUES (?, ?, ?)"),
                  {family, name, mobile});
}

// A policy with its base revision; returns idIns.
inline int policy(int idInSbGr, int idCust, int idVs, const QString &insNo, qint64 premium,
                  const QString &issue = QStringLiteral("1402/01/10"), int voidKind = 0)
{
    const int idIns = insert(QStringLiteral("INSERT INTO tbl_Ins (idInSbGr, idCust, idVs, InsNo, Subject_Name, Void) "
                                            "VALUES (?, ?, ?, ?, ?, ?)"),
                             {idInSbGr, idCust, idVs, insNo, QStringLiteral("subject ") + insNo, voidKind});
    insert(QStringLiteral("INSERT INTO tbl_Rev (idIns, Issue_Date, Start_Date, End_Date, pay_Ins_Cost) "
                          "VALUES (?, ?, ?, '1403/01/10', ?)"),
           {idIns, issue, issue, premium});
    return idIns;
}

// An endorsement of kind 1 (increase) or 2 (decrease) numbered `rev`.
inline int endorsement(int idIns, const QString &rev, int kind, qint64 amount)
{
    return insert(QStringLiteral("INSERT INTO tbl_Rev (idIns, Rev, idElType, pay_Ins_Cost) VALUES (?, ?, ?, ?)"),
                  {idIns, rev, kind, amount});
}

// A list's own statement as the list runs it on the office's home (the lists write theirs in the
// file's words and translate them for a server).
inline QString asList(const QString &sql)
{
    return TestDb::onServer() ? ServerSql::translate(sql) : sql;
}

inline int count(const QString &sql, const QVariantList &values = {})
{
    return scalar(sql, values, -1).value().toInt();
}

// Every row of a query as one text per row, for comparing whole tables.
inline QStringList rows(const QString &sql, const QVariantList &values = {})
{
    SqlQuery q(sql);
    q.bindAll(values);
    QStringList out;
    if (!q.exec())
        qFatal("fixture query failed: %s", qPrintable(q.lastError().text()));
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.query().record().count(); ++i)
            cells << q.value(i).toString();
        out << cells.join(u'|');
    }
    return out;
}

} // namespace fx
