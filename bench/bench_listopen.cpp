// bench_listopen: the lists an office opens most, opened as the program opens them (the real
// forms, their statements, filters and orders), on a generated office of about 10,000 instalment
// rows and on one of 1,000,000, in one run. For each list: the time from creating the form to its
// first painted rows, the time until its row count is in, and the first page's rows through the
// SQLite C API with the same statement as the baseline.
//   bench_listopen [--small PATH] [--big PATH] [--reps N]
// A PATH that does not exist is generated there; without one the office is generated in a
// temporary folder. Goal: the first page at 1,000,000 instalment rows within 2 times of 10,000.
#include "basedata/forms/basedataforms.h"
#include "common/database.h"
#include "common/forms/formregistry.h"
#include "common/globals.h"
#include "platform/forms/datagrid.h"
#include "platform/sqllistmodel.h"
#include "policies/forms/policiesforms.h"
#include "support/benchsupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlDriver>
#include <memory>
#include <sqlite3.h>

namespace {

struct Case
{
    QString name;
    QString form;
    int group = 0;
};

struct Figures
{
    double first = 0; // ms to the first painted rows
    double count = 0; // ms to the row count
    double raw = 0;   // ms for the first page through the C API
    double end = 0;   // ms to read on, page by page, to the last row (the navigator's "last")
    double rawEnd = 0; // ms for every row of the statement through the C API, in one statement
    qint64 rows = 0;
};

// Spins the event loop until the widget has been painted once.
class PaintWatch : public QObject
{
public:
    bool painted = false;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

// The baseline's connection to the office being measured, opened as the program opens its own.
sqlite3 *g_baseline = nullptr;

// The first rows of the statement through the C API (all: -1).
double rawFirstPage(const QString &sql, const QVariantList &values, int rows)
{
    sqlite3 *db = g_baseline;
    const QByteArray text = sql.toUtf8();
    return elapsedMs([&] {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &st, nullptr) != SQLITE_OK)
            qFatal("%s", sqlite3_errmsg(db));
        for (int i = 0; i < values.size(); ++i) {
            const QVariant &v = values.at(i);
            if (v.typeId() == QMetaType::QString) {
                const QByteArray b = v.toString().toUtf8();
                sqlite3_bind_text(st, i + 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            } else {
                sqlite3_bind_int64(st, i + 1, v.toLongLong());
            }
        }
        const int columns = sqlite3_column_count(st);
        for (int r = 0; (rows < 0 || r < rows) && sqlite3_step(st) == SQLITE_ROW; ++r)
            for (int c = 0; c < columns; ++c)
                sqlite3_column_text(st, c);
        sqlite3_finalize(st);
    });
}

Figures openOnce(const Case &c)
{
    Figures f;
    Vars().InsGroupIndex = c.group;
    if (c.group > 0)
        Vars().FormTitle = Vars().InsGroupNames[c.group];
    QElapsedTimer t;
    t.start();
    std::unique_ptr<QWidget> form(FormRegistry::create(c.form));
    if (!form)
        qFatal("no form %s", qPrintable(c.form));
    DataGrid *grid = form->findChild<DataGrid *>();
    SqlListModel *model = grid ? grid->listModel() : nullptr;
    if (!model)
        qFatal("the form %s has no list", qPrintable(c.form));
    PaintWatch watch;
    grid->viewport()->installEventFilter(&watch);
    form->resize(1366, 768);
    form->show();
    waitUntil([&] { return watch.painted; });
    f.first = t.nsecsElapsed() / 1e6;
    waitUntil([&] { return model->knownRows() >= 0; }, int(qMax<qint64>(0, 120000 - t.elapsed())));
    f.count = t.nsecsElapsed() / 1e6;
    f.rows = model->knownRows();
    grid->viewport()->removeEventFilter(&watch);
    f.raw = rawFirstPage(model->statement(), model->filter().values, 256);
    t.restart();
    while (model->canFetchMore(QModelIndex()))
        model->fetchMore(QModelIndex());
    f.end = t.nsecsElapsed() / 1e6;
    if (model->rowCount() != f.rows)
        qFatal("%s: %d rows read of %lld", qPrintable(c.name), model->rowCount(), f.rows);
    f.rawEnd = rawFirstPage(model->statement(), model->filter().values, -1);
    return f;
}

Figures measure(const Case &c, int reps)
{
    openOnce(c); // warm the caches
    std::vector<double> first, count, raw, end, rawEnd;
    Figures f;
    for (int i = 0; i < reps; ++i) {
        f = openOnce(c);
        first.push_back(f.first);
        count.push_back(f.count);
        raw.push_back(f.raw);
        end.push_back(f.end);
        rawEnd.push_back(f.rawEnd);
    }
    f.first = median(first);
    f.count = median(count);
    f.raw = median(raw);
    f.end = median(end);
    f.rawEnd = median(rawEnd);
    return f;
}

bool prepare(const QString &given, const OfficeSize &size, BenchOffice *office, QTextStream &err)
{
    QString path = given;
    if (path.isEmpty()) {
        office->dir = std::make_shared<QTemporaryDir>();
        path = office->dir->filePath(QStringLiteral("mData"));
    }
    if (!QFileInfo::exists(path)) {
        QElapsedTimer t;
        t.start();
        QString error;
        if (!generateOffice(path, size, &error)) {
            err << "bench_listopen: " << error << "\n";
            return false;
        }
        office->generated = true;
        office->buildSeconds = t.elapsed() / 1000.0;
    }
    office->path = path;
    return true;
}

QString option(const QStringList &args, const QString &name)
{
    const int i = args.indexOf(name);
    return i >= 0 && i + 1 < args.size() ? args.at(i + 1) : QString();
}

} // namespace

