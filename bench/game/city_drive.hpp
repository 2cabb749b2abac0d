#pragma once
// The game's city as a player starts it (stored settings in a fresh folder, the game's settings,
// the scene list, the city scene), and a driver for the benchmark: the player walks to the
// parked hatchback, gets in, and drives laps of the ring of streets round the middle blocks on
// the on-screen pedals, steering for the corners, slowing down before each and put back on the
// ring when stuck (behind traffic or against a wall).

#include <string>

#include "engine/core/math.hpp"
#include "engine/core/world.hpp"

namespace engine {
class CarController;
class SceneObject;
}  // namespace engine

namespace game_bench {

// The game's own start: false (with error lines logged) when the city does not load.
bool StartCity(engine::World& world, const std::string& dataDir);

class CityDriver {
  public:
    // Gets the player into the car, stepping the world through it; false when it cannot.
    bool GetIn(engine::World& world, float frameSeconds);
    // Sets the pedals for the coming frame.
    void Drive(float frameSeconds);

    int corners() const { return m_corners; }  // turned so far
    int putBack() const { return m_putBack; }
    float speed() const;  // km/h

  private:
    void Press(engine::SceneObject* pedal, bool& held, bool down);
    void PutBackOnTheRing();

    engine::SceneObject* m_car = nullptr;
    engine::CarController* m_controller = nullptr;
    engine::SceneObject *m_throttle = nullptr, *m_brake = nullptr;
    engine::SceneObject *m_left = nullptr, *m_right = nullptr;
    bool m_throttleHeld = false, m_brakeHeld = false, m_leftHeld = false, m_rightHeld = false;
    int m_next = 0;  // the corner driven to
    int m_corners = 0;
    int m_putBack = 0;
    float m_stuckSeconds = 0;
};

}  // namespace game_bench
