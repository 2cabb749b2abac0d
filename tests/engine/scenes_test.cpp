// Scene loads by name: what survives, when the event is raised, and bad names.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/registration.hpp"
#include "engine/core/world.hpp"

namespace {

using engine::SceneObject;
using engine::World;

std::vector<std::string> g_events;

class Marker : public engine::Behaviour {
  public:
    void Awake() override { g_events.push_back(name() + ".Awake"); }
    void Start() override { g_events.push_back(name() + ".Start"); }
    void OnDestroy() override { g_events.push_back(name() + ".OnDestroy"); }
};
const engine::Registration<Marker> kMarker("TestSceneMarker");

// Three scenes built in code: each holds one object named after the scene.
void InstallScenes(World& world) {
    world.scenes().list = {{"menu", "", 0}, {"city", "", 3}, {"beach", "", 5}};
    world.scenes().preparer =
        [](const engine::SceneInfo& info) -> std::optional<engine::SceneBuild> {
        return [name = info.name](World& w) { w.CreateObject(name).AddComponent<Marker>(); };
    };
}

TEST(Scenes, ALoadReplacesEverythingButSurvivorsAndRaisesTheEventBeforeStart) {
    World world;
    InstallScenes(world);
    ASSERT_TRUE(world.LoadSceneNow("menu"));
    SceneObject& keeper = world.CreateObject("keeper");
    SceneObject& keeperChild = world.CreateObject("keeperChild", &keeper);
    engine::DontDestroyOnLoad(keeperChild);  // the whole tree of its root survives
    engine::Ref<SceneObject> menu(world.Find("menu"));
    world.Step(0.02f);

    std::vector<int> indices;
    world.scenes().sceneLoaded.AddListener([&](engine::Scene s, engine::LoadSceneMode) {
        indices.push_back(s.buildIndex);
        g_events.push_back("loaded " + s.name);
    });
    g_events.clear();
    EXPECT_TRUE(engine::SceneManager::LoadScene("city"));
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "menu")
        << "loads wait for the end of the frame";
    world.Step(0.02f);
    EXPECT_EQ(g_events, (std::vector<std::string>{"menu.OnDestroy", "city.Awake", "loaded city"}));
    world.Step(0.02f);
    EXPECT_EQ(g_events.back(), "city.Start");
    EXPECT_FALSE(menu);
    EXPECT_NE(world.Find("keeper"), nullptr);
    EXPECT_NE(world.Find("keeperChild"), nullptr);
    EXPECT_EQ(indices, (std::vector<int>{3}));
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, 3);
}

TEST(Scenes, NamesOutsideTheListLoadNothing) {
    World world;
    InstallScenes(world);
    world.LoadSceneNow("menu");
    for (const char* bad : {"Menu", "../menu", "scenes/menu.json", "", "nowhere"}) {
        engine::LogCapture log;
        EXPECT_FALSE(engine::SceneManager::LoadScene(bad)) << bad;
        world.Step(0.02f);
        EXPECT_EQ(log.lines().size(), 1u) << bad;
        EXPECT_NE(world.Find("menu"), nullptr) << "the current scene stays after " << bad;
    }
}

TEST(Scenes, ARefusedSceneLeavesTheCurrentOneRunning) {
    World world;
    InstallScenes(world);
    world.LoadSceneNow("menu");
    world.scenes().preparer = [](const engine::SceneInfo&) -> std::optional<engine::SceneBuild> {
        return std::nullopt;  // as a scene file with faults is refused
    };
    engine::LogCapture log;
    engine::SceneManager::LoadScene("city");
    world.Step(0.02f);
    EXPECT_NE(world.Find("menu"), nullptr);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "menu");
}

}  // namespace
