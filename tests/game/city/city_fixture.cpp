/*
 * Builds a repeatable city for each test and moves the player through it by script. SetUp resets
 * the game's statics, seeds the random numbers, writes the stored settings and loads the scene
 * last, so that the scene starts from known state. The helpers then teleport bodies, click buttons
 * and advance the world's clock, which gives zones and screens time to react. Objects are found by
 * name, and a failed lookup throws instead of returning null.
 */
#include "tests/game/city/city_fixture.hpp"

#include "engine/ads/local_ads_sdk.hpp"
#include "engine/core/random.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/physics.hpp"
#include "engine/scene/project_files.hpp"
#include "engine/scene/scene_list.hpp"
#include "engine/settings/stored_settings.hpp"
#include "engine/ui/button.hpp"
#include "game/ads/ControlAd.hpp"
#include "game/state/DataGame.hpp"
#include "game/stores/SelectionCar.hpp"
#include "game/stores/escolhercarro.hpp"

namespace city_test {

void CityFixture::SetUp() {
    // The game's shared state outlives worlds; every test starts from a fresh process's.
    game::DataGame::ResetStatics();
    game::SelectionCar::ResetStatics();
    game::escolhercarro::ResetStatics();
    game::ControlAd::visualizacaoreward = false;
    engine::Random::Seed(1);
    // The ads SDK answers in the frame its answer is due, on the main thread: the same on any
    // machine, however busy.
    engine::ads::LocalAdsSettings ads;
    ads.callbacksFromAnotherThread = false;
    engine::ads::InstallSdk(std::make_unique<engine::ads::LocalAdsSdk>(ads));
    // Stored before the scene is loaded, because the game starts with the money and cars found in
    // these settings.
    engine::StoredSettings::SetFloat("Dinheiro", kStartMoney);
    engine::StoredSettings::SetFloat("Carro3", 1.0f);
    const auto scenes = engine::FindProjectFolder("scenes");
    ASSERT_TRUE(scenes) << "run with AVENIDA_SOURCE_DIR or from the repository";
    ASSERT_TRUE(engine::InstallSceneFiles(world, *scenes));
    ASSERT_TRUE(world.LoadSceneNow("city")) << Errors();
}

engine::SceneObject& CityFixture::Object(const std::string& name) {
    engine::SceneObject* found = nullptr;
    world.ForEachObject([&](engine::SceneObject& o) {
        // The walk goes on after a match, so the test on found keeps the first object when names
        // repeat.
        if (!found && o.name() == name) found = &o;
    });
    if (!found) throw std::logic_error("the city has no object " + name);
    return *found;
}

engine::SceneObject& CityFixture::Template(const std::string& name) {
    for (const auto& t : world.templates())
        if (t->name() == name) return *t;
    throw std::logic_error("the city has no template " + name);
}

// The vehicle's name is the prefix of its parts: car0 needs car0-exit-point, car0-enter-panel and
// car0-enter. A failed ASSERT returns from this helper alone, not from the calling test.
void CityFixture::GetIn(const std::string& car) {
    // Where the player gets out is where they get in: by the driver's door, inside the entry zone.
    Place("character", Object(car + "-exit-point").transform().position(), 0);
    Seconds(0.3f);
    ASSERT_TRUE(Shown(car + "-enter-panel")) << "the enter panel shows beside the car";
    ASSERT_TRUE(Click(car + "-enter"));
    Seconds(0.1f);
}

bool CityFixture::Click(const std::string& name) {
    return Get<engine::Button>(name).Click();
}

void CityFixture::Place(const std::string& name, engine::Vec3 at, float yawDegrees) {
    // The rotation is replaced, not added to, so earlier pitch and roll are gone. No velocity is
    // written here.
    Object(name).transform().SetPositionAndRotation(
        at, engine::math::AngleAxis(yawDegrees, engine::math::kUp));
    engine::Physics::SyncTransforms();
}

void CityFixture::DriveTo(const std::string& car, const std::string& where, float yaw) {
    Place(car, Object(where).transform().position() + engine::Vec3(0, 0.05f, 0), yaw);
    // Half a second is 25 fixed steps, time for the car to drop the last 5 cm and for the zone to
    // notice it.
    Seconds(0.5f);
}

void CityFixture::WalkTo(const std::string& where) {
    Place("character", Object(where).transform().position() + engine::Vec3(0, 0.05f, 0), 0);
    Seconds(0.5f);
}

void CityFixture::Press(const std::string& button) {
    ASSERT_TRUE(Click(button)) << button << " is not clickable";
    Seconds(0.1f);
}

// Empty when no error was logged, so tests compare with "" and a mismatch prints the lines
// themselves.
std::string CityFixture::Errors() const {
    std::string all;
    for (const engine::LogLine& line : log.lines())
        if (line.level == engine::LogLevel::Error) all += line.text + "\n";
    return all;
}

}  // namespace city_test
