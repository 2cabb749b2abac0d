/*
 * Holds the GLSL text for the surface, shadow, sky and picture passes; the bodies carry no
 * #version line, so a header has to be put before them. Lighting is worked out per vertex: both
 * surface vertex shaders send a lit and a shadowed display colour plus a fog amount, and the
 * shared fragment shader only chooses and blends. That makes the `out` names, types and packing a
 * contract between three strings, to be changed together. The shadow pass writes the depth which
 * the surface fragment shader later compares against, so it has to run first. The sky and picture
 * shaders build their vertices from gl_VertexID and read no attributes.
 */
#include "engine/render/gl/shaders.hpp"

#include <string>

namespace engine::gl::shaders {

// Both colours leave here already gamma-encoded. Modes 1 and 2 send the same colour twice, so
// shadows cannot change them; mode 4 unpacks colours stored in the vertex; modes 0 and 3 run the
// lighting, where `shade` is the same sum without the direct sun. Wave heights depend on world x
// and z and not on the mesh, so neighbouring water tiles meet without cracks, and the normal comes
// from the waves' derivatives. In ToDisplay the two offset formulas meet at x = 0.08, where 0.08 -
// 6.25 * 0.0064 = 0.04, so no step shows.
const std::string_view kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
layout(location = 8) in vec3 aNormal0;
layout(location = 9) in vec3 aNormal1;
layout(location = 10) in vec3 aNormal2;
layout(location = 11) in vec4 aTint;

uniform mat4 uViewProjection;
uniform mat4 uShadow0;  // world to the first cascade's part of the shadow map (0..1)
uniform mat4 uShadow1;
uniform vec2 uNormalOffset;  // world units to push each cascade's lookup off the surface
uniform vec2 uDepthBias;     // and its depth towards the sun

uniform int uShading;
uniform float uMetallic;
uniform float uGlossiness;
uniform vec3 uEmission;
uniform float uTime;  // seconds, for the water's waves

uniform vec3 uCameraPosition;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
uniform vec2 uFogRange;  // start and end distance; end 0: no fog

out vec4 vLit;    // the display colour where the sun reaches, and the alpha
out vec4 vShade;  // the display colour where it is shadowed, and how much fog hides it
out vec2 vUv;
out vec3 vShadow0;
out vec3 vShadow1;

const float PI = 3.14159265;

// The light arriving from `direction`: the ground below, a bright haze at the horizon, the sky
// above. Shiny surfaces mirror it, so metals show a horizon line as chrome does.
vec3 SkyLight(vec3 direction) {
    vec3 horizon = uSkyColor * 1.5 + vec3(0.12);
    float y = direction.y;
    vec3 above = mix(horizon, uSkyColor, smoothstep(0.0, 0.5, y));
    return mix(uGroundColor, above, smoothstep(-0.15, 0.02, y));
}

// Specular light from the surroundings, pre-integrated (Karis's fit for mobile).
vec2 EnvironmentBrdf(float roughness, float nDotV) {
    const vec4 c0 = vec4(-1.0, -0.0275, -0.572, 0.022);
    const vec4 c1 = vec4(1.0, 0.0425, 1.04, -0.04);
    vec4 r = roughness * c0 + c1;
    float a004 = min(r.x * r.x, exp2(-9.28 * nDotV)) * r.x + r.y;
    return vec2(-1.04, 1.04) * a004 + r.zw;
}

// A neutral tone curve (after Khronos's PBR Neutral): colours up to about 0.8 pass unchanged,
// so the palette's base colours come out as they were chosen; brighter light rolls off towards
// white. Then a touch of warmth and saturation, and the display's gamma.
vec3 ToDisplay(vec3 c) {
    float x = min(c.r, min(c.g, c.b));
    float offset = x < 0.08 ? x - 6.25 * x * x : 0.04;
    c -= offset;
    float peak = max(c.r, max(c.g, c.b));
    const float start = 0.76;
    if (peak >= start) {
        const float d = 1.0 - start;
        float newPeak = 1.0 - d * d / (peak + d - start);
        c *= newPeak / peak;
        float g = 1.0 - 1.0 / (0.15 * (peak - newPeak) + 1.0);
        c = mix(c, vec3(newPeak), g);
    }
    float grey = dot(c, vec3(0.2126, 0.7152, 0.0722));
    c = max(mix(vec3(grey), c, 1.08) * vec3(1.02, 1.0, 0.97), 0.0);
    return pow(min(c, vec3(1.0)), vec3(1.0 / 2.2));
}

void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    mat3 normalMatrix = mat3(aNormal0, aNormal1, aNormal2);
    vec4 world = model * vec4(aPosition, 1.0);
    vec3 n = normalize(normalMatrix * aNormal);
    if (uShading == 3) {
        // Two crossing swells and a chop: heights and their slopes, for the normal.
        vec2 p = world.xz;
        float a = 0.22 * sin(dot(p, vec2(0.11, 0.05)) + uTime * 1.1);
        float b = 0.13 * sin(dot(p, vec2(-0.07, 0.16)) + uTime * 1.7);
        float c = 0.05 * sin(dot(p, vec2(0.31, 0.23)) + uTime * 2.9);
        world.y += a + b + c;
        vec2 slope = 0.22 * cos(dot(p, vec2(0.11, 0.05)) + uTime * 1.1) * vec2(0.11, 0.05) +
                     0.13 * cos(dot(p, vec2(-0.07, 0.16)) + uTime * 1.7) * vec2(-0.07, 0.16) +
                     0.05 * cos(dot(p, vec2(0.31, 0.23)) + uTime * 2.9) * vec2(0.31, 0.23);
        n = normalize(vec3(-slope.x, 1.0, -slope.y));
    }
    vec4 base = aTint * aColor;
    vUv = aUv;
    vec3 lit, shade;
    float alpha = base.a;
    if (uShading == 4) {
        lit = aColor.rgb;
        shade = vec3(aUv, aColor.a);
        alpha = 1.0;
    } else if (uShading == 1 || uShading == 2) {
        lit = pow(clamp(base.rgb, 0.0, 1.0), vec3(1.0 / 2.2));
        shade = lit;
    } else {
        vec3 albedo = base.rgb;
        float metallic = clamp(uMetallic, 0.0, 1.0);
        float roughness = clamp(1.0 - uGlossiness, 0.05, 1.0);
        vec3 v = normalize(uCameraPosition - world.xyz);
        vec3 l = uToSun;
        vec3 h = normalize(l + v);
        float nDotL = max(dot(n, l), 0.0);
        float nDotV = max(dot(n, v), 1e-4);
        float nDotH = max(dot(n, h), 0.0);
        float vDotH = max(dot(v, h), 0.0);
        vec3 f0 = mix(vec3(0.04), albedo, metallic);
        float r2 = roughness * roughness;
        float a2 = r2 * r2;
        float d = nDotH * nDotH * (a2 - 1.0) + 1.0;
        float distribution = a2 / (PI * d * d);
        float k = (roughness + 1.0) * (roughness + 1.0) / 8.0;
        float visibility = (nDotV / (nDotV * (1.0 - k) + k)) * (nDotL / (nDotL * (1.0 - k) + k));
        float edge = 1.0 - vDotH, edge2 = edge * edge;
        vec3 fresnel = f0 + (1.0 - f0) * (edge2 * edge2 * edge);
        vec3 specular = distribution * visibility * fresnel / max(4.0 * nDotV * nDotL, 1e-4);
        vec3 diffuse = (1.0 - fresnel) * (1.0 - metallic) * albedo / PI;
        vec3 direct = (diffuse + specular) * uSunColor * nDotL;
        vec3 ambient = (1.0 - metallic) * albedo * SkyLight(n);
        vec3 environment = mix(SkyLight(reflect(-v, n)), SkyLight(n), roughness);
        vec2 brdf = EnvironmentBrdf(roughness, nDotV);
        vec3 around = ambient + environment * (f0 * brdf.x + brdf.y) + uEmission * aColor.rgb;
        lit = ToDisplay(around + direct);
        shade = ToDisplay(around);
    }
    // Fog by the vertex: the town's large faces (streets, blocks, the sea's tiles) are small
    // against the distance it starts at.
    float fog = 0.0;
    if (uFogRange.y > 0.0) {
        float f = clamp((length(uCameraPosition - world.xyz) - uFogRange.x) /
                            max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
        fog = f * (2.0 - f);
    }
    vLit = vec4(lit, alpha);
    vShade = vec4(shade, fog);
    // Shadow lookups a little off the surface and towards the sun, so that a face does not
    // shadow itself.
    vec3 offset0 = world.xyz + n * uNormalOffset.x;
    vec3 offset1 = world.xyz + n * uNormalOffset.y;
    vShadow0 = (uShadow0 * vec4(offset0, 1.0)).xyz - vec3(0.0, 0.0, uDepthBias.x);
    vShadow1 = (uShadow1 * vec4(offset1, 1.0)).xyz - vec3(0.0, 0.0, uDepthBias.y);
    gl_Position = uViewProjection * world;
}
)";

