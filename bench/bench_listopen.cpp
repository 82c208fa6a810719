// bench_listopen: time from opening a list to its first painted rows, for a list of the generated
// office's 10,000 customers and for its list of all instalments (both schedules, about a million
// rows), each beside Qt's own QSqlQueryModel in a plain table view showing the same statement.
//   bench_listopen [path-to-mData] [--size full|tenth|tiny] [--reps N]
// Goal: the million-row list opens within 2 times the time of the 10,000-row one.
#include "common/database.h"
#include "platform/forms/datagrid.h"
#include "platform/sqllistmodel.h"
#include "support/benchsupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QSqlQueryModel>
#include <QTableView>

namespace {

struct List
{
    QString name;
    QString select;
    QList<ListColumn> columns;
    int orderColumn;
};

// Spins the event loop until the view's viewport has been painted once.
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
    void waitFor(QWidget *viewport)
    {
        viewport->installEventFilter(this);
        while (!painted)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        viewport->removeEventFilter(this);
    }
};

double openOurs(const List &l, int *rows, double *totalsMs)
{
    QElapsedTimer t;
    t.start();
    SqlListModel model;
    model.setQuery(l.select, l.columns);
    model.setDefaultOrder(l.orderColumn);
    DataGrid grid;
    grid.setListModel(&model);
    grid.setFooterVisible(true);
    grid.resize(1200, 800);
    bool totalsDone = false;
    QObject::connect(&model, &SqlListModel::totalsReady, [&] { totalsDone = true; });
    grid.refresh();
    grid.show();
    PaintWatch w;
    w.waitFor(grid.viewport());
    const double first = t.elapsed();
    if (totalsMs) {
        while (!totalsDone && t.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        *totalsMs = t.elapsed();
    }
    if (rows)
        *rows = int(model.totalRows());
    return first;
}

double openBaseline(const QString &statement)
{
    QElapsedTimer t;
    t.start();
    QSqlQueryModel model;
    model.setQuery(statement, Db::connection());
    QTableView view;
    view.setModel(&model);
    view.resize(1200, 800);
    view.show();
    PaintWatch w;
    w.waitFor(view.viewport());
    return t.elapsed();
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    const int reps = intOption(args, QStringLiteral("--reps"), 5);

    BenchOffice office;
    if (!openOffice("bench_listopen", args, &office, out, err))
        return 1;

    const QString chain = QStringLiteral(
        " JOIN tbl_Rev r ON r.idRev = a.idRev JOIN tbl_Ins i ON i.idIns = r.idIns"
        " JOIN tbl_Customer c ON c.idCust = i.idCust");
    const List customers{
        QStringLiteral("customers (by family)"),
        QStringLiteral("SELECT idCust AS id, Cust_Family AS family, Cust_Name AS name, Cust_MeliCode AS code,"
                       " Cust_Mobile_1 AS mobile FROM tbl_Customer"),
        {ListColumn::hidden(QStringLiteral("id")), ListColumn::text(QStringLiteral("family"), QStringLiteral("نام خانوادگی")),
         ListColumn::text(QStringLiteral("name"), QStringLiteral("نام")), ListColumn::text(QStringLiteral("code"), QStringLiteral("کد ملی")),
         ListColumn::text(QStringLiteral("mobile"), QStringLiteral("موبایل"))},
        1};
    const List instalments{
        QStringLiteral("all instalments (by due date)"),
        QStringLiteral("SELECT a.idPayGhest AS id, 1 AS side, i.InsNo AS InsNo, c.Cust_Family AS family,"
                       " a.pay_Ghest_No AS no, a.pay_Ghest_Date AS due, a.pay_Ghest_Cost AS amount FROM tbl_pay_Aghsat a") +
            chain +
            QStringLiteral(" UNION ALL SELECT a.idRecGhest, 2, i.InsNo, c.Cust_Family, a.rec_Ghest_No, a.rec_Ghest_Date,"
                           " a.rec_Ghest_Cost FROM tbl_rec_Aghsat a") +
            chain,
        {ListColumn::hidden(QStringLiteral("id")), ListColumn::integer(QStringLiteral("side"), QStringLiteral("نوع")),
         ListColumn::text(QStringLiteral("InsNo"), QStringLiteral("شماره بیمه نامه")),
         ListColumn::text(QStringLiteral("family"), QStringLiteral("بیمه گذار")),
         ListColumn::integer(QStringLiteral("no"), QStringLiteral("قسط")), ListColumn::date(QStringLiteral("due"), QStringLiteral("سررسید")),
         ListColumn::money(QStringLiteral("amount"), QStringLiteral("مبلغ"), 110, true)},
        5};

    BenchTable table;
    QList<double> firsts;
    for (const List &l : {customers, instalments}) {
        SqlListModel probe;
        probe.setQuery(l.select, l.columns);
        probe.setDefaultOrder(l.orderColumn);
        const QString statement = probe.statement();
        int rows = 0;
        double totals = 0;
        std::vector<double> tt;
        const Comparison c = compareRuns(
            reps,
            [&] {
                double t = 0;
                openOurs(l, &rows, &t);
                tt.push_back(t);
            },
            [&] { openBaseline(statement); });
        // The opening alone, without waiting for the footer's totals.
        std::vector<double> firstOnly;
        for (int i = 0; i < reps; ++i)
            firstOnly.push_back(openOurs(l, nullptr, nullptr));
        totals = median(tt);
        const double first = median(firstOnly);
        firsts.append(first);
        table.add({l.name, 1, QString::number(rows), first, c.baseline,
                   QStringLiteral("footer totals (COUNT, SUM on a worker) after %1 ms").arg(totals, 0, 'f', 0)});
    }
    table.print(out, QStringLiteral("ours ms"), QStringLiteral("QSqlQueryModel"));
    const double ratio = firsts.at(1) / std::max(0.001, firsts.at(0));
    out << "\nfirst painted rows, million-row list / 10,000-row list: " << QString::number(ratio, 'f', 2)
        << " (goal: within 2)\n"
        << "Figures are medians of " << reps << " openings: model, query, first rows read, grid shown and painted.\n"
        << "Both read rows as the view needs them; the totals of the footer come afterwards and do not hold\n"
           "the window.\n";
    Db::closeAll();
    return 0;
}
