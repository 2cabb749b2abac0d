/*
 * Holds a body's settings and passes velocities, forces and wake-ups to the Bullet body that
 * PhysicsWorld keeps for it. OnEnable adds the body to the world, and OnDisable or the destructor
 * takes it out. Setters for mass, damping and the flags store the value and report it through
 * MarkChanged. Velocity getters read the Bullet body while there is one, else the stored fields.
 * Outside OnEnable the world is looked up with Find(), which may give null.
 */
#include "engine/physics/rigidbody.hpp"

#include "engine/core/log.hpp"
#include "engine/core/registration.hpp"
#include "engine/physics/detail/physics_world.hpp"

namespace engine {
namespace {

using physics_detail::FromBullet;
using physics_detail::PhysicsWorld;
using physics_detail::ToBullet;

// The Bullet body when it is dynamic and in the world, else null.
btRigidBody* Dynamic(const Rigidbody& rb) {
    PhysicsWorld* physics = PhysicsWorld::Find();
    btRigidBody* body = physics ? physics->BodyOf(rb) : nullptr;
    // This asks Bullet's own flag, not m_isKinematic, so it tells what the body is in the
    // simulation at this moment.
    return body && !body->isKinematicObject() ? body : nullptr;
}

// Bullet divides forces and impulses by the mass, so the modes that ignore mass are multiplied by
// it first. An Acceleration of 3 m/s^2 on 1200 kg becomes 3600 N, which Bullet turns back into 3
// m/s^2. An inverse mass of 0 gives mass 0 here, not a division by zero.
btVector3 Scaled(const btRigidBody& body, Vec3 v, ForceMode mode) {
    const float mass = body.getInvMass() > 0 ? 1 / body.getInvMass() : 0;
    switch (mode) {
        case ForceMode::Acceleration:
        case ForceMode::VelocityChange:
            return ToBullet(v * mass);
        default:
            return ToBullet(v);
    }
}

// True for the modes that change the velocity in the call itself; the others add to a force that
// Bullet applies over the step.
bool AtOnce(ForceMode mode) {
    return mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
}

}  // namespace

Rigidbody::~Rigidbody() {
    // A record still held means the world knows this body, so it must be taken out before the
    // memory goes.
    if (m_record)
        if (auto* physics = PhysicsWorld::Find()) physics->RemoveBody(*this);
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Get().AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (auto* physics = PhysicsWorld::Find()) physics->RemoveBody(*this);
}

void Rigidbody::MarkChanged() {
    // Outside the world there is nothing to update; the new value simply stays in its field.
    if (!m_record) return;
    if (auto* physics = PhysicsWorld::Find()) physics->BodyChanged(*this);
}

void Rigidbody::SetMass(float kg) {
    // Written as a negated test so that NaN is refused too; `kg <= 0` would let it through.
    if (!(kg > 0)) {
        Log::Error("Rigidbody on '" + name() + "': mass must be above 0; kept " +
                   std::to_string(m_mass));
        return;
    }
    m_mass = kg;
    MarkChanged();
}

void Rigidbody::SetDrag(float drag) {
    m_drag = drag;
    MarkChanged();
}

void Rigidbody::SetAngularDrag(float drag) {
    m_angularDrag = drag;
    MarkChanged();
}

void Rigidbody::SetUseGravity(bool use) {
    if (m_useGravity == use) return;
    m_useGravity = use;
    MarkChanged();
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (m_isKinematic == kinematic) return;
    m_isKinematic = kinematic;
    MarkChanged();
}

void Rigidbody::SetFreezeRotation(bool freeze) {
    if (m_freezeRotation == freeze) return;
    m_freezeRotation = freeze;
    MarkChanged();
}

void Rigidbody::SetCenterOfMass(Vec3 local) {
    if (m_centerOfMass == local) return;
    m_centerOfMass = local;
    // The colliders' places in the body frame change with it: taking the body out and in
    // again rebuilds them; its motion carries on.
    if (m_record && isActiveAndEnabled())
        if (auto* physics = PhysicsWorld::Find()) {
            // Both must be read before RemoveBody, while the getters can still ask the Bullet
            // body. They then go into the held fields, from which the body made by AddBody takes
            // its motion.
            const Vec3 v = velocity(), w = angularVelocity();
            physics->RemoveBody(*this);
            m_velocity = v;
            m_angularVelocity = w;
            physics->AddBody(*this);
        }
}

Vec3 Rigidbody::velocity() const {
    PhysicsWorld* physics = PhysicsWorld::Find();
    const btRigidBody* body = physics ? physics->BodyOf(*this) : nullptr;
    return body ? FromBullet(body->getLinearVelocity()) : m_velocity;
}

void Rigidbody::SetVelocity(Vec3 v) {
    // Returns before the held field is touched, so a velocity set while kinematic does not turn up
    // later when the body becomes dynamic.
    if (m_isKinematic) return;
    if (btRigidBody* body = Dynamic(*this)) {
        body->setLinearVelocity(ToBullet(v));
        // Setting a velocity does not wake a sleeping Bullet body, and a sleeping body would not
        // move.
        body->activate(true);
    } else {
        // No dynamic body yet: the value waits here until one is made.
        m_velocity = v;
    }
}

Vec3 Rigidbody::angularVelocity() const {
    PhysicsWorld* physics = PhysicsWorld::Find();
    const btRigidBody* body = physics ? physics->BodyOf(*this) : nullptr;
    return body ? FromBullet(body->getAngularVelocity()) : m_angularVelocity;
}

void Rigidbody::SetAngularVelocity(Vec3 v) {
    if (m_isKinematic) return;
    if (btRigidBody* body = Dynamic(*this)) {
        body->setAngularVelocity(ToBullet(v));
        body->activate(true);
    } else {
        m_angularVelocity = v;
    }
}

Vec3 Rigidbody::worldCenterOfMass() const {
    PhysicsWorld* physics = PhysicsWorld::Find();
    const btRigidBody* body = physics ? physics->BodyOf(*this) : nullptr;
    if (body) return FromBullet(body->getCenterOfMassPosition());
    const Transform& t = transform();
    // Without a body the same point comes from the transform: scale first, then rotation, then
    // position. With scale 2, no rotation, position (0, 1, 0) and a local centre of (0, -0.5, 0),
    // the result is (0, 0, 0).
    return t.position() + t.rotation() * (t.lossyScale() * m_centerOfMass);
}

Vec3 Rigidbody::GetPointVelocity(Vec3 worldPoint) const {
    PhysicsWorld* physics = PhysicsWorld::Find();
    const btRigidBody* body = physics ? physics->BodyOf(*this) : nullptr;
    // Linear velocity plus spin cross arm: turning at (0, 2, 0) rad/s, a point 1 m along +X from
    // the centre of mass gains (0, 0, -2) m/s.
    if (!body) return m_velocity + glm::cross(m_angularVelocity, worldPoint - worldCenterOfMass());
    // Despite its name, the Bullet call wants the offset from the centre of mass in world axes, so
    // no rotation into the body's frame is needed.
    return FromBullet(
        body->getVelocityInLocalPoint(ToBullet(worldPoint) - body->getCenterOfMassPosition()));
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    btRigidBody* body = Dynamic(*this);
    // A force on a body that is off or kinematic is dropped, not held for later as a velocity is.
    if (!body) return;
    const btVector3 f = Scaled(*body, force, mode);
    if (AtOnce(mode))
        body->applyCentralImpulse(f);
    else
        body->applyCentralForce(f);
    body->activate(true);
}

void Rigidbody::AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode) {
    btRigidBody* body = Dynamic(*this);
    if (!body) return;
    const btVector3 f = Scaled(*body, force, mode);
    // Bullet takes the arm from the centre of mass, not the world point. The force then also turns
    // the body by arm cross force.
    const btVector3 arm = ToBullet(worldPoint) - body->getCenterOfMassPosition();
    if (AtOnce(mode))
        body->applyImpulse(f, arm);
    else
        body->applyForce(f, arm);
    body->activate(true);
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
    btRigidBody* body = Dynamic(*this);
    if (!body) return;
    btVector3 t = ToBullet(torque);
    // The turning counterpart of Scaled: inertia takes the place of mass. It differs by axis, so
    // the world tensor is used, not one number. About an axis with inertia 50 kg*m^2, 2 rad/s^2
    // becomes 100 N*m.
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange)
        t = body->getInvInertiaTensorWorld().inverse() * t;
    if (AtOnce(mode))
        body->applyTorqueImpulse(t);
    else
        body->applyTorque(t);
    body->activate(true);
}

