// bench_reportpdf: a printed list of 2,000 rows of the generated office (receivable instalments with
// their policy and customer) written as a PDF, beside a plain baseline in the same run that does the
// same work without the report's layout: it reads the same rows through SQLite, formats the same
// cells and draws them with QPainter::drawText in a fixed grid on as many pages as the report has,
// with the same face and page size (no measuring, wrapping, headers, totals or reading-order mending).
//   bench_reportpdf [path-to-mData] [--size full|tenth|tiny] [--reps N]
#include "common/database.h"
#include "common/globals.h"
#include "platform/directrows.h"
#include "platform/output/reportdocument.h"
#include "platform/output/reportrenderer.h"
#include "platform/output/reporttext.h"
#include "platform/sqllistmodel.h"
#include "support/benchsupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

int main(int argc, char *argv[])
{
    Db::configureLibrary(); // before anything uses SQLite
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    const int reps = intOption(args, QStringLiteral("--reps"), 3);
    // The report faces from the program folder beside the benchmark (build/dist/Fonts).
    const QString fonts = QCoreApplication::applicationDirPath() + QStringLiteral("/../dist/Fonts/");
    ReportText::setFontFolder(QDir(fonts).exists() ? fonts : Vars().AppPath + QStringLiteral("Fonts/"));

    BenchOffice office;
    if (!openOffice("bench_reportpdf", args, &office, out, err))
        return 1;

    SqlListModel model;
    model.setQuery(QStringLiteral(
                       "SELECT * FROM (SELECT a.idRecGhest AS id, i.InsNo AS InsNo, c.Cust_Family || ' ' || c.Cust_Name AS customer,"
                       " a.rec_Ghest_No AS no, a.rec_Ghest_Date AS due, a.rec_Ghest_Cost AS amount,"
                       " a.rec_Ghest_Discount AS discount FROM tbl_rec_Aghsat a JOIN tbl_Rev r ON r.idRev = a.idRev"
                       " JOIN tbl_Ins i ON i.idIns = r.idIns JOIN tbl_Customer c ON c.idCust = i.idCust"
                       " ORDER BY a.rec_Ghest_Date DESC LIMIT 2000)"),
                   {ListColumn::hidden(QStringLiteral("id")), ListColumn::text(QStringLiteral("InsNo"), QStringLiteral("شماره بیمه نامه"), 110),
                    ListColumn::text(QStringLiteral("customer"), QStringLiteral("بیمه گذار"), 200),
                    ListColumn::integer(QStringLiteral("no"), QStringLiteral("قسط"), 40),
                    ListColumn::date(QStringLiteral("due"), QStringLiteral("سررسید"), 80),
                    ListColumn::money(QStringLiteral("amount"), QStringLiteral("مبلغ قسط"), 110, true),
                    ListColumn::money(QStringLiteral("discount"), QStringLiteral("تخفیف"), 90, true)});
    if (!model.refresh()) {
        err << "bench_reportpdf: " << model.lastError().text() << "\n";
        return 1;
    }
    ReportDocument doc;
    doc.setField(ReportDocument::Title, QStringLiteral("بدهی قسطهای دریافتنی"));
    doc.setField(ReportDocument::DateWindow, QStringLiteral("از : 1111/11/11     تا : 1403/05/12"));
    doc.setField(ReportDocument::ReportDate, QStringLiteral("تاریخ گزارش : 1403/05/12"));
    doc.setField(ReportDocument::OfficeName, QStringLiteral("نمایندگی بیمه"));
    doc.addTable(ReportTable::forList(model));

    // The printed columns as the report reads them.
    QList<int> printed;
    for (int c = 0; c < model.columns().size(); ++c)
        if (model.columns().at(c).visible)
            printed << c;

    QTemporaryDir dir;
    int pages = 0, rows = 0;
    bool ok = true;
    const Comparison cmp = compareRuns(
        reps,
        [&] {
            ReportRenderer r(doc);
            ok = r.writePdf(dir.filePath(QStringLiteral("ours.pdf"))) && ok;
            pages = r.pageCount();
        },
        [&] {
            QPdfWriter w(dir.filePath(QStringLiteral("plain.pdf")));
            w.setPageLayout(doc.pageLayout());
            w.setResolution(1200);
            QPainter p(&w);
            p.scale(1200 / 72.0, 1200 / 72.0);
            p.setFont(ReportText::font(7));
            // As many rows on a page as the report puts on its pages, on as many pages.
            const int perPage = qMax(1, (2000 + qMax(1, pages) - 1) / qMax(1, pages));
            const qreal top = 60, width = 515, rowH = (760 - top) / perPage;
            const qreal colW = width / printed.size();
            DirectRows q(model.connection(), model.statement(), model.filter().values);
            QList<int> at;
            for (int c : std::as_const(printed))
                at << q.columnOf(model.columns().at(c).field);
            int i = 0;
            while (q.next()) {
                if (i > 0 && i % perPage == 0)
                    w.newPage();
                const qreal y = top + (i % perPage) * rowH;
                for (int k = 0; k < printed.size(); ++k) {
                    const QRectF rect(width - (k + 1) * colW, y, colW, rowH);
                    p.drawRect(rect);
                    p.drawText(rect.adjusted(2, 0, -2, 0), Qt::AlignRight | Qt::AlignVCenter,
                               FormatCell(q.value(at.at(k)), model.columns().at(printed.at(k)).format));
                }
                ++i;
            }
            rows = i;
            p.end();
        });
    BenchTable t;
    t.add({QStringLiteral("2,000-row list to PDF"), 1, QStringLiteral("%1 pages").arg(pages), cmp.ours, cmp.baseline,
           QStringLiteral("ours %1 pages/s, plain %2 pages/s (%3 rows on the same %4 pages)")
               .arg(pages * 1000.0 / cmp.ours, 0, 'f', 1)
               .arg(pages * 1000.0 / cmp.baseline, 0, 'f', 1)
               .arg(rows)
               .arg(pages)});
    t.print(out, QStringLiteral("ours ms"), QStringLiteral("plain ms"));
    out << "\nFigures are medians of " << reps << " runs, each reading, formatting and laying out afresh.\n";
    doc = ReportDocument(); // its table reads through the connection closed next
    Db::closeAll();
    return ok ? 0 : 1;
}