const std::string_view kBakedVertex = R"(
layout(location = 0) in vec3 aPosition;  // in the world already
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;        // the shadowed colour's red and green
layout(location = 3) in vec4 aColor;     // the lit colour, and the shadowed one's blue

uniform mat4 uViewProjection;
uniform mat4 uShadow0;
uniform mat4 uShadow1;
uniform vec2 uNormalOffset;
uniform vec2 uDepthBias;
uniform vec3 uCameraPosition;
uniform vec2 uFogRange;

out vec4 vLit;
out vec4 vShade;
out vec2 vUv;
out vec3 vShadow0;
out vec3 vShadow1;

void main() {
    float fog = 0.0;
    if (uFogRange.y > 0.0) {
        float f = clamp((length(uCameraPosition - aPosition) - uFogRange.x) /
                            max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
        fog = f * (2.0 - f);
    }
    vLit = vec4(aColor.rgb, 1.0);
    vShade = vec4(aUv, aColor.a, fog);
    vUv = vec2(0.0);
    vShadow0 = (uShadow0 * vec4(aPosition + aNormal * uNormalOffset.x, 1.0)).xyz -
               vec3(0.0, 0.0, uDepthBias.x);
    vShadow1 = (uShadow1 * vec4(aPosition + aNormal * uNormalOffset.y, 1.0)).xyz -
               vec3(0.0, 0.0, uDepthBias.y);
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Needs the two constants from SurfaceVariant declared before it. The first cascade fills x from 0
// to 0.5 of the map and the second 0.5 to 1; the 0.001 margins hold lookups back from the seam and
// the borders. A point with vShadow0.x = 0.7 is outside the first, so the second is tried, and
// outside both it counts as sunlit. The incoming colour is already gamma-encoded, so the texel is
// encoded before multiplying (0.5 becomes about 0.73). Fog comes last, blending towards a display
// colour, and leaves alpha alone.
const std::string_view kSurfaceFragment = R"(
in vec4 vLit;
in vec4 vShade;
in vec2 vUv;
in vec3 vShadow0;
in vec3 vShadow1;

uniform sampler2D uMainTexture;
uniform sampler2DShadow uShadowMap;  // the cascades side by side
uniform vec3 uFogColor;              // as shown on screen

layout(location = 0) out vec4 fragColor;

// Where the sun reaches (1) or not (0), from the cascade holding the point.
float Shadow() {
    vec3 p = vShadow0;
    if (p.x <= 0.001 || p.x >= 0.499 || p.y <= 0.001 || p.y >= 0.999 || p.z >= 1.0) {
        p = vShadow1;
        if (p.x <= 0.501 || p.x >= 0.999 || p.y <= 0.001 || p.y >= 0.999 || p.z >= 1.0)
            return 1.0;
    }
    // One hardware-filtered lookup: a soft texel-wide edge.
    return texture(uShadowMap, p);
}

void main() {
    vec3 color = vLit.rgb;
    if (kShadowed) color = mix(vShade.rgb, vLit.rgb, Shadow());
    float alpha = vLit.a;
    if (kTextured) {
        vec4 texel = texture(uMainTexture, vUv);
        color *= pow(texel.rgb, vec3(1.0 / 2.2));
        alpha *= texel.a;
    }
    fragColor = vec4(mix(color, uFogColor, vShade.a), alpha);
}
)";

// The names must match those tested in kSurfaceFragment. As they are compile-time constants, the
// GLSL compiler can drop the branch not taken.
std::string SurfaceVariant(bool textured, bool shadowed) {
    // For (true, false) this gives "const bool kTextured = true;" and "const bool kShadowed =
    // false;", each on its own line.
    return std::string("const bool kTextured = ") + (textured ? "true" : "false") +
           ";\nconst bool kShadowed = " + (shadowed ? "true" : "false") + ";\n";
}

// Uses the same attribute locations as kSurfaceVertex, so vertex arrays set up for it fit here
// too. Normals, UVs and colours are not read, which is why a mesh welded by position alone is
// enough. Water's waves are not applied: a water mesh drawn here would cast the shadow of its flat
// shape.
const std::string_view kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
uniform mat4 uLightViewProjection;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    gl_Position = uLightViewProjection * model * vec4(aPosition, 1.0);
}
)";

