// The look at the data file before it is opened, and its upgrade at start-up behind a safety copy.
#include "admin/datafileupgrade.h"

#include "admin/admintexts.h"
#include "admin/backupservice.h"
#include "common/database.h"
#include "common/datafile.h"
#include "common/sideconnection.h"
#include "schema/schemabuilder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTime>
#include <cerrno>
#include <functional>
#include <sqlite3.h>
#include <unistd.h>

namespace {

// The message, then what went wrong in Persian (never SQLite's English text).
QString withReason(const QString &message, const QString &detail)
{
    const QString reason = dbConditionText(detail);
    return reason.isEmpty() ? message : message + QStringLiteral("\r\r") + reason;
}

bool runOne(sqlite3 *db, const QByteArray &sql, const std::function<void(sqlite3_stmt *)> &row)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK)
        return false;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        row(st);
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
}

// A digest of what a database holds: its schema, its version and every row of every table, in
// the order of their keys. A copy made with VACUUM INTO has the digest of the file it was made from
// as long as neither has changed since. Empty when the file cannot be read whole.
QByteArray contentDigest(sqlite3 *db)
{
    if (!db)
        return {};
    QCryptographicHash hash(QCryptographicHash::Md5);
    auto addValue = [&hash](sqlite3_stmt *st, int c) {
        const int type = sqlite3_column_type(st, c);
        hash.addData(QByteArrayView(reinterpret_cast<const char *>(&type), sizeof type));
        switch (type) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 v = sqlite3_column_int64(st, c);
            hash.addData(QByteArrayView(reinterpret_cast<const char *>(&v), sizeof v));
            break;
        }
        case SQLITE_FLOAT: {
            const double v = sqlite3_column_double(st, c);
            hash.addData(QByteArrayView(reinterpret_cast<const char *>(&v), sizeof v));
            break;
        }
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            const void *p = type == SQLITE_TEXT ? static_cast<const void *>(sqlite3_column_text(st, c))
                                                : sqlite3_column_blob(st, c);
            const int n = sqlite3_column_bytes(st, c);
            hash.addData(QByteArrayView(reinterpret_cast<const char *>(&n), sizeof n));
            if (n > 0)
                hash.addData(QByteArrayView(static_cast<const char *>(p), n));
            break;
        }
        default:
            break;
        }
    };
    auto addRow = [&](sqlite3_stmt *st) {
        for (int c = 0, n = sqlite3_column_count(st); c < n; ++c)
            addValue(st, c);
    };
    QList<QByteArray> tables;
    if (!runOne(db, "PRAGMA user_version", addRow) ||
        !runOne(db, "SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY type, name", addRow) ||
        !runOne(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", [&](sqlite3_stmt *st) {
            tables << QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        }))
        return {};
    for (const QByteArray &table : tables) {
        QByteArray quoted = table;
        quoted.replace('"', "\"\"");
        if (!runOne(db, "SELECT * FROM \"" + quoted + '"', addRow))
            return {};
    }
    return hash.result();
}

// The newest safety copy an earlier start-up made of this file at `version`, when it still holds
// exactly what the file holds (an upgrade that failed and was rolled back); empty otherwise.
QString reusableCopy(const QFileInfo &file, int version)
{
    const QFileInfoList copies =
        file.dir().entryInfoList({file.fileName() + QStringLiteral("-v%1 *").arg(version)}, QDir::Files, QDir::Time);
    if (copies.isEmpty() || DataFile::isLive(copies.first().absoluteFilePath()))
        return QString();
    const QString copy = copies.first().absoluteFilePath();
    // Copies are written in the rollback journal mode: a read-only look adds no file beside it.
    sqlite3 *side = Db::openDirect(copy, true);
    if (!side)
        return QString();
    const QByteArray ofCopy = contentDigest(side);
    sqlite3_close(side);
    if (ofCopy.isEmpty() || ofCopy != contentDigest(Db::handleOf(Db::connection())))
        return QString();
    return copy;
}

} // namespace

