/*
 * Switches one light's lamps and barrier together. TrafficLights::Open calls UpdateState on each
 * light of the crossing, with green for the chosen index and red for the rest.
 */
#include "game/traffic/TrafficLight.hpp"

#include "engine/core/registration.hpp"
#include "engine/physics/collider.hpp"

namespace game {

void TrafficLight::Describe(engine::TypeBuilder<TrafficLight>& t) {
    t.Field("collider", &TrafficLight::collider)
        .Field("green", &TrafficLight::green)
        .Field("red", &TrafficLight::red);
}

namespace {
const engine::Registration<TrafficLight> kTrafficLight("TrafficLight");
}

void TrafficLight::UpdateState(States nextState) {
    switch (nextState) {
        case States::red:
            green->SetActive(false);
            red->SetActive(true);
            collider->SetEnabled(true);
            break;
        case States::green:
            green->SetActive(true);
            red->SetActive(false);
            // Without the barrier the vehicles' sensors find the way clear and their target speed
            // returns to maxVelocity.
            collider->SetEnabled(false);
            break;
    }
}

}  // namespace game
