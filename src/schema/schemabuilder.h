// Building a fresh data file from the embedded SQL scripts, and bringing an older file up to the
// schema version of this program.
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

class SchemaBuilder
{
public:
    SchemaBuilder() = delete;

    // The schema version this program writes and expects (stored in PRAGMA user_version).
    static int currentVersion();

    // Builds a new data file at `path` with every table, index, reference row and single row, and
    // the user "master" whose password is stored as a salted slow hash of `masterPassword`.
    // Never overwrites: refuses when `path` exists. The file is built beside its destination under
    // a temporary name and renamed into place only when everything succeeded, so a failure leaves
    // nothing behind. On failure returns false with a message in `error`.
    static bool createFresh(const QString &path, const QString &masterPassword, QString *error = nullptr);
    // Writes the rows of a file being built, on its connection, inside the build's transaction;
    // false with the reason in `error` ends the build.
    using Fill = std::function<bool(QSqlDatabase &db, QString *error)>;
    // Builds a new data file at `path` with every table and index of the schema and the rows that
    // `fill` writes (no reference rows of its own), as createFresh builds one: never over an
    // existing file, under a temporary name until everything succeeded, the foreign keys checked.
    // The file records `version` as its schema version (-1: this program's): a copy of an older
    // office that the upgrade steps still have to bring up to date.
    static bool createFrom(const QString &path, const Fill &fill, QString *error = nullptr, int version = -1);

    // The file's schema version, 0 for a file made before versions were kept, -1 when it cannot be
    // read.
    static int fileVersion(QSqlDatabase db);

    // Runs every upgrade step from the office's version to currentVersion() and records the new
    // version, all in one transaction: a failed or interrupted upgrade leaves the office of its old
    // version, as it was. A data file or an office on a server (its version table) alike. An office
    // newer than this program, or one that is not ours, is refused and left untouched. True when the
    // office is (now) current.
    static bool upgrade(QSqlDatabase db, QString *error = nullptr);

    // What of this program's schema a file lacks: every table, column and index of a fresh file
    // (an index with its uniqueness and key columns) is looked for. One Persian sentence per
    // missing or different part, naming it; empty when the file has the whole schema.
    static QStringList missingParts(QSqlDatabase db);
    // The tables of a fresh file, in the order the schema makes them.
    static QStringList tableNames();
    // The tables that the upgrade steps from `version` on add, so a file of that version may lack
    // them; every other table of the schema must already be there.
    static QStringList tablesAddedAfter(int version);

    // The statements of a script, in order (comments kept, empty pieces dropped).
    static QStringList splitStatements(const QString &script);
    // The text of one of the embedded scripts ("001_tables.sql", "002_reference.sql").
    static QString scriptText(const QString &name);
};

// Adds the column smIndex to tbl_Setting when it is missing and sets it to 0 in the settings row;
// does nothing when the column is there (a second run changes nothing). False when the settings
// table cannot be read or changed.
bool UpgradeSettingsTable(QSqlDatabase db);
