#pragma once
// Small scenes built in code for the vehicle tests: flat ground and static boxes, a player-class
// car on four wheels with its controller, a motorcycle, a jet ski in a water volume and a
// walking character. Frames are stepped at the fixed physics step.

#include <gtest/gtest.h>

#include <string>

#include "engine/character/character_controller.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/wheel_collider.hpp"
#include "engine/vehicles/car_controller.hpp"
#include "engine/vehicles/jet_ski_controller.hpp"
#include "engine/vehicles/motorcycle_controller.hpp"
#include "tests/support/test_car.hpp"

namespace vehicles_test {

using engine::Vec3;

// A wide flat box whose top face is at y = 0.
engine::SceneObject& MakeGround(float size = 2000);
// A static box centred at `position`.
engine::SceneObject& MakeBox(const std::string& name, Vec3 position, Vec3 size);
void Steps(int n);            // frames of one fixed step each
void Seconds(float seconds);  // as many such frames as make `seconds`

// Degrees about up from world +Z towards +X.
float Heading(const engine::Transform& t);

// The shared 1300 kg hatchback (tests/support/test_car.hpp).
using test_support::TestCar;

// A 250 kg motorcycle with its rider: two wheels on the centre line, inputs written by the test.
struct TestBike {
    engine::SceneObject* root = nullptr;
    engine::MotorcycleController* controller = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::WheelCollider* front = nullptr;
    engine::WheelCollider* rear = nullptr;

    static TestBike Make(Vec3 position, float yawDegrees = 0);
};

// A 380 kg jet ski with its rider, and a water volume tagged "Agua" whose surface is at y = 0.
struct TestJetSki {
    engine::SceneObject* root = nullptr;
    engine::JetSkiController* controller = nullptr;
    engine::Rigidbody* body = nullptr;

    static engine::SceneObject& MakeWater(Vec3 centre, Vec3 size);
    static TestJetSki Make(Vec3 position, float yawDegrees = 0);
};

// The walking character standing at `feet`, keyboard off.
engine::CharacterController& MakeCharacter(Vec3 feet);

class VehicleTest : public ::testing::Test {
  protected:
    engine::World world;
};

}  // namespace vehicles_test
