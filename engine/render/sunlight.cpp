/*
 * Computes the colour of a surface in sun and in shadow, without regard to the viewer.
 * LightSurface adds up direct sun, sky light from SkyLight and emission in linear light, then
 * sends both sums through ToDisplay, so its inputs must be linear and its results are ready for
 * display.
 */
#include "engine/render/sunlight.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265f;

float Smoothstep(float a, float b, float x) {
    const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

Vec3 SkyLight(const Sunlight& sun, Vec3 d) {
    const Vec3 horizon = sun.skyColor * 1.5f + Vec3(0.12f);
    const Vec3 above = glm::mix(horizon, sun.skyColor, Smoothstep(0.0f, 0.5f, d.y));
    // Ground colour alone up to d.y = -0.15, sky alone from 0.02; the brighter horizon fades into
    // the sky colour by 0.5.
    return glm::mix(sun.groundColor, above, Smoothstep(-0.15f, 0.02f, d.y));
}

}  // namespace

Vec3 ToDisplay(Vec3 c) {
    const float x = std::min({c.r, c.g, c.b});
    // Both branches meet at x = 0.08, where 0.08 - 6.25 * 0.0064 = 0.04, so there is no visible
    // step.
    const float offset = x < 0.08f ? x - 6.25f * x * x : 0.04f;
    c -= offset;
    const float peak = std::max({c.r, c.g, c.b});
    constexpr float start = 0.76f;
    if (peak >= start) {
        constexpr float d = 1.0f - start;
        // Squeezes bright peaks below 1: a peak of 1 gives 1 - 0.0576 / 0.48 = 0.88.
        const float newPeak = 1.0f - d * d / (peak + d - start);
        c *= newPeak / peak;
        const float g = 1.0f - 1.0f / (0.15f * (peak - newPeak) + 1.0f);
        c = glm::mix(c, Vec3(newPeak), g);
    }
    const float grey = glm::dot(c, Vec3(0.2126f, 0.7152f, 0.0722f));
    // The factor 1.08 pushes colours away from grey and can make a channel negative, which pow
    // could not take.
    c = glm::max(glm::mix(Vec3(grey), c, 1.08f) * Vec3(1.02f, 1.0f, 0.97f), Vec3(0));
    c = glm::min(c, Vec3(1));
    return {std::pow(c.r, 1 / 2.2f), std::pow(c.g, 1 / 2.2f), std::pow(c.b, 1 / 2.2f)};
}

SurfaceLight LightSurface(const Sunlight& sun, Vec3 albedo, float metallic, float glossiness,
                          Vec3 emission, Vec3 n) {
    metallic = std::clamp(metallic, 0.0f, 1.0f);
    const float roughness = std::clamp(1.0f - glossiness, 0.05f, 1.0f);
    const float nDotL = std::max(glm::dot(n, sun.toSun), 0.0f);
    const Vec3 f0 = glm::mix(Vec3(0.04f), albedo, metallic);
    // Seen head on: the Fresnel and pre-integrated terms at a right angle to the surface.
    const Vec3 diffuse = (Vec3(1) - f0) * (1.0f - metallic) * albedo / kPi;
    const Vec3 direct = diffuse * sun.sunColor * nDotL;
    const Vec3 ambient = (1.0f - metallic) * albedo * SkyLight(sun, n);
    const float a004 =
        std::min((1 - roughness) * (1 - roughness), std::exp2(-9.28f)) * (1 - roughness) +
        (roughness * -0.0275f + 0.0425f);
    const float bx = -1.04f * a004 + (roughness * -0.572f + 1.04f);
    const float by = 1.04f * a004 + (roughness * 0.022f - 0.04f);
    // Emission is part of the shadowed sum too, so glowing surfaces stay bright in shadow.
    const Vec3 around = ambient + SkyLight(sun, n) * (f0 * bx + by) + emission;
    return {ToDisplay(around + direct), ToDisplay(around)};
}

}  // namespace engine
