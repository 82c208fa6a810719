// Another desk of the office, as any program that reads the data file does it: opens the file
// named on the command line through the SQLite C API, runs the statement given (or only reads its
// schema), prints the first value of the answer and closes the file again. Closing is the moment
// that matters: the last connection to close checkpoints the journal and deletes it.
#include <cstdio>
#include <sqlite3.h>

int main(int argc, char **argv)
{
    if (argc < 2)
        return 2;
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
        sqlite3_close(db);
        return 1;
    }
    sqlite3_busy_timeout(db, 5000);
    const char *sql = argc > 2 ? argv[2] : "SELECT count(*) FROM sqlite_master";
    sqlite3_stmt *st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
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
    sqlite3_close(db);
    return rc == SQLITE_OK ? 0 : 1;
}
