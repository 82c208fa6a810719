// The names of backups and of the safety copies a restore keeps, the backups of a folder, the
// removal of what a killed copy left, and the message of each outcome.
#include "admin/backupservice.h"

#include "admin/admintexts.h"
#include "admin/backupsteps.h"
#include "common/datafile.h"

#include <QDir>
#include <cerrno>
#include <csignal>
#include <limits>
#include <unistd.h>

namespace BackupSteps {

// Turns outcomes into results with a user message, builds and filters backup names, and clears
// unfinished copies out of a folder. The checks and the copy code return through result or
// refusal, which both start from the sentence messageFor picks. The process id and dash made here
// follow the prefix of a temporary copy's name, and removeLeftovers reads them back to tell
// whether the writer still runs. Changing that form on one side alone would break the cleanup.
// makeBackup runs the cleanup before it writes, then takes the file name from nameFromBox.
QString ownTag() { return QString::number(::getpid()) + QLatin1Char('-'); }

BackupService::Result result(BackupService::Outcome o, const QString &detail, const QString &path)
{
    BackupService::Result r;
    r.outcome = o;
    r.detail = detail;
    r.path = path;
    r.message = BackupService::messageFor(o);
    // The message gains the detail as readable text for these four outcomes; for the rest the
    // detail stays in its own field and is not shown.
    if (!detail.isEmpty() && (o == BackupService::Outcome::CopyFailed || o == BackupService::Outcome::SafetyCopyFailed ||
                              o == BackupService::Outcome::ReplaceFailed || o == BackupService::Outcome::Unreadable))
        r.message += QStringLiteral("\r\r") + DataFile::reasonText(detail);
    return r;
}

// A refusal of a chosen file: the outcome's sentence, then what exactly is wrong in Persian.
BackupService::Result refusal(BackupService::Outcome o, const QStringList &reasons, const QString &detail)
{
    // Without a detail of its own, the full list of reasons becomes the detail, so those cut from
    // the message are still kept.
    BackupService::Result r = result(o, detail.isEmpty() ? reasons.join(QLatin1Char('\n')) : detail);
    constexpr int shown = 5;
    QStringList lines = reasons.mid(0, shown);
    // With 8 reasons the message shows five and a closing line that counts the other 3.
    if (reasons.size() > shown)
        lines << AdminTexts::BackupMoreReasons.arg(reasons.size() - shown);
    if (!lines.isEmpty())
        r.message += QStringLiteral("\r\r") + lines.join(QLatin1Char('\r'));
    return r;
}

} // namespace BackupSteps

using namespace BackupSteps;

namespace {

// Signal 0 delivers nothing and only tests whether the process exists; EPERM means it exists but
// belongs to another user. Zero and negative ids are refused because kill takes them as process
// groups, and an id too large for pid_t would be narrowed to a different one.
bool processRunning(qint64 pid)
{
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max())
        return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

} // namespace

QString BackupService::longTimeText(const QTime &time)
{
    // Midnight and noon both give 0 here and are shown as 12; 13:05:09 becomes 01:05:09 with the
    // afternoon mark.
    int h = time.hour() % 12;
    if (h == 0)
        h = 12;
    return QStringLiteral("%1:%2:%3 %4")
        .arg(h, 2, 10, QLatin1Char('0'))
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(time.second(), 2, 10, QLatin1Char('0'))
        .arg(time.hour() < 12 ? AdminTexts::Morning : AdminTexts::Afternoon);
}

// Reads fixed positions, so the date must have a four-digit year and two-digit month and day;
// 1403/05/09 gives 1403-05-09 whatever the separators are.
static QString dashedDate(const QString &jalali)
{
    return jalali.mid(0, 4) + QLatin1Char('-') + jalali.mid(5, 2) + QLatin1Char('-') + jalali.mid(8, 2);
}

QString BackupService::defaultBackupName(const QString &jalaliDate, const QTime &time)
{
    QString t = longTimeText(time);
    // A slash left in the name would make nameFromBox refuse it.
    t.replace(QLatin1Char(':'), QLatin1Char('-')).replace(QLatin1Char('/'), QLatin1Char('-'));
    return AdminTexts::BackupPrefix + dashedDate(jalaliDate) + QStringLiteral("  ") + t;
}

