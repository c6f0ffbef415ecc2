// SqliteHandles - closes connections and finalizes statements when their handles go.
#include "platform/store/SqliteHandles.h"

#include <sqlite3.h>

// close_v2 rather than close: it never fails for statements still alive, it defers instead.
void SqliteCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void SqliteFinalizer::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
