// The office a benchmark runs on, and the results table.
#include "support/benchsupport.h"

#include "common/database.h"
#include "schema/schemabuilder.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <sqlite3.h>
#include <sys/resource.h>

// Gives the benchmarks an office data file to run on, the ways to read it, and the figures to
// report. openOffice is the whole opening path: prepareOffice takes an existing file or generates
// one, describeOffice prints its size and row counts, and openAsTheProgram opens it through Db and
// upgrades the schema. The baseline side works on a raw SQLite handle instead, with openBaseline,
// bindValues and stepRows. The rest turns timings into medians, spreads and a table setting ours
// beside the baseline.
bool prepareOffice(const QStringList &args, BenchOffice *office, QString *error)
{
    QString path;
    OfficeSize size = OfficeSize::full();
    for (int i = 1; i < args.size(); ++i) {
        const QString &a = args.at(i);
        if (a == QLatin1String("--size") && i + 1 < args.size()) {
            const QString v = args.at(++i);
            if (v == QLatin1String("tenth"))
                size = OfficeSize::tenth();
            else if (v == QLatin1String("tiny"))
                size = OfficeSize::tiny();
            else if (v != QLatin1String("full")) {
                *error = QStringLiteral("unknown size ") + v;
                return false;
            }
        } else if (a.startsWith(QLatin1String("--"))) {
            // Skipping the value keeps it from being taken for the data file's path, so every
            // option a caller adds must come with a value.
            ++i; // an option of the caller, with its value
        } else if (path.isEmpty()) {
            path = a;
        }
    }
    // An existing file is used as it stands and --size has no effect on it. A path that doesn't
    // exist yet is where the new office is generated, and that file stays after the run.
    if (!path.isEmpty() && QFileInfo::exists(path)) {
        office->path = path;
        return true;
    }
    if (path.isEmpty()) {
        // The folder is held by the office through a shared pointer, so the generated file lives
        // until the last copy of the office is gone.
        office->dir = std::make_shared<QTemporaryDir>();
        if (!office->dir->isValid()) {
            *error = QStringLiteral("no temporary folder");
            return false;
        }
        path = office->dir->filePath(QStringLiteral("mData"));
    }
    QElapsedTimer timer;
    timer.start();
    if (!generateOffice(path, size, error))
        return false;
    office->path = path;
    office->generated = true;
    office->buildSeconds = double(timer.elapsed()) / 1000.0;
    return true;
}

void describeOffice(QTextStream &out, const BenchOffice &office)
{
    out << "office: " << office.path;
    if (office.generated)
        out << " (generated in " << QString::number(office.buildSeconds, 'f', 1) << " s)";
    out << ", " << QString::number(double(QFileInfo(office.path).size()) / (1024.0 * 1024.0), 'f', 1)
        << " MiB\n";
    static const QStringList shown = {QStringLiteral("tbl_Customer"),   QStringLiteral("tbl_Visitors"),
                                      QStringLiteral("tbl_Ins"),        QStringLiteral("tbl_Rev"),
                                      QStringLiteral("tbl_pay_Aghsat"), QStringLiteral("tbl_rec_Aghsat"),
                                      QStringLiteral("tbl_Payments"),   QStringLiteral("tbl_Receives")};
    QStringList parts;
    for (const auto &[table, n] : officeRowCounts(office.path)) {
        if (shown.contains(table))
            parts << table + QLatin1Char(' ') + QString::number(n);
    }
    out << "rows: " << parts.join(QStringLiteral(", ")) << "\n\n";
}

