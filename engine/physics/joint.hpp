#pragma once
// A ball joint: holds a point of this object's body (the nearest Rigidbody on its object or an
// ancestor) to a point of the connected body, or to a fixed world point when there is none.
// The bodies turn freely about it, as a trailer does about its hitch. Switching the joint's
// object off releases it; changes take effect at the next physics step.

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/physics/rigidbody.hpp"  // Ref<Rigidbody> is used inline below

namespace engine {

template <class T>
class TypeBuilder;

namespace physics_detail {
class PhysicsWorld;
}

class Joint : public Behaviour {
  public:
    Rigidbody* connectedBody() const { return m_connectedBody.get(); }
    void SetConnectedBody(Rigidbody* body) { m_connectedBody.Reset(body); }
    // The held point of this body, in the joint object's local space.
    Vec3 anchor() const { return m_anchor; }
    void SetAnchor(Vec3 local) { m_anchor = local; }
    // The point the anchor is held to, as a world position at the moment the joint takes hold:
    // from then on it moves with the connected body, and a joint switched off and on again
    // takes hold of the same point of that body. Setting it turns automatic configuration off;
    // reading it gives the value set (or found by automatic configuration).
    Vec3 connectedAnchor() const { return m_connectedAnchor; }
    void SetConnectedAnchor(Vec3 world);
    // On: the joint holds the bodies where they stand when it takes hold.
    bool autoConfigureConnectedAnchor() const { return m_autoConfigure; }
    void SetAutoConfigureConnectedAnchor(bool on) { m_autoConfigure = on; }
    // Off by default: the two joined bodies pass through each other.
    bool enableCollision() const { return m_enableCollision; }
    void SetEnableCollision(bool on) { m_enableCollision = on; }

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<Joint>& type);

  private:
    friend class physics_detail::PhysicsWorld;

    Ref<Rigidbody> m_connectedBody;
    Vec3 m_anchor{0};
    Vec3 m_connectedAnchor{0};
    bool m_autoConfigure = true;
    bool m_enableCollision = false;
    bool m_registered = false;
    // The connected anchor in the connected body's local space, from when it last took hold.
    Ref<Rigidbody> m_heldBody;
    Vec3 m_heldLocal{0};
    Vec3 m_heldFrom{0};  // the connected anchor value it was found from
};

}  // namespace engine
