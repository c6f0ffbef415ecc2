// TraceWait - reading the trace file a running player writes, and waiting for what it reports: the
// window tests pace their X events on the game's own trace lines, never on fixed sleeps.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// Every whole event line of `trace` so far (a line still being written is skipped).
std::vector<nlohmann::json> ReadTrace(const std::filesystem::path& trace);

// The text of every log line in `trace`.
std::vector<std::string> LogLines(const std::filesystem::path& trace);

// The first event for which `match` holds, waiting up to `seconds` for the player to write it.
std::optional<nlohmann::json> WaitForEvent(const std::filesystem::path& trace,
                                           const std::function<bool(const nlohmann::json&)>& match, double seconds);

// The first log line that starts with `prefix`, waiting up to `seconds`.
std::optional<std::string> WaitForLog(const std::filesystem::path& trace, const std::string& prefix, double seconds);