bool Rigidbody::IsSleeping() const {
    PhysicsWorld* physics = PhysicsWorld::Find();
    const btRigidBody* body = physics ? physics->BodyOf(*this) : nullptr;
    // A body that is kinematic or not in the world counts as awake.
    return body && !body->isKinematicObject() && !body->isActive();
}

void Rigidbody::WakeUp() {
    if (btRigidBody* body = Dynamic(*this)) body->activate(true);
}

void Rigidbody::Describe(TypeBuilder<Rigidbody>& t) {
    t.Summary("A body that physics moves (or a kinematic one that follows its transform).");
    t.Field("mass", &Rigidbody::m_mass)
        .Field("drag", &Rigidbody::m_drag)
        .Field("angularDrag", &Rigidbody::m_angularDrag)
        .Field("useGravity", &Rigidbody::m_useGravity)
        .Field("isKinematic", &Rigidbody::m_isKinematic)
        .Field("freezeRotation", &Rigidbody::m_freezeRotation)
        .Field("centerOfMass", &Rigidbody::m_centerOfMass)
        .Op("WakeUp", &Rigidbody::WakeUp)
        .CalledBy("game code that moves a sleeping body by hand");
}

namespace {
const engine::Registration<Rigidbody> kRigidbody("Rigidbody");
}  // namespace

}  // namespace engine
