#pragma once
// Vector math for the whole game: GLM types under the engine's names, and the rotation helpers
// of the scene convention (Y up, +Z forward, +X right; a positive turn about up goes from forward
// toward right; Euler angles in degrees, applied Z, then X, then Y).

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// Linear colour with alpha, each channel 0 to 1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

namespace math {

inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr float kLargestFloat = 3.40282347e38f;

inline Quat Identity() {
    return Quat(1, 0, 0, 0);
}

// Turn by `degrees` about `axis` (need not be normalised; a zero axis gives no turn).
Quat AngleAxis(float degrees, Vec3 axis);

// Rotation from Euler angles in degrees: Z first, then X, then Y.
Quat FromEuler(Vec3 degrees);

// Euler angles in degrees, each in [0, 360), that FromEuler turns back into `q`.
Vec3 ToEuler(Quat q);

// Rotation whose forward axis is `forward` and whose up axis lies as close to `up` as it can.
// A zero forward gives the identity; a forward parallel to `up` keeps a valid frame.
Quat LookRotation(Vec3 forward, Vec3 up = kUp);

// Interpolations with the factor clamped to 0..1.
Quat Slerp(Quat from, Quat to, float t);
Quat Nlerp(Quat from, Quat to, float t);  // normalised linear blend, shortest way round
Vec3 Lerp(Vec3 from, Vec3 to, float t);

inline float Clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}
inline float SqrMagnitude(Vec3 v) {
    return v.x * v.x + v.y * v.y + v.z * v.z;
}
float Magnitude(Vec3 v);
float Distance(Vec3 a, Vec3 b);
Vec3 Normalized(Vec3 v);  // zero stays zero

// Share of the remaining gap closed in `dt` seconds when closing at `rate` (1/s), the same
// whatever the frame rate: 1 - e^(-rate dt). 0 for a rate or a time of 0.
float Approach(float rate, float dt);
// `from` moved towards `to` by at most `maxStep`, never past it.
float MoveTowards(float from, float to, float maxStep);
Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep);

}  // namespace math
}  // namespace engine
