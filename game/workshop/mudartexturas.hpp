#pragma once
// The texture picker of the speaker boxes: pages the shared box texture index, applies the
// texture to the boxes' material at once and shows its panel only while a sound system is on the
// car. The pick is stored by the sound shop with the next fitted box.

#include "engine/core/array.hpp"
#include "engine/core/asset.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "game/stores/scene_data.hpp"

namespace engine {
class Button;
class Material;
class SceneObject;
class Text;
class Texture;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class mudartexturas : public engine::Behaviour {
  public:
    engine::AssetRef<engine::Material> materialmudar;  // the boxes' shared material
    engine::Array<engine::AssetRef<engine::Texture>> texturas;
    engine::Ref<engine::Button> proximo;
    engine::Ref<engine::Button> anterior;
    engine::Ref<engine::SceneObject> paneltextura;
    engine::Ref<engine::SceneObject> somdatextura;  // visible while a sound system is fitted
    int quantidadetexturas = 0;                     // highest texture index
    engine::Ref<engine::Text> mostrartexturaatual;

    void Start() override;
    void Update() override;

    void Proximo();
    void Anterior();

    static void Describe(engine::TypeBuilder<mudartexturas>& t);

  private:
    NumberText m_number{NumberText::Style::Integer};
};

}  // namespace game