QString BackupService::safetyCopyName(const QString &jalaliDate, const QTime &time)
{
    // The cuts below rely on two-digit fields: digits at 0, 3 and 6, the day-half mark from 9.
    const QString t = longTimeText(time);
    // hours, minutes and seconds joined by "-", a blank, then the day-half mark
    return dashedDate(jalaliDate) + QStringLiteral("  ") + t.mid(0, 2) + QLatin1Char('-') + t.mid(3, 2) +
           QLatin1Char('-') + t.mid(6, 2) + QLatin1Char(' ') + t.mid(9);
}

QString BackupService::nameFromBox(const QString &text)
{
    QString name = text.trimmed();
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    // Cutting at the first dot keeps the name one that looksLikeBackup accepts; "a.b.c" becomes
    // "a", and "*.*" becomes "*", which is refused next.
    if (dot >= 0)
        name = name.left(dot);
    if (name.isEmpty() || name == QLatin1String("*"))
        return QString();
    // A separator would let the name lead out of the chosen folder.
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QChar(0)))
        return QString();
    return name;
}

QString BackupService::joinPath(const QString &folder, const QString &name)
{
    return QDir(folder).filePath(name);
}

// Judges by name and file type alone; the content is examined in checkBackupFile.
bool BackupService::looksLikeBackup(const QFileInfo &fi)
{
    if (!fi.isFile() || fi.isHidden() || fi.fileName().contains(QLatin1Char('.')))
        return false;
    const QString n = fi.fileName();
    return !n.endsWith(QLatin1String("-wal")) && !n.endsWith(QLatin1String("-shm")) &&
           !n.endsWith(QLatin1String("-journal"));
}

QStringList BackupService::backupFiles(const QString &folder)
{
    QStringList out;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &fi : entries) {
        if (looksLikeBackup(fi))
            out << fi.fileName();
    }
    return out;
}

QString BackupService::messageFor(Outcome o)
{
    switch (o) {
    case Outcome::Done:
        return QString();
    case Outcome::NoName:
        return AdminTexts::EnterBackupName;
    case Outcome::NoFolder:
        return AdminTexts::BackupFolderMissing;
    case Outcome::Exists:
        return AdminTexts::BackupExists;
    case Outcome::CopyFailed:
        return AdminTexts::BackupFailed;
    case Outcome::NotDatabase:
        return AdminTexts::RestoreNotDatabase;
    case Outcome::Damaged:
        return AdminTexts::RestoreDamaged;
    case Outcome::Foreign:
        return AdminTexts::RestoreForeign;
    case Outcome::Incomplete:
        return AdminTexts::RestoreIncomplete;
    case Outcome::BrokenRelation:
        return AdminTexts::RestoreBrokenRelation;
    case Outcome::Newer:
        return AdminTexts::RestoreNewer;
    case Outcome::Unreadable:
        return AdminTexts::RestoreUnreadable;
    case Outcome::SafetyCopyFailed:
        return AdminTexts::SafetyCopyFailed;
    case Outcome::ReplaceFailed:
        return AdminTexts::RestoreFailed;
    case Outcome::InUse:
        return AdminTexts::RestoreInUse;
    case Outcome::DataFileChosen:
        return AdminTexts::DataFileChosen;
    }
    return QString();
}

int BackupService::removeLeftovers(const QString &folder)
{
    // An empty path would make QDir work on the current directory.
    if (folder.isEmpty())
        return 0;
    int removed = 0;
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo &fi : entries) {
        const QString n = fi.fileName();
        QString rest;
        if (n.startsWith(CopyPrefix) && fi.isFile())
            rest = n.mid(CopyPrefix.size());
        else if (n.startsWith(RestorePrefix) && fi.isDir())
            rest = n.mid(RestorePrefix.size());
        else
            continue;
        // Every copy of this process is finished when this runs (backups and restores run one at
        // a time on the window's thread); another process's copy stays while that process runs.
        bool isNumber = false;
        const qint64 pid = rest.section(QLatin1Char('-'), 0, 0).toLongLong(&isNumber);
        // A tag that is not a number names no running process, so that entry is removed too.
        if (isNumber && pid != ::getpid() && processRunning(pid))
            continue;
        const bool ok = fi.isDir() ? QDir(fi.absoluteFilePath()).removeRecursively() : QFile::remove(fi.absoluteFilePath());
        if (ok)
            ++removed;
    }
    return removed;
}
