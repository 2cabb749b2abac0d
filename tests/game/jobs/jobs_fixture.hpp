#pragma once
// Small scenes built in code for the job tests: named objects and rows of places, a probe that
// records when an object is switched on and where it stood, a real car on four wheels and a
// fuel station's trigger volume on flat ground. Every test seeds the shared generator and
// starts from fresh game statics; frames are stepped at the fixed physics step.

#include <gtest/gtest.h>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/vehicles/car_controller.hpp"
#include "game/jobs/job_places.hpp"
#include "tests/support/test_car.hpp"

namespace jobs_test {

using engine::Quat;
using engine::SceneObject;
using engine::Vec3;

inline constexpr float kStep = engine::World::kFixedDeltaTime;

void Steps(int n);  // frames of one fixed step each

SceneObject& Make(const char* name, bool active = true, SceneObject* parent = nullptr);
// `count` places named "<prefix> i", each at its own position and turned by its own angle.
game::ObjectList MakePlaces(const char* prefix, int count);
Vec3 PlacePosition(int i);
Quat PlaceRotation(int i);
// `count` switched-off objects.
game::ObjectList MakeObjects(const char* prefix, int count);

// Same point within `tolerance` metres; same rotation (either sign of the quaternion).
::testing::AssertionResult Near(Vec3 a, Vec3 b, float tolerance = 1e-4f);
::testing::AssertionResult Near(Quat a, Quat b, float tolerance = 1e-4f);

bool Active(const engine::Ref<SceneObject>& object);
Vec3 Position(const engine::Ref<SceneObject>& object);

// Counts how often its object was switched on and off, and where it stood when switched on.
class ActivationProbe : public engine::Component {
  public:
    int enables = 0;
    int disables = 0;
    Vec3 enabledAt{0};

    void OnEnable() override;
    void OnDisable() override;

    static ActivationProbe& On(const engine::Ref<SceneObject>& object);
};

// The shared 1300 kg test car (tests/support/test_car.hpp) with its engine off, so that only the
// station changes its fuel (consumption stays on: the controller keeps the tank within its
// capacity). Forward is +Z.
struct TestCar : test_support::TestCar {
    static TestCar Make(Vec3 position, float fuel);
    float fuel() const { return controller->fuel; }
    // Puts the car at `position` at once (it keeps its velocity).
    void MoveTo(Vec3 position) const;
};

// Flat ground whose top is at y = 0.
SceneObject& MakeGround();
// A fuel station's trigger volume, 8 x 4 x 8 m, standing on the ground at `centre`.
SceneObject& MakeStationVolume(const char* name, Vec3 centre);

class JobsTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    engine::World world;
};

}  // namespace jobs_test
