#pragma once
// The walking character: an upright capsule that walks and runs over ground and slopes, steps
// up kerbs of up to stepHeight, slides along walls instead of passing them and falls under
// gravity. It moves a kinematic Rigidbody with a CapsuleCollider (added when missing), so
// trigger volumes see it as a body. The game switches it on and off with its object.

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/layer_mask.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/physics/physics.hpp"

namespace engine {

class CapsuleCollider;
class Collider;
class Rigidbody;
class Transform;
template <class T>
class TypeBuilder;

class CharacterController : public Behaviour {
  public:
    // ---- body ---------------------------------------------------------------------------------
    float radius = 0.3f;  // metres
    float height = 1.8f;  // metres, feet to head; the object's origin is at the feet
    // Metres: a ledge up to this high (a kerb, a stair) is walked onto without stopping.
    float stepHeight = 0.35f;
    float slopeLimit = 46.0f;  // degrees: steeper ground is a wall to walk up, and slid down
    LayerMask collisionMask = kDefaultRaycastMask;

    // ---- moving -------------------------------------------------------------------------------
    float walkSpeed = 2.2f;      // m/s
    float runSpeed = 5.8f;       // m/s
    float acceleration = 14.0f;  // m/s^2 towards the wanted speed on the ground
    float airControl = 0.25f;    // 0..1 of that acceleration while falling
    float turnSpeed = 600.0f;    // degrees per second the body turns to face its way
    float jumpSpeed = 4.6f;      // m/s upwards; 0 turns jumping off

    // ---- inputs, written by game code ---------------------------------------------------------
    // Wanted move, -1..1 each: x to the right, y forward, as seen from `viewFrom` (along the
    // world's +X and +Z when it is empty). A virtual joystick writes these.
    float moveX = 0.0f;
    float moveY = 0.0f;
    bool runInput = false;
    bool jumpInput = false;  // a jump starts when this is on and the character stands
    // On: add the keyboard (W/S/A/D or the arrows, Shift to run, Space to jump) to the inputs.
    bool keyboardInput = true;
    Ref<Transform> viewFrom;  // usually the character's camera; may be empty

    // ---- state --------------------------------------------------------------------------------
    bool isGrounded() const { return m_grounded; }
    Vec3 velocity() const { return m_velocity; }  // m/s
    // Moves by `motion` (metres, world) as far as walls allow, sliding along them; climbs
    // ledges up to stepHeight. FixedUpdate calls it with the step's motion.
    void Move(Vec3 motion);

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;

    static void Describe(TypeBuilder<CharacterController>& t);

  private:
    void SyncBody();
    Vec3 WantedVelocity() const;
    // Pushes the wall-facing part of the body out of solid colliders; adds the push to pushSum.
    bool Depenetrate(Vec3& position, Vec3& pushSum);
    // The ground under the feet at `position`, from the step height down to `below` under them.
    bool FindGround(Vec3 position, float below, float& groundY, Vec3& normal) const;
    bool Ray(Vec3 origin, Vec3 direction, float length, RaycastHit& hit) const;
    bool Walkable(Vec3 normal) const;
    void FaceTowards(Vec3 direction, float dt);
    bool IsOwn(const Collider* c) const;

    Ref<Rigidbody> m_body;
    Ref<CapsuleCollider> m_capsule;
    Vec3 m_velocity{0};
    Vec3 m_groundNormal{0, 1, 0};
    bool m_grounded = false;
    bool m_onSteep = false;
    bool m_jumpHeld = false;
    std::vector<Collider*> m_nearby;  // reused by every step's overlap query
};

}  // namespace engine
