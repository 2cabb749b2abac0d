#pragma once
// The position, rotation and scale of a scene object, local to its parent. World values are
// derived from the parent chain on request. Every change bumps a process-wide epoch so that
// systems (physics) can tell cheaply whether an object moved.

#include <cstdint>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {

enum class Space { Self, World };

class Transform : public Component {
  public:
    Vec3 localPosition() const { return m_localPosition; }
    Quat localRotation() const { return m_localRotation; }
    Vec3 localScale() const { return m_localScale; }
    void SetLocalPosition(Vec3 p);
    void SetLocalRotation(Quat q);
    void SetLocalScale(Vec3 s);
    Vec3 localEulerAngles() const { return math::ToEuler(m_localRotation); }
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(math::FromEuler(degrees)); }

    Vec3 position() const;
    Quat rotation() const;
    void SetPosition(Vec3 p);
    void SetRotation(Quat q);
    void SetPositionAndRotation(Vec3 p, Quat q);
    Vec3 eulerAngles() const { return math::ToEuler(rotation()); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(math::FromEuler(degrees)); }
    // Product of the scales down the parent chain (exact without rotated non-uniform scales).
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * math::kForward; }
    Vec3 right() const { return rotation() * math::kRight; }
    Vec3 up() const { return rotation() * math::kUp; }
    // Turns the object so that its forward axis points along `direction` (world up kept up).
    void SetForward(Vec3 direction);

    void LookAt(Vec3 target, Vec3 worldUp = math::kUp);
    void Rotate(Vec3 axis, float degrees, Space relativeTo = Space::Self);
    void Rotate(Vec3 eulerDegrees, Space relativeTo = Space::Self);
    void Translate(Vec3 offset, Space relativeTo = Space::Self);

    Mat4 localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 InverseTransformDirection(Vec3 world) const;

    Transform* parent() const;
    void SetParent(Transform* parent, bool keepWorld = true);
    int childCount() const;
    Transform* GetChild(int index) const;

    // Epoch of the latest change to this transform or any ancestor (including re-parenting).
    uint64_t WorldChangeEpoch() const;
    uint64_t LocalChangeEpoch() const { return m_changeEpoch; }

    // Switches the object on or off. Registered as "SetActive", so a scene's buttons can open
    // and close panels: {"target": "#panel/Transform", "op": "SetActive", "arg": false}.
    void SetObjectActive(bool active);

    static void Describe(TypeBuilder<Transform>& t);

  private:
    friend class SceneObject;
    friend class World;
    friend class TransformWatch;
    void Touch();

    Vec3 m_localPosition{0};
    Quat m_localRotation = math::Identity();
    Vec3 m_localScale{1};
    uint64_t m_changeEpoch = 0;
    // localToWorldMatrix as of the world change epoch it was worked out at (none yet).
    mutable Mat4 m_worldMatrix{1};
    mutable uint64_t m_worldMatrixEpoch = UINT64_MAX;
    // TransformWatch: watched transforms in this subtree (this one included), this one's own
    // watches, whether it waits on its world's list of changes, and the watcher's pointer.
    uint32_t m_watchedBelow = 0;
    uint32_t m_watchedSelf = 0;
    bool m_listedAsChanged = false;
    void* m_watcherData = nullptr;
};

}  // namespace engine
