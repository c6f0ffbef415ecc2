// FileAside - moves a file that cannot be used out of the way under a new, dated name, keeping its bytes.
#pragma once

#include <string>

struct FileAsideResult {
    bool moved = false;
    std::string asidePath;  // where the file went, when moved
    std::string error;      // why it could not be moved, or a note about a companion file that stayed
};

// Renames `path` to "<path>.<label>-YYYYMMDD-HHMMSS" (local time), adding "-2", "-3"... when that
// name is taken; an existing file is never replaced. SQLite's companion files ("-wal", "-shm",
// "-journal") go along under the same new name, so that they stay with the data they belong to.
FileAsideResult MoveFileAside(const std::string& path, const std::string& label);
