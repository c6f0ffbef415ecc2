// DebugLog - the debug log: one line per call, echoed to standard error and kept for tests.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class DebugLog {
public:
    using Sink = std::function<void(std::string_view line)>;

    // Writes one line. Embedded newlines are kept as they are; callers write one line per call.
    void Write(std::string_view line);

    // Whether lines also go to standard error (on by default; tests switch it off to stay quiet).
    void SetEcho(bool echo) { echo_ = echo; }
    // Adds a listener that sees every later line (the trace writer is one).
    void AddSink(Sink sink) { sinks_.push_back(std::move(sink)); }

    const std::vector<std::string>& Lines() const { return lines_; }
    // Whether any recorded line contains `fragment`.
    bool Contains(std::string_view fragment) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
    std::vector<Sink> sinks_;
    bool echo_ = true;
};