// Empty on purpose: the rasterizer writes depth without help, and there is no colour to output.
const std::string_view kShadowFragment = R"(
void main() {
}
)";

// Draw it as 16 * 9 * 6 = 864 vertices of plain triangles. Vertex 100 is cell 16, corner 4: column
// 0, row 1, with ox = oy = 1, so ndc is about (-0.875, -0.556). The view ray runs from the
// unprojected near point to the far one. Rays at or below the horizon take uHorizon, and uZenith
// is reached at ray.y = 0.55. With z = w the depth is exactly 1, so against a depth buffer cleared
// to 1 the test must let equal values pass.
const std::string_view kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
uniform vec3 uZenith;   // display colours
uniform vec3 uHorizon;
out vec3 vColor;
// A grid of 16 x 9 cells over the whole view at the far plane, six corners a cell; the sky's
// colour is worked out at the corners, so its pixels only take what the grid gives them.
void main() {
    int cell = gl_VertexID / 6, corner = gl_VertexID - cell * 6;
    int cx = cell - (cell / 16) * 16, cy = cell / 16;
    int ox = corner == 1 || corner == 2 || corner == 4 ? 1 : 0;
    int oy = corner == 2 || corner == 4 || corner == 5 ? 1 : 0;
    vec2 ndc = vec2(float(cx + ox) / 16.0, float(cy + oy) / 9.0) * 2.0 - 1.0;
    vec4 far = uInverseViewProjection * vec4(ndc, 1.0, 1.0);
    vec4 near = uInverseViewProjection * vec4(ndc, -1.0, 1.0);
    vec3 ray = normalize(far.xyz / far.w - near.xyz / near.w);
    vColor = mix(uHorizon, uZenith, smoothstep(0.0, 0.55, ray.y));
    gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

// The colours are display colours already, so no tone curve or gamma is applied.
const std::string_view kSkyFragment = R"(
in vec3 vColor;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = vec4(vColor, 1.0);
}
)";

// Three vertices, (-1, -1), (3, -1) and (-1, 3), make a triangle that reaches past the viewport
// and covers it without the diagonal seam two triangles would have. It lies at the middle of the
// depth range, so depth testing and writing are for the caller to settle.
const std::string_view kPictureVertex = R"(
void main() {
    vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    gl_Position = vec4(corner, 0.0, 1.0);
}
)";

// gl_FragCoord counts from the target's corner, not the viewport's. With uOrigin (200, 100), the
// pixel centred on (200.5, 100.5) truncates to (200, 100) and reads texel (0, 0). texelFetch
// neither filters nor wraps, so the viewport must not reach beyond the picture.
const std::string_view kPictureFragment = R"(
uniform sampler2D uPicture;
uniform ivec2 uOrigin;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = texelFetch(uPicture, ivec2(gl_FragCoord.xy) - uOrigin, 0);
}
)";

}  // namespace engine::gl::shaders
