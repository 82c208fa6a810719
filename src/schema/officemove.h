// Moving an office between its data file and a PostgreSQL server, whole: every row of every table
// with its id, the id generators past every id the office ever handed out, and a check of every
// table's rows and column sums on both sides before anything is kept.
#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// One table on both sides of a move.
struct TableCheck
{
    QString table;
    qint64 sourceRows = 0;
    qint64 targetRows = 0;
    // One Persian sentence per count or sum that differs (the column and both values).
    QStringList differences;
    bool same() const { return differences.isEmpty(); }
};

struct MoveReport
{
    QString source; // the file or the server, as the report names it
    QString target;
    QList<TableCheck> tables;
    bool allSame() const;
    // The report in Persian, a line a table, ending with the verdict.
    QString text() const;
};

namespace OfficeMove {

// Copies the office of the data file `filePath` into the empty database of `server`: the schema,
// then every row keeping its id, then the indexes; then compares every table's rows, non-empty
// values and column sums (numbers: their sum; texts: the sum of their lengths) on both sides, and
// keeps the copy only when all agree, all in one transaction. Refused, with the server's database
// left as it was and the file never written: a missing file, a file that is not a current data
// file of this program (an older one is opened by the program first, which brings it up to date),
// a file with columns the program does not know, a database that is not empty. The file is read as
// of one moment; the office's desks should have stopped working on it. False with a Persian
// message in `error`; `report` holds the checks made, whichever way it ended.
// With `replaceOffice`, the database may hold an office of this program already (of this schema
// version or an older one): it is emptied in the same transaction, so that on any failure the
// server keeps the office it had. A database holding anything else is still refused.
bool toServer(const QString &filePath, QSqlDatabase server, MoveReport *report, QString *error = nullptr,
              bool replaceOffice = false);

// Copies the office on `server` into a new data file at `filePath`, the same way back: the file is
// built under a temporary name and appears only when every table agrees. Refused: an existing
// file (never overwritten), a database that holds no office of this program's schema version or of
// an older one. The file records the office's version: an older office's file is brought up to
// date when the program opens it, as any older file is.
// The server is read as of one moment and never written.
bool toFile(QSqlDatabase server, const QString &filePath, MoveReport *report, QString *error = nullptr);

} // namespace OfficeMove
