#pragma once
// Cycles the motorcycle's three camera rigs like TrocaCam; the third view (the vlog camera)
// also swaps the rider character for the `motovlog` object, and the first swaps them back.

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class TrocaCammotovlog : public engine::Behaviour {
  public:
    engine::Ref<engine::SceneObject> Camera1, Camera2, Camera3;
    engine::Ref<engine::SceneObject> motovlog;    // shown in the third view only
    engine::Ref<engine::SceneObject> personagem;  // the rider, hidden in the third view
    int CamAtiva = 0;                             // as TrocaCam's

    void Update() override;

    void TrocarCam(int Um);

    static void Describe(engine::TypeBuilder<TrocaCammotovlog>& t);
};

}  // namespace game
