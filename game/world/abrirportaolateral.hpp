#pragma once
// A side gate: slides open while the walking character ("PERSON") or a vehicle ("Player") is
// inside, and closes as soon as either one leaves. Each frame it covers a fixed share of the gap,
// whatever the frame time.

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class abrirportaolateral : public engine::Behaviour {
  public:
    engine::Vec3 posicaoaberto{0};   // open local position
    engine::Vec3 posicaoFechado{0};  // closed local position
    engine::Ref<engine::SceneObject> portao;
    float velocidade = 0.0f;  // share of the remaining gap covered per frame, clamped to 0..1
    bool todentro = false;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void Update() override;

    static void Describe(engine::TypeBuilder<abrirportaolateral>& t);
};

}  // namespace game
