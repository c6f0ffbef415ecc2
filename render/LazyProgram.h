// LazyProgram - a shader program compiled from its bodies the first time it is asked for. A software
// driver spends milliseconds and megabytes on every program it compiles, so a screen that never shows a
// picture never pays for the programs that draw one.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "render/GlProgram.h"

class ProgramCache;

class LazyProgram {
public:
    // `ready` runs once, with the program in use, right after it links (to look up uniforms, set samplers).
    LazyProgram(std::string_view vertexBody, std::string_view fragmentBody, std::string_view defines, std::string what,
                std::function<void(const GlProgram&)> ready = {});

    // Where the first Get looks for the program before it compiles it, and stores what it compiled
    // (not owned; null: always compiled).
    void UseCache(const ProgramCache* cache) { cache_ = cache; }
    // The program, built on the first call with a current GL context; nullptr when it did not build
    // (Failure() says why; it is not tried again).
    const GlProgram* Get();
    bool Built() const { return program_.has_value(); }
    bool Tried() const { return tried_; }
    // Whether the program came from the cache rather than the compiler.
    bool FromCache() const { return fromCache_; }
    // "WHAT program: driver's reason", or empty while none is known.
    const std::string& Failure() const { return failure_; }

private:
    std::string_view vertexBody_, fragmentBody_, defines_;
    std::string what_;
    std::function<void(const GlProgram&)> ready_;
    const ProgramCache* cache_ = nullptr;
    std::optional<GlProgram> program_;
    bool tried_ = false;
    bool fromCache_ = false;
    std::string failure_;
};
