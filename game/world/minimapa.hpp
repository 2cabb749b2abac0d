#pragma once
// The minimap camera: stands straight above what it follows, always at height 332.0, and keeps
// the fixed orientation the scene gave it.

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class minimapa : public engine::Behaviour {
  public:
    static constexpr float kHeight = 332.0f;  // world units

    engine::Ref<engine::Transform> marcador;  // what the camera follows
    engine::Vec3 posicao{0};                  // the camera position of the last frame

    void Update() override;

    static void Describe(engine::TypeBuilder<minimapa>& t);
};

}  // namespace game
