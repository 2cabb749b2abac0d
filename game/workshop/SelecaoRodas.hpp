#pragma once
// Shows one of 14 wheel models on a car from one list of wheel objects, four per model, and
// pages the shared wheel index with its own buttons. Nothing is stored.

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "game/stores/scene_data.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class SelecaoRodas : public engine::Behaviour {
  public:
    static constexpr int kModels = 14;
    static constexpr int kWheelsPerModel = 4;

    ObjectList Rodas;  // model k is entries 4k to 4k+3
    engine::Ref<engine::SceneObject> BotaoProximo;
    engine::Ref<engine::SceneObject> BotaoAnterior;

    void Start() override;
    void Update() override;

    void Proximo();
    void Anterior();

    static void Describe(engine::TypeBuilder<SelecaoRodas>& t);
};

}  // namespace game
