#pragma once
// Hides the driver's head (shrinks it to almost nothing) while the car camera is in its
// driver's-eye view, so the camera does not look out through it.

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/vehicles/car_camera.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class cameraprimeirapessoacarro : public engine::Behaviour {
  public:
    engine::Ref<engine::CarCamera> scriptcamera;
    engine::Ref<engine::SceneObject> cabecapersonagem;  // the driver figure's head
    engine::Vec3 posicaoinicial{1};       // the head's own local scale, recorded on the first frame
    engine::Vec3 posicaoativada{0.001f};  // its local scale in the driver's-eye view

    void Start() override;
    void Update() override;

    static void Describe(engine::TypeBuilder<cameraprimeirapessoacarro>& t);
};

}  // namespace game
