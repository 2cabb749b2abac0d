/*
 * Enters a joint into the physics world while it is enabled and describes its stored fields by
 * name.
 */
#include "engine/physics/joint.hpp"

#include "engine/core/registration.hpp"
#include "engine/physics/detail/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"

namespace engine {

void Joint::OnEnable() {
    physics_detail::PhysicsWorld::Get().AddJoint(*this);
}

void Joint::OnDisable() {
    // Find can give null, and then there is no world to leave.
    if (auto* physics = physics_detail::PhysicsWorld::Find()) physics->RemoveJoint(*this);
}

void Joint::SetConnectedAnchor(Vec3 world) {
    m_connectedAnchor = world;
    // Left on, automatic configuration would replace the point just set.
    m_autoConfigure = false;
}

void Joint::Describe(TypeBuilder<Joint>& t) {
    t.Summary("A joint that ties a body to another (trailer hitches).");
    // Bound to the members, not the setters: a connectedAnchor written here leaves
    // autoConfigureConnectedAnchor as it was.
    t.Field("connectedBody", &Joint::m_connectedBody)
        .Field("anchor", &Joint::m_anchor)
        .Field("connectedAnchor", &Joint::m_connectedAnchor)
        .Field("autoConfigureConnectedAnchor", &Joint::m_autoConfigure)
        .Field("enableCollision", &Joint::m_enableCollision);
}

namespace {
const engine::Registration<Joint> kJoint("Joint");
}  // namespace

}  // namespace engine
