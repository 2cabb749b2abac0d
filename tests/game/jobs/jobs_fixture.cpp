/*
 * Builds the objects, places and cars of the job tests and runs their frames. The builders work on
 * World::Current(), so a world has to exist first; JobsTest holds one as a member for the length
 * of each test. Builders and MoveTo only set a scene up, and its physics advances when Steps is
 * called. Game statics outlive a world, so JobsTest resets them both before and after each test.
 */
#include "tests/game/jobs/jobs_fixture.hpp"

#include <cmath>
#include <string>

#include "engine/core/random.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/wheel_collider.hpp"
#include "game/state/DataGame.hpp"
#include "game/stores/escolhercarro.hpp"

namespace jobs_test {

using namespace engine;

void Steps(int n) {
    for (int i = 0; i < n; ++i)
        World::Current().Step(kStep);
}

SceneObject& Make(const char* name, bool active, SceneObject* parent) {
    SceneObject& o = World::Current().CreateObject(name, parent);
    o.SetActive(active);
    return o;
}

Vec3 PlacePosition(int i) {
    // Place 4 is at (40, 0.5, -28). x and z differ for each index, while the height repeats 0,
    // 0.5, 1.
    return Vec3(10.0f * i, 0.5f * (i % 3), -7.0f * i);
}

Quat PlaceRotation(int i) {
    // The extra 5 degrees keep place 0 from having the identity rotation, which an object that was
    // not turned would match.
    return math::AngleAxis(15.0f * i + 5.0f, math::kUp);
}

game::ObjectList MakePlaces(const char* prefix, int count) {
    game::ObjectList places;
    for (int i = 0; i < count; ++i) {
        SceneObject& place = Make((std::string(prefix) + " " + std::to_string(i)).c_str());
        place.transform().SetPositionAndRotation(PlacePosition(i), PlaceRotation(i));
        places.push_back(&place);
    }
    return places;
}

game::ObjectList MakeObjects(const char* prefix, int count) {
    game::ObjectList objects;
    for (int i = 0; i < count; ++i)
        objects.push_back(&Make((std::string(prefix) + " " + std::to_string(i)).c_str(), false));
    return objects;
}

::testing::AssertionResult Near(Vec3 a, Vec3 b, float tolerance) {
    // The limit itself counts as near. A NaN distance fails the comparison and is reported as a
    // failure.
    if (math::Distance(a, b) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not ("
                                         << b.x << ", " << b.y << ", " << b.z << ")";
}

::testing::AssertionResult Near(Quat a, Quat b, float tolerance) {
    // q and -q are the same rotation, hence the absolute value. For unit quaternions the dot
    // product is the cosine of half the angle between them, so the default 0.0001 accepts about
    // 1.6 degrees.
    if (1.0f - std::abs(glm::dot(a, b)) <= tolerance) return ::testing::AssertionSuccess();
    const Vec3 ea = math::ToEuler(a), eb = math::ToEuler(b);
    return ::testing::AssertionFailure()
           << "rotation (" << ea.x << ", " << ea.y << ", " << ea.z << ") is not (" << eb.x << ", "
           << eb.y << ", " << eb.z << ")";
}

bool Active(const Ref<SceneObject>& object) {
    return object->activeSelf();
}

Vec3 Position(const Ref<SceneObject>& object) {
    return object->transform().position();
}

void ActivationProbe::OnEnable() {
    ++enables;
    enabledAt = transform().position();
}

void ActivationProbe::OnDisable() {
    ++disables;
}

ActivationProbe& ActivationProbe::On(const Ref<SceneObject>& object) {
    return object->AddComponent<ActivationProbe>();
}

TestCar TestCar::Make(Vec3 position, float fuel) {
    TestCar car;
    // Copies the shared car into the base part of this type, which adds no fields of its own.
    static_cast<test_support::TestCar&>(car) = test_support::TestCar::Make(position);
    car.controller->engineOn = false;
    car.controller->fuel = fuel;
    return car;
}

void TestCar::MoveTo(Vec3 position) const {
    root->transform().SetPosition(position);
}

SceneObject& MakeGround() {
    SceneObject& ground = World::Current().CreateObject("ground");
    ground.transform().SetPosition(Vec3(0, -0.5f, 0));
    ground.AddComponent<BoxCollider>().SetSize(Vec3(2000, 1, 2000));
    return ground;
}

SceneObject& MakeStationVolume(const char* name, Vec3 centre) {
    SceneObject& station = World::Current().CreateObject(name);
    // Raised by half the height of 4, so that the bottom rests at the centre's y.
    station.transform().SetPosition(centre + Vec3(0, 2, 0));
    auto& volume = station.AddComponent<BoxCollider>();
    volume.SetSize(Vec3(8, 4, 8));
    volume.SetIsTrigger(true);
    return station;
}

void JobsTest::SetUp() {
    game::DataGame::ResetStatics();
    game::escolhercarro::ResetStatics();
    // A fixed seed makes each test draw the same random sequence, whatever ran before it.
    Random::Seed(20240611);
}

void JobsTest::TearDown() {
    game::DataGame::ResetStatics();
    game::escolhercarro::ResetStatics();
}

}  // namespace jobs_test
