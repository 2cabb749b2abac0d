/*
 * Builds a drivable car in the current world from plain engine parts. Make places the root first,
 * adds the body and its mass, hangs four wheels under the root through AddTestWheel, and last
 * hands those wheels to the controller. The world owns the parts; TestCar only points at them and
 * must not be used after that world is gone.
 */
#include "tests/support/test_car.hpp"

#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/wheel_collider.hpp"
#include "engine/vehicles/car_controller.hpp"

namespace test_support {

using namespace engine;

// The place is local to the root, so the wheel follows the position and yaw the car was given.
WheelCollider& AddTestWheel(SceneObject& root, const char* name, Vec3 place, float radius,
                            float travel, float spring, float damper) {
    SceneObject& o = World::Current().CreateObject(name, &root);
    o.transform().SetLocalPosition(place);
    auto& w = o.AddComponent<WheelCollider>();
    w.SetRadius(radius);
    w.SetSuspensionDistance(travel);
    w.SetSuspensionSpring(spring);
    w.SetSuspensionDamper(damper);
    return w;
}

TestCar TestCar::Make(Vec3 position, float yawDegrees) {
    TestCar car;
    car.root = &World::Current().CreateObject("car");
    car.root->transform().SetPositionAndRotation(position, math::AngleAxis(yawDegrees, math::kUp));
    auto& box = car.root->AddComponent<BoxCollider>();
    box.SetSize(Vec3(1.75f, 0.9f, 4.1f));
    // The box spans heights 0.45 to 1.35 above the root, which leaves room for the wheels below
    // the body.
    box.SetCenter(Vec3(0, 0.9f, 0));
    car.body = &car.root->AddComponent<Rigidbody>();
    car.body->SetMass(1300);
    car.body->SetCenterOfMass(Vec3(0, 0.45f, 0.1f));
    // Names, places and the controller's fields below share one order; changing it in one spot
    // alone would connect a wheel to the wrong corner.
    const char* names[4] = {"wheel FL", "wheel FR", "wheel RL", "wheel RR"};
    const Vec3 places[4] = {
        {-0.76f, 0.5f, 1.3f}, {0.76f, 0.5f, 1.3f}, {-0.76f, 0.5f, -1.3f}, {0.76f, 0.5f, -1.3f}};
    for (int i = 0; i < 4; ++i)
        car.wheels[i] = &AddTestWheel(*car.root, names[i], places[i], 0.33f, 0.25f, 40000, 4200);
    car.controller = &car.root->AddComponent<CarController>();
    // Otherwise the controller could read the keyboard over the inputs a test writes.
    car.controller->keyboardInput = false;
    car.controller->wheelFrontLeft.Reset(car.wheels[0]);
    car.controller->wheelFrontRight.Reset(car.wheels[1]);
    car.controller->wheelRearLeft.Reset(car.wheels[2]);
    car.controller->wheelRearRight.Reset(car.wheels[3]);
    return car;
}

}  // namespace test_support
