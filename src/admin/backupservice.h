// Backup and restore of the data file: the default names, the list of earlier backups in a folder,
// a consistent copy made while the program is open and checked whole, the checks a chosen backup
// must pass, and the restore that first keeps a complete safety copy and then replaces the data in
// one step. Each file is checked once; the long steps report their progress.
#pragma once

#include "common/database.h"
#include "common/serverconnection.h"

#include <QFileInfo>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTime>
#include <functional>

class BackupService
{
public:
    // The time as the program writes it: hh:mm:ss on a 12-hour clock, a blank and the day-half mark.
    static QString longTimeText(const QTime &time);
    // "KR yyyy-mm-dd  hh-mm-ss mark" for the given Jalali date text and time.
    static QString defaultBackupName(const QString &jalaliDate, const QTime &time);
    // The same without the prefix: the name of the copy a restore keeps of the data it replaces.
    static QString safetyCopyName(const QString &jalaliDate, const QTime &time);
    // The name in a name box: trimmed, cut before its first "."; "*", empty and names that would
    // leave the folder count as no name (empty result).
    static QString nameFromBox(const QString &text);
    static QString joinPath(const QString &folder, const QString &name);
    // The files of a folder that can be backups: no extension, not hidden, not the database's own
    // journal files; sorted by name.
    static QStringList backupFiles(const QString &folder);
    static bool looksLikeBackup(const QFileInfo &fi);

    enum class Outcome {
        Done,
        NoName,
        NoFolder,
        Exists,          // a backup never overwrites a file
        CopyFailed,      // the copy could not be written or did not verify
        NotDatabase,     // restore: the file is not a database at all
        Damaged,         // restore: the file is cut short or fails the full integrity check
        Foreign,         // restore: a database, but not of this program
        Incomplete,      // restore: tables, columns or indexes of the program are missing
        BrokenRelation,  // restore: rows point at rows that are not in the file
        Newer,           // restore: made by a newer program
        Unreadable,      // restore: the file cannot be read
        SafetyCopyFailed,
        ReplaceFailed,
        InUse,           // restore: another desk is saving into the data file or keeps it locked
        DataFileChosen,  // the run's own data file (or its journal) chosen as a backup or its target
    };

    struct Result
    {
        Outcome outcome = Outcome::Done;
        QString message; // the Persian text to show, also on success; names what is wrong
        QString path;    // the copy written (backup) or the safety copy kept (restore)
        QString detail;  // the technical reason, for the message and the tests
        bool ok() const { return outcome == Outcome::Done; }
    };

    // Copies the run's data file into `folder` under `name`. `progress` receives 0 to 100 as the
    // copy and its check go on.
    static Result makeBackup(const QString &folder, const QString &name,
                             const std::function<void(int)> &progress = {});

    // The checks a file must pass before it may replace the data, run on a private copy (the file
    // itself is not changed): whole (not cut short), SQLite's full integrity check, this program's
    // data file of this or an older schema version, an older one upgraded, then every table,
    // column and index of the current schema present and every relation between rows intact.
    static Result checkBackupFile(const QString &path);

    // Removes the temporary copies that a backup or restore killed midway left in `folder`
    // (hidden ".copy-*" files and ".restore-*" folders of a process that is no longer running).
    // Returns how many were removed.
    static int removeLeftovers(const QString &folder);

    // Replaces the run's data with the backup at `backupPath`, after the current data has been
    // copied to `safetyPath`, page for page, flushed to disk and found complete. Nothing is changed
    // unless every earlier step succeeded. `progress` receives 0 to 100 as the steps go on. Where
    // another desk is saving into the data file (or keeps it locked) for longer than a save takes,
    // the restore is refused at once as InUse, before any copy is made; should that desk take the
    // lock only by the time of the replacement, the safety copy just made of the unchanged data is
    // removed again, so that trying again later leaves one safety copy, not two.
    static Result restore(const QString &backupPath, const QString &safetyPath,
                          const std::function<void(int)> &progress = {});

    // Writes a consistent copy of the database file `source` to `dest` (which must not exist),
    // checks it whole (SQLite's integrity check, on the connection that wrote it) and only then
    // gives it its name. The copy, and the temporary file it is written to, carry the permissions
    // of the data file (never readable by more accounts than it is). `progress` as for a backup.
    static Result writeVerifiedCopy(const QString &source, const QString &dest,
                                    const std::function<void(int)> &progress = {});

    static QString messageFor(Outcome o);

    // Reads the office's values of the run again from the data now in place (after a restore): the
    // office's names, the reminder days and their windows, the messaging settings.
    static void readOfficeValuesAgain();

    // An office on a server. Its backup is a data file of this program (restorable to a server or
    // opened as an office of its own), written from one state of the server with every table's
    // rows and sums compared, then checked as a backup of the data file is checked, and named only
    // when it passed. The same outcomes and messages as makeBackup().
    static Result makeServerBackup(const ServerAddress &server, const QString &folder, const QString &name,
                                   const std::function<void(int)> &progress = {});
    // Replaces the office on `server` with the backup at `backupPath` (checked, and an older one
    // brought up to date, on a private copy): refused as InUse while another desk holds the office's
    // restore lock (Db::OfficeRestoreLock), which the restore holds alone from its first check to
    // its end, or while another connection to the office's database is open (`ownBackends`: the
    // server process ids of this run's own connections, which are not other desks; the caller
    // closes its own connections first, and a lock they still hold for a moment is waited for);
    // the office there first copied to `safetyPath`
    // (none when the database holds no office yet); then emptied and filled in one transaction
    // with every table's rows and sums compared, so that a failure leaves it as it was.
    static Result restoreToServer(const ServerAddress &server, const QString &backupPath,
                                  const QString &safetyPath, const std::function<void(int)> &progress = {},
                                  const QList<qint64> &ownBackends = {});
    // How many connections to the office's database `db` is connected to are not `db` itself nor
    // among `ownBackends`; -1 when the server does not say.
    static int otherServerConnections(QSqlDatabase db, const QList<qint64> &ownBackends = {});
};
