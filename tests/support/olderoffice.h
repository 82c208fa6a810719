// An office as the release of schema version 3 left its data file: a small generated office taken
// back to that version (without the list indexes of versions 4, 5 and 7, with the ones they replaced)
// and with the instalments of 0 that its policy saves wrote open (a policy without prepayment).
// A test that includes this links the office generator.
#pragma once

#include "common/database.h"
#include "common/sideconnection.h"
#include "gen/officegen.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace OlderOffice {

// The indexes that versions 4, 5 and 7 add, and the ones they drop.
inline const QStringList AddedIndexes = {QStringLiteral("ix_Payments_ChequeList"), QStringLiteral("ix_Receives_ChequeList"),
                                         QStringLiteral("ix_Company_NameOrder"), QStringLiteral("ix_Ins_VisitorNo"),
                                         QStringLiteral("ix_Ins_NoOrder"), QStringLiteral("ix_Ins_InForceNo"), QStringLiteral("ix_Rev_Policy"),
                                         QStringLiteral("ix_PayAghsat_OpenByRev"), QStringLiteral("ix_RecAghsat_OpenByRev")};
inline const QStringList DroppedIndexes = {QStringLiteral("ix_Payments_KindDate"), QStringLiteral("ix_Receives_KindDate"),
                                           QStringLiteral("ix_Ins_Visitor")};

inline bool runAll(QSqlDatabase db, const QStringList &statements, QString *error)
{
    QSqlQuery q(db);
    for (const QString &sql : statements) {
        if (!q.exec(sql)) {
            if (error)
                *error = sql + QStringLiteral(": ") + q.lastError().text();
            return false;
        }
    }
    return true;
}

// Builds the file at `path` (which must not exist). The master user's password is master123.
inline bool make(const QString &path, QString *error, int customers = 120, int policies = 400)
{
    OfficeSize size = OfficeSize::tiny();
    size.customers = customers;
    size.marketers = 5;
    size.policies = policies;
    size.today = QStringLiteral("1405/09/21");
    if (!generateOffice(path, size, error))
        return false;
    QStringList statements;
    for (const QString &index : AddedIndexes)
        statements << QStringLiteral("DROP INDEX %1").arg(index);
    statements << QStringLiteral("CREATE INDEX ix_Ins_Visitor ON tbl_Ins (idVs)")
               << QStringLiteral("CREATE INDEX ix_Payments_KindDate ON tbl_Payments (idPay_Type, Payment_Date)")
               << QStringLiteral("CREATE INDEX ix_Receives_KindDate ON tbl_Receives (idRec_Type, Receive_Date)");
    // Some revisions without prepayment: a row 0 of nothing, written open as that release did.
    for (const char *side : {"pay", "rec"}) {
        const QString s = QString::fromLatin1(side);
        const QString settlements = s == QLatin1String("pay") ? QStringLiteral("tbl_Payments p WHERE p.idPayGhest = tbl_pay_Aghsat.idPayGhest")
                                                              : QStringLiteral("tbl_Receives p WHERE p.idRecGhest = tbl_rec_Aghsat.idRecGhest");
        statements << QStringLiteral("UPDATE tbl_%1_Aghsat SET %1_Ghest_Cost = 0, %1_Condition = 0 WHERE %1_Ghest_No = 0 "
                                     "AND idRev % 5 = 0 AND NOT EXISTS (SELECT 1 FROM %2)")
                          .arg(s, settlements);
    }
    statements << QStringLiteral("PRAGMA user_version = 3");
    SideConnection side(path, false, QStringLiteral("older_office"));
    bool ok = side.ok() && runAll(side.db(), statements, error);
    if (!side.ok() && error)
        *error = side.error();
    // One file, as an office copies it: the journal folded in.
    ok = ok && runAll(side.db(), {QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")}, error);
    return ok;
}

// The rows and money of the office, table by table, for telling that an upgrade changed none.
inline QStringList figures(QSqlDatabase db = Db::connection())
{
    static const QStringList sql = {
        QStringLiteral("SELECT 'customers', count(*) FROM tbl_Customer"),
        QStringLiteral("SELECT 'policies', count(*) FROM tbl_Ins"),
        QStringLiteral("SELECT 'revisions', count(*), SUM(pay_Ins_Cost), SUM(rec_Ins_Cost) FROM tbl_Rev"),
        QStringLiteral("SELECT 'payable', count(*), SUM(pay_Ghest_Cost), SUM(pay_Ghest_Surcharge) FROM tbl_pay_Aghsat"),
        QStringLiteral("SELECT 'receivable', count(*), SUM(rec_Ghest_Cost), SUM(rec_Ghest_Discount) FROM tbl_rec_Aghsat"),
        QStringLiteral("SELECT 'payments', count(*), SUM(Payment) FROM tbl_Payments"),
        QStringLiteral("SELECT 'receipts', count(*), SUM(Receive), SUM(Rec_Discount) FROM tbl_Receives"),
        QStringLiteral("SELECT 'open payable', count(*) FROM tbl_pay_Aghsat WHERE pay_Condition = 0 AND pay_Ghest_Cost > 0"),
        QStringLiteral("SELECT 'open receivable', count(*) FROM tbl_rec_Aghsat WHERE rec_Condition = 0 AND rec_Ghest_Cost > 0"),
    };
    QStringList out;
    for (const QString &s : sql) {
        QSqlQuery q(db);
        if (!q.exec(s) || !q.next()) {
            out << s + QStringLiteral(": ") + q.lastError().text();
            continue;
        }
        QStringList row;
        for (int i = 0; i < q.record().count(); ++i)
            row << q.value(i).toString();
        out << row.join(u' ');
    }
    return out;
}

// The instalments of 0 flagged open, on both sides.
inline int openInstalmentsOfNothing(QSqlDatabase db = Db::connection())
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT (SELECT count(*) FROM tbl_pay_Aghsat WHERE pay_Ghest_Cost = 0 AND pay_Condition = 0) + "
                               "(SELECT count(*) FROM tbl_rec_Aghsat WHERE rec_Ghest_Cost = 0 AND rec_Condition = 0)")) ||
        !q.next())
        return -1;
    return q.value(0).toInt();
}

// Which of `names` are indexes of the file.
inline QStringList indexesPresent(const QStringList &names, QSqlDatabase db = Db::connection())
{
    QStringList out;
    for (const QString &n : names) {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = ?"));
        q.addBindValue(n);
        if (q.exec() && q.next() && q.value(0).toInt() == 1)
            out << n;
    }
    return out;
}

} // namespace OlderOffice
