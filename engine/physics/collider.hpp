#pragma once
// Colliders: solid or trigger volumes on scene objects. A collider follows its object's world
// transform (parents and scale included) and moves with the nearest Rigidbody on its object or
// an ancestor; without one it is static scenery. Its layer is its object's layer. A disabled
// collider, or one on an inactive object, neither collides, reports contacts nor is hit by rays.

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {

class Rigidbody;
template <class T>
class TypeBuilder;

namespace physics_detail {
class PhysicsWorld;
struct ColliderRecord;
}  // namespace physics_detail

enum class ColliderShape { Box, Sphere, Capsule };

class Collider : public Behaviour {
  public:
    ~Collider() override;

    ColliderShape shape() const { return m_shape; }
    // A trigger reports enter / stay / exit and is never hit by rays; a solid collides.
    bool isTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool trigger);
    // Centre of the volume in the object's local space.
    Vec3 center() const { return m_center; }
    void SetCenter(Vec3 center);
    // The body this collider moves with; null for static scenery or while switched off.
    Rigidbody* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<Collider>& type);

  protected:
    explicit Collider(ColliderShape shape) : m_shape(shape) {}
    // Size, centre or kind changed: the physics world rebuilds the volume before its next use.
    void MarkChanged();

  private:
    friend class physics_detail::PhysicsWorld;

    ColliderShape m_shape;
    Vec3 m_center{0};
    bool m_isTrigger = false;
    physics_detail::ColliderRecord* m_record = nullptr;  // null while not in the physics world
};

// A box of `size` (local units, scaled by the object's scale).
class BoxCollider : public Collider {
  public:
    BoxCollider() : Collider(ColliderShape::Box) {}
    Vec3 size() const { return m_size; }
    void SetSize(Vec3 size);
    static void Describe(TypeBuilder<BoxCollider>& type);

  private:
    Vec3 m_size{1};
};

// A sphere; the largest of the object's three scale factors scales the radius.
class SphereCollider : public Collider {
  public:
    SphereCollider() : Collider(ColliderShape::Sphere) {}
    float radius() const { return m_radius; }
    void SetRadius(float radius);
    static void Describe(TypeBuilder<SphereCollider>& type);

  private:
    float m_radius = 0.5f;
};

// A capsule along local X (0), Y (1) or Z (2); `height` is end to end, caps included.
class CapsuleCollider : public Collider {
  public:
    CapsuleCollider() : Collider(ColliderShape::Capsule) {}
    float radius() const { return m_radius; }
    void SetRadius(float radius);
    float height() const { return m_height; }
    void SetHeight(float height);
    int direction() const { return m_direction; }
    void SetDirection(int axis);
    static void Describe(TypeBuilder<CapsuleCollider>& type);

  private:
    float m_radius = 0.5f;
    float m_height = 2.0f;
    int m_direction = 1;
};

}  // namespace engine
