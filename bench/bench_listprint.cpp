// bench_listprint: one list form printed to PDF as the form prints it, for a measure of its pages,
// time and peak memory (also under /usr/bin/time -v). The form is opened offscreen on the given
// office, run over the given window, and its printed document laid out and written as a PDF; the
// peak memory is given after the layout and at the end.
//   bench_listprint OFFICE FORM FROM TO OUT.pdf
//   bench_listprint OFFICE FORM FROM TO --desk [INTERVAL_MS]
// FORM: payments | receives
// With --desk the print is prepared as the form's print button prepares it (the run, its totals and
// its pages, before the preview would open) while another desk (bench_desk, a process of its own)
// saves one row every INTERVAL_MS (50) on the same data file; its saves' waits are the figure,
// beside the waits of its saves in the five seconds before, while it worked alone.
#include "common/database.h"
#include "schema/schemabuilder.h"
#include "common/globals.h"
#include "finance/forms/tfrm_rp_payments_list.h"
#include "platform/output/reportrenderer.h"
#include "platform/output/reporttext.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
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
        out << "usage: bench_listprint OFFICE payments|receives FROM TO OUT.pdf|--desk [INTERVAL_MS]\n";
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
    if (args.at(5) == QLatin1String("--desk")) {
        QProcess desk;
        desk.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        desk.start(QCoreApplication::applicationDirPath() + QStringLiteral("/bench_desk"),
                   {args.at(1), args.value(6, QStringLiteral("50"))});
        if (!desk.waitForReadyRead(30000) || !desk.readLine().startsWith("ready")) {
            out << "the other desk did not start\n";
            return 1;
        }
        // The desk alone first, for what its saves take without this one, then the print.
        QThread::sleep(5);
        desk.write("print\n");
        desk.waitForBytesWritten();
        QElapsedTimer t;
        t.start();
        std::unique_ptr<ReportRenderer> report = form->preparePrint();
        const qint64 prepared = t.elapsed();
        desk.closeWriteChannel();
        desk.waitForFinished(60000);
        const bool ok = report != nullptr;
        out << "pages " << (ok ? report->pageCount() : 0) << "  prepared in " << prepared << " ms\n"
            << "other desk " << QString::fromUtf8(desk.readAllStandardOutput()).trimmed().replace(u'\n', QStringLiteral("\nother desk ")) << "\n";
        out.flush();
        report.reset();
        form.reset();
        Db::closeAll();
        return ok ? 0 : 1;
    }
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
