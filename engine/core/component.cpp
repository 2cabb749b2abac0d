/*
 * Gives components their link to the scene object they sit on and, through it, to the world that
 * keeps their routines and delayed calls. Name, tag and transform are read from the object, while
 * timing requests go to the object's world and are dropped when there is none. Behaviour adds a
 * stored enabled flag and tells the world when it changes.
 */
#include "engine/core/component.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/core/log.hpp"
#include "engine/core/registration.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"

namespace engine {

Component::Component() = default;
Component::~Component() = default;

SceneObject& Component::gameObject() const {
    return m_object ? *m_object : NullObject<SceneObject>();
}
Transform& Component::transform() const {
    return gameObject().transform();
}
const std::string& Component::name() const {
    return gameObject().name();
}
bool Component::CompareTag(std::string_view tag) const {
    return gameObject().CompareTag(tag);
}

// Uses the registered name if there is one, otherwise demangles the dynamic type's name.
// __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter; if it fails, the raw
// mangled name is returned.
std::string Component::TypeName() const {
    if (m_type) return m_type->name;
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? demangled.get() : typeid(*this).name();
}

bool Component::isActiveAndEnabled() const {
    return m_object && m_object->activeInHierarchy() && enabled() && !m_destroyQueued;
}

namespace {
// Null when the object has no world, so callers test the result before using it.
World* WorldOf(const Component& c) {
    return c.gameObject().world();
}
}  // namespace

void Component::StartRoutine(Routine routine) {
    if (World* w = WorldOf(*this)) w->StartRoutine(*this, std::move(routine));
}
void Component::StopAllRoutines() {
    if (World* w = WorldOf(*this)) w->StopRoutines(*this);
}
// The interval of -1 marks a call that does not repeat.
void Component::Invoke(std::string_view op, float delay) {
    if (World* w = WorldOf(*this)) w->Invoke(*this, op, delay, -1);
}
// A negative interval becomes 0 so it cannot be mistaken for the -1 that Invoke passes for a
// single call.
void Component::InvokeRepeating(std::string_view op, float first, float every) {
    if (World* w = WorldOf(*this)) w->Invoke(*this, op, first, every < 0 ? 0 : every);
}
void Component::CancelInvoke() {
    if (World* w = WorldOf(*this)) w->CancelInvoke(*this, {});
}
void Component::CancelInvoke(std::string_view op) {
    // The overload without a name passes an empty one to the world, so an empty name must stop
    // here instead of making that same call.
    if (op.empty()) return;
    if (World* w = WorldOf(*this)) w->CancelInvoke(*this, op);
}
bool Component::IsInvoking(std::string_view op) const {
    World* w = WorldOf(*this);
    return w && w->IsInvoking(*this, op);
}

// The flag is stored before the world is told, so enabled() already gives the new value during
// OnEnabledChanged. Setting the current value again notifies nobody.
void Behaviour::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    if (World* w = WorldOf(*this)) w->OnEnabledChanged(*this);
}

void Component::Describe(TypeBuilder<Component>& t) {
    t.Summary("The base of every component.");
}

void Behaviour::Describe(TypeBuilder<Behaviour>& type) {
    type.Summary("The base of every component that can be switched on and off.");
    // "SetEnabled" lets a scene's buttons switch a component on and off (a canvas, a prompt).
    type.Field("enabled", &Behaviour::m_enabled).Op("SetEnabled", &Behaviour::SetEnabled);
}

namespace {
const engine::Registration<Behaviour> kBehaviour("Behaviour");
}  // namespace

}  // namespace engine
