#include "game/control/PedalLink.hpp"

namespace game {

void PedalLink::Describe(engine::TypeBuilder<PedalLink>& t) {
    t.Field("throttlePedal", &PedalLink::throttlePedal)
        .Field("brakePedal", &PedalLink::brakePedal)
        .Field("car", &PedalLink::car)
        .Field("motorcycle", &PedalLink::motorcycle);
}

static const engine::Registration<PedalLink> kReg("PedalLink");

namespace {
template <class Vehicle>
void CopyPedals(Vehicle* vehicle, const controlemobile* throttle, const controlemobile* brake) {
    if (!vehicle) return;
    if (throttle) vehicle->throttleInput = throttle->input;
    if (brake) vehicle->brakeInput = brake->input;
}
}  // namespace

void PedalLink::LateUpdate() {
    const controlemobile* throttle = throttlePedal.get();
    const controlemobile* brake = brakePedal.get();
    CopyPedals(car.get(), throttle, brake);
    CopyPedals(motorcycle.get(), throttle, brake);
}

}  // namespace game
