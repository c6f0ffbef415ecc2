// ProgramCache - linked shader programs kept in a folder as the driver's own binaries, so that a later
// start loads them instead of compiling: a software driver spends several milliseconds on its first
// compile alone (it builds its library of built-in functions), on the way to the first frame.
//
// One file per program, named after a hash of the driver's identity and both sources. A file is used
// only when its whole key (driver vendor, renderer and version, both sources) matches and its checksum
// holds; anything else (another driver, a damaged or cut file, a binary the driver refuses) reads as
// "not stored", and the program is compiled as before and stored again.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "render/GlProgram.h"

class ProgramCache {
public:
    // A cache that keeps nothing (every program is compiled).
    ProgramCache() = default;
    // Keeps binaries under `folder` (made when the first one is stored) where the current context can
    // hand programs out as binaries; an empty folder keeps nothing. Needs a current GL context.
    static ProgramCache Open(std::filesystem::path folder);

    bool Enabled() const { return enabled_; }
    // The program stored for these sources, linked; nullopt when there is none that this driver takes.
    std::optional<GlProgram> Load(const std::string& vertexSource, const std::string& fragmentSource) const;
    // Stores the program built from these sources (Build with keepBinary). A folder that cannot be
    // written costs only the next start a compile, so a failure is not reported.
    void Store(const GlProgram& program, const std::string& vertexSource, const std::string& fragmentSource) const;
    // The file that holds the program of these sources (whether or not it exists).
    std::filesystem::path FileFor(const std::string& vertexSource, const std::string& fragmentSource) const;

private:
    std::string Key(const std::string& vertexSource, const std::string& fragmentSource) const;

    bool enabled_ = false;
    std::filesystem::path folder_;
    std::string driver_;  // vendor, renderer and version of the context, one per line
};
