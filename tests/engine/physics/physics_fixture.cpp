/*
 * Builds small physics scenes in the current world and reads results back from them. The box and
 * sphere makers create an object, place it, give it a collider and then add a body when one is
 * asked for; the ground and the car are put together from the same parts. A world must be current
 * before a helper that builds or steps is called. After that a test steps it and looks at logs,
 * rays or the car.
 */
#include "tests/engine/physics/physics_fixture.hpp"

#include <algorithm>
#include <cmath>

namespace physics_test {

using namespace engine;

int ContactLog::Count(const std::string& kind) const {
    return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const std::string& e) {
        // Matching at position 0 with the space included keeps kinds whole: "hit " matches "hit
        // ball", while an object whose name contains "hit" is not counted for it.
        return e.rfind(kind + " ", 0) == 0;
    }));
}

int ContactLog::Count(const std::string& kind, const std::string& other) const {
    return static_cast<int>(std::count(events.begin(), events.end(), kind + " " + other));
}

namespace {
void AddBody(SceneObject& o, Body body) {
    if (body == Body::None) return;
    auto& rb = o.AddComponent<Rigidbody>();
    rb.SetKinematic(body == Body::Kinematic);
}
}  // namespace

SceneObject& MakeBox(const std::string& name, Vec3 position, Vec3 size, Body body, bool trigger) {
    SceneObject& o = World::Current().CreateObject(name);
    o.transform().SetPosition(position);
    auto& box = o.AddComponent<BoxCollider>();
    box.SetSize(size);
    box.SetIsTrigger(trigger);
    AddBody(o, body);
    return o;
}

SceneObject& MakeSphere(const std::string& name, Vec3 position, float radius, Body body,
                        bool trigger) {
    SceneObject& o = World::Current().CreateObject(name);
    o.transform().SetPosition(position);
    auto& s = o.AddComponent<SphereCollider>();
    s.SetRadius(radius);
    s.SetIsTrigger(trigger);
    AddBody(o, body);
    return o;
}

SceneObject& MakeGround(float size) {
    return MakeBox("ground", Vec3(0, -0.5f, 0), Vec3(size, 1, size));
}

ContactLog& LogOf(SceneObject& o) {
    if (auto* log = o.GetComponent<ContactLog>()) return *log;
    return o.AddComponent<ContactLog>();
}

Rigidbody& BodyOf(SceneObject& o) {
    // Dereferences without a check, so the object must already have a Rigidbody; one made with
    // Body::None does not.
    return *o.GetComponent<Rigidbody>();
}

void Steps(int n) {
    for (int i = 0; i < n; ++i)
        World::Current().Step(0.02f);
}

float RayDistance(Vec3 origin, Vec3 dir, float maxDistance, LayerMask mask) {
    RaycastHit hit;
    return Physics::Raycast(origin, dir, maxDistance, mask, hit) ? hit.distance : -1.0f;
}

Car Car::Make(Vec3 position, float yawDegrees) {
    Car car;
    car.root = &World::Current().CreateObject("car");
    car.root->transform().SetPositionAndRotation(position, math::AngleAxis(yawDegrees, math::kUp));
    auto& box = car.root->AddComponent<BoxCollider>();
    box.SetSize(Vec3(1.8f, 0.6f, 4.2f));
    box.SetCenter(Vec3(0, 0.75f, 0));
    car.body = &car.root->AddComponent<Rigidbody>();
    car.body->SetMass(1200);
    car.body->SetCenterOfMass(Vec3(0, 0.3f, 0));
    const char* names[4] = {"wheel FL", "wheel FR", "wheel RL", "wheel RR"};
    const Vec3 places[4] = {
        {-0.8f, 0.55f, 1.35f}, {0.8f, 0.55f, 1.35f}, {-0.8f, 0.55f, -1.35f}, {0.8f, 0.55f, -1.35f}};
    for (int i = 0; i < 4; ++i) {
        SceneObject& w = World::Current().CreateObject(names[i], car.root);
        w.transform().SetLocalPosition(places[i]);
        car.wheels[i] = &w.AddComponent<WheelCollider>();
        car.wheels[i]->SetRadius(kWheelRadius);
        car.wheels[i]->SetSuspensionDistance(0.3f);
    }
    return car;
}

void Car::Drive(float rearTorque, float frontSteer, float brake) {
    for (int i = 0; i < 4; ++i) {
        // Make puts the front wheels at 0 and 1 and the rear ones at 2 and 3. Each call writes all
        // three inputs, so Drive(500) also straightens the front wheels and releases the brake.
        wheels[i]->SetMotorTorque(i >= 2 ? rearTorque : 0);
        wheels[i]->SetSteerAngle(i < 2 ? frontSteer : 0);
        wheels[i]->SetBrakeTorque(brake);
    }
}

float Car::Speed() const {
    return glm::dot(body->velocity(), root->transform().forward());
}

float Car::Heading() const {
    const Vec3 f = root->transform().forward();
    // With x as the first argument, +Z reads 0 and +X reads 90. The result jumps between 180 and
    // -180, so a caller summing turns has to wrap each difference.
    return glm::degrees(std::atan2(f.x, f.z));
}

Vec3 Car::HitchWorld() const {
    return root->transform().TransformPoint(Vec3(0, 0.5f, -2.3f));
}

}  // namespace physics_test
