#pragma once
// The test car the vehicle and job tests share: a 1300 kg hatchback, a box body on four wheels
// with the real car controller, rear-wheel drive, inputs written by the test (the keyboard is
// off). Forward is the root's +Z. Built in the current world.

#include "engine/core/math.hpp"

namespace engine {
class SceneObject;
class CarController;
class Rigidbody;
class WheelCollider;
}  // namespace engine

namespace test_support {

struct TestCar {
    engine::SceneObject* root = nullptr;
    engine::CarController* controller = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::WheelCollider* wheels[4] = {};  // front left, front right, rear left, rear right

    static TestCar Make(engine::Vec3 position, float yawDegrees = 0);
};

// A wheel object named `name` under `root` at local `place`, with its suspension.
engine::WheelCollider& AddTestWheel(engine::SceneObject& root, const char* name, engine::Vec3 place,
                                    float radius, float travel, float spring, float damper);

}  // namespace test_support
