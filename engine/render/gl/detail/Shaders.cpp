#include "engine/render/gl/detail/Shaders.h"

namespace engine::gl::shaders {

// The scene is lit per vertex: meshes built flat-shaded (a normal per face) come out faceted, the
// low-poly look, and the fragment stage only writes the colour. Lighting is in linear light; the
// result is encoded for the display (close to the sRGB curve: 1.138 sqrt(c) - 0.138 c) before it is
// interpolated, exact on flat faces. Double-sided materials also light the back face, picked per
// fragment.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_colour;
layout(location = 3) in vec4 i_model0;
layout(location = 4) in vec4 i_model1;
layout(location = 5) in vec4 i_model2;
layout(location = 6) in vec4 i_model3;
layout(location = 7) in vec4 i_colour;
uniform mat4 u_viewProjection;
uniform vec3 u_toSun;
uniform vec3 u_sunColour;
uniform vec3 u_skyAmbient;
uniform vec3 u_groundAmbient;
uniform vec3 u_emission;
uniform float u_unlit;
out vec4 v_colour;
#ifdef DOUBLE_SIDED
out vec4 v_backColour;
#endif
vec3 Encode(vec3 c) {
    c = clamp(c, 0.0, 1.0);
    return 1.138 * sqrt(c) - 0.138 * c;
}
vec3 Light(vec3 albedo, vec3 n) {
    vec3 ambient = mix(u_groundAmbient, u_skyAmbient, n.y * 0.5 + 0.5);
    vec3 lit = albedo * (ambient + u_sunColour * max(dot(n, u_toSun), 0.0));
    return Encode(mix(lit, albedo, u_unlit) + u_emission);
}
void main() {
    mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
    vec4 world = model * vec4(a_position, 1.0);
    // Inverse-transpose of a rotation-and-scale matrix without the inverse: M * S^-2.
    mat3 m = mat3(model);
    vec3 scale2 = max(vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2])), vec3(1e-12));
    vec3 n = normalize(m * (a_normal / scale2));
    vec4 albedo = a_colour * i_colour;
    v_colour = vec4(Light(albedo.rgb, n), albedo.a);
#ifdef DOUBLE_SIDED
    v_backColour = vec4(Light(albedo.rgb, -n), albedo.a);
#endif
    gl_Position = u_viewProjection * world;
}
)";

const char* const kMeshFragment = R"(
in vec4 v_colour;
#ifdef DOUBLE_SIDED
in vec4 v_backColour;
#endif
layout(location = 0) out vec4 o_colour;
void main() {
#ifdef DOUBLE_SIDED
    o_colour = gl_FrontFacing ? v_colour : v_backColour;
#else
    o_colour = v_colour;
#endif
}
)";

const char* const kQuadVertex = R"(
layout(location = 0) in vec2 a_corner;
layout(location = 1) in vec3 i_centre;
layout(location = 2) in vec3 i_axisU;
layout(location = 3) in vec3 i_axisV;
layout(location = 4) in vec4 i_colour;
layout(location = 5) in vec2 i_shape;
uniform mat4 u_viewProjection;
out vec2 v_uv;
out vec4 v_colour;
out vec2 v_shape;
void main() {
    v_uv = a_corner;
    v_colour = i_colour;
    v_shape = i_shape;
    vec3 world = i_centre + i_axisU * a_corner.x + i_axisV * a_corner.y;
    gl_Position = u_viewProjection * vec4(world, 1.0);
}
)";

// Quad and line colours arrive encoded for the display (per instance or vertex, on the CPU).
const char* const kQuadFragment = R"(
in vec2 v_uv;
in vec4 v_colour;
in vec2 v_shape;
layout(location = 0) out vec4 o_colour;
void main() {
    float r = length(v_uv);
    float alpha = v_colour.a;
    if (v_shape.x > 1.5) {
        // A round particle with a soft rim of v_shape.y of its radius.
        alpha *= 1.0 - smoothstep(1.0 - max(v_shape.y, 0.02), 1.0, r);
    } else if (v_shape.x > 0.5) {
        // A blob shadow: evenly dark in the middle, fading to nothing at the rim.
        alpha *= 1.0 - smoothstep(0.5, 1.0, r);
    }
    // No discard: blending leaves a transparent texel as it was, and early depth rejection stays on.
    o_colour = vec4(v_colour.rgb, alpha);
}
)";

const char* const kLineVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_colour;
uniform mat4 u_viewProjection;
out vec4 v_colour;
void main() {
    v_colour = a_colour;
    gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
)";

const char* const kLineFragment = R"(
in vec4 v_colour;
layout(location = 0) out vec4 o_colour;
void main() {
    o_colour = v_colour;
}
)";

