// Templates in scene files: kept out of the scene, copied by Instantiate, and every reference
// inside a template (fields, records, bound listeners) points into each copy.

#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "engine/scene/demo_components.hpp"
#include "engine/scene/project_files.hpp"
#include "engine/scene/scene_file.hpp"
#include "engine/scene/scene_list.hpp"
#include "engine/ui/button.hpp"
#include "tests/engine/scene/scene_test_types.hpp"

namespace {

using engine::SceneObject;
using engine::World;
using scene_test::Probe;

// The template holds references of both kinds: to its own objects ("#wheel", and "#car" itself)
// and out to the scene ("#street"). Copying must redirect the first kind and leave the second. The
// wheel is a child of the car, so world.templates() has one entry for the two objects.
constexpr const char* kGarage = R"({
  "objects": [{"id": "street", "name": "Street", "tag": "Street"}],
  "templates": [
    {"id": "car", "name": "Car", "tag": "AI", "components": [
      {"type": "TestProbe", "fields": {
        "other": "#wheel", "where": "#wheel/Transform", "peer": "#wheel/TestProbe",
        "anything": "#street/Transform",
        "entries": [{"object": "#wheel"}], "objects": ["#car", "#street"]}},
      {"type": "Button", "fields": {"onClick": [
        {"target": "#wheel/TestProbe", "op": "Pick", "arg": "#car"}]}}
    ]},
    {"id": "wheel", "name": "Wheel", "parent": "#car", "components": [{"type": "TestProbe"}]}
  ]
})";

TEST(SceneTemplates, TemplatesStayOutOfTheSceneAndCopiesPointIntoThemselves) {
    World world;
    Probe::awakes = 0;
    ASSERT_TRUE(engine::LoadSceneText(world, kGarage));
    EXPECT_EQ(world.FindWithTag("AI"), nullptr) << "a template is never found";
    EXPECT_EQ(Probe::awakes, 0) << "a template's components never run";
    ASSERT_EQ(world.templates().size(), 1u);
    SceneObject& original = *world.templates().front();
    SceneObject* street = world.FindWithTag("Street");

    SceneObject& first = engine::Instantiate(original, {0, 0, 0}, engine::math::Identity());
    SceneObject& second = engine::Instantiate(original, {5, 0, 0}, engine::math::Identity());
    // Car and wheel each carry a probe, so two copies give 4.
    EXPECT_EQ(Probe::awakes, 4) << "Awake runs inside Instantiate";
    // With two copies alive, a reference into the wrong copy fails here just as one that still
    // leads to the template does.
    for (SceneObject* copy : {&first, &second}) {
        SceneObject* wheel = copy->child(0);
        const Probe& car = *copy->GetComponent<Probe>();
        EXPECT_EQ(car.other.get(), wheel);
        EXPECT_EQ(car.where.get(), &wheel->transform());
        EXPECT_EQ(car.peer.get(), wheel->GetComponent<Probe>());
        EXPECT_EQ(car.entries[0].object.get(), wheel) << "references inside records follow";
        EXPECT_EQ(car.objects[0].get(), copy);
        EXPECT_EQ(car.objects[1].get(), street) << "references out of the template stay";
        EXPECT_EQ(car.anything.get(), &street->transform());

        copy->GetComponent<engine::Button>()->Click();
        // The list must hold exactly one call, so the click on the first copy must not have
        // reached the second copy's wheel. The argument "#car" shows up under the object's name,
        // not its id.
        EXPECT_EQ(wheel->GetComponent<Probe>()->calls, std::vector<std::string>{"Pick Car"});
        EXPECT_EQ(original.child(0)->GetComponent<Probe>()->calls.size(), 0u)
            << "the copy's listener calls the copy's wheel, not the template's";
    }
}

TEST(SceneTemplates, TheSpawnDemoMakesFiveCopiesEachWithItsOwnHorn) {
    const auto scenes = engine::FindProjectFolder("scenes");
    ASSERT_TRUE(scenes);
    World world;
    // Comes before LoadSceneNow, which asks for the scene by name alone.
    ASSERT_TRUE(engine::InstallSceneFiles(world, *scenes));
    ASSERT_TRUE(world.LoadSceneNow("spawn-demo"));
    // The cars are counted only after the world has run on, which gives the demo time to make
    // them.
    world.Advance(6.0f);
    const auto cars = engine::FindGameObjectsWithTag("AI");
    ASSERT_EQ(cars.size(), 5u);
    for (SceneObject* car : cars) {
        const auto* log = car->GetComponent<engine::DemoLog>();
        ASSERT_NE(log, nullptr);
        // Each log must target its own car's child. A target shared by all copies would fail for
        // at least four of the five.
        EXPECT_EQ(log->target.get(), car->child(0)) << car->name();
    }
}

}  // namespace
