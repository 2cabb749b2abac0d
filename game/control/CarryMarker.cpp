/*
 * Lends the scene's tagged marker to this object between OnEnable and OnDisable. Switching on
 * records the marker's parent and local pose before moving it; switching off puts these back only
 * if the marker still hangs here. m_carrying pairs the two, so nothing is given back that was not
 * taken.
 */
#include "game/control/CarryMarker.hpp"

#include "engine/core/registration.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"

namespace game {

void CarryMarker::OnEnable() {
    engine::SceneObject* marker = engine::FindWithTag("cuboplayer");
    if (!marker) return;  // a scene without a marker: nothing to carry
    m_marker.Reset(marker);
    m_parent.Reset(marker->parent());
    // A marker that had no parent and one whose parent has since gone both give a null m_parent;
    // this flag tells them apart in OnDisable.
    m_hadParent = marker->parent() != nullptr;
    m_localPosition = marker->transform().localPosition();
    m_localRotation = marker->transform().localRotation();
    marker->SetParent(&gameObject(), false);
    marker->transform().SetLocalPosition(offset);
    marker->transform().SetLocalRotation(engine::math::Identity());
    m_carrying = true;
}

void CarryMarker::OnDisable() {
    if (!m_carrying) return;
    m_carrying = false;
    engine::SceneObject* marker = m_marker.get();
    if (!marker || marker->parent() != &gameObject()) return;  // gone, or moved on meanwhile
    engine::SceneObject* parent = m_parent.get();
    if (m_hadParent && !parent) {
        marker->SetParent(nullptr, true);  // its old place is gone: it stays where it is
        return;
    }
    marker->SetParent(parent, false);
    // The saved pose is relative to the old parent, so it is written after the reparenting.
    marker->transform().SetLocalPosition(m_localPosition);
    marker->transform().SetLocalRotation(m_localRotation);
}

void CarryMarker::Describe(engine::TypeBuilder<CarryMarker>& t) {
    t.Summary(
         "Carries the player marker on a vehicle taken without the vehicle switch (the jet ski).")
        .Field("offset", &CarryMarker::offset);
}

namespace {
const engine::Registration<CarryMarker> kCarryMarker("CarryMarker");
}

}  // namespace game
