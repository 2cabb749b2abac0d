#pragma once
// An automatic door: its leaf slides open while anything is inside the zone (colliders are
// counted, whatever their tag) and closes when the zone is empty, easing towards its target.

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class portaautomatica : public engine::Behaviour {
  public:
    engine::Ref<engine::SceneObject> porta1;      // the door leaf that moves
    engine::Ref<engine::SceneObject> posAberto1;  // its local position is the open position
    float velocidade = 2.0f;      // approach rate per game second: this share of the gap per second
    engine::Vec3 posicInicP1{0};  // the closed local position, recorded on the first frame
    int numObjDentro = 0;         // colliders inside the zone, never below 0

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void Update() override;

    static void Describe(engine::TypeBuilder<portaautomatica>& t);
};

}  // namespace game
