#include "game/traffic/AIInstantiate.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/registration.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "game/traffic/AIController.hpp"
#include "game/traffic/AIVehicle.hpp"
#include "game/traffic/routine_flag.hpp"

namespace game {

void AIInstantiate::Describe(engine::TypeBuilder<AIInstantiate>& t) {
    t.Summary(
        "A traffic spawn point: a volume that tells the spawner whether it is free and which "
        "waypoint a new vehicle heads for.");
    t.Field("nextWaypoint", &AIInstantiate::nextWaypoint);
}

namespace {
const engine::Registration<AIInstantiate> kAIInstantiate("AIInstantiate");

// The far end of the window lies this far beyond the vehicles' removal distance.
constexpr int kSpawnReachBeyondRemoval = 50;
}  // namespace

void AIInstantiate::Awake() {
    m_inside.reserve(4);
}

// Switched on again after its object was off (an activation zone): the point spawns again,
// starting over with the spread wait. After only the component was off (`SetEnabled`), the
// volume kept its contacts but this component heard none of them: it counts what is inside now.
void AIInstantiate::OnEnable() {
    if (!m_started) return;
    CountWhatIsInside();
    if (!m_spawning) StartRoutine(InstantiateVehicle());
}

void AIInstantiate::Start() {
    m_started = true;
    engine::SceneObject* parent = gameObject().parent();
    if (AIController* found = parent ? parent->GetComponentInParent<AIController>() : nullptr)
        controller = *found;
    if (!controller) {
        engine::Log::Error("AIInstantiate on '" + name() +
                           "': no AIController on its parent or above; it never spawns");
        return;
    }
    StartRoutine(InstantiateVehicle());
}

// No tag is tested: whatever has a collider blocks the point while inside.
void AIInstantiate::OnTriggerEnter(engine::Collider& other) {
    auto same = [&](const engine::Ref<engine::Collider>& c) { return c.get() == &other; };
    if (std::find_if(m_inside.begin(), m_inside.end(), same) == m_inside.end())
        m_inside.emplace_back(other);
    currentColliders = static_cast<int>(m_inside.size());
}

// A leave of a collider that was never counted keeps the count.
void AIInstantiate::OnTriggerExit(engine::Collider& other) {
    auto same = [&](const engine::Ref<engine::Collider>& c) { return c.get() == &other; };
    if (auto it = std::find_if(m_inside.begin(), m_inside.end(), same); it != m_inside.end())
        m_inside.erase(it);
    currentColliders = static_cast<int>(m_inside.size());
}

// Switching the object off drops the volume's contacts without leave reports; when it is back
// on, the physics reports everything inside as entering anew. Disabling only this component
// leaves the contacts in place: what it knows stays until OnEnable counts again.
void AIInstantiate::OnDisable() {
    if (gameObject().activeInHierarchy()) return;
    m_inside.clear();
    currentColliders = 0;
}

engine::Routine AIInstantiate::InstantiateVehicle() {
    RoutineFlag alive(m_spawning);
    co_await engine::Wait(static_cast<float>(engine::Random::Range(0, 10)));
    for (;;) {
        const AIController* c = controller.get();
        if (!c) co_return;  // the controller was removed: nothing to spawn for
        co_await engine::Wait(static_cast<float>(c->timeToIntantiate));
        TrySpawn();
    }
}

void AIInstantiate::TrySpawn() {
    // A disabled point's routine goes on, deaf to its volume: it looks at the volume itself.
    if (!isActiveAndEnabled()) CountWhatIsInside();
    ForgetGoneColliders();
    AIController* c = controller.get();
    if (!c || currentColliders != 0 || !c->canInstantiate) return;
    const engine::Transform* marker = c->player.get();
    if (!marker) return;  // reported by the controller at its first frame
    const float d = engine::math::Distance(transform().position(), marker->position());
    if (!InSpawnRange(d)) return;
    SpawnFor(engine::Random::Range(0.0f, c->maxRandon));
}

bool AIInstantiate::InSpawnRange(float distance) const {
    const AIController* c = controller.get();
    if (!c) return false;
    return distance > static_cast<float>(c->minDistanceToInstantiate) &&
           distance < static_cast<float>(c->distanceToDestroy + kSpawnReachBeyondRemoval);
}

void AIInstantiate::SpawnFor(float r) {
    AIController* c = controller.get();
    if (!c) return;
    engine::World& world = engine::World::Current();
    const engine::Vec3 position = transform().position();
    const engine::Quat rotation = transform().rotation();
    for (Vehicles& entry : c->vehiclesToInstantiate) {
        if (!entry.Contains(r)) continue;
        engine::SceneObject* vehicleTemplate = entry.vehicleTemplate.get();
        if (!vehicleTemplate) continue;  // reported by the controller at its first frame
        engine::SceneObject& copy = world.Instantiate(*vehicleTemplate, position, rotation);
        AIVehicle* vehicle = copy.GetComponent<AIVehicle>();
        if (!vehicle) {
            // It could never remove itself; reported by the controller at its first frame.
            world.Destroy(copy);
            continue;
        }
        vehicle->distanceToDestroy = c->distanceToDestroy;
        vehicle->LookAt = nextWaypoint;
    }
}

void AIInstantiate::CountWhatIsInside() {
    m_inside.clear();
    m_volumes.clear();
    gameObject().GetComponents(m_volumes);
    for (engine::Collider* volume : m_volumes) {
        engine::Physics::TriggerContacts(*volume, m_touching);
        for (engine::Collider* other : m_touching) {
            auto same = [&](const engine::Ref<engine::Collider>& c) { return c.get() == other; };
            if (std::find_if(m_inside.begin(), m_inside.end(), same) == m_inside.end())
                m_inside.emplace_back(*other);
        }
    }
    currentColliders = static_cast<int>(m_inside.size());
}

void AIInstantiate::ForgetGoneColliders() {
    std::erase_if(m_inside, [](const engine::Ref<engine::Collider>& ref) {
        const engine::Collider* c = ref.get();
        return !c || !c->isActiveAndEnabled() || c->gameObject().isDestroyed();
    });
    currentColliders = static_cast<int>(m_inside.size());
}

}  // namespace game
