// LazyProgram - the build on first use, in the dialect of the context.
#include "render/LazyProgram.h"

#include <utility>

#include "render/ProgramCache.h"
#include "render/ShaderSources.h"

LazyProgram::LazyProgram(std::string_view vertexBody, std::string_view fragmentBody, std::string_view defines,
                         std::string what, std::function<void(const GlProgram&)> ready)
    : vertexBody_(vertexBody), fragmentBody_(fragmentBody), defines_(defines), what_(std::move(what)),
      ready_(std::move(ready)) {}

const GlProgram* LazyProgram::Get() {
    if (!tried_) {
        tried_ = true;
        const std::string vertex = ShaderSource(kContextShaderDialect, vertexBody_);
        const std::string fragment = ShaderSource(kContextShaderDialect, fragmentBody_, defines_);
        const bool cached = cache_ && cache_->Enabled();
        if (cached) program_ = cache_->Load(vertex, fragment);
        fromCache_ = program_.has_value();
        std::string reason;
        if (!program_) {
            program_ = GlProgram::Build(vertex, fragment, reason, cached);
            if (program_ && cached) cache_->Store(*program_, vertex, fragment);
        }
        if (!program_) {
            failure_ = what_ + " program: " + reason;
        } else if (ready_) {
            // Built in the middle of a frame, when first drawn with: the program in use before is used
            // again after (GlState remembers it).
            GLint previous = 0;
            glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
            program_->Use();
            ready_(*program_);
            glUseProgram(static_cast<GLuint>(previous));
        }
    }
    return program_ ? &*program_ : nullptr;
}
