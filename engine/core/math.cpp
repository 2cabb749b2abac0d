#include "engine/core/math.hpp"

#include <cmath>

namespace engine::math {

Quat AngleAxis(float degrees, Vec3 axis) {
    const float len = std::sqrt(SqrMagnitude(axis));
    if (len < 1e-12f) return Identity();
    return glm::angleAxis(glm::radians(degrees), axis / len);
}

Quat FromEuler(Vec3 d) {
    return AngleAxis(d.y, kUp) * AngleAxis(d.x, kRight) * AngleAxis(d.z, kForward);
}

namespace {
float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;
    return r;
}
}  // namespace

Vec3 ToEuler(Quat q) {
    // Matrix of R = Ry * Rx * Rz; its third row (index 2 in row terms) and column terms give
    // the angles: m[1][2] (row 1? see below) carries -sin(x).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // glm is column-major: m[col][row]. With R = Ry Rx Rz, R(1,2) = -sin(x).
    const float sx = -m[2][1];
    float x, y, z;
    if (std::fabs(sx) < 0.99999f) {
        x = std::asin(sx);
        y = std::atan2(m[2][0], m[2][2]);  // R(0,2), R(2,2)
        z = std::atan2(m[0][1], m[1][1]);  // R(1,0), R(1,1)
    } else {
        // Gimbal lock: fold the roll into the yaw.
        x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-m[0][2], m[0][0]);  // -R(2,0), R(0,0)
        z = 0;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    const float len = std::sqrt(SqrMagnitude(forward));
    if (len < 1e-12f) return Identity();
    const Vec3 f = forward / len;
    Vec3 r = glm::cross(up, f);
    if (SqrMagnitude(r) < 1e-12f) {
        // Looking straight along `up`: pick any right axis perpendicular to forward.
        r = glm::cross(std::fabs(f.x) < 0.9f ? kRight : kForward, f);
        r = glm::cross(f, r);  // keep a right-handed triple with f as forward
    }
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    glm::mat3 m;
    m[0] = r;
    m[1] = u;
    m[2] = f;
    return glm::normalize(glm::quat_cast(m));
}

Quat Slerp(Quat from, Quat to, float t) {
    return glm::slerp(from, to, Clamp01(t));
}

Quat Nlerp(Quat from, Quat to, float t) {
    t = Clamp01(t);
    if (glm::dot(from, to) < 0) to = -to;
    const Quat q(from.w + (to.w - from.w) * t, from.x + (to.x - from.x) * t,
                 from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t);
    const float len = std::sqrt(glm::dot(q, q));
    return len < 1e-12f ? to : q / len;
}

Vec3 Lerp(Vec3 from, Vec3 to, float t) {
    return from + (to - from) * Clamp01(t);
}

float Magnitude(Vec3 v) {
    return std::sqrt(SqrMagnitude(v));
}
float Distance(Vec3 a, Vec3 b) {
    return Magnitude(a - b);
}
Vec3 Normalized(Vec3 v) {
    const float len = Magnitude(v);
    return len < 1e-12f ? Vec3(0) : v / len;
}

float Approach(float rate, float dt) {
    return 1.0f - std::exp(-rate * dt);
}

float MoveTowards(float from, float to, float maxStep) {
    if (std::fabs(to - from) <= maxStep) return to;
    return from + std::copysign(maxStep, to - from);
}

Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep) {
    const Vec3 d = to - from;
    const float len = Magnitude(d);
    return len <= maxStep || len < 1e-6f ? to : from + d * (maxStep / len);
}

}  // namespace engine::math
