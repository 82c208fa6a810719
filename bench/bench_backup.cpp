// bench_backup: the program's backup and restore of an office beside the least either can cost: one
// plain copy of the data file and one full integrity check of the copy (SQLite's PRAGMA
// integrity_check, on a connection opened as the program opens its own, so with its collation).
// A backup must write a complete copy and check it; a restore must check the chosen file before it
// replaces the data, and keep a copy of the data it replaces.
//   bench_backup OFFICE [--reps N] [--work FOLDER]
// The office is copied into a program folder of its own under FOLDER (a temporary folder by
// default) and opened there; the baseline copies the office file itself, the same bytes.
#include "admin/backupservice.h"
#include "common/database.h"
#include "common/globals.h"
#include "support/benchsupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>
#include <vector>

namespace {

// A plain copy: read and write in blocks of 1 MiB, then flushed to disk.
bool plainCopy(const QString &from, const QString &to)
{
    const int in = ::open(QFile::encodeName(from).constData(), O_RDONLY | O_CLOEXEC);
    const int out = ::open(QFile::encodeName(to).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    bool ok = in >= 0 && out >= 0;
    std::vector<char> buffer(1 << 20);
    while (ok) {
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        for (ssize_t done = 0; ok && done < n;) {
            const ssize_t w = ::write(out, buffer.data() + done, size_t(n - done));
            ok = w > 0;
            done += w > 0 ? w : 0;
        }
    }
    ok = ok && ::fsync(out) == 0;
    if (in >= 0)
        ::close(in);
    if (out >= 0)
        ::close(out);
    return ok;
}

// The first answer of PRAGMA integrity_check on the file, opened as the program opens its files.
QString integrityCheck(const QString &path, QTextStream &err)
{
    sqlite3 *db = openBaseline("bench_backup", path, err, true);
    if (!db)
        return QString();
    sqlite3_stmt *st = nullptr;
    QString answer;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        answer = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return answer;
}

void removeWithJournals(const QString &path)
{
    for (const char *suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(path + QLatin1String(suffix));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);
    const QStringList args = app.arguments();
    if (args.size() < 2 || !QFileInfo(args.at(1)).isFile()) {
        err << "usage: bench_backup OFFICE [--reps N] [--work FOLDER]\n";
        return 2;
    }
    const QString office = args.at(1);
    const int reps = intOption(args, QStringLiteral("--reps"), 3);
    QString workParent;
    for (int i = 2; i + 1 < args.size(); ++i)
        if (args.at(i) == QLatin1String("--work"))
            workParent = args.at(i + 1);
    QTemporaryDir work(workParent.isEmpty() ? QDir::tempPath() + QStringLiteral("/bench_backup-XXXXXX")
                                            : workParent + QStringLiteral("/bench_backup-XXXXXX"));
    if (!work.isValid()) {
        err << "bench_backup: no work folder\n";
        return 1;
    }
    const QDir dir(work.path());
    dir.mkpath(QStringLiteral("program"));
    dir.mkpath(QStringLiteral("backups"));
    dir.mkpath(QStringLiteral("baseline"));
    const QString live = dir.filePath(QStringLiteral("program/mData"));
    if (!plainCopy(office, live)) {
        err << "bench_backup: cannot copy the office\n";
        return 1;
    }
    QString error;
    if (!openAsTheProgram(live, &error)) {
        err << "bench_backup: " << error << "\n";
        return 1;
    }
    InitGlobals();
    out << "office: " << office << " (" << QFileInfo(office).size() / (1024 * 1024) << " MiB), " << reps
        << " repetitions\n";

    const QString backups = dir.filePath(QStringLiteral("backups"));
    const QString copy = dir.filePath(QStringLiteral("baseline/copy"));
    int serial = 0;
    QString lastBackup;
    bool failed = false;
    std::vector<double> baseline, copying, checking, backup, restore;
    auto runBaseline = [&] {
        removeWithJournals(copy);
        const double c = elapsedMs([&] { failed |= !plainCopy(office, copy); });
        QString answer;
        const double k = elapsedMs([&] { answer = integrityCheck(copy, err); });
        failed |= answer != QLatin1String("ok");
        copying.push_back(c);
        checking.push_back(k);
        baseline.push_back(c + k);
        removeWithJournals(copy);
    };
    auto runBackup = [&] {
        const QString name = QStringLiteral("KR bench %1").arg(++serial);
        BackupService::Result r;
        backup.push_back(elapsedMs([&] { r = BackupService::makeBackup(backups, name); }));
        if (!r.ok()) {
            err << "backup: " << r.detail << "\n";
            failed = true;
            return;
        }
        if (!lastBackup.isEmpty())
            QFile::remove(lastBackup);
        lastBackup = r.path;
    };
    auto runRestore = [&] {
        const QString safety = QDir(backups).filePath(QStringLiteral("safety %1").arg(++serial));
        BackupService::Result r;
        restore.push_back(elapsedMs([&] { r = BackupService::restore(lastBackup, safety); }));
        if (!r.ok()) {
            err << "restore: " << r.detail << "\n";
            failed = true;
        }
        QFile::remove(safety);
    };

    // Once each to warm the caches, then alternating which goes first.
    runBaseline();
    runBackup();
    runRestore();
    baseline.clear(), copying.clear(), checking.clear(), backup.clear(), restore.clear();
    for (int i = 0; i < reps && !failed; ++i) {
        if (i % 2 == 0) {
            runBaseline();
            runBackup();
            runRestore();
        } else {
            runBackup();
            runRestore();
            runBaseline();
        }
    }
    Db::closeAll();
    if (failed) {
        err << "bench_backup: a run failed\n";
        return 1;
    }
    const double base = median(baseline);
    out << "baseline: copy " << QString::number(median(copying) / 1000, 'f', 2) << " s + integrity check "
        << QString::number(median(checking) / 1000, 'f', 2) << " s = " << QString::number(base / 1000, 'f', 2)
        << " s\n";
    out << "backup:  " << QString::number(median(backup) / 1000, 'f', 2) << " s, "
        << QString::number(median(backup) / base, 'f', 2) << " times the baseline\n";
    out << "restore: " << QString::number(median(restore) / 1000, 'f', 2) << " s, "
        << QString::number(median(restore) / base, 'f', 2) << " times the baseline\n";
    return 0;
}
