#pragma once
// What the drivable vehicles share: the pedals and steering of one physics step (what game code
// wrote, plus the keyboard's axes when asked, clamped; a NaN from a broken source reads as
// released), and finding the body a vehicle drives.

#include <string_view>

namespace engine {

class Component;
class Rigidbody;
class WheelCollider;

struct Pedals {
    float throttle = 0;  // 0..1
    float brake = 0;     // 0..1
    float steer = 0;     // -1 (left) .. 1 (right)
};

Pedals CombinePedals(float throttle, float brake, float steer, bool withKeyboard);

// The Rigidbody on the vehicle's object, a parent, or the parents of `wheel` (may be null).
// Without one, writes one error line (once, through `reported`) saying what it `moves`.
Rigidbody* FindVehicleBody(Component& vehicle, WheelCollider* wheel, std::string_view moves,
                           bool& reported);

}  // namespace engine
