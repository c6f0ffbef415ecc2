// LazyProgram - the build on first use, in the dialect of the context.
#include "render/LazyProgram.h"

#include <utility>

#include "render/ShaderSources.h"

LazyProgram::LazyProgram(std::string_view vertexBody, std::string_view fragmentBody, std::string_view defines,
                         std::string what, std::function<void(const GlProgram&)> ready)
    : vertexBody_(vertexBody), fragmentBody_(fragmentBody), defines_(defines), what_(std::move(what)),
      ready_(std::move(ready)) {}

const GlProgram* LazyProgram::Get() {
    if (!tried_) {
        tried_ = true;
        std::string reason;
        program_ = GlProgram::Build(ShaderSource(kContextShaderDialect, vertexBody_),
                                    ShaderSource(kContextShaderDialect, fragmentBody_, defines_), reason);
        if (!program_) {
            failure_ = what_ + " program: " + reason;
        } else if (ready_) {
            program_->Use();
            ready_(*program_);
        }
    }
    return program_ ? &*program_ : nullptr;
}
