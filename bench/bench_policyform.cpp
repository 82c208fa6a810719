// bench_policyform: the third-party policy form opened as the program opens it (the real form, its
// subject list and its list of the group's policies), from creating the form to its first painted
// rows, on each office given; the first office is the yardstick the others are held to. Beside it,
// in the same run: the form's own two statements through the SQLite C API on a connection opened as
// the program opens its own (the subject list and the first page of 256 rows), and, for comparison,
// the subject list read as one DISTINCT over every policy of the group (as the form read it before,
// here helped by the same index).
//   bench_policyform OFFICE [OFFICE ...] [--reps N]
// Each office is copied into a folder of its own and brought to this program's schema there.
// Goal: the form's opening at every office within 1.5 times the first's.
#include "common/database.h"
#include "common/forms/formregistry.h"
#include "common/globals.h"
#include "platform/forms/datagrid.h"
#include "platform/sqllistmodel.h"
#include "policies/forms/policiesforms.h"
#include "policies/policylist.h"
#include "schema/schemabuilder.h"
#include "support/benchsupport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <memory>
#include <sqlite3.h>

namespace {

constexpr int ThirdParty = 1;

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

struct Figures
{
    double open = 0;     // ms from creating the form to its first painted rows
    double raw = 0;      // ms for the form's two statements through the C API
    double distinct = 0; // ms for the subject list as one DISTINCT over the group's policies
    int subjects = 0;
    qint64 policies = 0;
};

Figures openOnce(sqlite3 *baseline)
{
    Figures f;
    Vars().InsGroupIndex = ThirdParty;
    Vars().FormTitle = Vars().InsGroupNames[ThirdParty];
    QElapsedTimer t;
    t.start();
    std::unique_ptr<QWidget> form(FormRegistry::create(QStringLiteral("Tfrm_Ins")));
    if (!form)
        qFatal("no policy form");
    DataGrid *grid = form->findChild<DataGrid *>();
    SqlListModel *model = grid ? grid->listModel() : nullptr;
    if (!model)
        qFatal("the policy form has no list");
    PaintWatch watch;
    grid->viewport()->installEventFilter(&watch);
    form->resize(1366, 768);
    form->show();
    waitUntil([&] { return watch.painted; });
    f.open = t.nsecsElapsed() / 1e6;
    grid->viewport()->removeEventFilter(&watch);
    waitUntil([&] { return model->knownRows() >= 0; }, int(qMax<qint64>(0, 120000 - t.elapsed())));
    f.policies = model->knownRows();
    f.subjects = PolicySubjectChoices(ThirdParty).size();
    f.raw = stepRows(baseline, PolicySubjectChoicesSql(true), {}, -1) +
            stepRows(baseline, model->statement(), model->filter().values, 256);
    f.distinct = stepRows(baseline,
                              QStringLiteral("SELECT DISTINCT i.Subject_Name FROM tbl_Ins i INNER JOIN tbl_Ins_SubGroup s"
                                             " ON s.idInSbGr = i.idInSbGr WHERE s.idInsgr < 3"
                                             " ORDER BY i.Subject_Name COLLATE PERSIAN"),
                              {}, -1);
    return f;
}

Figures measure(sqlite3 *baseline, int reps)
{
    openOnce(baseline); // warm the caches
    std::vector<double> open, raw, distinct;
    Figures f;
    for (int i = 0; i < reps; ++i) {
        f = openOnce(baseline);
        open.push_back(f.open);
        raw.push_back(f.raw);
        distinct.push_back(f.distinct);
    }
    f.open = median(open);
    f.raw = median(raw);
    f.distinct = median(distinct);
    return f;
}

} // namespace

int main(int argc, char *argv[])
{
    Db::configureLibrary(); // before anything uses SQLite
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    QTextStream out(stdout), err(stderr);
    const QStringList args = app.arguments();
    const int reps = intOption(args, QStringLiteral("--reps"), 7);
    const QStringList offices = plainArguments(args);
    if (offices.isEmpty()) {
        err << "usage: bench_policyform OFFICE [OFFICE ...] [--reps N]\n";
        return 2;
    }
    registerPoliciesForms();
    QTemporaryDir dir;
    QList<Figures> figures;
    QList<qint64> instalments;
    for (int k = 0; k < offices.size(); ++k) {
        const QString copy = dir.filePath(QStringLiteral("office%1.mData").arg(k));
        if (!QFile::copy(offices.at(k), copy)) {
            err << "bench_policyform: cannot copy " << offices.at(k) << "\n";
            return 1;
        }
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        QString error;
        if (!openAsTheProgram(copy, &error)) {
            err << "bench_policyform: " << offices.at(k) << ": " << error << "\n";
            return 1;
        }
        InitGlobals();
        instalments << scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM tbl_pay_Aghsat) + "
                                             "(SELECT COUNT(*) FROM tbl_rec_Aghsat)"))
                           .value_or(QVariant(0))
                           .toLongLong();
        sqlite3 *baseline = openBaseline("bench_policyform", copy, err);
        if (!baseline)
            return 1;
        figures << measure(baseline, reps);
        sqlite3_close(baseline);
        Db::closeAll();
        QFile::remove(copy);
    }

    out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8\n")
               .arg(QStringLiteral("office"), -36)
               .arg(QStringLiteral("instalments"), 12)
               .arg(QStringLiteral("policies"), 9)
               .arg(QStringLiteral("subjects"), 9)
               .arg(QStringLiteral("open ms"), 9)
               .arg(QStringLiteral("x first"), 8)
               .arg(QStringLiteral("C API ms"), 9)
               .arg(QStringLiteral("DISTINCT ms"), 12);
    for (int k = 0; k < figures.size(); ++k) {
        const Figures &f = figures.at(k);
        out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8\n")
                   .arg(QFileInfo(offices.at(k)).fileName(), -36)
                   .arg(instalments.at(k), 12)
                   .arg(f.policies, 9)
                   .arg(f.subjects, 9)
                   .arg(f.open, 9, 'f', 1)
                   .arg(f.open / std::max(0.001, figures.first().open), 8, 'f', 2)
                   .arg(f.raw, 9, 'f', 2)
                   .arg(f.distinct, 12, 'f', 2);
    }
    out << "\nmedians of " << reps << " openings of the third-party form: open, from creating the form to its first "
        << "painted rows;\nC API, its subject list and first page through sqlite3; DISTINCT, the subject list read "
        << "from every policy\nof the group (as the form read it before, here through the same index). Goal: open "
        << "within 1.5 times the\nfirst office's.\n";
    return 0;
}
