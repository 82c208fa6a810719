// Opens the data file named on the command line and runs the upgrade that start-up runs, so that a
// test can kill it half-way. Exit code 0 when the file may be worked on afterwards.
#include "admin/datafileupgrade.h"
#include "common/database.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    Db::configureLibrary(); // before anything uses SQLite
    QCoreApplication app(argc, argv);
    if (argc < 2 || Db::openDatabase(QString::fromLocal8Bit(argv[1])) != Db::OpenResult::Ok)
        return 2;
    std::printf("open\n");
    std::fflush(stdout);
    const DataFileUpgrade::Result r = DataFileUpgrade::run(QStringLiteral("1405/09/21"));
    std::printf("%s\n", r.ok() ? "done" : qPrintable(r.detail));
    Db::closeAll();
    return r.ok() ? 0 : 1;
}
