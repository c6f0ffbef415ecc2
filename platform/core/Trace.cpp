// Trace - writes engine events as JSON lines, flushed per line so a killed run keeps its trace.
#include "platform/core/Trace.h"

#include <filesystem>
#include <system_error>

#include <nlohmann/json.hpp>

Trace::Trace() = default;
Trace::~Trace() = default;

bool Trace::Open(const std::string& path) {
    std::unique_ptr<std::FILE, CloseFile> f(std::fopen(path.c_str(), "wb"));
    if (!f) return false;
    file_ = std::move(f);
    path_ = path;
    wholeBytes_ = 0;
    return true;
}

void Trace::Emit(std::string_view kind) { Emit(kind, nlohmann::json::object()); }

void Trace::Emit(std::string_view kind, const nlohmann::json& fields) {
    if (!Enabled()) return;
    nlohmann::json line = nlohmann::json::object();
    line["frame"] = frame_;
    line["time"] = time_;
    line["event"] = kind;
    if (fields.is_object())
        for (const auto& [k, v] : fields.items()) line[k] = v;
    std::string text;
    try {
        text = line.dump();
    } catch (const nlohmann::json::type_error&) {
        // Text from outside the program (a damaged save's key in a log line, a file name) need not be
        // UTF-8, which JSON text must be: such bytes become U+FFFD rather than ending the program.
        text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        line = nlohmann::json::parse(text);
    }
    text += '\n';
    if (file_) {
        const bool whole = std::fwrite(text.data(), 1, text.size(), file_.get()) == text.size();
        if (std::fflush(file_.get()) == 0 && whole) {
            wholeBytes_ += text.size();
        } else {
            // A full disk took part of the line: cut the file back to its last whole line and stop.
            writeFailed_ = true;
            file_.reset();
            std::error_code ec;
            std::filesystem::resize_file(path_, wholeBytes_, ec);
        }
    }
    if (recording_) lines_.push_back(std::move(line));
}
