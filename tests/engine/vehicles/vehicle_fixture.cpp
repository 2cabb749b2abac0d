/*
 * Builds small physics scenes from boxes, two vehicles and a walking character, then advances them
 * in fixed steps. The builders put their objects into World::Current(), the same world that
 * Steps() advances, so a test creates its World before calling them. The structs they return hold
 * plain pointers to objects made in that world.
 */
#include "tests/engine/vehicles/vehicle_fixture.hpp"

#include <cmath>

namespace vehicles_test {

using namespace engine;

SceneObject& MakeGround(float size) {
    return MakeBox("ground", Vec3(0, -0.5f, 0), Vec3(size, 1, size));
}

SceneObject& MakeBox(const std::string& name, Vec3 position, Vec3 size) {
    SceneObject& o = World::Current().CreateObject(name);
    o.transform().SetPosition(position);
    o.AddComponent<BoxCollider>().SetSize(size);
    return o;
}

void Steps(int n) {
    for (int i = 0; i < n; ++i)
        World::Current().Step(World::kFixedDeltaTime);
}

// Rounds to the nearest step because a float quotient can land just under a whole number, where
// truncating would lose a frame.
void Seconds(float seconds) {
    Steps(static_cast<int>(std::lround(seconds / World::kFixedDeltaTime)));
}

// The result lies between -180 and 180: facing +Z gives 0 and +X gives 90. Code that adds up a
// turn must wrap the differences.
float Heading(const Transform& t) {
    const Vec3 f = t.forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

using test_support::AddTestWheel;

TestBike TestBike::Make(Vec3 position, float yawDegrees) {
    TestBike bike;
    bike.root = &World::Current().CreateObject("motorcycle");
    bike.root->transform().SetPositionAndRotation(position, math::AngleAxis(yawDegrees, math::kUp));
    // Spans 0.4 to 1.1 above the root: centre 0.75, half height 0.35.
    auto& box = bike.root->AddComponent<BoxCollider>();
    box.SetSize(Vec3(0.45f, 0.7f, 1.6f));
    box.SetCenter(Vec3(0, 0.75f, 0));
    bike.body = &bike.root->AddComponent<Rigidbody>();
    bike.body->SetMass(250);
    bike.body->SetCenterOfMass(Vec3(0, 0.6f, 0));
    bike.front =
        &AddTestWheel(*bike.root, "front wheel", Vec3(0, 0.45f, 0.72f), 0.31f, 0.2f, 22000, 1900);
    bike.rear =
        &AddTestWheel(*bike.root, "rear wheel", Vec3(0, 0.45f, -0.72f), 0.31f, 0.2f, 22000, 1900);
    bike.controller = &bike.root->AddComponent<MotorcycleController>();
    // With keyboard control on, the controller overwrites inputs such as shiftInput from the keys
    // during a step, losing what the test wrote.
    bike.controller->keyboardInput = false;
    bike.controller->frontWheel.Reset(bike.front);
    bike.controller->rearWheel.Reset(bike.rear);
    return bike;
}

// The surface lies at centre.y + size.y / 2, so centre 1 with height 4 puts it at 3.
SceneObject& TestJetSki::MakeWater(Vec3 centre, Vec3 size) {
    SceneObject& water = World::Current().CreateObject("sea");
    water.SetTag("Agua");
    water.transform().SetPosition(centre);
    auto& box = water.AddComponent<BoxCollider>();
    box.SetSize(size);
    // As a trigger the box is not solid, so a hull can sink into it.
    box.SetIsTrigger(true);
    return water;
}

TestJetSki TestJetSki::Make(Vec3 position, float yawDegrees) {
    TestJetSki ski;
    ski.root = &World::Current().CreateObject("jet ski");
    ski.root->transform().SetPositionAndRotation(position, math::AngleAxis(yawDegrees, math::kUp));
    auto& hull = ski.root->AddComponent<BoxCollider>();
    hull.SetSize(Vec3(1.0f, 0.6f, 2.8f));
    // Half the 0.6 height, so the root sits at the bottom of the hull.
    hull.SetCenter(Vec3(0, 0.3f, 0));
    ski.body = &ski.root->AddComponent<Rigidbody>();
    ski.body->SetMass(380);
    ski.body->SetCenterOfMass(Vec3(0, 0.35f, 0));
    ski.controller = &ski.root->AddComponent<JetSkiController>();
    ski.controller->keyboardInput = false;
    return ski;
}

CharacterController& MakeCharacter(Vec3 feet) {
    SceneObject& o = World::Current().CreateObject("player");
    o.SetTag("PERSON");
    o.transform().SetPosition(feet);
    auto& c = o.AddComponent<CharacterController>();
    c.keyboardInput = false;
    return c;
}

}  // namespace vehicles_test