int main(int argc, char *argv[])
{
    Db::configureLibrary(); // before anything uses SQLite
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    const int reps = intOption(args, QStringLiteral("--reps"), 5);

    // 10,000 instalment rows (both schedules) against the full office's 1,000,000.
    OfficeSize small = OfficeSize::full();
    small.customers = 110;
    small.marketers = 5;
    small.insurers = 10;
    small.policies = 560;
    small.instalmentRows = 10000;
    BenchOffice offices[2];
    if (!prepare(option(args, QStringLiteral("--small")), small, &offices[0], err) ||
        !prepare(option(args, QStringLiteral("--big")), OfficeSize::full(), &offices[1], err))
        return 1;

    InitGlobals();
    registerBasedataForms();
    registerPoliciesForms();

    QList<Case> cases;
    Figures figures[2][3];
    for (int o = 0; o < 2; ++o) {
        describeOffice(out, offices[o]);
        if (!openAsTheProgram(offices[o].path, nullptr)) {
            err << "bench_listopen: cannot open " << offices[o].path << "\n";
            return 1;
        }
        InitGlobals();
        g_baseline = openBaseline("bench_listopen", offices[o].path, err);
        if (!g_baseline)
            return 1;
        const qint64 instalments = scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM tbl_pay_Aghsat) + "
                                                         "(SELECT COUNT(*) FROM tbl_rec_Aghsat)")).value().toLongLong();
        out << "instalment rows: " << instalments << "\n";
        if (o == 0) {
            // The largest and the smallest non-life group of the big office decide the cases; the
            // same groups are opened in both offices.
            cases.clear();
        }
        if (cases.isEmpty()) {
            Db::closeAll();
            if (!openAsTheProgram(offices[1].path, nullptr))
                return 1;
            SqlQuery q(QStringLiteral("SELECT s.idInsgr, COUNT(*) AS n FROM tbl_Rev r JOIN tbl_Ins i ON i.idIns = r.idIns "
                                      "JOIN tbl_Ins_SubGroup s ON s.idInSbGr = i.idInSbGr WHERE r.idElType = 0 "
                                      "AND s.idInsgr <> 5 GROUP BY s.idInsgr ORDER BY n DESC"));
            QList<int> groups;
            if (q.exec())
                while (q.next())
                    groups << q.value(0).toInt();
            if (groups.isEmpty())
                return 1;
            cases << Case{QStringLiteral("policies, largest group (%1)").arg(groups.first()), QStringLiteral("Tfrm_Ins"),
                          groups.first()}
                  << Case{QStringLiteral("policies, smallest group (%1)").arg(groups.last()), QStringLiteral("Tfrm_Ins"),
                          groups.last()}
                  << Case{QStringLiteral("customers"), QStringLiteral("Tfrm_Customers"), 0};
            Db::closeAll();
            if (!openAsTheProgram(offices[o].path, nullptr))
                return 1;
            InitGlobals();
        }
        for (int c = 0; c < cases.size(); ++c)
            figures[o][c] = measure(cases.at(c), reps);
        sqlite3_close(g_baseline);
        g_baseline = nullptr;
        Db::closeAll();
    }

    out << "\nmedians of " << reps << " openings, ms (first: form created to first painted rows; count: to the\n"
        << "row count in; C API: the same statement's first 256 rows through sqlite3)\n";
    out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8\n")
               .arg(QStringLiteral("list"), -34)
               .arg(QStringLiteral("first 10k"), 10)
               .arg(QStringLiteral("first 1M"), 10)
               .arg(QStringLiteral("ratio"), 7)
               .arg(QStringLiteral("count 10k"), 10)
               .arg(QStringLiteral("count 1M"), 10)
               .arg(QStringLiteral("C API 1M"), 9)
               .arg(QStringLiteral("rows 1M"), 8);
    bool within = true;
    for (int c = 0; c < cases.size(); ++c) {
        const Figures &a = figures[0][c], &b = figures[1][c];
        const double ratio = b.first / std::max(0.001, a.first);
        within = within && ratio <= 2.0;
        out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8\n")
                   .arg(cases.at(c).name, -34)
                   .arg(a.first, 10, 'f', 1)
                   .arg(b.first, 10, 'f', 1)
                   .arg(ratio, 7, 'f', 2)
                   .arg(a.count, 10, 'f', 1)
                   .arg(b.count, 10, 'f', 1)
                   .arg(b.raw, 9, 'f', 2)
                   .arg(b.rows, 8);
    }
    out << "\nfirst page at 1,000,000 instalment rows within 2 times of 10,000: " << (within ? "yes" : "no") << "\n";

    // Every page is a statement of its own that starts where the last one ended: reading on to the
    // end against one statement that reads every row.
    out << "\nread on to the last row, ms (pages: the list page by page, as the navigator's last row;\n"
        << "C API: every row of the statement through sqlite3, one statement)\n";
    out << QStringLiteral("%1 %2 %3 %4 %5 %6\n")
               .arg(QStringLiteral("list"), -34)
               .arg(QStringLiteral("pages 10k"), 10)
               .arg(QStringLiteral("C API 10k"), 10)
               .arg(QStringLiteral("pages 1M"), 10)
               .arg(QStringLiteral("C API 1M"), 10)
               .arg(QStringLiteral("ratio 1M"), 9);
    for (int c = 0; c < cases.size(); ++c) {
        const Figures &a = figures[0][c], &b = figures[1][c];
        out << QStringLiteral("%1 %2 %3 %4 %5 %6\n")
                   .arg(cases.at(c).name, -34)
                   .arg(a.end, 10, 'f', 1)
                   .arg(a.rawEnd, 10, 'f', 1)
                   .arg(b.end, 10, 'f', 1)
                   .arg(b.rawEnd, 10, 'f', 1)
                   .arg(b.end / std::max(0.001, b.rawEnd), 9, 'f', 2);
    }
    return 0;
}
