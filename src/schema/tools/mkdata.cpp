// mkdata: builds the data file of a new installation.
//   mkdata <path-to-mData> [master-password]
// Refuses an existing file (exit code 1) and never touches it.
#include "common/database.h"
#include "schema/schemabuilder.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

int main(int argc, char *argv[])
{
    Db::configureLibrary(); // before anything uses SQLite
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() < 2 || args.size() > 3 || args.at(1).isEmpty()) {
        err << "usage: mkdata <path-to-mData> [master-password]\n"
            << "  Builds a fresh data file; the master password defaults to master123.\n";
        return 2;
    }
    const QString path = args.at(1);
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
