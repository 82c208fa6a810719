// Database back-fill: set-based inserts of what is missing, inside one transaction.
#include "admin/databasebackfill.h"

#include "admin/admintexts.h"
#include "common/installationsettings.h"
#include "platform/output/httpclient.h"

#include <QList>
#include <cmath>

namespace {

// A refusal because the row is there already is what a repeated run expects; anything else ends
// the run.
bool acceptable(const SqlQuery &q) { return classifyError(q.lastError()) == DbErrorKind::Duplicate; }

// Builds a fresh Result, so rows counted before the error are not reported: both counts stay 0, in
// line with the message that nothing was changed. The words for the database condition follow that
// message after a blank line.
DatabaseBackfill::Result failed(const QSqlError &e)
{
    DatabaseBackfill::Result r;
    r.outcome = DatabaseBackfill::Outcome::Failed;
    r.message = QStringLiteral("بروزرسانی بانک اطلاعاتی انجام نشد و هیچ تغییری در اطلاعات داده نشد.") +
                QStringLiteral("\r\r") + dbConditionText(e);
    return r;
}

} // namespace

// Reads the row with the lowest idDbVer, the same one run() updates. A missing row, a NULL and a
// value that is not a number all give nullopt.
std::optional<qint64> DatabaseBackfill::storedVersion4(QSqlDatabase db)
{
    SqlQuery q(QStringLiteral("SELECT dbVer FROM tbl_dbVer ORDER BY idDbVer LIMIT 1"), db);
    if (!q.exec() || !q.next() || q.value(0).isNull())
        return std::nullopt;
    bool ok = false;
    const double v = q.value(0).toDouble(&ok);
    // llround has no defined result for infinity or NaN. The bound keeps the product at 1e16 or
    // less, well inside a qint64.
    if (!ok || !std::isfinite(v) || std::fabs(v) > 1e12)
        return std::nullopt;
    // Rounding absorbs the binary error of a decimal fraction: 16.3 gives exactly 163000, where
    // cutting off could give 162999 and make a current file look old.
    return std::llround(v * 10000.0);
}

// An unreadable version counts as not up to date, so run() goes on and can put a missing version
// row back. A stored 16.25 gives 162500 and is too old.
bool DatabaseBackfill::isUpToDate(QSqlDatabase db)
{
    const std::optional<qint64> v = storedVersion4(db);
    return v && *v >= CurrentVersion4;
}

