// Where the office of this installation lives: the data file mData beside the program (the
// default), or a database on a PostgreSQL server that every desk of the office points at.
//
// The server is named in the settings file office.conf beside the program:
//
//   [server]
//   host=192.168.1.10      (a name or address, or the folder of the server's socket)
//   port=5432              (optional)
//   database=office
//   user=clerk             (optional: the system user's name)
//   password=...           (optional; only in a file that its owner alone may read)
//
// The password is best left to the client library's own file (~/.pgpass, or the one PGPASSFILE
// names), which it reads only when no one else may. A settings file that holds a password and that
// others may read (or change) is refused. The environment variable AGENCY_OFFICE, a connection URL
// (postgresql://user@host:port/database), names a server for one run and takes the place of the file.
#pragma once

#include "common/serverconnection.h"

#include <QString>
#include <optional>

struct OfficeLocation
{
    std::optional<ServerAddress> server; // nothing: the data file
    QString dataFile;                    // the data file beside the program (also when on a server)

    bool onServer() const { return server.has_value(); }

    // The settings file of the program folder `appPath` (ending with "/").
    static QString settingsFile(const QString &appPath);
    // Where the office of the program folder `appPath` lives. Nothing, with a Persian message in
    // `error`, when the settings say a server and cannot be used as they are.
    static std::optional<OfficeLocation> of(const QString &appPath, QString *error = nullptr);
};
