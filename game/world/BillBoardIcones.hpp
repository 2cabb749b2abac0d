#pragma once
// Turns the map icons to face the minimap camera every frame.

#include "engine/core/array.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class BillBoardIcones : public engine::Behaviour {
  public:
    engine::Array<engine::Ref<engine::Transform>> icones;
    engine::Ref<engine::Transform> cameraMinimapa;

    void Update() override;

    // Points every icon's forward axis at the camera, world up kept up, first to last.
    void GirarIcones();

    static void Describe(engine::TypeBuilder<BillBoardIcones>& t);
};

}  // namespace game
