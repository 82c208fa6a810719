// bench_listprint: one list form printed to PDF as the form prints it, for a measure of its pages,
// time and peak memory (also under /usr/bin/time -v). The form is opened offscreen on the given
// office, run over the given window, and its printed document laid out and written as a PDF; the
// peak memory is given after the layout and at the end.
//   bench_listprint OFFICE FORM FROM TO OUT.pdf
// FORM: payments | receives
#include "common/database.h"
#include "schema/schemabuilder.h"
#include "common/globals.h"
#include "finance/forms/tfrm_rp_payments_list.h"
#include "platform/output/reportrenderer.h"
#include "platform/output/reporttext.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTextStream>
#include <sys/resource.h>

int main(int argc, char *argv[])
{
    Db::configureLibrary(); // before anything uses SQLite
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = app.arguments();
    if (args.size() < 6) {
        out << "usage: bench_listprint OFFICE payments|receives FROM TO OUT.pdf\n";
        return 2;
    }
    const QString fonts = QCoreApplication::applicationDirPath() + QStringLiteral("/../dist/Fonts/");
    ReportText::setFontFolder(fonts);
    QString error;
    if (Db::openDatabase(args.at(1), &error) != Db::OpenResult::Ok || !SchemaBuilder::upgrade(Db::connection(), &error)) {
        out << "cannot open " << args.at(1) << ": " << error << "\n";
        return 1;
    }
    Vars().TodayJalali = QStringLiteral("1405/09/22");
    const bool pay = args.at(2) == QLatin1String("payments");
    Vars().FormTitle = pay ? QStringLiteral("لیست پرداختهای انجام شده") : QStringLiteral("لیست دریافتهای انجام شده");
    std::unique_ptr<SettlementListForm> form;
    if (pay)
        form = std::make_unique<Tfrm_rp_Payments_List>();
    else
        form = std::make_unique<Tfrm_rp_Receives_List>();
    form->txt_From_Date->setText(args.at(3));
    form->txt_To_Date->setText(args.at(4));
    QElapsedTimer t;
    t.start();
    if (!form->runReport()) {
        out << "the run was refused\n";
        return 1;
    }
    const qint64 ran = t.elapsed();
    const auto peak = [] {
        rusage u{};
        getrusage(RUSAGE_SELF, &u);
        return qint64(u.ru_maxrss / 1024);
    };
    bool ok = false;
    {
        ReportRenderer r(form->printDocument());
        const int pages = r.pageCount();
        const qint64 laid = t.elapsed();
        const qint64 laidPeak = peak();
        ok = r.writePdf(args.at(5), &error);
        const qint64 written = t.elapsed();
        out << "pages " << pages << "  run " << ran << " ms  laid out " << laid - ran << " ms (peak " << laidPeak
            << " MiB)  written " << written - laid << " ms  total " << written << " ms  peak " << peak() << " MiB"
            << (ok ? "" : "  FAILED: " + error) << "\n";
    }
    form.reset();
    Db::closeAll();
    return ok ? 0 : 1;
}
