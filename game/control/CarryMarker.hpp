#pragma once
// Carries the player marker while its object is on: a vehicle the player takes without the
// vehicle switch (the jet ski launched at the beach) takes the marker under it on switching on
// and gives it back where it was on switching off, so the minimap, the GPS and the traffic follow
// the player out to sea. Not a game-named component.

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class CarryMarker : public engine::Behaviour {
  public:
    engine::Vec3 offset{0, 0.1f, 0};  // the marker's place on this object, local

    void OnEnable() override;
    void OnDisable() override;

    bool carrying() const { return m_carrying; }

    static void Describe(engine::TypeBuilder<CarryMarker>& t);

  private:
    engine::Ref<engine::SceneObject> m_marker;
    engine::Ref<engine::SceneObject> m_parent;  // where the marker hung before
    engine::Vec3 m_localPosition{0};
    engine::Quat m_localRotation = engine::math::Identity();
    bool m_hadParent = false;
    bool m_carrying = false;
};

}  // namespace game
