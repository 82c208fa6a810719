// The data file on disk: identity, header, and failures in Persian.
#include "common/datafile.h"

#include "common/commontexts.h"
#include "common/database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Answers questions about a database file from its path, its inode and its first bytes, and turns
// failures into sentences for the user. Path questions come down to sameFile(), which trusts
// device and inode when both files exist and resolved spellings otherwise; isFileOrJournalOf()
// repeats it for each suffix, and isLive() applies that to the run's own file. readHeader() asks
// isLive() before it opens anything, because closing its descriptor would drop SQLite's locks. The
// text form of reasonText() looks for known words and hands several cases to the errno form, so
// both give the same sentence.
const char *const JournalSuffixes[] = {"-wal", "-shm", "-journal"};

// Follows symbolic links, so a link reports its target's inode. False covers every failure of
// stat, not only a missing file.
bool statOf(const QString &path, struct stat *st)
{
    return !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), st) == 0;
}

// The path with its folder resolved (links, "..", another spelling) and its own name kept: a file
// that does not exist yet still has a folder that does.
QString folderCanonical(const QString &path)
{
    const QFileInfo fi(path);
    const QString folder = QFileInfo(fi.absolutePath()).canonicalFilePath();
    return (folder.isEmpty() ? QDir::cleanPath(fi.absolutePath()) : folder) + QLatin1Char('/') + fi.fileName();
}

// Where a path leads: the file itself when it exists, where a dangling link points, or the path
// with its folder resolved.
QString resolved(const QString &path)
{
    const QFileInfo fi(path);
    if (fi.exists())
        return fi.canonicalFilePath();
    // exists() follows links, so a link that gets here has no target on disk. Comparing by its
    // target makes the link and the file it would lead to count as one.
    if (fi.isSymLink())
        return folderCanonical(fi.symLinkTarget());
    return folderCanonical(path);
}

// Each byte goes through quint8 because a signed char of 0x80 or more would fill the upper bits
// with ones. Bytes 0x10 0x00 give 4096; four bytes is the most the result holds.
quint32 bigEndian(const char *b, int bytes)
{
    quint32 v = 0;
    for (int i = 0; i < bytes; ++i)
        v = (v << 8) | static_cast<quint8>(b[i]);
    return v;
}

} // namespace

namespace DataFile {

bool sameFile(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    struct stat sa, sb;
    // Inode numbers are unique only within one device, so both must match. If either file is
    // missing, the spelling decides.
    if (statOf(a, &sa) && statOf(b, &sb))
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    return resolved(a) == resolved(b);
}

bool isFileOrJournalOf(const QString &path, const QString &dataFile)
{
    if (path.isEmpty() || dataFile.isEmpty())
        return false;
    if (sameFile(path, dataFile))
        return true;
    // A journal need not exist yet: sameFile() then compares folder and name, so its future path
    // is already recognised.
    for (const char *suffix : JournalSuffixes)
        if (sameFile(path, dataFile + QLatin1String(suffix)))
            return true;
    return false;
}

bool isLive(const QString &path)
{
    return isFileOrJournalOf(path, Db::filePath());
}

Header readHeader(const QString &path)
{
    Header h;
    // This return leaves `error` at 0, so a caller must look at `readable` and not take a zero
    // error for success.
    if (isLive(path))
        return h;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        h.error = errno;
        return h;
    }
    struct stat st;
    char head[100];
    ssize_t got = 0;
    // fstat asks about the descriptor, so size and bytes belong to one file even if the path is
    // replaced meanwhile. A folder can be opened too, but is not a regular file and stays
    // unreadable.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        h.size = st.st_size;
        // read() may deliver fewer bytes than asked or be interrupted by a signal; neither is a
        // failure, so the loop goes on until 100 bytes, the end or an error.
        while (got < ssize_t(sizeof head)) {
            const ssize_t n = ::read(fd, head + got, sizeof head - size_t(got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                h.error = errno;
            if (n <= 0)
                break;
            got += n;
        }
        // A file shorter than the header is still readable when all of it came: 40 bytes read of
        // 40. It is then turned away below as no database.
        h.readable = got == ssize_t(sizeof head) || got == h.size;
    }
    ::close(fd);
    if (!h.readable || got < ssize_t(sizeof head) || QByteArray(head, 16) != QByteArray("SQLite format 3\0", 16))
        return h;
    h.database = true;
    int pageSize = int(bigEndian(head + 16, 2));
    // Two bytes cannot hold 65536, so SQLite's format writes 1 for it.
    if (pageSize == 1)
        pageSize = 65536;
    // A power of two shares no bit with the number below it: 4096 & 4095 is 0, while 1000 & 999 is
    // 992 and is rejected.
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0) {
        h.badHeader = true;
        return h;
    }
    h.pageSize = pageSize;
    h.walMode = head[18] == 2 && head[19] == 2;
    h.userVersion = int(bigEndian(head + 60, 4));
    const quint32 pages = bigEndian(head + 28, 4);
    // The page count counts only if the change counter at 24 equals the one stored with it at 92;
    // older SQLite versions leave the count stale.
    const bool countValid = pages != 0 && bigEndian(head + 24, 4) == bigEndian(head + 92, 4);
    // With 4096-byte pages, 10 pages need 40960 bytes; a file of 36864 divides evenly, so only the
    // count shows the loss. The product needs 64 bits.
    h.cutShort = h.size % pageSize != 0 || (countValid && qint64(pages) * pageSize > h.size);
    return h;
}

