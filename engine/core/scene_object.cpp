/*
 * Carries out the object's side of changes to the tree: a call checks its input, alters the object
 * and then tells the world. Moving an object goes through the world too, which takes it out of one
 * place and puts it in another. SetActive and AddComponent leave the world out for templates and
 * for objects that have no world.
 */
#include "engine/core/scene_object.hpp"

#include <cassert>

#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/core/world.hpp"

namespace engine {

SceneObject::SceneObject() {
    m_transform.m_object = this;
    // The transform is a member rather than a listed component; it still has its registered
    // type, so that buttons can call its operations ("SetActive").
    static const TypeInfo* const kTransformType = TypeOf<Transform>();
    m_transform.m_type = kTransformType;
}

SceneObject::~SceneObject() {
    // Children first, then components, so nothing outlives what it sits on.
    m_children.clear();
    m_components.clear();
    m_transform.m_object = nullptr;
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("object '" + m_name + "': layer " + std::to_string(layer) +
                   " is outside 0..31; kept " + std::to_string(m_layer));
        return;
    }
    m_layer = layer;
    // Counts even when the layer is the same as before; a refused layer leaves the count alone, so
    // remembered ray cast filters stay valid.
    ++s_filterChanges;
}

void SceneObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    if (m_world && !m_isTemplate) m_world->OnActiveChanged(*this);
}

SceneObject* SceneObject::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return m_children[static_cast<std::size_t>(index)].get();
}

bool SceneObject::IsDescendantOf(const SceneObject& ancestor) const {
    // Starts at the parent, so an object is not its own descendant; SetParent therefore tests
    // parent == this separately.
    for (const SceneObject* p = m_parent; p; p = p->m_parent)
        if (p == &ancestor) return true;
    return false;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorld) {
    if (!m_world || parent == m_parent) return;
    // Either case would close the parent chain into a ring, and the loops that walk up to the root
    // would not end.
    if (parent && (parent == this || parent->IsDescendantOf(*this))) {
        Log::Error("object '" + m_name + "' cannot be put under its own descendant '" +
                   parent->m_name + "'");
        return;
    }
    if (parent && (parent->m_world != m_world || parent->m_isTemplate != m_isTemplate)) {
        Log::Error("object '" + m_name + "' cannot be put under '" + parent->m_name + "'");
        return;
    }
    // Read before the move, because the same calls give values under the new parent afterwards.
    const Vec3 worldPos = m_transform.position();
    const Quat worldRot = m_transform.rotation();
    const Vec3 worldScale = m_transform.lossyScale();
    m_world->Attach(m_world->Detach(*this), parent);
    if (keepWorld) {
        m_transform.SetPosition(worldPos);
        m_transform.SetRotation(worldRot);
        const Vec3 parentScale = parent ? parent->m_transform.lossyScale() : Vec3(1);
        Vec3 local = worldScale;
        // World scale 6 under a parent scale of 2 gives local 3. An axis where the parent's scale
        // is 0 takes the world scale undivided.
        for (int i = 0; i < 3; ++i)
            local[i] = parentScale[i] != 0 ? worldScale[i] / parentScale[i] : worldScale[i];
        m_transform.SetLocalScale(local);
    }
    // Needed even when the local values stay: a new parent with older epochs could leave the
    // highest epoch unchanged, and the matrix cached under the old parent would still be returned.
    m_transform.Touch();
    m_world->OnActiveChanged(*this);
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> component, const TypeInfo* type) {
    assert(component && "AddComponent: no component given");
    Component& c = *component;
    c.m_object = this;
    // Without a type, the hook mask that the template AddComponent set beforehand stays in force.
    if (type) {
        c.m_type = type;
        c.m_hooks = type->hooks;
        c.m_startOrder = type->startOrder;
    }
    m_components.push_back(std::move(component));
    if (m_world && !m_isTemplate) m_world->OnComponentAdded(c);
    return c;
}

Component* SceneObject::GetComponent(const TypeInfo& type) const {
    // The first match in the order of adding wins, derived types included; components queued for
    // destruction are passed over.
    for (const auto& c : m_components)
        if (!c->m_destroyQueued && c->m_type && c->m_type->IsA(type)) return c.get();
    return nullptr;
}

}  // namespace engine