// Takes the values by copy, so sorting leaves the caller's order alone. An even count averages the
// middle two: 4, 1, 3, 2 sorts to 1, 2, 3, 4 and gives 2.5. No values give 0.
double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void BenchTable::print(QTextStream &out, const QString &oursTitle, const QString &baselineTitle) const
{
    // Starts at the width of the heading "case", so short names still line up under it.
    int nameWidth = 4;
    for (const Row &r : m_rows)
        nameWidth = std::max(nameWidth, int(r.name.size()));
    // Small times keep more decimals: 0.0523 prints four, 3.142 three and 57.3 one.
    const auto ms = [](double v) { return QString::number(v, 'f', v < 0.1 ? 4 : (v < 10 ? 3 : 1)); };
    out << Qt::left << qSetFieldWidth(nameWidth + 2) << "case" << qSetFieldWidth(0) << Qt::right
        << qSetFieldWidth(7) << "calls" << qSetFieldWidth(12) << "result" << qSetFieldWidth(14) << oursTitle
        << qSetFieldWidth(14) << baselineTitle << qSetFieldWidth(8) << "ratio" << qSetFieldWidth(0) << "\n";
    for (const Row &r : m_rows) {
        // Ours divided by the baseline, so 0.50 means half the baseline's time. A row with no
        // baseline time shows a dash, which also avoids dividing by zero.
        const QString ratio =
            r.baseline > 0 ? QString::number(r.ours / r.baseline, 'f', 2) : QStringLiteral("-");
        out << Qt::left << qSetFieldWidth(nameWidth + 2) << r.name << qSetFieldWidth(0) << Qt::right
            << qSetFieldWidth(7) << r.calls << qSetFieldWidth(12) << r.result << qSetFieldWidth(14)
            << ms(r.ours) << qSetFieldWidth(14) << ms(r.baseline) << qSetFieldWidth(8) << ratio
            << qSetFieldWidth(0);
        // The field width was set back to 0 just before, since a QTextStream keeps it and would
        // pad the note and the line end.
        if (!r.note.isEmpty())
            out << "  " << r.note;
        out << "\n";
    }
    out << Qt::left;
}

bool openOffice(const char *bench, const QStringList &args, BenchOffice *office, QTextStream &out, QTextStream &err)
{
    QString error;
    if (!prepareOffice(args, office, &error)) {
        err << bench << ": " << error << "\n";
        return false;
    }
    // Comes before the opening, so the size printed is that of the file before any schema upgrade.
    describeOffice(out, *office);
    if (!openAsTheProgram(office->path, &error)) {
        err << bench << ": " << error << "\n";
        return false;
    }
    return true;
}

// The upgrade runs only once the open has returned Ok, as it works on the connection that open set
// up.
bool openAsTheProgram(const QString &path, QString *error)
{
    return Db::openDatabase(path, error) == Db::OpenResult::Ok && SchemaBuilder::upgrade(Db::connection(), error);
}

// Reads each cell by its stored type and drops the value, so that a raw read also pays for
// fetching it and, for text, for building a QString.
void readCells(sqlite3_stmt *st, int columns)
{
    for (int c = 0; c < columns; ++c) {
        switch (sqlite3_column_type(st, c)) {
        case SQLITE_INTEGER:
            (void)sqlite3_column_int64(st, c);
            break;
        case SQLITE_FLOAT:
            (void)sqlite3_column_double(st, c);
            break;
        case SQLITE_NULL:
            break;
        default:
            (void)QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, c)),
                                    sqlite3_column_bytes(st, c));
        }
    }
}

sqlite3 *openBaseline(const char *bench, const QString &path, QTextStream &err, bool readOnly)
{
    QString error;
    sqlite3 *db = Db::openDirect(path, readOnly, &error);
    if (!db)
        err << bench << ": " << error << "\n";
    return db;
}

// The first match wins and its value is raised to at least 1, so "0" or a word that is no number
// gives 1. A name with nothing after it gives the default.
int intOption(const QStringList &args, const QString &name, int def)
{
    for (int i = 1; i + 1 < args.size(); ++i)
        if (args.at(i) == name)
            return std::max(1, args.at(i + 1).toInt());
    return def;
}

QStringList plainArguments(const QStringList &args)
{
    QStringList out;
    for (int i = 1; i < args.size(); ++i) {
        if (args.at(i).startsWith(QLatin1String("--")))
            ++i;
        else
            out << args.at(i);
    }
    return out;
}

// SQLite numbers parameters from 1, hence i + 1. Text is bound without a copy, so keep must
// outlive the stepping of the statement. Later appends may move the QByteArray handles but not the
// bytes they point to.
void bindValues(sqlite3_stmt *st, const QVariantList &values, QList<QByteArray> *keep)
{
    for (int i = 0; i < values.size(); ++i) {
        const QVariant &v = values.at(i);
        const int type = v.typeId();
        if (v.isNull()) {
            sqlite3_bind_null(st, i + 1);
        } else if (type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::Bool ||
                   type == QMetaType::UInt || type == QMetaType::ULongLong) {
            sqlite3_bind_int64(st, i + 1, v.toLongLong());
        } else if (type == QMetaType::Double) {
            sqlite3_bind_double(st, i + 1, v.toDouble());
        } else {
            keep->append(v.toString().toUtf8());
            sqlite3_bind_text(st, i + 1, keep->last().constData(), int(keep->last().size()), SQLITE_STATIC);
        }
    }
}

