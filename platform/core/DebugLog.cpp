// DebugLog - writes each line to standard error and keeps it for inspection.
#include "platform/core/DebugLog.h"

#include <cstdio>

void DebugLog::Write(std::string_view line) {
    lines_.emplace_back(line);
    if (echo_) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    for (auto& sink : sinks_) sink(line);
}

bool DebugLog::Contains(std::string_view fragment) const {
    for (const auto& l : lines_)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}
