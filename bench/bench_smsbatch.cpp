// bench_smsbatch: preparing a batch of 10,000 recipients of the payable instalments' SMS form on the
// generated office (every row of the form's query read in the list's order, every message built
// from the instalment template, no network), beside reading the same rows of the same statement
// through the SQLite C API in the same run.
//   bench_smsbatch [path-to-mData] [--size full|tenth|tiny] [--reps N]
// Goal: within 2 times of the direct read.
#include "common/database.h"
#include "common/smslistrequest.h"
#include "platform/documentchain.h"
#include "platform/sqllistmodel.h"
#include "sms/smsbatch.h"
#include "sms/smslists.h"
#include "sms/smstemplates.h"
#include "support/benchsupport.h"

#include <QCoreApplication>
#include <QSqlDriver>
#include <sqlite3.h>

int main(int argc, char *argv[])
{
    Db::configureLibrary(); // before anything uses SQLite
    QCoreApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);
    const QStringList args = app.arguments();
    BenchOffice office;
    if (!openOffice("bench_smsbatch", args, &office, out, err))
        return 1;
    const int reps = intOption(args, QStringLiteral("--reps"), 5);

    // The rows a list hands over: the first 10,000 instalments by key.
    SmsListRequest request;
    request.source = SmsListSource::PayableDues;
    request.hasRun = true;
    request.filter = SqlFilter{QStringLiteral("tbl_pay_Aghsat.idPayGhest <= ?"), {10000}};
    const SmsListSpec spec = SmsLists::payables({documentChainFrom, PolicyNumberColumn});
    SqlListModel model;
    SmsLists::setUp(&model, spec, request);
    if (!model.refresh()) {
        err << "the list does not run: " << model.lastError().text() << "\n";
        return 1;
    }
    const QString tmpl = SmsTemplates::load(2) ? SmsTemplates::load(2)->text : QString();
    SmsBatch::Source source;
    source.fills = spec.fills;
    source.mobileField = spec.mobile1Field;
    source.familyField = spec.familyField;
    source.nameField = spec.nameField;

    // The baseline steps the same statement on a connection opened as the program opens its own.
    sqlite3 *raw = openBaseline("bench_smsbatch", office.path, err);
    if (!raw)
        return 1;
    const QByteArray statement = model.statement().toUtf8();

    qsizetype prepared = 0, textBytes = 0;
    qint64 direct = 0;
    bool ok = true;
    const Comparison c = compareRuns(
        reps,
        [&] {
            QList<SmsBatch::Recipient> rows;
            ok = SmsBatch::prepare(model, source, tmpl, &rows) && ok;
            prepared = rows.size();
            textBytes = 0;
            for (const SmsBatch::Recipient &r : rows)
                textBytes += r.text.size();
        },
        [&] {
            sqlite3_stmt *st = nullptr;
            if (sqlite3_prepare_v2(raw, statement.constData(), int(statement.size()), &st, nullptr) != SQLITE_OK) {
                ok = false;
                return;
            }
            sqlite3_bind_int(st, 1, 10000);
            direct = 0;
            size_t bytes = 0;
            const int cols = sqlite3_column_count(st);
            while (sqlite3_step(st) == SQLITE_ROW) {
                for (int k = 0; k < cols; ++k)
                    bytes += size_t(sqlite3_column_bytes(st, k)) + (sqlite3_column_text(st, k) ? 1 : 0);
                ++direct;
            }
            sqlite3_finalize(st);
            if (bytes == 0 && direct > 0)
                ok = false;
        });

    // The reading alone, to show where the time goes.
    qint64 readOnly = 0;
    const Comparison r = compareRuns(
        reps,
        [&] {
            readOnly = 0;
            model.forEachRow([&](const QVariantList &) {
                ++readOnly;
                return true;
            });
        },
        [&] {
            sqlite3_stmt *st = nullptr;
            sqlite3_prepare_v2(raw, statement.constData(), int(statement.size()), &st, nullptr);
            sqlite3_bind_int(st, 1, 10000);
            const int cols = sqlite3_column_count(st);
            size_t bytes = 0;
            while (sqlite3_step(st) == SQLITE_ROW)
                for (int k = 0; k < cols; ++k)
                    bytes += size_t(sqlite3_column_bytes(st, k)) + (sqlite3_column_text(st, k) ? 1 : 0);
            sqlite3_finalize(st);
        });

    BenchTable table;
    table.add({QStringLiteral("10,000 recipients: rows read, texts built"), 1, QString::number(prepared), c.ours,
               c.baseline,
               ok && prepared == direct ? QString() : QStringLiteral("MISMATCH: %1 / %2 rows").arg(prepared).arg(direct)});
    table.add({QStringLiteral("the same rows read only"), 1, QString::number(readOnly), r.ours, r.baseline, QString()});
    table.print(out, QStringLiteral("ours ms"), QStringLiteral("direct ms"));
    out << "\nFigures are medians of " << reps << " runs. ours: the SMS form's list read afresh in its order and "
        << "every message built from the instalment template (" << textBytes << " characters in all);\n"
        << "direct: the same statement stepped through the SQLite C API, every column read as text. Goal: within 2.\n";
    sqlite3_close(raw);
    Db::closeAll();
    return ok ? 0 : 1;
}