// Interface: every quad of every canvas in one stream. Positions in framebuffer pixels; `local`
// is the point in the element's own rectangle (pixels from its centre) for the outline, the
// border and the fill; glyphs sample the distance-field atlas instead.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_local;
layout(location = 2) in vec4 a_colour;
layout(location = 3) in vec4 a_shape;
layout(location = 4) in vec4 a_fill;
layout(location = 5) in vec4 a_extra;
uniform vec2 u_viewportSize;
out vec2 v_local;
out vec4 v_colour;
out vec4 v_shape;
out vec4 v_fill;
out vec4 v_extra;
void main() {
    v_local = a_local;
    v_colour = a_colour;
    v_shape = a_shape;
    v_fill = a_fill;
    v_extra = a_extra;
    gl_Position = vec4(a_position / u_viewportSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// a_shape: half width, half height, corner radius, border width (pixels); a negative half width
// marks a glyph. a_fill: method (0 none, 1 horizontal, 2 vertical, 3 radial), amount, origin
// (0 left, 1 right, 2 bottom, 3 top), direction (1 clockwise, -1 counter-clockwise). a_extra: atlas
// texel of a glyph (x, y), grey amount (z).
const char* const kUiFragment = R"(
in vec2 v_local;
in vec4 v_colour;
in vec4 v_shape;
in vec4 v_fill;
in vec4 v_extra;
uniform sampler2D u_atlas;
uniform vec2 u_atlasSize;
layout(location = 0) out vec4 o_colour;
const float kPi = 3.14159265;

float RoundedBox(vec2 p, vec2 halfSize, float radius) {
    vec2 q = abs(p) - halfSize + radius;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}

float FillCoverage(vec2 p, vec2 halfSize) {
    float method = v_fill.x;
    float amount = v_fill.y;
    float origin = v_fill.z;
    if (method < 0.5 || amount >= 1.0) {
        return 1.0;
    }
    if (amount <= 0.0) {
        return 0.0;
    }
    if (method < 1.5) {
        float fromEdge = origin < 0.5 ? p.x + halfSize.x : halfSize.x - p.x;
        return clamp(amount * 2.0 * halfSize.x - fromEdge + 0.5, 0.0, 1.0);
    }
    if (method < 2.5) {
        float fromEdge = origin < 2.5 ? p.y + halfSize.y : halfSize.y - p.y;
        return clamp(amount * 2.0 * halfSize.y - fromEdge + 0.5, 0.0, 1.0);
    }
    // Radial: the angle swept from the origin's direction, as a fraction of a turn.
    vec2 start = origin < 0.5 ? vec2(-1.0, 0.0) : origin < 1.5 ? vec2(1.0, 0.0) : origin < 2.5 ? vec2(0.0, -1.0) : vec2(0.0, 1.0);
    float clockwise = v_fill.w;
    float cosA = dot(p, start);
    float sinA = start.x * p.y - start.y * p.x; // counter-clockwise positive
    float angle = atan(-clockwise * sinA, cosA);
    float turn = angle < 0.0 ? angle / (2.0 * kPi) + 1.0 : angle / (2.0 * kPi);
    float arc = length(p) * 2.0 * kPi; // pixels per turn at this radius
    float toEnd = (amount - turn) * arc;
    float fromStart = turn * arc;
    return clamp(min(toEnd, fromStart) + 0.5, 0.0, 1.0);
}

void main() {
    vec4 colour = v_colour;
    float coverage;
    if (v_shape.x < 0.0) {
        // The outline at 0.5, smoothed over about one screen pixel.
        float distance = texture(u_atlas, v_extra.xy / u_atlasSize).r;
        float width = max(0.7 * length(vec2(dFdx(distance), dFdy(distance))), 1e-4);
        coverage = smoothstep(0.5 - width, 0.5 + width, distance);
    } else {
        vec2 halfSize = v_shape.xy;
        float radius = min(v_shape.z, min(halfSize.x, halfSize.y));
        float d = RoundedBox(v_local, halfSize, radius);
        coverage = clamp(0.5 - d, 0.0, 1.0);
        if (v_shape.w > 0.0) {
            coverage *= clamp(0.5 + d + v_shape.w, 0.0, 1.0);
        }
        coverage *= FillCoverage(v_local, halfSize);
    }
    float luminance = dot(colour.rgb, vec3(0.299, 0.587, 0.114));
    colour.rgb = mix(colour.rgb, vec3(luminance), v_extra.z);
    colour.a *= coverage;
    if (colour.a < 0.002) {
        discard;
    }
    o_colour = colour;
}
)";

} // namespace engine::gl::shaders
