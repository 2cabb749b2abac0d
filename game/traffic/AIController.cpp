/*
 * Prepares the data that spawn points draw on and keeps a regular count of the traffic. Start
 * finds the player marker, turns the chances into slices, reports unusable templates and starts
 * the count routine. From then on the routine alone refreshes canInstantiate, which keeps its last
 * value between two counts.
 */
#include "game/traffic/AIController.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/core/registration.hpp"
#include "engine/core/world.hpp"
#include "game/traffic/AIVehicle.hpp"
#include "game/traffic/routine_flag.hpp"

namespace game {

void AIController::Describe(engine::TypeBuilder<AIController>& t) {
    t.Summary(
        "The traffic spawner: keeps up to its cap of AI vehicles around the player, copied from "
        "weighted templates at spawn points.");
    t.Field("vehiclesToInstantiate", &AIController::vehiclesToInstantiate)
        .Field("minDistanceToInstantiate", &AIController::minDistanceToInstantiate)
        .Field("distanceToDestroy", &AIController::distanceToDestroy)
        .Field("timeToIntantiate", &AIController::timeToIntantiate)
        .Field("timeToCheck", &AIController::timeToCheck)
        .Field("canInstantiate", &AIController::canInstantiate)
        .Field("maxVehicles", &AIController::maxVehicles)
        .Field("maxRandon", &AIController::maxRandon)
        .Field("player", &AIController::player);
}

namespace {
const engine::Registration<AIController> kAIController("AIController");
}

std::string AIController::Owner() const {
    return "AIController on '" + name() + "'";
}

// Switched on again after its object was off: the count goes on where the switch stopped it.
void AIController::OnEnable() {
    // At the first enabling m_started is still false, so Start launches the routine and not this
    // line. The m_counting test prevents a second routine beside a live one.
    if (m_started && !m_counting) StartRoutine(CheckVehicles());
}

void AIController::Start() {
    m_started = true;
    // A missing marker is only logged; the slices and the count are still set up.
    if (engine::SceneObject* marker = engine::FindWithTag("cuboplayer"))
        player = marker->transform();
    else
        engine::Log::Error(
            Owner() + ": no active object tagged \"cuboplayer\"; its spawn points do not spawn");
    BuildSlices();
    CheckTemplates();
    StartRoutine(CheckVehicles());
}

// Entry i owns (minChance, chanceInstantiate); the slices tile 0 to the sum of the chances. The
// entries change in place, so this runs once.
void AIController::BuildSlices() {
    const int n = vehiclesToInstantiate.size();
    if (n == 0) {
        maxRandon = 0;
        engine::Log::Error(Owner() + ": vehiclesToInstantiate is empty; no traffic spawns here");
        return;
    }
    for (int i = 0; i < n; ++i) {
        Vehicles& entry = vehiclesToInstantiate[i];
        // The previous entry's chance is already a running sum here, so the loop must go upwards.
        // Chances 10, 30 and 60 become the slices 0 to 10, 10 to 40 and 40 to 100, and maxRandon
        // becomes 100.
        entry.minChance = i == 0 ? 0.0f : vehiclesToInstantiate[i - 1].chanceInstantiate;
        entry.chanceInstantiate += entry.minChance;
    }
    maxRandon = vehiclesToInstantiate[n - 1].chanceInstantiate;
}

// Only reports: a faulty entry stays in the list and keeps its slice of the chances.
void AIController::CheckTemplates() const {
    for (int i = 0; i < vehiclesToInstantiate.size(); ++i) {
        const engine::SceneObject* vehicle = vehiclesToInstantiate[i].vehicleTemplate.get();
        const std::string entry = Owner() + ": vehiclesToInstantiate[" + std::to_string(i) + "]";
        if (!vehicle) {
            engine::Log::Error(entry + " has no vehicleTemplate; it never spawns");
            continue;
        }
        if (!vehicle->GetComponent<AIVehicle>())
            engine::Log::Error(entry + ": template '" + vehicle->name() +
                               "' has no AIVehicle; its copies are removed at once");
        if (!vehicle->CompareTag("AI"))
            engine::Log::Error(entry + ": template '" + vehicle->name() +
                               "' is not tagged \"AI\"; its copies do not count towards the cap");
    }
}

// The first count comes after the first wait, so nothing spawns before it.
engine::Routine AIController::CheckVehicles() {
    // Ties m_counting to the life of the routine, which is what OnEnable relies on to know whether
    // to start a new one.
    RoutineFlag alive(m_counting);
    for (;;) {
        // timeToCheck is read again on every pass, so a changed value applies from the next wait.
        co_await engine::Wait(static_cast<float>(timeToCheck));
        // The count takes in every active object tagged "AI", whichever controller it came from.
        // With a cap of 10, a count of 9 allows spawning and 10 stops it.
        canInstantiate = engine::World::Current().CountActiveWithTag("AI") < maxVehicles;
    }
}

}  // namespace game
