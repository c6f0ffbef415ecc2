// Trace - one JSON line per engine event, for bots, tests and later inspection (--trace FILE).
//
// Only the forward declaration of nlohmann::json is here, since nearly every object includes this
// header through World.h: a file that emits fields or reads Lines() includes <nlohmann/json.hpp>.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

class Trace {
public:
    Trace();
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    // Starts writing to `path`; returns false (and stays off) when the file cannot be opened.
    bool Open(const std::string& path);
    // Keeps lines in memory as well (tests read them with Lines()).
    void SetRecording(bool on) { recording_ = on; }
    bool Enabled() const { return file_ != nullptr || recording_; }

    // Writes {"frame":..,"time":..,"event":kind, ...fields}. Does nothing when off.
    void Emit(std::string_view kind);
    void Emit(std::string_view kind, const nlohmann::json& fields);
    void SetClock(std::int64_t frame, double time) { frame_ = frame; time_ = time; }

    const std::vector<nlohmann::json>& Lines() const { return lines_; }
    // Whether a line could not be written to the file (a full disk): the file stops at the last whole
    // line and nothing more is written to it; the run should not end as a success.
    bool WriteFailed() const { return writeFailed_; }

private:
    struct CloseFile {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    // stdio, not a stream: a stream would bring the locale machinery into the web build's download.
    std::unique_ptr<std::FILE, CloseFile> file_;
    bool recording_ = false;
    bool writeFailed_ = false;
    std::string path_;
    std::uintmax_t wholeBytes_ = 0;  // bytes of whole lines in the file
    std::vector<nlohmann::json> lines_;
    std::int64_t frame_ = 0;
    double time_ = 0;
};
