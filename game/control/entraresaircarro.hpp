#pragma once
// Switches the player between walking and driving one vehicle, by switching the on-foot and
// driving objects on and off and moving the player marker between the character and the vehicle.
// One per drivable vehicle; its enter and exit buttons call it.

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/button.hpp"

namespace engine {
class Collider;
}

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class entraresaircarro : public engine::Behaviour {
  public:
    engine::Ref<engine::SceneObject> Player;             // the walking character
    engine::Ref<engine::SceneObject> conjuntodoplayer;   // the on-foot objects
    engine::Ref<engine::SceneObject> Player_carro_moto;  // this vehicle's driving-side object
    engine::Ref<engine::Button> botaosaircarro;
    engine::Ref<engine::Button> botaoentrarcarro;
    engine::Ref<engine::SceneObject> cuboentrarcarro;  // the entry zone
    engine::Ref<engine::SceneObject> cubosaircarro;    // where the character is put on leaving
    engine::Ref<engine::SceneObject> cameracarro;
    engine::Ref<engine::SceneObject> canvascarro;  // the driving controls
    // The player marker; the first frame replaces it with the object tagged "cuboplayer".
    engine::Ref<engine::SceneObject> cuboplayer;

    void Start() override;

    void entrar_carro();
    void sair_carro();

    static void Describe(engine::TypeBuilder<entraresaircarro>& t);

  private:
    engine::Vec3 ExitPosition(engine::Vec3 exit) const;
    bool Occupied(engine::Vec3 feet) const;
    void PutMarkerUnder(const engine::Ref<engine::SceneObject>& parent);
    void RememberMarkerOffset();

    // The marker's pose under the character when it last left it, given back on leaving.
    engine::Vec3 m_markerLocalPosition{0};
    engine::Quat m_markerLocalRotation = engine::math::Identity();
    bool m_markerOffsetKnown = false;
    mutable std::vector<engine::Collider*> m_found;  // reused by the exit check
};

}  // namespace game
