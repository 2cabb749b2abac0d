/*
 * Builds the matrices a camera or the sun's shadow map looks through and tests bounds against the
 * volume they show. FitLightSpace uses ViewMatrix for the light as well, so both share one
 * convention, and a Frustum is made from a combined view-projection matrix.
 */
#include "engine/render/view_math.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/camera.hpp"

namespace engine {

// Undoes the camera's pose, then flips Z: the engine looks along +Z, while the projections below
// expect the view along -Z.
Mat4 ViewMatrix(Vec3 position, Quat rotation) {
    const Mat4 eye = glm::translate(Mat4(1), position) * glm::mat4_cast(rotation);
    return glm::scale(Mat4(1), Vec3{1, 1, -1}) * glm::inverse(eye);
}

Mat4 ProjectionMatrix(const Camera& camera, float aspect, float farLimit) {
    const float nearPlane = std::max(camera.nearClipPlane, 0.001f);
    // Kept at least 0.01 beyond the near plane, even if farLimit is smaller, so the depth range is
    // not empty.
    const float farPlane = std::max(std::min(camera.farClipPlane, farLimit), nearPlane + 0.01f);
    if (camera.orthographic) {
        const float h = std::max(camera.orthographicSize, 0.001f);
        return glm::ortho(-h * aspect, h * aspect, -h, h, nearPlane, farPlane);
    }
    const float fov = std::clamp(camera.fieldOfView, 1.0f, 179.0f);
    return glm::perspective(glm::radians(fov), aspect, nearPlane, farPlane);
}

Frustum::Frustum(const Mat4& m) {
    // Gribb and Hartmann: each plane is the fourth row plus or minus one of the others.
    const Vec4 row0{m[0][0], m[1][0], m[2][0], m[3][0]};
    const Vec4 row1{m[0][1], m[1][1], m[2][1], m[3][1]};
    const Vec4 row2{m[0][2], m[1][2], m[2][2], m[3][2]};
    const Vec4 row3{m[0][3], m[1][3], m[2][3], m[3][3]};
    const Vec4 planes[6] = {row3 + row0, row3 - row0, row3 + row1,
                            row3 - row1, row3 + row2, row3 - row2};
    for (int i = 0; i < 6; ++i) {
        const float len = glm::length(Vec3(planes[i]));
        // Scaled to a unit normal, so that the plane equation gives a true distance to compare
        // with a radius.
        m_planes[i] = len > 0 ? planes[i] / len : planes[i];
    }
}

bool Frustum::Intersects(Vec3 centre, float radius) const {
    // Rejects only what lies wholly behind one plane; something just outside a corner may still
    // pass.
    for (const Vec4& p : m_planes)
        if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
    return true;
}

bool Frustum::Intersects(const Bounds& box) const {
    if (box.empty()) return false;
    const Vec3 c = box.centre(), e = box.extents();
    for (const Vec4& p : m_planes) {
        // The box's reach towards the plane's normal.
        const float reach = e.x * std::fabs(p.x) + e.y * std::fabs(p.y) + e.z * std::fabs(p.z);
        if (glm::dot(Vec3(p), c) + p.w < -reach) return false;
    }
    return true;
}

LightSpace FitLightSpace(Vec3 toSun, Vec3 centre, float radius, int mapSize, float back) {
    const Vec3 travel = -glm::normalize(toSun);
    // When the light falls almost straight down, up is nearly parallel to it and could not fix the
    // rotation, so forward takes its place.
    const Quat rotation =
        math::LookRotation(travel, std::fabs(travel.y) > 0.99f ? math::kForward : math::kUp);
    LightSpace out;
    out.texelWorld = 2 * radius / static_cast<float>(std::max(mapSize, 1));
    // Snap the centre to the texel grid across the light's view.
    const Vec3 right = rotation * math::kRight, up = rotation * math::kUp;
    // Moves in whole texels, so shadow edges do not shimmer as the centre drifts: with texels of
    // 0.1, 3.27 becomes 3.2.
    const float x = std::floor(glm::dot(centre, right) / out.texelWorld) * out.texelWorld;
    const float y = std::floor(glm::dot(centre, up) / out.texelWorld) * out.texelWorld;
    const float along = glm::dot(centre, travel);
    const Vec3 snapped = right * x + up * y + travel * along;
    if (back <= 0) back = radius * 3;  // room for casters up the light
    out.depthRange = back + radius * 2;
    // The centre ends up at depth `back`. With a radius of 50 and the default, that is 150 in a
    // range of 250.
    const Mat4 view = ViewMatrix(snapped - travel * back, rotation);
    const Mat4 projection = glm::ortho(-radius, radius, -radius, radius, 0.0f, out.depthRange);
    out.viewProjection = projection * view;
    return out;
}

}  // namespace engine