double stepRows(sqlite3 *db, const QString &sql, const QVariantList &values, int rows)
{
    const QByteArray text = sql.toUtf8();
    // The time covers preparing, binding, stepping, reading every column as text and finalizing;
    // only the conversion of the SQL to UTF-8 stays outside.
    return elapsedMs([&] {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &st, nullptr) != SQLITE_OK)
            qFatal("%s", sqlite3_errmsg(db));
        QList<QByteArray> keep;
        bindValues(st, values, &keep);
        const int columns = sqlite3_column_count(st);
        // A negative count reads to the end. The limit is tested before stepping, so no row beyond
        // it is fetched.
        for (int r = 0; (rows < 0 || r < rows) && sqlite3_step(st) == SQLITE_ROW; ++r)
            for (int c = 0; c < columns; ++c)
                sqlite3_column_text(st, c);
        sqlite3_finalize(st);
    });
}

// Steps each statement once on a new read-only connection, which starts with no page cache or
// prepared statements of its own. True only if every statement gave a row.
bool stepOnFreshConnection(const QString &path, const QList<RawStatement> &statements)
{
    QTextStream err(stderr);
    sqlite3 *db = openBaseline("bench", path, err, true);
    if (!db)
        return false;
    bool ok = true;
    for (const RawStatement &r : statements) {
        sqlite3_stmt *st = nullptr;
        QList<QByteArray> keep;
        ok = ok && sqlite3_prepare_v2(db, r.sql.constData(), int(r.sql.size()), &st, nullptr) == SQLITE_OK;
        if (ok)
            bindValues(st, r.values, &keep);
        ok = ok && sqlite3_step(st) == SQLITE_ROW;
        // After a failure the remaining statements are skipped with st still null, which finalize
        // accepts. Each one must be finalized before the close, as sqlite3_close refuses while
        // statements are open.
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return ok;
}

QString loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    // Keeps the first three fields, the averages over 1, 5 and 15 minutes: "0.52 0.58 0.59 1/467
    // 1234" becomes "0.52 0.58 0.59".
    return QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 0, 2);
}

std::pair<double, double> ThreadSchedule::ms()
{
    if (!m_file.isOpen())
        m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    // The file stays open between calls, so it is rewound each time, and being unbuffered it gives
    // current figures rather than earlier bytes.
    m_file.seek(0);
    const QList<QByteArray> f = m_file.readAll().trimmed().split(' ');
    // An unreadable or empty file splits into fewer than two fields and counts as zero.
    if (f.size() < 2)
        return {0, 0};
    return {f[0].toDouble() / 1e6, f[1].toDouble() / 1e6};
}

Spread Spread::of(const std::vector<double> &values)
{
    if (values.empty())
        return {};
    const auto [least, most] = std::minmax_element(values.begin(), values.end());
    // The :: is needed because the member median hides the function of that name inside Spread.
    return {::median(values), *least, *most};
}

QString Spread::text(int decimals) const
{
    return QStringLiteral("%1 (%2 to %3)")
        .arg(median, 0, 'f', decimals)
        .arg(least, 0, 'f', decimals)
        .arg(most, 0, 'f', decimals);
}

// The usage counters run from the start of the process, so the cost is the difference of two
// readings. They cover all its threads, so the CPU time can exceed the wall time.
RunCost measureRun(const std::function<void()> &run)
{
    const auto ms = [](const timeval &t) { return double(t.tv_sec) * 1000.0 + double(t.tv_usec) / 1000.0; };
    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    RunCost cost;
    cost.wallMs = elapsedMs(run);
    getrusage(RUSAGE_SELF, &after);
    // Worked out first because cpuMs, user plus system time, adds it in.
    cost.systemMs = ms(after.ru_stime) - ms(before.ru_stime);
    cost.cpuMs = ms(after.ru_utime) - ms(before.ru_utime) + cost.systemMs;
    // Counts only minor faults, those served without reading from disk.
    cost.faults = after.ru_minflt - before.ru_minflt;
    return cost;
}
