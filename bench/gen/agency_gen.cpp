// agency_gen: builds a generated office database for benchmarks and trials.
//   agency_gen <output-mData> [--size full|tenth|tiny] [--policies N] [--instalment-rows N]
//              [--customers N] [--marketers N] [--insurers N] [--seed S] [--today yyyy/mm/dd]
// The same arguments (and the same today) give the same data. The file must not exist.
#include "common/database.h"
#include "gen/officegen.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTextStream>

namespace {

// Answers 2 so that main can end with `return usage(err)`: a bad command line exits with 2, a
// generation that fails exits with 1.
int usage(QTextStream &err)
{
    err << "usage: agency_gen <output-mData> [--size full|tenth|tiny] [--policies N] [--instalment-rows N]\n"
           "                  [--customers N] [--marketers N] [--insurers N] [--seed S] [--today yyyy/mm/dd]\n"
           "  Builds a fresh data file with a generated office (user master, password master123).\n"
           "  full: 10,000 customers, 200 marketers, 10 insurers, 50,000 policies and exactly\n"
           "  1,000,000 instalment rows (both schedules together; the default).\n"
           "  --policies alone asks for 20 instalment rows a policy; --instalment-rows 0 leaves them\n"
           "  as the policies' terms give them.\n";
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    Db::configureLibrary(); // before anything uses SQLite
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    QString path;
    OfficeSize size = OfficeSize::full();
    // Remembers an explicit --instalment-rows, so that --policies does not replace it whichever of
    // the two comes first. `--policies 500` alone asks for 10,000 rows; `--instalment-rows 0
    // --policies 500` keeps the 0.
    bool rowsGiven = false;
    for (int i = 1; i < args.size(); ++i) {
        const QString a = args.at(i);
        if (!a.startsWith(QLatin1String("--"))) {
            if (!path.isEmpty())
                return usage(err);
            path = a;
            continue;
        }
        if (i + 1 >= args.size())
            return usage(err);
        // Takes the value and moves i past it, so the loop does not read it again as an option or
        // as the path.
        const QString v = args.at(++i);
        bool ok = true;
        // A preset assigns the whole struct, seed and today included, so --size belongs before the
        // options that refine it.
        if (a == QLatin1String("--size")) {
            if (v == QLatin1String("full"))
                size = OfficeSize::full();
            else if (v == QLatin1String("tenth"))
                size = OfficeSize::tenth();
            else if (v == QLatin1String("tiny"))
                size = OfficeSize::tiny();
            else
                ok = false;
        } else if (a == QLatin1String("--policies")) {
            // A text that is no number clears ok and ends in the usage text. A negative number
            // passes here and is refused by generateOffice, with exit code 1.
            size.policies = v.toInt(&ok);
            if (!rowsGiven)
                size.instalmentRows = qint64(size.policies) * 20;
        } else if (a == QLatin1String("--instalment-rows")) {
            size.instalmentRows = v.toLongLong(&ok);
            // Zero is accepted and means that the rows are not fitted to a number. An odd number
            // also passes here; the generator refuses it, because an instalment has a row on both
            // sides.
            ok = ok && size.instalmentRows >= 0;
            rowsGiven = true;
        } else if (a == QLatin1String("--customers")) {
            size.customers = v.toInt(&ok);
        } else if (a == QLatin1String("--marketers")) {
            size.marketers = v.toInt(&ok);
        } else if (a == QLatin1String("--insurers")) {
            size.insurers = v.toInt(&ok);
        } else if (a == QLatin1String("--seed")) {
            size.seed = v.toULongLong(&ok);
        } else if (a == QLatin1String("--today")) {
            size.today = v;
        } else {
            ok = false;
        }
        if (!ok)
            return usage(err);
    }
    if (path.isEmpty())
        return usage(err);

    QElapsedTimer timer;
    timer.start();
    QString error;
    if (!generateOffice(path, size, &error)) {
        err << "agency_gen: " << error << "\n";
        return 1;
    }
    // Read before the tables are counted, so the time printed covers the building alone.
    const double seconds = double(timer.elapsed()) / 1000.0;
    const auto counts = officeRowCounts(path, &error);
    qint64 total = 0;
    for (const auto &[table, n] : counts) {
        // The field width of a QTextStream stays set until it is changed. It goes back to 0 before
        // the newline, which would otherwise be padded to ten characters as well.
        out << qSetFieldWidth(22) << Qt::left << table << qSetFieldWidth(10) << Qt::right << n
            << qSetFieldWidth(0) << "\n";
        total += n;
    }
    out << qSetFieldWidth(22) << Qt::left << "rows in all" << qSetFieldWidth(10) << Qt::right << total
        << qSetFieldWidth(0) << "\n";
    out << "built " << path << " in " << QString::number(seconds, 'f', 1) << " s, "
        << QString::number(double(QFileInfo(path).size()) / (1024.0 * 1024.0), 'f', 1) << " MiB\n";
    return 0;
}
