#pragma once
// A panel opened when a collider with the tag `TAG` enters the zone and closed when it leaves
// or the zone is switched off. It touches the panel only at those moments, so other controls may
// open or close it in between.

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class chamarcanvasdisable : public engine::Behaviour {
  public:
    std::string TAG;  // the tag to react to
    engine::Ref<engine::SceneObject> Canvas1;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnDisable() override;

    void canvasof();

    static void Describe(engine::TypeBuilder<chamarcanvasdisable>& t);
};

}  // namespace game
