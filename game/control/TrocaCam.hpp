#pragma once
// Cycles a vehicle's three camera rigs: the camera button adds a step to the view number and
// the next frame shows that view.

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class TrocaCam : public engine::Behaviour {
  public:
    engine::Ref<engine::SceneObject> Camera1, Camera2, Camera3;
    int CamAtiva = 0;  // the view: 0, 1 or 2; 3 or more wraps to 0, below 0 shows no change

    void Update() override;

    void TrocarCam(int Um);

    static void Describe(engine::TypeBuilder<TrocaCam>& t);
};

}  // namespace game
