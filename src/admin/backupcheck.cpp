// The checks a chosen backup must pass before it may replace the data: whole, SQLite's full
// integrity check, this program's data of this or an older version (an older one upgraded), every
// table, column and index of the current schema there and every relation between rows intact.
// Each refusal names in Persian what exactly is wrong.
#include "admin/backupservice.h"

#include "admin/admintexts.h"
#include "admin/backupsteps.h"
#include "common/datafile.h"
#include "schema/schemabuilder.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

// Tables every data file of this program holds.
const char *const SystemTables[] = {"tbl_Setting", "users", "tbl_Alarm", "tbl_dbVer", "tbl_Version"};

bool isNotADatabase(const QString &error)
{
    return error.contains(QLatin1String("not a database"), Qt::CaseInsensitive);
}

bool isCorrupt(const QString &error)
{
    return error.contains(QLatin1String("malformed"), Qt::CaseInsensitive) ||
           error.contains(QLatin1String("corrupt"), Qt::CaseInsensitive);
}

// SQLite's first complaint of an integrity check, in Persian; the index it names, if any, kept.
QString integrityText(const QString &complaint)
{
    static const QRegularExpression index(QStringLiteral("index\\s+([A-Za-z0-9_]+)"));
    const QRegularExpressionMatch m = index.match(complaint);
    if (m.hasMatch())
        return AdminTexts::BackupIndexMismatch.arg(m.captured(1));
    return AdminTexts::BackupStructureScrambled;
}

// One Persian sentence per row that points at a row that is not there (at most `limit`).
QStringList brokenRelations(QSqlDatabase &db, int limit, QString *error)
{
    QStringList out;
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA foreign_key_check"))) {
        *error = q.lastError().text();
        return out;
    }
    while (q.next() && out.size() < limit)
        out << AdminTexts::BackupBrokenRelation
                   .arg(q.value(1).toString(), q.value(0).toString(), q.value(2).toString());
    return out;
}

bool hasSystemTables(QSqlDatabase &db)
{
    for (const char *t : SystemTables) {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"));
        q.addBindValue(QString::fromLatin1(t));
        if (!q.exec() || !q.next() || q.value(0).toInt() != 1)
            return false;
    }
    return true;
}

} // namespace

namespace BackupSteps {

QString cutShortReason(const QString &path)
{
    const DataFile::Header h = DataFile::readHeader(path);
    if (h.badHeader)
        return AdminTexts::BackupHeaderBroken;
    if (h.cutShort)
        return AdminTexts::BackupCutShort;
    return QString();
}

BackupService::Result checkOpened(SideConnection &c, const QString &cut, qint64 fileSize, const Done &checking)
{
    using O = BackupService::Outcome;
    if (fileSize == 0)
        return refusal(O::NotDatabase, {AdminTexts::BackupEmptyFile}, QStringLiteral("empty file"));
    if (!cut.isEmpty())
        return refusal(O::Damaged, {cut}, QStringLiteral("cut short"));
    if (!c.ok()) {
        const QString e = c.error();
        if (isCorrupt(e))
            return refusal(O::Damaged, {}, e);
        return result(isNotADatabase(e) ? O::NotDatabase : O::Unreadable, e);
    }
    const QString ic = integrityCheck(c.handle(), checking);
    if (ic != QLatin1String("ok")) {
        if (isNotADatabase(ic))
            return result(O::NotDatabase, ic);
        return refusal(O::Damaged,
                       {AdminTexts::BackupPagesDamaged,
                        integrityText(ic)},
                       ic);
    }
    if (!hasSystemTables(c.db()))
        return result(O::Foreign, QStringLiteral("the system tables are missing"));
    const int version = SchemaBuilder::fileVersion(c.db());
    if (version < 0)
        return result(O::Foreign, QStringLiteral("no schema version"));
    if (version > SchemaBuilder::currentVersion())
        return result(O::Newer, QStringLiteral("schema version %1").arg(version));
    if (version < SchemaBuilder::currentVersion()) {
        // An older file holds every table but those a later version added; the upgrade never
        // makes up the office's own tables.
        const QStringList added = SchemaBuilder::tablesAddedAfter(version);
        QStringList missing;
        for (const QString &table : SchemaBuilder::tableNames()) {
            if (added.contains(table, Qt::CaseInsensitive))
                continue;
            QSqlQuery q(c.db());
            q.prepare(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"));
            q.addBindValue(table);
            if (!q.exec() || !q.next() || q.value(0).toInt() != 1)
                missing << AdminTexts::BackupTableMissing.arg(table);
        }
        if (!missing.isEmpty())
            return refusal(O::Incomplete, missing);
        QString err;
        if (!SchemaBuilder::upgrade(c.db(), &err))
            return refusal(O::Incomplete, {DataFile::reasonText(err)}, err);
    }
    const QStringList gaps = SchemaBuilder::missingParts(c.db());
    if (!gaps.isEmpty())
        return refusal(O::Incomplete, gaps);
    QString fkError;
    const QStringList broken = brokenRelations(c.db(), 20, &fkError);
    if (!fkError.isEmpty())
        return refusal(O::Damaged, {}, fkError);
    if (!broken.isEmpty())
        return refusal(O::BrokenRelation, broken);
    return result(O::Done);
}

} // namespace BackupSteps

using namespace BackupSteps;

BackupService::Result BackupService::checkBackupFile(const QString &path)
{
    const QFileInfo fi(path);
    if (isLiveCandidate(path))
        return result(Outcome::DataFileChosen);
    if (!fi.isFile())
        return result(Outcome::Unreadable, QStringLiteral("file not found"));
    QTemporaryDir work;
    if (!work.isValid())
        return result(Outcome::Unreadable, work.errorString());
    const QString copy = work.filePath(QStringLiteral("candidate"));
    if (!copyCandidate(path, copy))
        return result(Outcome::Unreadable, QStringLiteral("the file cannot be read"));
    const QString cut = cutShortReason(copy);
    SideConnection c(copy, false);
    return checkOpened(c, cut, fi.size());
}
