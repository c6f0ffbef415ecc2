// ShaderSources - shader bodies and the dialect headers put in front of them.
// GLSL ES 3.00 refuses implicit int-to-float conversions, so every constant here is written as a float.
#include "render/ShaderSources.h"

// Without an outline the first projection stands. With one, the point is projected twice: the
// first pass only supplies clip.w, and the push grows with it to cancel the later perspective
// divide. With 2 pixels and a spread of 0.001, a point at w = 10 moves 0.02 units and one at w =
// 20 moves 0.04, the same width on screen. a_outlineNormal must not be zero when u_outlinePixels
// is above 0, because normalize has no defined result for it.
const std::string_view kMeshVertexBody = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec3 a_outlineNormal;
layout(location = 3) in vec2 a_uv;

// The model matrix's four columns, then the normal matrix's three (in xyz): one upload for each draw.
uniform vec4 u_placement[7];
uniform mat4 u_viewProjection;
uniform float u_outlinePixels;
uniform float u_pixelSpread;  // world units one pixel spans at a distance of 1 from the camera

out vec3 v_normal;
out vec2 v_uv;

void main() {
    mat4 model = mat4(u_placement[0], u_placement[1], u_placement[2], u_placement[3]);
    mat3 normalMatrix = mat3(u_placement[4].xyz, u_placement[5].xyz, u_placement[6].xyz);
    vec4 world = model * vec4(a_position, 1.0);
    vec4 clip = u_viewProjection * world;
    if (u_outlinePixels > 0.0) {
        // The hull is the surface grown along its outline normals by as many world units as the outline's
        // pixels span at the point's distance, so the rim is as wide everywhere on screen.
        // Outline normals are longer than 1 at corners; that length is kept through the normal matrix.
        vec3 push = normalize(normalMatrix * a_outlineNormal) * length(a_outlineNormal);
        world.xyz += push * (u_outlinePixels * u_pixelSpread * clip.w);
        clip = u_viewProjection * world;
    }
    gl_Position = clip;
    v_normal = normalMatrix * a_normal;
    v_uv = a_uv;
}
)";

// Squaring the wrapped cosine darkens the turn away from the light smoothly and keeps light
// between u_ambient and 1. With an ambient of 0.45, a face toward the light gets 1, one side-on
// gets 0.45 + 0.55 * 0.25 = 0.5875, and one facing away gets 0.45. The normal is renormalised
// because interpolation shortens it, and flipped on back faces so both sides of a quad are lit by
// the way they face. Only rgb is scaled, so alpha still gives the surface's coverage. The picture
// is blended as premultiplied colour: a texel with alpha 0.25 leaves 0.75 of u_color showing.
const std::string_view kMeshFragmentBody = R"(
in vec3 v_normal;
in vec2 v_uv;

uniform vec4 u_color;           // premultiplied
uniform vec3 u_lightDirection;  // toward the light, unit length
uniform float u_ambient;
uniform float u_lit;            // 1: lit surface; 0: flat colour (outline hull, pictures)
#ifdef WITH_PICTURE
uniform vec4 u_uvRect;          // picture corner and extent in the atlas
uniform sampler2D u_picture;
#endif

layout(location = 0) out vec4 o_color;

void main() {
#ifdef WITH_PICTURE
    // A picture lies over the material's colour, as on a card.
    vec4 texel = texture(u_picture, u_uvRect.xy + v_uv * u_uvRect.zw);
    vec4 base = texel + u_color * (1.0 - texel.a);
#else
    vec4 base = u_color;
#endif
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    float wrap = dot(n, u_lightDirection) * 0.5 + 0.5;
    float light = mix(1.0, u_ambient + (1.0 - u_ambient) * wrap * wrap, u_lit);
    o_color = vec4(base.rgb * light, base.a);
}
)";

// There is no model matrix, so positions must already be in the space u_viewProjection expects.
// The attribute locations have to match SpriteBatch's kPosition to kOutlineEdge, which its
// constructor uses to set up the vertex array. The flat outputs take one vertex's value for a
// whole triangle, which loses nothing because AddQuad gives all its vertices the same rim.
const std::string_view kSpriteVertexBody = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec4 a_outlineColor;
layout(location = 4) in float a_outlineEdge;

uniform mat4 u_viewProjection;

out vec2 v_uv;
out vec4 v_color;
// Read by the glyph program only; the others leave them out when they link.
flat out vec4 v_outlineColor;
flat out float v_outlineEdge;

void main() {
    gl_Position = u_viewProjection * vec4(a_position, 1.0);
    v_uv = a_uv;
    v_color = a_color;
    v_outlineColor = a_outlineColor;
    v_outlineEdge = a_outlineEdge;
}
)";

// SPRITE_MODE is one SpriteMode; each mode has its own program, so that a fragment reads no texture it
// does not need (a software rasteriser pays for every read, used or not).
const std::string_view kSpriteFragmentBody = R"(
in vec2 v_uv;
in vec4 v_color;
#if SPRITE_MODE == 2
flat in vec4 v_outlineColor;  // premultiplied; clear for no rim
flat in float v_outlineEdge;  // distance at which the rim ends
#endif

uniform sampler2D u_picture;  // premultiplied RGBA
uniform sampler2D u_font;     // signed distance in red, 0.5 on the outline of a glyph

layout(location = 0) out vec4 o_color;

void main() {
    vec4 c = v_color;
#if SPRITE_MODE == 1
    c *= texture(u_picture, v_uv);
#elif SPRITE_MODE == 2
    // The glyph over its rim: both edges from the one distance read, softened alike. Without a rim its
    // colour is clear and adds exactly nothing; one program serves both, so none is built for rims.
    float distance = texture(u_font, v_uv).r;
    float edge = max(fwidth(distance) * 0.75, 0.001);
    float fill = smoothstep(0.5 - edge, 0.5 + edge, distance);
    float rim = smoothstep(v_outlineEdge - edge, v_outlineEdge + edge, distance);
    c = c * fill + v_outlineColor * (rim * (1.0 - c.a * fill));
#elif SPRITE_MODE == 3
    c *= 1.0 - smoothstep(0.55, 1.0, length(v_uv * 2.0 - 1.0));
#endif
    o_color = c;
}
)";

// The version line has to come first in a GLSL source, so defines cannot be put in front of the
// result. The ES header adds a float precision because ES fragment shaders have no default one.
// Empty defines give the mesh fragment body without its picture; the sprite fragment body needs an
// entry of kSpriteModeDefines, since its branches test SPRITE_MODE.
std::string ShaderSource(ShaderDialect dialect, std::string_view body, std::string_view defines) {
    std::string source = dialect == ShaderDialect::Desktop330
                             ? "#version 330 core\n"
                             : "#version 300 es\nprecision highp float;\nprecision mediump sampler2D;\n";
    // Must precede the body, whose #ifdef and #if tests see only macros defined above them.
    source += defines;
    source += body;
    return source;
}
