#pragma once
// Grows or shrinks the rims of a car in fixed steps: one local scale for the four visible wheels
// and the four objects that carry the wheel colliders. y and z carry the rim size, x the wheel
// width. The size is stored only by the screen's leave-and-save button.

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class Button;
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class tamanhoaro : public engine::Behaviour {
  public:
    engine::Ref<engine::SceneObject> coliderfrentedireita;
    engine::Ref<engine::SceneObject> coliderfrenteesquerda;
    engine::Ref<engine::SceneObject> colidertrasdireita;
    engine::Ref<engine::SceneObject> colidertrasesquerda;
    engine::Ref<engine::SceneObject> rodafrentedireita;
    engine::Ref<engine::SceneObject> rodafrenteesquerda;
    engine::Ref<engine::SceneObject> rodatrasdireita;
    engine::Ref<engine::SceneObject> rodatrasesquerda;
    float quantidadetamanhos = 0;  // largest rim scale
    float quantidadealmentar = 0;  // scale added or removed per press
    std::string keysalvar;         // stored float: the rim scale
    engine::Vec3 tamanho{0};       // the local scale given to all eight objects
    engine::Ref<engine::Button> Aumentar;
    engine::Ref<engine::Button> dminuir;

    void Start() override;
    void Update() override;

    void almentar();
    void diminuir();
    void sairesalvar();

    static void Describe(engine::TypeBuilder<tamanhoaro>& t);

  private:
    float WheelWidth() const;
};

}  // namespace game
