#pragma once
// Puts a vehicle that lies on its side or roof back on its wheels: while the player drives it
// and it has been tipped over for a moment, its reset control shows (and R works); pressed, the
// vehicle is set upright after a short delay on the nearest road point, facing along the lane,
// at rest. Not a game-named component: the glue behind the driving screen's "Desvirar" button.

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class Rigidbody;
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class GPS;

class ResetVehicle : public engine::Behaviour {
  public:
    engine::Ref<engine::Rigidbody> body;            // the vehicle
    engine::Ref<engine::SceneObject> driverObject;  // on while the player drives it (its rig)
    engine::Ref<engine::SceneObject> button;        // the reset control, shown while tipped
    engine::Ref<GPS> gps;  // its road points; may be empty: the vehicle is set upright in place
    float tiltDegrees = 60.0f;   // from upright, at which the vehicle counts as tipped over
    float tippedSeconds = 1.0f;  // tipped this long before the control shows
    float delay = 1.0f;          // seconds between the press and the reset
    float searchRadius = 40.0f;  // metres to the farthest road point used

    bool tipped() const { return m_tippedFor >= tippedSeconds; }
    bool resetting() const { return m_resetIn >= 0; }

    void Update() override;
    // Asks for the reset (the control's click); does nothing unless the vehicle is tipped.
    void Reset();

    static void Describe(engine::TypeBuilder<ResetVehicle>& t);

  private:
    void PutUpright(engine::Rigidbody& vehicle);

    float m_tippedFor = 0;  // seconds tipped over
    float m_resetIn = -1;   // seconds to the reset, -1 when none is asked for
};

}  // namespace game
