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
// The fragment body reads the picture only with kMeshPictureDefines in front.
extern const std::string_view kMeshFragmentBody;
inline constexpr std::string_view kMeshPictureDefines = "#define WITH_PICTURE 1\n";
// Quads and lines: flat colour, picture, signed-distance glyph (with an optional rim) or soft disc, one
// program each, chosen by the defines of kSpriteModeDefines (indexed by SpriteMode).
extern const std::string_view kSpriteVertexBody;
extern const std::string_view kSpriteFragmentBody;
inline constexpr std::string_view kSpriteModeDefines[] = {"#define SPRITE_MODE 0\n", "#define SPRITE_MODE 1\n",
                                                          "#define SPRITE_MODE 2\n", "#define SPRITE_MODE 3\n"};

// `body` behind the version line (and, for ES, the default precisions) of `dialect`, then `defines`.
std::string ShaderSource(ShaderDialect dialect, std::string_view body, std::string_view defines = {});
