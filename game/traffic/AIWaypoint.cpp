/*
 * Passes AI vehicles along the road network. When a collider tagged "AI" enters, the AIVehicle on
 * it or above it gets a random entry of nextWaypoint as its new LookAt, which its own Update then
 * steers towards.
 */
#include "game/traffic/AIWaypoint.hpp"

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/registration.hpp"
#include "engine/physics/collider.hpp"
#include "game/traffic/AIVehicle.hpp"

namespace game {

void AIWaypoint::Describe(engine::TypeBuilder<AIWaypoint>& t) {
    t.Summary("A traffic waypoint: the next waypoints an AI vehicle may take from here.");
    t.Field("nextWaypoint", &AIWaypoint::nextWaypoint);
}

namespace {
const engine::Registration<AIWaypoint> kAIWaypoint("AIWaypoint");
}

// Only the vehicle heading for this waypoint is handed on; one passing through on its way
// elsewhere keeps its target.
void AIWaypoint::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("AI")) return;
    AIVehicle* vehicle = other.GetComponentInParent<AIVehicle>();
    // After the hand-over LookAt points elsewhere, so a second collider of the same vehicle draws
    // no second target, unless the list names this waypoint itself.
    if (!vehicle || vehicle->LookAt.get() != &transform()) return;
    if (nextWaypoint.empty()) {
        if (!m_reportedEmpty)
            engine::Log::Error("AIWaypoint on '" + name() +
                               "': nextWaypoint is empty; vehicles keep heading for it");
        m_reportedEmpty = true;
        return;
    }
    vehicle->LookAt = nextWaypoint[engine::Random::Range(0, nextWaypoint.size())];
}

}  // namespace game
