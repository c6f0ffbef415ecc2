// Trace - one JSON line per engine event, for bots, tests and later inspection (--trace FILE).
#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

class Trace {
public:
    // Starts writing to `path`; returns false (and stays off) when the file cannot be opened.
    bool Open(const std::string& path);
    // Keeps lines in memory as well (tests read them with Lines()).
    void SetRecording(bool on) { recording_ = on; }
    bool Enabled() const { return file_ != nullptr || recording_; }

    // Writes {"frame":..,"time":..,"event":kind, ...fields}. Does nothing when off.
    void Emit(std::string_view kind, nlohmann::json fields = nlohmann::json::object());
    void SetClock(std::int64_t frame, double time) { frame_ = frame; time_ = time; }

    const std::vector<nlohmann::json>& Lines() const { return lines_; }

private:
    std::unique_ptr<std::ofstream> file_;
    bool recording_ = false;
    std::vector<nlohmann::json> lines_;
    std::int64_t frame_ = 0;
    double time_ = 0;
};
