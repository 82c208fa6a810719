// bench_desk: another desk of the office saving while this one works. Opens the data file as the
// program opens its connections (Db::openDirect: the same busy timeout, journal and sync), says
// "ready" on its standard output, then saves one row every INTERVAL ms (a write transaction of one
// insert, as a short save of a form is) until its standard input is closed. A line on its input
// starts the second part of the run: the saves before it are the desk working alone (its own
// disk's time for a save), those after it the saves while the other desk works. For each part it
// prints the number of saves, how many were refused and their waits in ms (median, 99th
// percentile, longest), and at the end it removes the rows it saved.
//   bench_desk DATAFILE [INTERVAL_MS]
#include "common/database.h"

#include <QCoreApplication>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <sqlite3.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

bool exec(sqlite3 *db, const char *sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// One save: a write transaction of one row. False when it was refused.
bool save(sqlite3 *db, const std::string &key)
{
    if (!exec(db, "BEGIN IMMEDIATE"))
        return false;
    sqlite3_stmt *st = nullptr;
    bool ok = sqlite3_prepare_v2(db, "INSERT INTO tbl_Config (ConfigKey, ConfigValue) VALUES (?, 'desk')", -1, &st,
                                 nullptr) == SQLITE_OK &&
              sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK &&
              sqlite3_step(st) == SQLITE_DONE;
    sqlite3_finalize(st);
    ok = ok && exec(db, "COMMIT");
    if (!ok)
        exec(db, "ROLLBACK");
    return ok;
}

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_desk DATAFILE [INTERVAL_MS]\n");
        return 2;
    }
    const int interval = argc > 2 ? std::max(1, std::atoi(argv[2])) : 50;
    QString error;
    sqlite3 *db = Db::openDirect(QString::fromLocal8Bit(argv[1]), false, &error);
    if (!db) {
        std::fprintf(stderr, "cannot open: %s\n", qPrintable(error));
        return 1;
    }
    std::atomic<bool> stop{false};
    std::atomic<int> part{0};
    std::thread input([&stop, &part] {
        char c;
        while (::read(0, &c, 1) > 0)
            if (c == '\n')
                part = 1;
        stop = true;
    });
    std::printf("ready\n");
    std::fflush(stdout);

    using Clock = std::chrono::steady_clock;
    const std::string prefix = "bench desk " + std::to_string(::getpid()) + " ";
    std::vector<double> waits[2];
    int refused[2] = {0, 0};
    for (int n = 0; !stop; ++n) {
        const int p = part;
        const auto begun = Clock::now();
        if (!save(db, prefix + std::to_string(n)))
            ++refused[p];
        waits[p].push_back(std::chrono::duration<double, std::milli>(Clock::now() - begun).count());
        std::this_thread::sleep_for(std::chrono::milliseconds(interval));
    }
    input.join();
    const std::string like = prefix + "%";
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, "DELETE FROM tbl_Config WHERE ConfigKey LIKE ?", -1, &st, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(st, 1, like.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(st);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    const char *names[2] = {"alone", "meanwhile"};
    for (int p = 0; p < 2; ++p)
        std::printf("%s: saves %zu  refused %d  wait median %.1f ms  p99 %.1f ms  longest %.1f ms\n", names[p],
                    waits[p].size(), refused[p], percentile(waits[p], 0.5), percentile(waits[p], 0.99),
                    waits[p].empty() ? 0.0 : *std::max_element(waits[p].begin(), waits[p].end()));
    return 0;
}
