#pragma once
// The finish of one painted object: a metallic and a gloss slider written into the object's own
// copy of its material, so other objects given the same paint keep theirs. Not stored.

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

class BrilhoMaterial : public engine::Behaviour {
  public:
    // This object's own copy of its renderer's material, made on the first frame.
    engine::AssetRef<engine::Material> material;
    float valuemetalico = 0;  // "_Metallic", 0 to 1
    engine::Ref<engine::Slider> slidermetalico;
    float valuebrilho = 0;  // "_Glossiness", 0 to 1
    engine::Ref<engine::Slider> sliderbrilho;

    void Start() override;

    // Bound to the sliders' value-changed events; the value is read from the slider itself.
    void SetValuemetalico(float value);
    void ValueBrilho(float value);

    static void Describe(engine::TypeBuilder<BrilhoMaterial>& t);
};

}  // namespace game
