// TraceWait - reading a running player's trace file and waiting for its reports.
#include "TraceWait.h"

#include <chrono>
#include <fstream>
#include <thread>

// Parses the trace as one JSON value per line and polls it until a wanted event turns up.
// WaitForEvent calls ReadTrace on each round, and WaitForLog is a WaitForEvent with a log-prefix
// match. A missing file reads as no events, so waiting may begin before the player has created it.
std::vector<nlohmann::json> ReadTrace(const std::filesystem::path& trace) {
    std::vector<nlohmann::json> events;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        // With exceptions off, a line still being written parses as discarded and is skipped; the
        // next poll reads it again.
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded()) events.push_back(std::move(j));
    }
    return events;
}

std::vector<std::string> LogLines(const std::filesystem::path& trace) {
    std::vector<std::string> lines;
    for (const nlohmann::json& j : ReadTrace(trace))
        if (j.value("event", "") == "log") lines.push_back(j.value("line", ""));
    return lines;
}

std::optional<nlohmann::json> WaitForEvent(const std::filesystem::path& trace,
                                           const std::function<bool(const nlohmann::json&)>& match, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // Each round starts from the top of the file, so events from before the call match too; a
    // caller wanting a later one must compare frames.
    do {
        for (const nlohmann::json& j : ReadTrace(trace))
            if (match(j)) return j;
        // Polling the file: the player writes it from another process.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (std::chrono::steady_clock::now() < until);
    return std::nullopt;
}

std::optional<std::string> WaitForLog(const std::filesystem::path& trace, const std::string& prefix, double seconds) {
    const auto line = WaitForEvent(
        trace, [&](const nlohmann::json& j) { return j.value("event", "") == "log" && j.value("line", "").rfind(prefix, 0) == 0; },
        seconds);
    if (!line) return std::nullopt;
    return (*line)["line"].get<std::string>();
}
