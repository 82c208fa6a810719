// The data file as a file on disk: whether a path is the run's data file or one of its journals
// (under any spelling: another path, a symbolic or a hard link), what the header of a database file
// says, and the Persian sentence for a technical failure of a file or disk.
//
// Linux drops every lock a process holds on a file as soon as any descriptor of that file is closed,
// SQLite's locks included. Once the run's connection is open, nothing but SQLite may open the data
// file or its journals: everything here that opens a file refuses those, and the rest only asks the
// file system about them (stat), which takes no descriptor.
#pragma once

#include <QString>

namespace DataFile {

// Whether two paths name one file: the same device and inode when both exist, otherwise the same
// canonical folder and the same name.
bool sameFile(const QString &a, const QString &b);
// Whether `path` is `dataFile` or one of its journals (-wal, -shm, -journal).
bool isFileOrJournalOf(const QString &path, const QString &dataFile);
// Whether `path` is the run's open data file (Db::filePath()) or one of its journals.
bool isLive(const QString &path);

// What the first 100 bytes of a database file and its length say. Never reads the run's live data
// file (`readable` stays false for it).
struct Header
{
    bool readable = false;   // the file could be opened and read
    int error = 0;           // errno when it could not
    qint64 size = -1;        // bytes on disk
    bool database = false;   // it begins with SQLite's mark
    int pageSize = 0;
    bool badHeader = false;  // SQLite's mark, but a page size that cannot be
    bool cutShort = false;   // shorter than the pages its header describes (a copy cut short)
    bool walMode = false;    // its journal is a write-ahead log
    int userVersion = 0;     // PRAGMA user_version as last written into the file itself
};
Header readHeader(const QString &path);
// Whether a journal with changes not yet in the file lies beside it (a -wal or a -journal that is
// not empty): then its header need not tell the last word.
bool hasPendingJournal(const QString &path);

// The Persian sentence for what a technical failure (SQLite's text, the system's error text, or an
// errno) means for a file: disk full, read-only, no permission, an error of the disk, damaged, not a
// database, in use, not found; a general sentence for any other failure, so that no English text
// reaches a message. A detail already in Persian (Latin letters only in names quoted between « and
// ») is given back as it is; an empty one (no failure) gives an empty text.
QString reasonText(const QString &detail);
QString reasonText(int errorNumber);

} // namespace DataFile
