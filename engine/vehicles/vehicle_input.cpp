/*
 * Merges the driving inputs written by game code with the keyboard axes into one clamped set of
 * pedals, and looks up the Rigidbody that a vehicle drives. Neither function keeps state: the flag
 * that limits the error to one line belongs to the caller.
 */
#include "engine/vehicles/vehicle_input.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/input.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/wheel_collider.hpp"

namespace engine {
namespace {
float Clamped(float v, float lo, float hi) {
    // std::clamp would let a NaN through and turn infinity into a full input; both become 0 here.
    return std::isfinite(v) ? std::clamp(v, lo, hi) : 0.0f;
}
}  // namespace

Pedals CombinePedals(float throttle, float brake, float steer, bool withKeyboard) {
    if (withKeyboard) {
        // One axis feeds both pedals: at -0.6 the throttle gains 0 and the brake 0.6. Clamping
        // comes after the sum, so 0.7 written plus 1 from the axis gives 1.
        const float vertical = Input::GetAxis("Vertical");
        throttle += std::max(0.0f, vertical);
        brake += std::max(0.0f, -vertical);
        steer += Input::GetAxis("Horizontal");
    }
    return {Clamped(throttle, 0, 1), Clamped(brake, 0, 1), Clamped(steer, -1, 1)};
}

Rigidbody* FindVehicleBody(Component& vehicle, WheelCollider* wheel, std::string_view moves,
                           bool& reported) {
    Rigidbody* found = vehicle.GetComponentInParent<Rigidbody>();
    if (!found && wheel) found = wheel->GetComponentInParent<Rigidbody>();
    if (!found && !reported) {
        Log::Error(vehicle.TypeName() + " on '" + vehicle.gameObject().name() +
                   "' finds no Rigidbody on its object, a parent or its wheels; it " +
                   std::string(moves) + " nothing");
        reported = true;
    }
    return found;
}

}  // namespace engine
