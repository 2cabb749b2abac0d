#include "engine/render/gl/shaders.hpp"

namespace engine::gl::shaders {

const std::string_view kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;

uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;

out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vLightPosition;

void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    vColor = aColor;
    vLightPosition = uLightViewProjection * world;
    gl_Position = uViewProjection * world;
}
)";

const std::string_view kSurfaceFragment = R"(
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vLightPosition;

uniform int uShading;
uniform vec4 uColor;
uniform sampler2D uMainTexture;
uniform float uMetallic;
uniform float uGlossiness;
uniform vec3 uEmission;  // linear light given off

uniform vec3 uCameraPosition;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;

uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;  // 0: no shadows
uniform float uShadowTexel;     // one texel of the map, in its 0..1 coordinates
uniform float uShadowBias;      // one texel's width of world, in the map's 0..1 depth

uniform vec2 uFogRange;  // start and end distance; end 0: no fog
uniform vec3 uFogColor;  // as shown on screen

layout(location = 0) out vec4 fragColor;

const float PI = 3.14159265;

float Shadow(vec3 normal) {
    if (uShadowStrength <= 0.0) return 1.0;
    vec3 p = vLightPosition.xyz / vLightPosition.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // Slope-scaled bias: surfaces at a grazing angle to the sun need more.
    float slope = clamp(1.0 - dot(normal, uToSun), 0.0, 1.0);
    p.z -= uShadowBias * (1.5 + 4.0 * slope);
    // Four hardware-filtered taps: a soft 3x3 texel edge for four lookups.
    float lit = 0.0;
    lit += texture(uShadowMap, vec3(p.xy + vec2(-0.5, -0.5) * uShadowTexel, p.z));
    lit += texture(uShadowMap, vec3(p.xy + vec2(0.5, -0.5) * uShadowTexel, p.z));
    lit += texture(uShadowMap, vec3(p.xy + vec2(-0.5, 0.5) * uShadowTexel, p.z));
    lit += texture(uShadowMap, vec3(p.xy + vec2(0.5, 0.5) * uShadowTexel, p.z));
    return mix(1.0, lit * 0.25, uShadowStrength);
}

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

vec3 Standard(vec3 albedo, vec3 n) {
    float metallic = clamp(uMetallic, 0.0, 1.0);
    float roughness = clamp(1.0 - uGlossiness, 0.05, 1.0);
    vec3 v = normalize(uCameraPosition - vWorldPosition);
    vec3 l = uToSun;
    vec3 h = normalize(l + v);
    float nDotL = max(dot(n, l), 0.0);
    float nDotV = max(dot(n, v), 1e-4);
    float nDotH = max(dot(n, h), 0.0);
    float vDotH = max(dot(v, h), 0.0);

    vec3 f0 = mix(vec3(0.04), albedo, metallic);
    float a = roughness * roughness;
    float a2 = a * a;
    float d = nDotH * nDotH * (a2 - 1.0) + 1.0;
    float distribution = a2 / (PI * d * d);
    float k = (roughness + 1.0) * (roughness + 1.0) / 8.0;
    float visibility = (nDotV / (nDotV * (1.0 - k) + k)) * (nDotL / (nDotL * (1.0 - k) + k));
    vec3 fresnel = f0 + (1.0 - f0) * pow(1.0 - vDotH, 5.0);
    vec3 specular = distribution * visibility * fresnel / max(4.0 * nDotV * nDotL, 1e-4);
    vec3 diffuse = (1.0 - fresnel) * (1.0 - metallic) * albedo / PI;
    vec3 direct = (diffuse + specular) * uSunColor * nDotL * Shadow(n);

    vec3 ambient = (1.0 - metallic) * albedo * SkyLight(n);
    vec3 reflected = reflect(-v, n);
    vec3 environment = mix(SkyLight(reflected), SkyLight(n), roughness);
    vec2 brdf = EnvironmentBrdf(roughness, nDotV);
    vec3 reflection = environment * (f0 * brdf.x + brdf.y);
    return direct + ambient + reflection;
}

// Filmic curve (Narkowicz's fit of ACES), then the display's gamma.
vec3 ToDisplay(vec3 linear) {
    vec3 x = linear * 0.75;
    vec3 mapped = clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
    return pow(mapped, vec3(1.0 / 2.2));
}

void main() {
    vec4 texel = texture(uMainTexture, vUv);
    vec4 base = uColor * vColor;
    if (uShading != 1) base *= texel;
    vec3 color;
    if (uShading == 0) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;  // ribbons are seen from both sides
        color = ToDisplay(Standard(base.rgb, n) + uEmission);
    } else {
        color = pow(clamp(base.rgb, 0.0, 1.0), vec3(1.0 / 2.2));
    }
    if (uFogRange.y > 0.0) {
        float distance = length(uCameraPosition - vWorldPosition);
        float fog = smoothstep(uFogRange.x, uFogRange.y, distance);
        color = mix(color, uFogColor, fog);
    }
    fragColor = vec4(color, base.a);
}
)";

const std::string_view kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProjection;
void main() {
    gl_Position = uLightViewProjection * uModel * vec4(aPosition, 1.0);
}
)";

const std::string_view kShadowFragment = R"(
void main() {
}
)";

}  // namespace engine::gl::shaders
