// What the party tests need besides the insurer fixture: a line of an insurer found or made by
// name, the account row of a party, a cash document booked on an account, and the columns of a
// table of marketer checks, and another desk holding the office's write lock.
#pragma once

#include "common/database.h"
#include "common/serverconnection.h"
#include "insurerfixture.h"

#include <QUuid>

#include <QTest>

namespace fx {

inline int addLine(const QString &insurer, int group = 3, const QString &title = QStringLiteral("line"))
{
    int idCom = scalar(QStringLiteral("SELECT idCom FROM tbl_Company WHERE Company_Name = ?"), {insurer}, -1).value().toInt();
    if (idCom < 0)
        idCom = company(insurer);
    return line(idCom, group, title);
}

// The account row of a party: kind '01' marketer, '02' customer; -1 when none.
inline int accountOf(const QString &kind, int owner)
{
    return scalar(QStringLiteral("SELECT idAcc FROM tbl_Accounts WHERE acc_Parrent = ? AND idParrent = ?"),
                  {kind, owner}, -1).value()
        .toInt();
}

// A deposit document booked on the account.
inline int addCashDocument(int idAcc, const QString &number)
{
    int idCash = scalar(QStringLiteral("SELECT idCash FROM tbl_Cash LIMIT 1"), {}, -1).value().toInt();
    if (idCash < 0)
        idCash = insert(QStringLiteral("INSERT INTO tbl_Cash (Cash_Name) VALUES ('box')"), {});
    return insert(QStringLiteral("INSERT INTO tbl_DeWi (idCash, idAcc, idStWF, DeWi_No, idDeWi_Type, DeWi_Value, "
                                 "dw_WF) VALUES (?, ?, 1, ?, 3, 1000, 1)"),
                  {idCash, idAcc, number});
}

// One row of a table of marketer checks, as the store and the register form test them: what is typed
// into the code, family, birth date, national code and mobile boxes, then the box that gets the focus
// and the message (both empty: accepted).
struct MarketerTyped
{
    QString code, family, birthDate, meliCode, mobile1, mobile2, field, message;

    static void addColumns()
    {
        for (const char *c :
             {"code", "family", "birthDate", "meliCode", "mobile1", "mobile2", "field", "message"})
            QTest::addColumn<QString>(c);
    }
    // The current row, to be taken apart by a structured binding in the test function.
    static MarketerTyped fetch()
    {
        const auto at = [](const char *c) {
            return *static_cast<QString *>(QTest::qData(c, qMetaTypeId<QString>()));
        };
        return {at("code"),    at("family"),  at("birthDate"), at("meliCode"),
                at("mobile1"), at("mobile2"), at("field"),     at("message")};
    }
};

// Another desk in the middle of a write: holds the office's write lock (the data file's, or the server's) while it lives; the
// program's connection waits only briefly for it meanwhile.
class OtherDeskWriting
{
public:
    OtherDeskWriting() : m_name(QStringLiteral("other_desk_") + QUuid::createUuid().toString(QUuid::Id128))
    {
        const std::optional<ServerAddress> server = Db::officeServer();
        m_db = server ? openServerSession(*server, m_name) : Db::openSideConnection(Db::filePath(), m_name, false);
        QSqlQuery q(m_db);
        if (server) {
            m_holding = q.exec(QStringLiteral("BEGIN")) &&
                        q.exec(QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(Db::OfficeWriteLock));
            QSqlQuery(Db::connection()).exec(QStringLiteral("SET lock_timeout = 100"));
        } else {
            m_holding = q.exec(QStringLiteral("BEGIN IMMEDIATE"));
            QSqlQuery(Db::connection()).exec(QStringLiteral("PRAGMA busy_timeout=100"));
        }
    }
    ~OtherDeskWriting()
    {
        QSqlQuery(Db::connection())
            .exec(Db::officeServer() ? QStringLiteral("SET lock_timeout = '5s'") : QStringLiteral("PRAGMA busy_timeout=5000"));
        QSqlQuery(m_db).exec(QStringLiteral("ROLLBACK"));
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }
    bool holding() const { return m_holding; }

private:
    QString m_name;
    QSqlDatabase m_db;
    bool m_holding = false;
};

} // namespace fx
