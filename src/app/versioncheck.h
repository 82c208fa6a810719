// The check for a newer program version: reading the number the update server answers, the rule
// that decides the announcement and keeps the newest number seen in tbl_Version, and the start of
// the updater program.
#pragma once

#include "common/database.h"

#include <QMetaType>
#include <QString>
#include <optional>

namespace VersionCheck {

// Versions are compared as fixed-point numbers with four decimals: 20.98 is 209800.
inline constexpr qint64 Scale = 10000;

qint64 programVersion();
// A version text as the server writes it: digits with at most one "." (blanks around it and a
// byte-order mark are ignored). nullopt for anything else, "0" for a failed request included.
std::optional<qint64> parseVersion(const QString &text);
QString versionText(qint64 fixed);

// Where the server keeps the number: the address plus the fixed path; empty without an address.
QString versionUrl(const QString &serverAddress);

// What the main window shows after a check.
struct Announcement
{
    bool visible = false;
    QString caption; // the version number shown
    bool stored = false;
};

// Decides the announcement from the fetched text ("0" when the request failed) and the number
// kept from earlier runs: a fetched number above the program's own is stored (bound, never
// spliced into the statement) and announced; otherwise a stored number above it is announced.
// Storage failures are not errors here: they only leave the kept number as it was. Inside a read
// snapshot of `db` nothing is stored (see VersionChecker, which waits for the snapshot's end).
Announcement applyFetched(const QString &fetchedText, QSqlDatabase db = Db::connection());

// The updater program in `appDir` ("krUpdater", or "krUpdater.exe"), or empty when there is none.
QString updaterPath(const QString &appDir);
// Starts the updater detached; false when it is missing or cannot start.
bool startUpdater(const QString &appDir);

} // namespace VersionCheck

Q_DECLARE_METATYPE(VersionCheck::Announcement)
