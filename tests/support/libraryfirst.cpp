// Linked into every test: SQLite is configured as the program configures it in main, before the
// test's own main (and anything it does) first uses the library.
#include "common/database.h"

#include <QtGlobal>

namespace {
void configureSqlite() { Db::configureLibrary(); }
} // namespace

Q_CONSTRUCTOR_FUNCTION(configureSqlite)
