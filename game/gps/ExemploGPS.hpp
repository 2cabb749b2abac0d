#pragma once
// A fixed GPS trip for demo scenes: two seconds after start it switches the GPS on from
// `origem` to `destino` (by then the GPS and its drawer have had their first frame).

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"
#include "game/gps/GPS.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class ExemploGPS : public engine::Behaviour {
  public:
    engine::Ref<engine::SceneObject> origem;
    engine::Ref<engine::SceneObject> destino;
    engine::Ref<GPS> gps;

    void Start() override;
    // GPS.LigarGPS(origem, destino).
    void LoadGPS();

    static void Describe(engine::TypeBuilder<ExemploGPS>& t);
};

}  // namespace game