DataFileUpgrade::Result DataFileUpgrade::inspect(const QString &path)
{
    const QFileInfo fi(path);
    // A missing file is the open's to report; one this run has open was looked at before.
    if (!fi.isFile() || DataFile::isLive(path))
        return DataFileUpgrade::Result::of(Outcome::Current, -1);
    if (fi.size() == 0)
        return DataFileUpgrade::Result::of(Outcome::Unopenable, -1,
                      AdminTexts::DataFileEmpty + AdminTexts::UpgradeLeftAsItWas,
                      QStringLiteral("empty file"));
    const DataFile::Header h = DataFile::readHeader(path);
    if (!h.readable)
        return DataFileUpgrade::Result::of(Outcome::Unopenable, -1,
                      AdminTexts::DataFileUnreadable + DataFile::reasonText(h.error ? h.error : EIO) +
                          AdminTexts::UpgradeLeftAsItWas,
                      QStringLiteral("unreadable"));
    if (!h.database || h.badHeader)
        return DataFileUpgrade::Result::of(Outcome::Unopenable, -1,
                      AdminTexts::DataFileNotDatabase + AdminTexts::UpgradeLeftAsItWas,
                      QStringLiteral("not a database"));
    // A journal beside the file holds changes its header does not show yet; SQLite reads them.
    const bool pending = DataFile::hasPendingJournal(path);
    if (!pending && h.cutShort)
        return DataFileUpgrade::Result::of(Outcome::Unopenable, -1,
                      AdminTexts::DataFileCutShort + AdminTexts::UpgradeLeftAsItWas,
                      QStringLiteral("cut short"));
    if (!pending && h.userVersion > SchemaBuilder::currentVersion())
        return DataFileUpgrade::Result::of(Outcome::Newer, h.userVersion, AdminTexts::UpgradeNewer,
                      QStringLiteral("schema version %1, this program %2").arg(h.userVersion).arg(SchemaBuilder::currentVersion()));
    // A file that may not be written is refused even where the account could write it anyway
    // (the administrator): whoever made it read-only meant it to stay as it is.
    const QByteArray name = QFile::encodeName(path);
    if (!(fi.permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther)) ||
        ::access(name.constData(), W_OK) != 0)
        return DataFileUpgrade::Result::of(Outcome::Unopenable, -1,
                      AdminTexts::DataFileReadOnly + AdminTexts::UpgradeLeftAsItWas + AdminTexts::DataFileCheckPermission,
                      QStringLiteral("read-only file"));
    // The journal files are made beside the data file.
    const bool journalsThere = QFileInfo::exists(path + QStringLiteral("-wal")) && QFileInfo::exists(path + QStringLiteral("-shm"));
    if (!journalsThere && ::access(QFile::encodeName(fi.absolutePath()).constData(), W_OK | X_OK) != 0)
        return DataFileUpgrade::Result::of(Outcome::Unopenable, -1,
                      AdminTexts::DataFolderReadOnly + AdminTexts::UpgradeLeftAsItWas,
                      QStringLiteral("read-only folder"));
    return DataFileUpgrade::Result::of(Outcome::Current, h.userVersion);
}

DataFileUpgrade::Result DataFileUpgrade::run(const QString &today)
{
    const QString live = Db::filePath();
    const int from = SchemaBuilder::fileVersion(Db::connection());
    const int current = SchemaBuilder::currentVersion();
    if (from < 0)
        return DataFileUpgrade::Result::of(Outcome::Unreadable, from,
                      AdminTexts::DataFileVersionUnreadable);
    if (from > current)
        return DataFileUpgrade::Result::of(Outcome::Newer, from, AdminTexts::UpgradeNewer,
                      QStringLiteral("schema version %1, this program %2").arg(from).arg(current));
    if (from == current)
        return DataFileUpgrade::Result::of(Outcome::Current, from);

    // The copy first: without it nothing is changed. A copy that an earlier, failed try left and
    // that still holds the same data serves again: a retry on a nearly full disk adds none.
    const QFileInfo file(live);
    QString copy = reusableCopy(file, from);
    if (copy.isEmpty()) {
        const QString base = file.fileName() + QStringLiteral("-v%1 ").arg(from) +
                             BackupService::safetyCopyName(today, QTime::currentTime());
        copy = file.dir().filePath(base);
        BackupService::Result saved = BackupService::writeVerifiedCopy(live, copy);
        for (int n = 2; saved.outcome == BackupService::Outcome::Exists && n < 10; ++n) {
            copy = file.dir().filePath(base + QStringLiteral(" %1").arg(n));
            saved = BackupService::writeVerifiedCopy(live, copy);
        }
        if (!saved.ok())
            return DataFileUpgrade::Result::of(Outcome::SafetyCopyFailed, from,
                          withReason(AdminTexts::UpgradeCopyFailed,
                                     saved.detail),
                          saved.detail);
    }

    QString error;
    if (!SchemaBuilder::upgrade(Db::connection(), &error))
        return DataFileUpgrade::Result::of(Outcome::Failed, from,
                      withReason(AdminTexts::UpgradeFailed +
                                     QDir::toNativeSeparators(copy),
                                 error),
                      error, copy);
    return DataFileUpgrade::Result::of(Outcome::Upgraded, from, QString(), QString(), copy);
}
