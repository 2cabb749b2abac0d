#pragma once
// The vehicles' sizes in metres, shared by the art kit (which draws them) and the city
// generator (which puts their colliders and wheel pivots where the drawn wheels are). Forward is
// +Z, the car's right +X; the body's centre at z = 0, the ground at y = 0.

namespace artkit {

enum class CarKind { Hatchback, Sedan, Sports, Pickup, Suv, Van, Truck, TowTruck };
inline constexpr int kCarKinds = 8;

struct CarSpec {
    CarKind kind;
    const char* file;  // data/models/<file>.glb
    float length, width, height;
    float wheelbase, track;  // between the axles; between the wheels' centres across
    float axleShift;         // the axles' midpoint ahead of the body's centre
    float wheelRadius, wheelWidth;
    float clearance;              // the body's bottom above the ground
    float beltline;               // the top of the lower body (bonnet, sills)
    float cabinFront, cabinRear;  // the cabin's glass from and to (z at the beltline)
    float doorLength;
};

// The first five are the player's cars (the city's chooser: hatchback, sports car, pickup, SUV,
// saloon); their wheels sit where the city's wheel colliders are (radius 0.33).
inline constexpr CarSpec kCarSpecs[kCarKinds] = {
    {CarKind::Hatchback, "hatchback", 4.0f, 1.75f, 1.5f, 2.6f, 1.56f, 0.0f, 0.33f, 0.22f, 0.17f,
     0.92f, 0.8f, -1.8f, 1.0f},
    {CarKind::Sedan, "sedan", 4.7f, 1.8f, 1.45f, 3.1f, 1.6f, 0.0f, 0.33f, 0.22f, 0.16f, 0.9f, 0.75f,
     -1.3f, 1.05f},
    {CarKind::Sports, "sports", 4.3f, 1.8f, 1.25f, 2.8f, 1.6f, 0.0f, 0.33f, 0.26f, 0.13f, 0.78f,
     0.4f, -1.2f, 1.1f},
    {CarKind::Pickup, "pickup", 5.1f, 1.95f, 1.8f, 3.3f, 1.72f, 0.0f, 0.33f, 0.26f, 0.26f, 1.1f,
     1.2f, -0.35f, 1.05f},
    {CarKind::Suv, "suv", 4.6f, 1.9f, 1.75f, 3.0f, 1.68f, 0.0f, 0.33f, 0.25f, 0.24f, 1.05f, 0.95f,
     -2.1f, 1.05f},
    {CarKind::Van, "van", 4.9f, 1.9f, 2.0f, 3.0f, 1.62f, 0.1f, 0.34f, 0.24f, 0.2f, 1.0f, 1.7f,
     -2.4f, 1.0f},
    {CarKind::Truck, "truck", 7.5f, 2.4f, 3.2f, 4.4f, 1.9f, 0.6f, 0.48f, 0.3f, 0.35f, 1.35f, 3.65f,
     2.35f, 1.0f},
    {CarKind::TowTruck, "towtruck", 7.0f, 2.3f, 2.9f, 4.0f, 1.85f, 0.5f, 0.46f, 0.3f, 0.35f, 1.3f,
     3.4f, 2.15f, 1.0f},
};

inline const CarSpec& SpecOf(CarKind kind) {
    return kCarSpecs[static_cast<int>(kind)];
}

// The wheel centres: front axle at z = axleShift + wheelbase / 2, rear at axleShift - it.
inline float FrontAxleZ(const CarSpec& s) {
    return s.axleShift + s.wheelbase / 2;
}
inline float RearAxleZ(const CarSpec& s) {
    return s.axleShift - s.wheelbase / 2;
}

// The motorcycle and the jet ski.
inline constexpr float kMotoWheelbase = 1.42f, kMotoWheelRadius = 0.31f;
inline constexpr float kJetSkiLength = 3.0f, kJetSkiWidth = 1.2f;

}  // namespace artkit