bool hasPendingJournal(const QString &path)
{
    // -shm is left out: it only indexes the log and holds no changes of its own.
    for (const char *suffix : {"-wal", "-journal"}) {
        struct stat st;
        if (statOf(path + QLatin1String(suffix), &st) && st.st_size > 0)
            return true;
    }
    return false;
}

QString reasonText(const QString &detail)
{
    const QString d = detail.trimmed();
    if (d.isEmpty())
        return QString();
    // Already said in Persian (a message of the program's own): Persian words, and Latin letters
    // only in the names it quotes between « and ». A Persian prefix before an English text (Qt's
    // translation of "Unable to execute statement" before SQLite's words) is not such a message.
    bool persian = false, latin = false;
    int quoted = 0;
    for (const QChar c : d) {
        if (c == QChar(0x00AB))
            ++quoted;
        else if (c == QChar(0x00BB) && quoted > 0)
            --quoted;
        else if (c.script() == QChar::Script_Arabic)
            persian = true;
        else if (quoted == 0 && c.isLetter() && c.script() == QChar::Script_Latin)
            latin = true;
    }
    if (persian && !latin)
        return d;
    auto has = [&d](const char *text) { return d.contains(QLatin1String(text), Qt::CaseInsensitive); };
    if (has("disk is full") || has("no space left") || has("quota"))
        return reasonText(ENOSPC);
    if (has("readonly") || has("read-only") || has("read only"))
        return reasonText(EROFS);
    if (has("permission denied") || has("not permitted") || has("access denied"))
        return reasonText(EACCES);
    if (has("I/O error") || has("input/output"))
        return reasonText(EIO);
    if (has("malformed") || has("corrupt"))
        return CommonTexts::FileDamaged;
    if (has("not a database"))
        return CommonTexts::FileNotDatabase;
    if (has("locked") || has("busy"))
        return CommonTexts::FileLocked;
    // Tested after the causes above, so "cannot open: permission denied" is reported as a matter
    // of permission, not as a missing file.
    if (has("not found") || has("no such file") || has("unable to open") || has("cannot open"))
        return reasonText(ENOENT);
    return CommonTexts::FileUnexpectedError;
}

QString reasonText(int errorNumber)
{
    switch (errorNumber) {
    case 0:
        return QString();
    case ENOSPC:
    case EDQUOT:
        return CommonTexts::DiskFull;
    case EROFS:
        return CommonTexts::FileReadOnly;
    case EACCES:
    case EPERM:
        return CommonTexts::FileNoPermission;
    case EIO:
        return CommonTexts::DiskIoError;
    case ENOENT:
        return CommonTexts::FileNotFound;
    default:
        return CommonTexts::FileUnexpectedError;
    }
}

} // namespace DataFile
