// The wheel model: each wheel casts one ray down its suspension before the Bullet step. A
// grounded wheel pushes the body up with a spring-damper, drives it with the motor torque
// (as far as the tyre's grip allows) and holds it with friction along and across the tyre:
// impulses at the contact point, solved a few rounds over the body's wheels together so that
// no wheel takes more than its share. Wheel spin follows the ground when the tyre grips and
// spins up or locks when the motor or the brake overpowers it.

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/detail/physics_world.hpp"
#include "engine/physics/wheel_collider.hpp"

namespace engine::physics_detail {
namespace {

constexpr int kFrictionRounds = 4;
constexpr float kRollingResistance = 0.015f;  // of the load
// Part of the sideways grip a tyre keeps while the motor uses all of its forward grip: a
// spinning driven wheel still holds the car in a line instead of letting it spin round.
constexpr float kMinSidewaysShare = 0.5f;
constexpr float kFreeSpinDecay = 0.99f;  // per step, a wheel in the air

float Inertia(const WheelCollider& w) {
    const float r = std::max(w.radius(), 0.01f);
    return 0.5f * std::max(w.mass(), 1.0f) * r * r;
}

btVector3 PointVelocity(const btRigidBody& body, const btVector3& point) {
    return body.getVelocityInLocalPoint(point - body.getCenterOfMassPosition());
}

btRigidBody* DynamicBody(BodyRecord* b) {
    return b && b->body && b->inWorld && !b->body->isKinematicObject() ? b->body.get() : nullptr;
}

btVector3 RelativeVelocity(const btRigidBody& body, const WheelContact& c) {
    btVector3 v = PointVelocity(body, c.point);
    if (c.ground && c.ground->body && c.ground->inWorld)
        v -= PointVelocity(*c.ground->body, c.point);
    return v;
}

void Push(btRigidBody& body, const WheelContact& c, const btVector3& impulse) {
    body.applyImpulse(impulse, c.point - body.getCenterOfMassPosition());
    if (btRigidBody* g = DynamicBody(c.ground)) {
        g->applyImpulse(-impulse, c.point - g->getCenterOfMassPosition());
        g->activate(true);
    }
}

float Denominator(const btRigidBody& body, const WheelContact& c, const btVector3& dir) {
    float k = body.computeImpulseDenominator(c.point, dir);
    if (const btRigidBody* g = DynamicBody(c.ground))
        k += g->computeImpulseDenominator(c.point, dir);
    return k;
}

// The suspension's push and the grip it gives: how much drive the tyre passes on, how far the
// friction impulses may go along and across it, and the effective masses they act on.
void ComputeWheelLoad(const btRigidBody& body, WheelContact& c, float dt) {
    const WheelCollider& w = *c.wheel;
    const float radius = std::max(w.radius(), 0.01f);
    const btVector3 v = RelativeVelocity(body, c);
    // Spring on the compression, damper on its rate; it never pulls. The damper works on how
    // fast the suspension shortens: the contact point's speed towards the ground, over the ray's
    // slant to it (a pitched body rolling over flat ground keeps its suspension length, whatever
    // its speed).
    const float slant = std::max(0.2f, c.up.dot(c.normal));
    const float rate = -v.dot(c.normal) / slant;
    c.load = std::max(0.0f, w.suspensionSpring() * c.compression + w.suspensionDamper() * rate);

    const float longMax = std::max(w.forwardFriction(), 0.0f) * c.load * dt;
    const float latMax = std::max(w.sidewaysFriction(), 0.0f) * c.load * dt;
    c.drive = w.motorTorque() / radius * dt;
    c.spinning = std::fabs(c.drive) > longMax;
    if (c.spinning) c.drive = std::copysign(longMax, c.drive);
    const float share = longMax > 0 ? std::fabs(c.drive) / longMax : 0;
    c.latBound = latMax * std::max(kMinSidewaysShare, std::sqrt(std::max(0.0f, 1 - share * share)));
    const float brake = std::max(w.brakeTorque(), 0.0f) / radius * dt;
    const float gripLeft = std::max(0.0f, longMax - std::fabs(c.drive));
    c.brakeOverGrip = brake > 0 && brake + kRollingResistance * c.load * dt >= gripLeft;
    c.longBound = std::min(brake + kRollingResistance * c.load * dt, gripLeft);
    const float kLong = Denominator(body, c, c.forward);
    const float kLat = Denominator(body, c, c.side);
    c.longMass = kLong > 0 ? 1 / kLong : 0;
    c.latMass = kLat > 0 ? 1 / kLat : 0;
}

// The loads and the motor act together, then the friction impulses are solved a few rounds over
// all the wheels, each kept within its bounds.
void SolveWheelFriction(btRigidBody& body, std::vector<WheelContact>& contacts, float dt) {
    for (const WheelContact& c : contacts) {
        Push(body, c, c.normal * (c.load * dt));
        if (c.drive != 0) Push(body, c, c.forward * c.drive);
    }
    for (int round = 0; round < kFrictionRounds; ++round) {
        for (WheelContact& c : contacts) {
            const btVector3 v = RelativeVelocity(body, c);
            const float lat =
                std::clamp(c.latSum - v.dot(c.side) * c.latMass, -c.latBound, c.latBound);
            Push(body, c, c.side * (lat - c.latSum));
            c.latSum = lat;
            const btVector3 v2 = RelativeVelocity(body, c);
            const float lon =
                std::clamp(c.longSum - v2.dot(c.forward) * c.longMass, -c.longBound, c.longBound);
            Push(body, c, c.forward * (lon - c.longSum));
            c.longSum = lon;
        }
    }
}

}  // namespace

void PhysicsWorld::ResolveWheels() {
    m_wheelsDirty = false;
    for (BodyRecord* b : m_bodies) {
        const bool had = !b->wheels.empty();
        b->wheels.clear();
        for (WheelCollider* w : m_wheels)
            if (NearestBody(w->gameObject()) == b) b->wheels.push_back(w);
        // A body on wheels stays awake: its controller may push it at any step.
        if (had != !b->wheels.empty()) b->modeDirty = true;
    }
    for (WheelCollider* w : m_wheels) {
        if (NearestBody(w->gameObject()) || w->m_reportedNoBody) continue;
        w->m_reportedNoBody = true;
        Log::Error("WheelCollider on '" + w->gameObject().name() +
                   "' has no Rigidbody on its object or a parent; it carries nothing");
    }
}

// The wheel model, in four stages: contacts (each wheel's ray and its ground frame), loads
// (suspension force and the grip it gives), friction (loads, drive and friction impulses solved
// together) and spin (the wheel's turning and what it reports).
void PhysicsWorld::StepWheels(BodyRecord& b, float dt) {
    btRigidBody& body = *b.body;
    const bool driven = !body.isKinematicObject();
    FindWheelContacts(b, driven, dt);
    if (!driven) return;
    // Every wheel reads the body as it stands before any impulse of this step.
    for (WheelContact& c : m_wheelContacts)
        ComputeWheelLoad(body, c, dt);
    SolveWheelFriction(body, m_wheelContacts, dt);
    for (const WheelContact& c : m_wheelContacts)
        UpdateWheelSpin(body, c, dt);
    body.activate(true);
}

// Casts each wheel's ray. A wheel in the air spins freely; on a kinematic body a grounded wheel
// just rolls with the ground; on a dynamic body it becomes a contact for the later stages.
void PhysicsWorld::FindWheelContacts(BodyRecord& b, bool driven, float dt) {
    btRigidBody& body = *b.body;
    m_wheelContacts.clear();
    for (WheelCollider* w : b.wheels) {
        if (!w->isActiveAndEnabled()) continue;
        const Transform& t = w->transform();
        const Quat rotation = t.rotation();
        const Vec3 up = rotation * math::kUp;
        const Vec3 mount = t.TransformPoint(w->center());
        const float radius = std::max(w->radius(), 0.01f);
        const float travel = std::max(w->suspensionDistance(), 0.0f);

        RaycastHit hit;
        w->m_grounded = Raycast(mount, -up, travel + radius, kDefaultRaycastMask, &b, hit);
        if (!w->m_grounded) {
            w->m_suspensionLength = travel;
            w->m_hit = WheelHit{};
            SpinInTheAir(*w, dt);
            continue;
        }
        const float length = std::clamp(hit.distance - radius, 0.0f, travel);
        w->m_suspensionLength = length;
        w->m_hit = WheelHit{};
        w->m_hit.point = hit.point;
        w->m_hit.normal = hit.normal;
        w->m_hit.collider = hit.collider;

        WheelContact c;
        c.wheel = w;
        c.ground = hit.collider->m_record ? hit.collider->m_record->body : nullptr;
        c.point = ToBullet(hit.point);
        c.normal = ToBullet(hit.normal);
        c.up = ToBullet(up);
        c.compression = travel - length;
        const Vec3 heading = math::AngleAxis(w->steerAngle(), up) * (rotation * math::kForward);
        btVector3 forward = ToBullet(heading);
        forward -= c.normal * forward.dot(c.normal);
        if (forward.length2() < 1e-8f) continue;  // the tyre faces the ground: no grip
        c.forward = forward.normalized();
        c.side = c.normal.cross(c.forward);

        if (!driven) {
            w->m_spin = RelativeVelocity(body, c).dot(c.forward) / radius;
            w->AdvanceSpinAngle(dt);
            continue;
        }
        m_wheelContacts.push_back(c);
    }
}

// A wheel off the ground: the motor spins it up, the brake slows it, and it winds down.
void PhysicsWorld::SpinInTheAir(WheelCollider& w, float dt) {
    float spin = w.m_spin + w.motorTorque() / Inertia(w) * dt;
    const float brake = std::max(w.brakeTorque(), 0.0f) / Inertia(w) * dt;
    spin = std::fabs(spin) <= brake ? 0 : spin - std::copysign(brake, spin);
    w.m_spin = spin * kFreeSpinDecay;
    w.AdvanceSpinAngle(dt);
}

// A grounded wheel follows the ground when the tyre grips, spins up when the motor overpowers
// it and stops when the brake locks it; it reports its load and slips.
void PhysicsWorld::UpdateWheelSpin(const btRigidBody& body, const WheelContact& c, float dt) {
    WheelCollider& w = *c.wheel;
    const float radius = std::max(w.radius(), 0.01f);
    const btVector3 v = RelativeVelocity(body, c);
    const float along = v.dot(c.forward);
    const float rolling = along / radius;
    // Locked: the brake asks more than the tyre grips and the grip is all used. A lighter brake
    // (the engine holding a coasting car back) slows the car with the wheel still rolling.
    const bool locked = c.brakeOverGrip && c.longBound > 0 &&
                        std::fabs(c.longSum) >= c.longBound * 0.999f && std::fabs(along) > 0.5f;
    if (c.spinning) {
        // What the tyre could not pass on spins the wheel up.
        const float excess = w.motorTorque() - c.drive / dt * radius;
        float spin = w.m_spin + excess / Inertia(w) * dt;
        spin = w.motorTorque() > 0 ? std::max(spin, rolling) : std::min(spin, rolling);
        w.m_spin = spin;
    } else {
        w.m_spin = locked ? 0 : rolling;
    }
    w.AdvanceSpinAngle(dt);
    w.m_hit.force = c.load;
    w.m_hit.forwardSlip = along - w.m_spin * radius;
    w.m_hit.sidewaysSlip = v.dot(c.side);
}

}  // namespace engine::physics_detail
