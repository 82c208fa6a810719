// Another desk of the office, as any program that reads the data file does it: opens the file
// named on the command line through the SQLite C API, runs the statement given (or only reads its
// schema), prints the first value of the answer and closes the file again. Closing is the moment
// that matters: the last connection to close checkpoints the journal and deletes it.
//
//   otherdesk FILE [SQL]                  one statement, as above
//   otherdesk FILE --saves PATIENCE_MS    saves one row every 50 ms into tbl_Config until its input
//                                         is closed, waiting at most PATIENCE_MS for the write lock;
//                                         says "ready" first and "saves N refused M" at the end
//   otherdesk FILE --hold                 takes the write lock, says "held" and keeps it until its
//                                         input is closed
//   otherdesk FILE --digest               a digest of the file's bytes, read as a plain file
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sqlite3.h>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

bool exec(sqlite3 *db, const char *sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Returns once the test closes this desk's input.
void waitForEndOfInput()
{
    char c;
    while (::read(0, &c, 1) > 0) {
    }
}

int saves(sqlite3 *db, int patience)
{
    sqlite3_busy_timeout(db, patience);
    std::atomic<bool> stop{false};
    std::thread input([&stop] {
        waitForEndOfInput();
        stop = true;
    });
    std::printf("ready\n");
    std::fflush(stdout);
    int done = 0, refused = 0;
    const std::string prefix = "desk " + std::to_string(::getpid()) + " ";
    while (!stop) {
        bool ok = exec(db, "BEGIN IMMEDIATE");
        if (ok) {
            sqlite3_stmt *st = nullptr;
            const std::string key = prefix + std::to_string(done + refused);
            ok = sqlite3_prepare_v2(db, "INSERT INTO tbl_Config (ConfigKey, ConfigValue) VALUES (?, 'desk')", -1, &st,
                                    nullptr) == SQLITE_OK &&
                 sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK &&
                 sqlite3_step(st) == SQLITE_DONE;
            sqlite3_finalize(st);
            ok = ok && exec(db, "COMMIT");
            if (!ok)
                exec(db, "ROLLBACK");
        }
        if (ok)
            ++done;
        else
            ++refused;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    input.join();
    std::printf("saves %d refused %d\n", done, refused);
    return 0;
}

int hold(sqlite3 *db)
{
    if (!exec(db, "BEGIN IMMEDIATE")) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
        return 1;
    }
    std::printf("held\n");
    std::fflush(stdout);
    waitForEndOfInput();
    exec(db, "ROLLBACK");
    return 0;
}

int digest(const char *path)
{
    std::FILE *f = std::fopen(path, "rb");
    if (!f)
        return 1;
    std::uint64_t h = 1469598103934665603ULL; // FNV-1a
    unsigned char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        for (size_t i = 0; i < n; ++i)
            h = (h ^ buffer[i]) * 1099511628211ULL;
    std::fclose(f);
    std::printf("%016llx\n", static_cast<unsigned long long>(h));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2)
        return 2;
    if (argc > 2 && std::strcmp(argv[2], "--digest") == 0)
        return digest(argv[1]);
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
        sqlite3_close(db);
        return 1;
    }
    int rc = SQLITE_OK;
    if (argc > 3 && std::strcmp(argv[2], "--saves") == 0) {
        rc = saves(db, std::atoi(argv[3]));
    } else if (argc > 2 && std::strcmp(argv[2], "--hold") == 0) {
        rc = hold(db);
    } else {
        sqlite3_busy_timeout(db, 5000);
        const char *sql = argc > 2 ? argv[2] : "SELECT count(*) FROM sqlite_master";
        sqlite3_stmt *st = nullptr;
        rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(st);
            if (rc == SQLITE_ROW) {
                const unsigned char *text = sqlite3_column_text(st, 0);
                std::printf("%s\n", text ? reinterpret_cast<const char *>(text) : "");
                rc = SQLITE_OK;
            } else if (rc == SQLITE_DONE) {
                rc = SQLITE_OK;
            }
        }
        if (rc != SQLITE_OK)
            std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return rc == SQLITE_OK ? 0 : 1;
}
