// ToolMain - help, errors and exit codes in one place for the asset tools.
#include "tools/common/ToolMain.h"

#include <cstdio>
#include <exception>

// Builds the CommandLine inside the try, so a UsageError from parsing and one thrown later by the
// body both end with the usage text. Its handler must stay ahead of the std::exception one, which
// would otherwise catch it.
int RunTool(int argc, char** argv, const char* toolName, const char* usage, const std::set<std::string>& options,
            const std::function<int(const CommandLine&)>& body) {
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::printf("%s", usage);
        return 0;
    }
    try {
        return body(CommandLine(argc, argv, options));
    } catch (const UsageError& error) {
        std::fprintf(stderr, "%s: %s\n%s", toolName, error.what(), usage);
        return 2;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", toolName, error.what());
        return 1;
    }
}
