/*
 * Keeps the physics world in step with collider components. Enabling adds a collider and disabling
 * removes it; in between, a setter that really changes a value stores it and then calls
 * MarkChanged. The Describe functions list the same stored fields under their registered names,
 * and the constants at the end register the types.
 */
#include "engine/physics/collider.hpp"

#include "engine/core/log.hpp"
#include "engine/core/registration.hpp"
#include "engine/physics/detail/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"

namespace engine {

Collider::~Collider() {
    // A record still held here would go on pointing at a dead collider. Find may give null, and
    // then there is nothing to remove it from.
    if (m_record)
        if (auto* physics = physics_detail::PhysicsWorld::Find()) physics->RemoveCollider(*this);
}

void Collider::OnEnable() {
    physics_detail::PhysicsWorld::Get().AddCollider(*this);
}

void Collider::OnDisable() {
    if (auto* physics = physics_detail::PhysicsWorld::Find()) physics->RemoveCollider(*this);
}

void Collider::MarkChanged() {
    // With no record the new value simply stays in its field, and OnEnable hands the collider over
    // later.
    if (!m_record) return;
    if (auto* physics = physics_detail::PhysicsWorld::Find()) physics->ColliderChanged(*this);
}

void Collider::SetIsTrigger(bool trigger) {
    // Setting the same value again must not cost a rebuild, so the setters compare first.
    if (m_isTrigger == trigger) return;
    m_isTrigger = trigger;
    MarkChanged();
}

void Collider::SetCenter(Vec3 center) {
    if (m_center == center) return;
    m_center = center;
    MarkChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    if (!m_record) return nullptr;
    if (auto* physics = physics_detail::PhysicsWorld::Find()) physics->Flush();
    // m_record is tested again because it is read afresh once Flush has run.
    return m_record && m_record->body ? m_record->body->rigidbody : nullptr;
}

void BoxCollider::SetSize(Vec3 size) {
    if (m_size == size) return;
    m_size = size;
    MarkChanged();
}

void SphereCollider::SetRadius(float radius) {
    if (m_radius == radius) return;
    m_radius = radius;
    MarkChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    if (m_radius == radius) return;
    m_radius = radius;
    MarkChanged();
}

void CapsuleCollider::SetHeight(float height) {
    if (m_height == height) return;
    m_height = height;
    MarkChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    // Checked before storing: SetDirection(3) on a new capsule logs an error and leaves the
    // direction at 1.
    if (axis < 0 || axis > 2) {
        Log::Error("CapsuleCollider on '" + name() + "': direction " + std::to_string(axis) +
                   " is not 0 (X), 1 (Y) or 2 (Z); kept " + std::to_string(m_direction));
        return;
    }
    if (m_direction == axis) return;
    m_direction = axis;
    MarkChanged();
}

void Collider::Describe(TypeBuilder<Collider>& t) {
    t.Summary("The base of every collider.");
    t.Field("isTrigger", &Collider::m_isTrigger).Field("center", &Collider::m_center);
}
void BoxCollider::Describe(TypeBuilder<BoxCollider>& t) {
    t.Summary("A box-shaped collider or trigger volume.");
    // The shapes list just their own fields; isTrigger and center are listed once, on the base.
    t.Base<Collider>().Field("size", &BoxCollider::m_size);
}
void SphereCollider::Describe(TypeBuilder<SphereCollider>& t) {
    t.Summary("A sphere-shaped collider (the beach ball).");
    t.Base<Collider>().Field("radius", &SphereCollider::m_radius);
}
void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider>& t) {
    t.Summary("A capsule-shaped collider (the walking character's body).");
    t.Base<Collider>()
        .Field("radius", &CapsuleCollider::m_radius)
        .Field("height", &CapsuleCollider::m_height)
        .Field("direction", &CapsuleCollider::m_direction);
}

namespace {
const engine::Registration<Collider> kCollider("Collider");
const engine::Registration<BoxCollider> kBoxCollider("BoxCollider");
const engine::Registration<SphereCollider> kSphereCollider("SphereCollider");
const engine::Registration<CapsuleCollider> kCapsuleCollider("CapsuleCollider");
}  // namespace

}  // namespace engine
