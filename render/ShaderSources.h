// ShaderSources - the GLSL of the renderer's two programs, written in the common part of GLSL 3.30 core
// and GLSL ES 3.00 so the same bodies serve the desktop and the web; only the first lines differ.
#pragma once

#include <string>
#include <string_view>

enum class ShaderDialect { Desktop330, Es300 };

// The dialect of the context this build draws in: WebGL 2 speaks GLSL ES 3.00 only.
#ifdef __EMSCRIPTEN__
inline constexpr ShaderDialect kContextShaderDialect = ShaderDialect::Es300;
#else
inline constexpr ShaderDialect kContextShaderDialect = ShaderDialect::Desktop330;
#endif

// The lit shapes: world-space half-Lambert lighting times the material colour, an optional picture, and
// the outline hull (the surface pushed out along its normals by a number of pixels).
extern const std::string_view kMeshVertexBody;
extern const std::string_view kMeshFragmentBody;
// Quads and lines in one batch: flat colour, picture, signed-distance glyph or soft disc per vertex.
extern const std::string_view kSpriteVertexBody;
extern const std::string_view kSpriteFragmentBody;

// `body` behind the version line (and, for ES, the default precisions) of `dialect`.
std::string ShaderSource(ShaderDialect dialect, std::string_view body);
