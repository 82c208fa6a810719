// The PERSIAN collation (letters in Persian alphabet order) on a raw SQLite connection. Every
// connection that writes a table with an index COLLATE PERSIAN must have it, or SQLite refuses
// the write; the program's own connections get it through Db::registerPersianCollation.
#pragma once

struct sqlite3;

bool RegisterPersianCollation(sqlite3 *handle);
