// mkdata: builds the data of a new installation, and moves an office between its file and a server.
//   mkdata <path-to-mData> [master-password]     a fresh data file
//   mkdata --server URL [master-password]         a fresh office in the empty server database URL names
//   mkdata --move FILE URL                        the office of FILE into the empty database URL names
//   mkdata --move-back URL FILE                   the office on the server into the new data file FILE
// URL: postgresql://user@host:port/database; leave the password out of it (it would show in the
// list of processes) and give it in PGPASSWORD or ~/.pgpass.
// Never overwrites a file or fills a database that is not empty (exit code 1, nothing changed).
#include "common/database.h"
#include "common/serverconnection.h"
#include "schema/officemove.h"
#include "schema/schemabuilder.h"
#include "schema/serverschema.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

namespace {

int usage(QTextStream &err)
{
    err << "usage: mkdata <path-to-mData> [master-password]\n"
        << "       mkdata --server URL [master-password]\n"
        << "       mkdata --move FILE URL\n"
        << "       mkdata --move-back URL FILE\n"
        << "  Builds a fresh data file, or a fresh office on a PostgreSQL server (the master password\n"
        << "  defaults to master123), or moves an office from its data file to an empty server database\n"
        << "  and back to a new file. URL: postgresql://user@host:port/database (the password in\n"
        << "  PGPASSWORD or ~/.pgpass).\n";
    return 2;
}

std::optional<ServerAddress> address(const QString &url, QTextStream &err)
{
    QString why;
    const auto a = ServerAddress::fromUrl(url, &why);
    if (!a)
        err << "mkdata: " << why << "\n";
    return a;
}

} // namespace

int main(int argc, char *argv[])
{
    Db::configureLibrary(); // before anything uses SQLite
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    const QString mode = args.value(1);

    if (mode == QLatin1String("--server")) {
        if (args.size() < 3 || args.size() > 4)
            return usage(err);
        const auto a = address(args.at(2), err);
        if (!a)
            return 2;
        ServerConnection server(*a, QStringLiteral("mkdata"));
        if (!server.ok()) {
            err << "mkdata: " << server.error() << "\n";
            return 1;
        }
        QString error;
        if (!ServerSchema::createFresh(server.db(), args.size() == 4 ? args.at(3) : QStringLiteral("master123"),
                                       &error)) {
            err << "mkdata: " << error << "\n";
            return 1;
        }
        out << "mkdata: built " << a->displayText() << " (schema version " << SchemaBuilder::currentVersion()
            << ")\n";
        return 0;
    }

    if (mode == QLatin1String("--move") || mode == QLatin1String("--move-back")) {
        if (args.size() != 4)
            return usage(err);
        const bool there = mode == QLatin1String("--move");
        const QString file = there ? args.at(2) : args.at(3);
        const auto a = address(there ? args.at(3) : args.at(2), err);
        if (!a)
            return 2;
        ServerConnection server(*a, QStringLiteral("mkdata"));
        if (!server.ok()) {
            err << "mkdata: " << server.error() << "\n";
            return 1;
        }
        MoveReport report;
        QString error;
        const bool ok = there ? OfficeMove::toServer(file, server.db(), &report, &error)
                              : OfficeMove::toFile(server.db(), file, &report, &error);
        if (!report.tables.isEmpty())
            (ok ? out : err) << report.text() << "\n";
        if (!ok) {
            err << "mkdata: " << error << "\n";
            return 1;
        }
        out << "mkdata: " << (there ? QStringLiteral("دفتر به سرور منتقل شد.") : QStringLiteral("دفتر به فایل منتقل شد."))
            << "\n";
        return 0;
    }

    if (args.size() < 2 || args.size() > 3 || mode.isEmpty() || mode.startsWith(QLatin1String("--")))
        return usage(err);
    const QString path = mode;
    const QString password = args.size() == 3 ? args.at(2) : QStringLiteral("master123");
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) {
        err << "mkdata: " << path << " already exists; it was left as it is.\n"
            << QStringLiteral("فایل بانک اطلاعاتی از قبل وجود دارد و تغییری نکرد.") << "\n";
        return 1;
    }
    QString error;
    if (!SchemaBuilder::createFresh(path, password, &error)) {
        err << "mkdata: " << error << "\n";
        return 1;
    }
    out << "mkdata: built " << path << " (schema version " << SchemaBuilder::currentVersion() << ")\n";
    return 0;
}
