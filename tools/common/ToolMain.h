// ToolMain - the shared start of every build-time tool: --help, option parsing and the exit codes
// (0 done, 1 the work failed, 2 the command line was wrong, with the usage printed).
#pragma once

#include <functional>
#include <set>
#include <string>

#include "tools/common/CommandLine.h"

int RunTool(int argc, char** argv, const char* toolName, const char* usage, const std::set<std::string>& options,
            const std::function<int(const CommandLine&)>& body);
