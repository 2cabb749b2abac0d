#pragma once
// Components: the game's behaviour, attached to scene objects and run by the world at fixed
// moments. Every hook is optional; the world calls them in the order written down in
// docs/architecture.md. Behaviour adds the enabled flag.

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"

namespace engine {

class SceneObject;
class Transform;
class Collider;
struct Collision;
struct PointerEvent;
struct TypeInfo;
class World;
template <class T>
class TypeBuilder;

// Per-frame hooks a class overrides; the world keeps a list per hook so that classes without
// one cost nothing in the frame.
enum HookBits : uint32_t {
    kHookUpdate = 1u << 0,
    kHookLateUpdate = 1u << 1,
    kHookFixedUpdate = 1u << 2,
};

class Component : public Object {
  public:
    Component();
    ~Component() override;

    static void Describe(TypeBuilder<Component>& t);

    // The object this component sits on (an inert stand-in for a detached component).
    SceneObject& gameObject() const;
    Transform& transform() const;
    const std::string& name() const;
    bool CompareTag(std::string_view tag) const;

    // Registered type name, or the C++ name for an unregistered class.
    std::string TypeName() const;
    const TypeInfo* type() const { return m_type; }

    virtual bool enabled() const { return true; }
    // Enabled, on an object active in the hierarchy.
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    T* GetComponentInChildren() const;

    // Timed routines: run now until their first wait. Stopped when the object is switched off
    // or removed; a disabled component keeps them.
    void StartRoutine(Routine routine);
    void StopAllRoutines();

    // Delayed calls of a registered operation by name, in game seconds. They run until
    // CancelInvoke or removal.
    void Invoke(std::string_view op, float delay);
    void InvokeRepeating(std::string_view op, float first, float every);
    void CancelInvoke();
    void CancelInvoke(std::string_view op);
    bool IsInvoking(std::string_view op) const;

    // Hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerStay(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    virtual void OnCollisionEnter(Collision& collision) {}
    virtual void OnPointerDown(const PointerEvent& event) {}
    virtual void OnPointerUp(const PointerEvent& event) {}

  private:
    friend class SceneObject;
    friend class World;

    SceneObject* m_object = nullptr;
    const TypeInfo* m_type = nullptr;
    uint32_t m_hooks = 0;
    int m_startOrder = 0;
    bool m_awoken = false;
    bool m_started = false;
    bool m_live = false;  // OnEnable has run and OnDisable not since
    bool m_startQueued = false;
    bool m_destroyQueued = false;
    int m_routineCount = 0;
    int m_invokeCount = 0;
    int m_listSlot[3] = {-1, -1, -1};  // position in the world's per-hook lists
};

class Behaviour : public Component {
  public:
    bool enabled() const override { return m_enabled; }
    void SetEnabled(bool enabled);

    static void Describe(TypeBuilder<Behaviour>& type);

  private:
    bool m_enabled = true;
};

// Which hooks of Update, LateUpdate and FixedUpdate class T overrides. Hooks are public.
template <class T>
constexpr uint32_t HookMaskOf() {
    uint32_t mask = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) mask |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
        mask |= kHookLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
        mask |= kHookFixedUpdate;
    return mask;
}

}  // namespace engine
