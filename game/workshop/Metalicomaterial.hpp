#pragma once
// Ties the metallic value of a shared material to a slider, every frame: every object that
// uses the material changes at once. Not stored.

#include "engine/core/asset.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class Material;
class Slider;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class Metalicomaterial : public engine::Behaviour {
  public:
    engine::AssetRef<engine::Material> Materialdometalico;
    engine::Ref<engine::Slider> slidermetalico;

    void Update() override;

    static void Describe(engine::TypeBuilder<Metalicomaterial>& t);
};

}  // namespace game
