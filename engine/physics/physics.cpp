/*
 * Passes scene queries, gravity and transform syncing on to the PhysicsWorld that Get() returns,
 * and keeps no physics state of its own. Ray casts and box checks first open a QueryClock, which
 * brackets the world call and adds its wall time to the totals below while measuring is on. Sphere
 * overlaps and trigger contacts are not timed. MeasureQueries(true) starts a measurement: it finds
 * the clock's own cost, then clears the totals.
 */
#include "engine/physics/physics.hpp"

#include <chrono>

#include "engine/core/scene_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/detail/physics_world.hpp"

namespace engine {

using physics_detail::PhysicsWorld;

namespace {
bool g_measuring = false;
double g_querySeconds = 0;
long g_queryCount = 0;
double g_clockSeconds = 0;  // the clock's own share of one measured query

// Adds the query's time while benchmarks measure.
class QueryClock {
  public:
    // The flag is read again in the destructor, so it must not be switched on while a clock is
    // alive: m_start would still be the epoch.
    QueryClock() {
        if (g_measuring) m_start = std::chrono::steady_clock::now();
    }
    ~QueryClock() {
        if (!g_measuring) return;
        g_querySeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
        ++g_queryCount;
    }

  private:
    std::chrono::steady_clock::time_point m_start;
};
}  // namespace

Rigidbody* RaycastHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}
Transform* RaycastHit::transform() const {
    return collider ? &collider->transform() : nullptr;
}

float Collision::relativeSpeed() const {
    return math::Magnitude(relativeVelocity);
}
// A reference cannot be null, so a missing collider is answered with the null object instead of
// the nullptr that RaycastHit gives.
SceneObject& Collision::gameObject() const {
    return collider ? collider->gameObject() : NullObject<SceneObject>();
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask layerMask,
                      RaycastHit& hit) {
    // It needs a name: an unnamed temporary would end at its semicolon, before the query ran. A
    // local is destroyed after the return value is worked out.
    const QueryClock clock;
    return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, layerMask, nullptr, hit);
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask layerMask) {
    const QueryClock clock;
    RaycastHit hit;
    return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, layerMask, nullptr, hit);
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask layerMask,
                      RaycastHit& hit, SceneryMemory& memory) {
    const QueryClock clock;
    return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, layerMask, nullptr, hit,
                                       &memory);
}

bool Physics::CheckBox(Vec3 center, Vec3 halfExtents, Quat orientation, LayerMask layerMask) {
    const QueryClock clock;
    return PhysicsWorld::Get().CheckBox(center, halfExtents, orientation, layerMask);
}

bool Physics::CheckBox(Vec3 center, Vec3 halfExtents, Quat orientation, LayerMask layerMask,
                       SceneryMemory& memory) {
    const QueryClock clock;
    return PhysicsWorld::Get().CheckBox(center, halfExtents, orientation, layerMask, &memory);
}

int Physics::OverlapSphere(Vec3 center, float radius, std::vector<Collider*>& results,
                           LayerMask layerMask) {
    PhysicsWorld::Get().OverlapSphere(center, radius, layerMask, results);
    // This counts the whole vector, so the clearing of `results` has to happen inside the world
    // call.
    return static_cast<int>(results.size());
}

int Physics::TriggerContacts(const Collider& collider, std::vector<Collider*>& results) {
    PhysicsWorld::Get().TriggerContacts(collider, results);
    return static_cast<int>(results.size());
}

Vec3 Physics::gravity() {
    return PhysicsWorld::Get().gravity();
}
void Physics::SetGravity(Vec3 gravity) {
    PhysicsWorld::Get().SetGravity(gravity);
}
void Physics::SyncTransforms() {
    PhysicsWorld::Get().SyncTransforms();
}

void Physics::MeasureQueries(bool on) {
    g_measuring = on;
    // Switching off leaves the totals in place, so they can be read afterwards.
    if (!on) return;
    // What the clock itself adds to each query, from timing nothing.
    constexpr int kCalls = 2000;
    g_querySeconds = 0;
    for (int i = 0; i < kCalls; ++i)
        const QueryClock clock;
    // If 2000 empty clocks add up to 0.0001 s, one costs 0.00000005 s, or 50 ns.
    g_clockSeconds = g_querySeconds / kCalls;
    // The empty clocks went through the same totals as real queries, so both are cleared again.
    g_querySeconds = 0;
    g_queryCount = 0;
}
double Physics::measuringCostPerQuery() {
    return g_clockSeconds;
}
double Physics::measuredQuerySeconds() {
    return g_querySeconds;
}
long Physics::measuredQueryCount() {
    return g_queryCount;
}

}  // namespace engine