DatabaseBackfill::Result DatabaseBackfill::run(const std::function<void(int)> &progress, QSqlDatabase db)
{
    auto report = [&](int p) {
        if (progress)
            progress(p);
    };
    Result r;
    // Opened before the version is looked at, so the check and the inserts belong to one
    // transaction. Each return before commit() leaves the work uncommitted.
    Transaction t(db);
    if (!t.ok())
        return failed(t.lastError());
    // A newer release's data is never taken back to this version.
    if (isUpToDate(db)) {
        r.outcome = Outcome::UpToDate;
        r.message = AdminTexts::DatabaseUpToDate;
        return r;
    }

    // The ids are collected first, so this SELECT is finished before the inserts start and the
    // number of marketers is known for the percentage.
    QList<qint64> marketers;
    {
        SqlQuery q(QStringLiteral("SELECT idVs FROM tbl_Visitors ORDER BY idVs"), db);
        if (!q.exec())
            return failed(q.lastError());
        while (q.next())
            marketers << q.value(0).toLongLong();
    }
    report(0);

    // An account under '01' that matches by either idParrent or idVs counts as present, so a
    // repeated run adds nothing. The title is empty when either name is NULL, because joining with
    // NULL would make the whole title NULL.
    SqlQuery account(QStringLiteral(
                         "INSERT INTO tbl_Accounts (idParrent, idVs, acc_Parrent, Acc_Code, Acc_Title, Acc_Note) "
                         "SELECT v.idVs, v.idVs, '01', CAST(v.VisitorCode AS TEXT), "
                         "CASE WHEN v.Visitor_Family IS NULL OR v.Visitor_Name IS NULL THEN '' "
                         "ELSE ? || v.Visitor_Family || ? || v.Visitor_Name END, '-' "
                         "FROM tbl_Visitors v WHERE v.idVs = ? AND NOT EXISTS (SELECT 1 FROM tbl_Accounts a "
                         "WHERE a.acc_Parrent = '01' AND (a.idParrent = v.idVs OR a.idVs = v.idVs))"),
                     db);
    // One execution covers every line the marketer lacks: with 12 lines and 9 share rows it adds
    // 3. The id is bound twice because the placeholders are positional.
    SqlQuery shares(QStringLiteral("INSERT INTO tbl_VisRate (idVs, idInSbGr) "
                                   "SELECT ?, s.idInSbGr FROM tbl_Ins_SubGroup s WHERE NOT EXISTS "
                                   "(SELECT 1 FROM tbl_VisRate r WHERE r.idVs = ? AND r.idInSbGr = s.idInSbGr) "
                                   "ORDER BY s.idInSbGr"),
                    db);
    for (int i = 0; i < marketers.size(); ++i) {
        const qint64 id = marketers.at(i);
        account.query().bindValue(0, AdminTexts::VisitorAccountPrefix);
        account.query().bindValue(1, AdminTexts::AccountTitleSeparator);
        account.query().bindValue(2, id);
        if (account.exec())
            r.accountsAdded += account.numRowsAffected();
        else if (!acceptable(account))
            return failed(account.lastError());
        shares.query().bindValue(0, id);
        shares.query().bindValue(1, id);
        if (shares.exec())
            r.sharesAdded += shares.numRowsAffected();
        else if (!acceptable(shares))
            return failed(shares.lastError());
        // Three marketers give 33, 66 and 100. With none, the loop and its division are skipped.
        // 100 comes before the customers and the commit, so it does not mean success.
        report(static_cast<int>((i + 1) * 100LL / marketers.size()));
    }

    SqlQuery customers(QStringLiteral(
                           "INSERT INTO tbl_Accounts (idParrent, idCust, acc_Parrent, Acc_Code, Acc_Title, Acc_Note) "
                           "SELECT c.idCust, c.idCust, '02', CAST(c.idCust AS TEXT), "
                           "CASE WHEN c.Cust_Family IS NULL OR c.Cust_Name IS NULL THEN '' "
                           "ELSE ? || c.Cust_Family || ? || c.Cust_Name END, '-' "
                           "FROM tbl_Customer c WHERE NOT EXISTS (SELECT 1 FROM tbl_Accounts a "
                           "WHERE a.acc_Parrent = '02' AND (a.idParrent = c.idCust OR a.idCust = c.idCust)) "
                           "ORDER BY c.idCust"),
                       db);
    customers.bind(AdminTexts::CustomerAccountPrefix).bind(AdminTexts::AccountTitleSeparator);
    if (customers.exec())
        r.accountsAdded += customers.numRowsAffected();
    else if (!acceptable(customers))
        return failed(customers.lastError());

    // The literal must agree with CurrentVersion4, or a finished back-fill would not be recognised
    // by isUpToDate().
    SqlQuery version(QStringLiteral("UPDATE tbl_dbVer SET dbVer = 16.3 "
                                    "WHERE idDbVer = (SELECT MIN(idDbVer) FROM tbl_dbVer)"),
                     db);
    if (!version.exec())
        return failed(version.lastError());
    // On an empty table MIN gives NULL, which equals no id, so the UPDATE succeeds without
    // touching a row.
    if (version.numRowsAffected() == 0) {
        // The version row is missing: without it the next start would ask for the back-fill again.
        QSqlError e;
        if (!execSql(QStringLiteral("INSERT INTO tbl_dbVer (dbVer) VALUES (16.3)"), {}, &e, db))
            return failed(e);
    }
    if (!t.commit())
        return failed(t.lastError());
    r.outcome = Outcome::Done;
    r.message = AdminTexts::BackfillDone;
    return r;
}

// Callers must tell nullopt (settings not read) from an engaged but empty text (no server set).
std::optional<QString> DatabaseBackfill::versionTextUrl(QSqlDatabase db, QString *error)
{
    QString reason;
    const auto settings = InstallationSettings::load(db, &reason);
    if (!settings) {
        if (error)
            *error = InstallationSettings::notReadMessage(reason);
        return std::nullopt;
    }
    // An address of spaces alone counts as no server.
    const QString base = settings->updateServerUrl.trimmed();
    if (base.isEmpty())
        return QString();
    return HttpClient::join(base, AdminTexts::DbVersionPath).toString();
}
