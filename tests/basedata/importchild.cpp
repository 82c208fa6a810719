// Runs one customer import of generated rows into the office named on the command line, telling
// its progress on standard output, so that a test can kill it half-way.
#include "basedata/customerimport.h"
#include "common/database.h"
#include "common/serverconnection.h"
#include "memorysheet.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    Db::configureLibrary(); // before anything uses SQLite
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 2;
    // A data file, or an office on a server named by its URL (the password in PGPASSWORD).
    const QString office = QString::fromLocal8Bit(argv[1]);
    const std::optional<ServerAddress> server =
        office.startsWith(QLatin1String("postgres")) ? ServerAddress::fromUrl(office) : std::nullopt;
    if ((server ? Db::openServer(*server) : Db::openDatabase(office)) != Db::OpenResult::Ok)
        return 2;
    const int rows = QString::fromLocal8Bit(argv[2]).toInt();
    MemorySheet sheet;
    sheet.rows << MemorySheet::header();
    for (int i = 1; i <= rows; ++i)
        sheet.rows << MemorySheet::row(i, QStringLiteral("Family%1").arg(i), QString::number(1000000000 + i));
    const ImportReport r = CustomerImport::run(sheet, [](int done, int) {
        if (done % 1000 == 0) {
            std::printf("progress %d\n", done);
            std::fflush(stdout);
        }
    });
    return r.failed ? 1 : 0;
}
