#pragma once
// Scene objects: a name, a tag, a layer, an own active flag, a parent, ordered children, a
// transform and components. Active in the hierarchy = own flag and every ancestor's.
// Objects are made by the world (World::CreateObject, Instantiate) and owned by their parent
// or, at the root, by the world.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/type_registry.hpp"

namespace engine {

class World;

class SceneObject : public Object {
  public:
    SceneObject();
    ~SceneObject() override;

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }
    int layer() const { return m_layer; }
    void SetLayer(int layer);

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    // Changes the own flag; hooks of the objects that become (in)active run inside the call.
    void SetActive(bool active);

    Transform& transform() { return m_transform; }
    const Transform& transform() const { return m_transform; }

    SceneObject* parent() const { return m_parent; }
    int childCount() const { return static_cast<int>(m_children.size()); }
    SceneObject* child(int index) const;
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return m_children; }
    // Moves this object under `parent` (null: to the root), at the end of its children.
    void SetParent(SceneObject* parent, bool keepWorld = true);
    bool IsDescendantOf(const SceneObject& ancestor) const;

    template <class T>
    T& AddComponent();
    // Adds a component made by the registry; `type` may be null for unregistered classes.
    Component& AddComponent(std::unique_ptr<Component> component, const TypeInfo* type);

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInParent() const;  // this object, then its ancestors
    template <class T>
    T* GetComponentInChildren() const;  // this object, then its descendants, depth first
    template <class T>
    void GetComponents(std::vector<T*>& out) const;
    Component* GetComponent(const TypeInfo& type) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

    World* world() const { return m_world; }
    // A template is kept out of the scene: never active, never found, only copied.
    bool isTemplate() const { return m_isTemplate; }
    // Destroy() was called on it or an ancestor; it is gone from searches at once.
    bool isDestroyed() const { return m_destroyQueued; }
    // Counts changes of any object's layer or destroyed flag, in every world: what ray casts
    // filter objects by. A query that remembers an object passed reads it again only after one.
    static uint64_t filterChanges() { return s_filterChanges; }
    bool survivesLoads() const { return m_survivesLoads; }

  private:
    friend class World;
    static inline uint64_t s_filterChanges = 0;
    friend class Transform;

    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;
    bool m_isTemplate = false;
    bool m_destroyQueued = false;
    bool m_survivesLoads = false;
    World* m_world = nullptr;
    SceneObject* m_parent = nullptr;
    std::vector<std::unique_ptr<SceneObject>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
    Transform m_transform;
};

// ---- templates -------------------------------------------------------------------------------

template <class T>
T& SceneObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent<T>: T must derive from Component");
    static_assert(!std::is_same_v<T, Transform>, "every object already has its Transform");
    auto owned = std::make_unique<T>();
    T& ref = *owned;
    const TypeInfo* type = TypeOf<T>();
    if (!type) owned->m_hooks = HookMaskOf<T>();
    AddComponent(std::move(owned), type);
    return ref;
}

template <class T>
T* SceneObject::GetComponent() const {
    if constexpr (std::is_same_v<T, Transform>) {
        return const_cast<Transform*>(&m_transform);
    } else {
        for (const auto& c : m_components)
            if (!c->m_destroyQueued)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->m_parent)
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
T* SceneObject::GetComponentInChildren() const {
    if (T* t = GetComponent<T>()) return t;
    for (const auto& c : m_children)
        if (T* t = c->GetComponentInChildren<T>()) return t;
    return nullptr;
}

template <class T>
void SceneObject::GetComponents(std::vector<T*>& out) const {
    for (const auto& c : m_components)
        if (!c->m_destroyQueued)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
}

template <class T>
T* Component::GetComponent() const {
    return gameObject().GetComponent<T>();
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject().GetComponentInParent<T>();
}
template <class T>
T* Component::GetComponentInChildren() const {
    return gameObject().GetComponentInChildren<T>();
}

}  // namespace engine
