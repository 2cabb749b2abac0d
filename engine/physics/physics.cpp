#include "engine/physics/physics.hpp"

#include "engine/core/scene_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/detail/physics_world.hpp"

namespace engine {

using physics_detail::PhysicsWorld;

Rigidbody* RaycastHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}
Transform* RaycastHit::transform() const {
    return collider ? &collider->transform() : nullptr;
}

float Collision::relativeSpeed() const {
    return math::Magnitude(relativeVelocity);
}
SceneObject& Collision::gameObject() const {
    return collider ? collider->gameObject() : NullObject<SceneObject>();
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask layerMask,
                      RaycastHit& hit) {
    return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, layerMask, nullptr, hit);
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask layerMask) {
    RaycastHit hit;
    return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, layerMask, nullptr, hit);
}

int Physics::OverlapSphere(Vec3 center, float radius, std::vector<Collider*>& results,
                           LayerMask layerMask) {
    PhysicsWorld::Get().OverlapSphere(center, radius, layerMask, results);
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

}  // namespace engine
