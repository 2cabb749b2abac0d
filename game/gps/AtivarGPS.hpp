#pragma once
// Switches the GPS on from the player to a destination object: controls in the scene (job
// screens, map buttons) call LigarGPS with their destination.

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"
#include "game/gps/GPS.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class AtivarGPS : public engine::Behaviour {
  public:
    engine::Ref<engine::SceneObject> player;  // the origin of every trip started here
    engine::Ref<GPS> gps;

    // GPS.LigarGPS(player, destino).
    void LigarGPS(engine::SceneObject* destino);

    static void Describe(engine::TypeBuilder<AtivarGPS>& t);
};

}  // namespace game
