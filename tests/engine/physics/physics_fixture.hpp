#pragma once
// Small scenes built in code for the physics tests: boxes and balls as static scenery, triggers,
// kinematic and dynamic bodies, a four-wheeled car, and a component that records every contact
// hook it receives. The helpers build in the current world, so a table test can make one world
// per case.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/wheel_collider.hpp"

namespace physics_test {

using engine::Vec3;

// Records contact hooks as "enter other", "stay other", "exit other", "hit other".
class ContactLog : public engine::Behaviour {
  public:
    void OnTriggerEnter(engine::Collider& other) override { Add("enter", other); }
    void OnTriggerStay(engine::Collider& other) override { Add("stay", other); }
    void OnTriggerExit(engine::Collider& other) override { Add("exit", other); }
    void OnCollisionEnter(engine::Collision& c) override {
        Add("hit", *c.collider);
        lastCollision = c;
    }
    int Count(const std::string& kind) const;
    int Count(const std::string& kind, const std::string& other) const;

    std::vector<std::string> events;
    engine::Collision lastCollision;

  private:
    void Add(const char* kind, engine::Collider& other) {
        events.push_back(std::string(kind) + " " + other.gameObject().name());
    }
};

enum class Body { None, Kinematic, Dynamic };

// A box centred at `position`, optionally a trigger, optionally on a body of its own.
engine::SceneObject& MakeBox(const std::string& name, Vec3 position, Vec3 size,
                             Body body = Body::None, bool trigger = false);
engine::SceneObject& MakeSphere(const std::string& name, Vec3 position, float radius,
                                Body body = Body::None, bool trigger = false);
// A wide flat box whose top face is at y = 0.
engine::SceneObject& MakeGround(float size = 400);
ContactLog& LogOf(engine::SceneObject& o);  // the object's log, added on first use
engine::Rigidbody& BodyOf(engine::SceneObject& o);
void Steps(int n);  // fixed steps of the current world, one frame each

// Distance the ray travels, or -1 when it hits nothing.
float RayDistance(Vec3 origin, Vec3 dir, float maxDistance = engine::Physics::kInfinity,
                  engine::LayerMask mask = engine::kDefaultRaycastMask);

class PhysicsTest : public ::testing::Test {
  protected:
    engine::World world;
};

// A 1200 kg car on four wheels: the root holds the Rigidbody and a box body; the wheel objects
// sit at the corners. Forward is the root's +Z.
struct Car {
    engine::SceneObject* root = nullptr;
    engine::WheelCollider* wheels[4] = {};  // front left, front right, rear left, rear right
    engine::Rigidbody* body = nullptr;

    static constexpr float kWheelRadius = 0.35f;

    static Car Make(Vec3 position, float yawDegrees = 0);
    void Drive(float rearTorque, float frontSteer = 0, float brake = 0);
    float Speed() const;      // along the car's forward axis, m/s
    float Heading() const;    // degrees about up from world +Z towards +X
    Vec3 HitchWorld() const;  // the tow hitch behind the rear bumper
};

}  // namespace physics_test
