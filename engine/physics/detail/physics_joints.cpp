// Joints become Bullet point-to-point constraints, rebuilt whenever their bodies or anchors
// change.

#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/physics/detail/physics_world.hpp"
#include "engine/physics/joint.hpp"
#include "engine/physics/rigidbody.hpp"

namespace engine::physics_detail {
namespace {
BodyRecord* InWorld(BodyRecord* b) {
    return b && b->inWorld ? b : nullptr;
}
}  // namespace

// Runs in each fixed step, after the transforms are synced, and rebuilds only the joints whose
// inputs differ from those recorded at the last build.
void PhysicsWorld::UpdateJoints() {
    for (auto& rec : m_joints) {
        JointRecord& jr = *rec;
        Joint& j = *jr.joint;
        BodyRecord* a = InWorld(NearestBody(j.gameObject()));
        Rigidbody* connected = j.connectedBody();
        BodyRecord* b = connected ? InWorld(connected->m_record) : nullptr;
        if (!a || a == b) {
            ReleaseJoint(jr);
            // Reported once, not in every step; the flag is cleared when a constraint is next
            // built.
            if (!jr.reportedNoBody) {
                jr.reportedNoBody = true;
                Log::Error("Joint on '" + j.gameObject().name() +
                           (a ? "' is connected to its own body"
                              : "' has no Rigidbody on its object or a parent") +
                           "; it holds nothing");
            }
            continue;
        }
        // A connected body that is switched off holds nothing until it is back.
        if (connected && !b) {
            ReleaseJoint(jr);
            continue;
        }
        // Serials are compared along with the pointers, since a new record may lie at the address
        // of a freed one.
        const bool unchanged = jr.constraint && jr.a == a && jr.aSerial == a->serial && jr.b == b &&
                               (!b || jr.bSerial == b->serial) && jr.anchor == j.anchor() &&
                               jr.connectedAnchor == j.connectedAnchor() &&
                               jr.enableCollision == j.enableCollision();
        if (unchanged) continue;
        ReleaseJoint(jr);

        const Vec3 anchorWorld = j.transform().TransformPoint(j.anchor());
        if (j.autoConfigureConnectedAnchor()) j.m_connectedAnchor = anchorWorld;
        // The connected anchor is a point in world space, even when there is a connected body.
        Vec3 held = j.m_connectedAnchor;
        if (connected) {
            // Taking hold again of the same body: the same point of it, wherever it is now.
            const Transform& bt = connected->transform();
            // Say the anchor was (5, 2, 0) with the unrotated, unscaled body at (5, 0, 0), so
            // m_heldLocal is (0, 2, 0). If the body is at (8, 0, 0) when the joint is rebuilt,
            // held becomes (8, 2, 0), not the old world point. A changed anchor or another body
            // takes a fresh hold instead.
            if (j.m_heldBody.get() == connected && j.m_heldFrom == j.m_connectedAnchor &&
                !j.autoConfigureConnectedAnchor()) {
                held = bt.TransformPoint(j.m_heldLocal);
            } else {
                j.m_heldBody.Reset(connected);
                j.m_heldLocal = bt.InverseTransformPoint(j.m_connectedAnchor);
                j.m_heldFrom = j.m_connectedAnchor;
            }
        }
        // Bullet wants pivots in the body's own frame, whose origin is the centre of mass and not
        // the object's position.
        const btVector3 pivotA =
            a->body->getCenterOfMassTransform().inverse() * ToBullet(anchorWorld);
        if (b) {
            const btVector3 pivotB = b->body->getCenterOfMassTransform().inverse() * ToBullet(held);
            jr.constraint =
                std::make_unique<btPoint2PointConstraint>(*a->body, *b->body, pivotA, pivotB);
            b->body->activate(true);
        } else {
            jr.constraint = std::make_unique<btPoint2PointConstraint>(*a->body, pivotA);
            // The one-body constructor puts the fixed pivot where pivotA is now; this moves it to
            // the connected anchor, in world space.
            jr.constraint->setPivotB(ToBullet(j.m_connectedAnchor));
        }
        a->body->activate(true);
        // Bullet's second argument switches collisions between the linked bodies off, hence the
        // negation.
        m_world->addConstraint(jr.constraint.get(), !j.enableCollision());
        jr.a = a;
        jr.aSerial = a->serial;
        jr.b = b;
        jr.bSerial = b ? b->serial : 0;
        jr.anchor = j.anchor();
        jr.connectedAnchor = j.m_connectedAnchor;
        jr.enableCollision = j.enableCollision();
        jr.reportedNoBody = false;
    }
}

// The constraint leaves the world before it is freed. With it gone the unchanged test fails, so
// the next UpdateJoints tries to build the joint again.
void PhysicsWorld::ReleaseJoint(JointRecord& j) {
    if (j.constraint) m_world->removeConstraint(j.constraint.get());
    j.constraint.reset();
    j.a = nullptr;
    j.b = nullptr;
}

void PhysicsWorld::ReleaseJointsOf(const BodyRecord& b) {
    for (auto& j : m_joints)
        if (j->a == &b || j->b == &b) ReleaseJoint(*j);
}

}  // namespace engine::physics_detail
