/*
 * Passes pedal values on to up to three kinds of vehicle through one template. LateUpdate looks
 * the pedals up once and hands the same four to each vehicle that is set.
 */
#include "game/control/PedalLink.hpp"

#include "engine/core/registration.hpp"

namespace game {

void PedalLink::Describe(engine::TypeBuilder<PedalLink>& t) {
    t.Summary("Copies the on-screen pedals into a vehicle's throttle, brake and steering.");
    t.Field("throttlePedal", &PedalLink::throttlePedal)
        .Field("brakePedal", &PedalLink::brakePedal)
        .Field("steerLeftPedal", &PedalLink::steerLeftPedal)
        .Field("steerRightPedal", &PedalLink::steerRightPedal)
        .Field("car", &PedalLink::car)
        .Field("motorcycle", &PedalLink::motorcycle)
        .Field("jetSki", &PedalLink::jetSki);
}

namespace {
const engine::Registration<PedalLink> kPedalLink("PedalLink");
}  // namespace

namespace {
// Works for any type with throttleInput, brakeInput and steerInput members, so the vehicle classes
// need no common base for it.
template <class Vehicle>
void CopyPedals(Vehicle* vehicle, const controlemobile* throttle, const controlemobile* brake,
                const controlemobile* left, const controlemobile* right) {
    if (!vehicle) return;
    // Without a pedal the input is not zeroed: it keeps whatever value it already had.
    if (throttle) vehicle->throttleInput = throttle->input;
    if (brake) vehicle->brakeInput = brake->input;
    // One steering pedal is enough, the absent one counting as 0. Right 1 and left 0.25 give 0.75;
    // both at 1 cancel to 0.
    if (left || right)
        vehicle->steerInput = (right ? right->input : 0.0f) - (left ? left->input : 0.0f);
}
}  // namespace

void PedalLink::LateUpdate() {
    const controlemobile* throttle = throttlePedal.get();
    const controlemobile* brake = brakePedal.get();
    const controlemobile* left = steerLeftPedal.get();
    const controlemobile* right = steerRightPedal.get();
    CopyPedals(car.get(), throttle, brake, left, right);
    CopyPedals(motorcycle.get(), throttle, brake, left, right);
    CopyPedals(jetSki.get(), throttle, brake, left, right);
}

}  // namespace game
