// bench_listmemory: the memory a list holds when it is read to its end, as the navigator's last-row
// button reads it. Each named form is opened as its opener opens it, run over the whole history
// ("1111/11/11" to the last instalment due), and every list of it read to its last row; the process's
// resident size is taken before the form opens, after its first page, and after the last row, with
// the peak of the whole process at the end. Run one list per process for its own peak:
//   bench_listmemory [path-to-mData] [--size full|tenth|tiny] [--only TEXT]
// Without --only, the longest lists of the program are read: the payable and receivable dues, the
// payment and receipt lists and the SMS list of payables.
// Goal: any list read to its end at 3,000,000 instalment rows keeps the process under 300 MB.
#include "admin/settingsstore.h"
#include "app/forms/formregistration.h"
#include "common/database.h"
#include "common/forms/messages.h"
#include "common/globals.h"
#include "common/jalali.h"
#include "platform/forms/datagrid.h"
#include "platform/sqllistmodel.h"
#include "reportframe/forms/reportform.h"
#include "support/benchsupport.h"
#include "support/officeforms.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>

namespace {

// A line of /proc/self/status in megabytes ("VmRSS", "VmHWM").
double statusMb(const char *field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray wanted = QByteArray(field) + ':';
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(wanted))
            return line.mid(wanted.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

} // namespace

int main(int argc, char **argv)
{
    Db::configureLibrary(); // before anything uses SQLite
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    app.setLayoutDirection(Qt::RightToLeft);
    QTextStream out(stdout), err(stderr);
    const QStringList args = app.arguments();
    BenchOffice office;
    if (!openOffice("bench_listmemory", args, &office, out, err))
        return 1;
    const qsizetype only = args.indexOf(QStringLiteral("--only"));
    const QStringList wanted = only >= 0 && only + 1 < args.size()
                                   ? QStringList{args.at(only + 1)}
                                   : QStringList{QStringLiteral("Tfrm_rp_Payments/"), QStringLiteral("Tfrm_rp_Receives/"),
                                                 QStringLiteral("Tfrm_rp_Payments_List/"), QStringLiteral("Tfrm_rp_Receives_List/"),
                                                 QStringLiteral("Tfrm_sms_Sending_For_Payments/")};

    OfficeForms forms;
    QString error;
    if (!forms.start(err, &error)) {
        err << "bench_listmemory: " << error << "\n";
        return 1;
    }
    // The window's end: the last instalment due in the office, so that every due is in the list.
    const QString lastDue = scalar(QStringLiteral("SELECT max(d) FROM (SELECT max(pay_Ghest_Date) AS d FROM tbl_pay_Aghsat "
                                                  "UNION ALL SELECT max(rec_Ghest_Date) FROM tbl_rec_Aghsat)"))
                                .value_or(QVariant())
                                .toString();
    out << "today " << Vars().TodayJalali << "; report windows from " << EarliestReportDate << " to " << lastDue
        << " (every instalment of the office)\n\n";
    out << QStringLiteral("%1 %2 %3 %4 %5 %6\n")
               .arg(QStringLiteral("list"), -44)
               .arg(QStringLiteral("rows"), 9)
               .arg(QStringLiteral("MB before"), 10)
               .arg(QStringLiteral("MB page 1"), 10)
               .arg(QStringLiteral("MB at end"), 10)
               .arg(QStringLiteral("bytes/row"), 10);
    out.flush();
    for (const OfficeForms::Entry &entry : OfficeForms::entries()) {
        // A name holds the form's name, a slash and the grid's: "Tfrm_rp_Payments/" names every
        // list of that form alone.
        bool named = false;
        for (const QString &want : wanted)
            named = named || (entry.name() + u'/').contains(want) || want.startsWith(entry.name() + u'/');
        if (!named)
            continue;
        const double before = statusMb("VmRSS");
        std::unique_ptr<QWidget> w = forms.create(entry);
        if (!w)
            continue;
        // A report form is run as a clerk runs it for the whole office: the window put in, no
        // marketer or customer chosen.
        if (auto *r = qobject_cast<ReportForm *>(w.get())) {
            if (auto *box = r->findChild<QLineEdit *>(QStringLiteral("txt_From_Date")))
                box->setText(EarliestReportDate);
            if (auto *box = r->findChild<QLineEdit *>(QStringLiteral("txt_To_Date")))
                box->setText(lastDue);
            r->runReport();
        } else {
            forms.run(w.get(), EarliestReportDate, lastDue);
        }
        OfficeForms::waitForRun(w.get());
        for (SqlListModel *m : OfficeForms::lists(w.get())) {
            const QString name = OfficeForms::listName(w.get(), m, entry.name());
            bool listNamed = false;
            for (const QString &want : wanted)
                listNamed = listNamed || name.contains(want);
            if (!listNamed)
                continue;
            const double first = statusMb("VmRSS");
            while (m->canFetchMore())
                m->fetchMore();
            const double end = statusMb("VmRSS");
            const int rows = m->rowCount();
            out << QStringLiteral("%1 %2 %3 %4 %5 %6\n")
                       .arg(name.left(44), -44)
                       .arg(rows, 9)
                       .arg(before, 10, 'f', 1)
                       .arg(first, 10, 'f', 1)
                       .arg(end, 10, 'f', 1)
                       .arg(rows > 0 ? (end - first) * 1024 * 1024 / rows : 0.0, 10, 'f', 0);
            out.flush();
        }
    }
    out << "\npeak resident size of the process: " << QString::number(statusMb("VmHWM"), 'f', 1)
        << " MB (goal: under 300 MB for any list read to its end at 3,000,000 instalment rows)\n";
    return 0;
}
