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

// Shared by the Marker hooks and the sceneLoaded listener, and never reset between tests, so a
// test that compares it must clear it first.
std::vector<std::string> g_events;

// Writes "object.Hook" for each call into one list, so the order of calls across different objects
// can be compared as plain strings.
class Marker : public engine::Behaviour {
  public:
    void Awake() override { g_events.push_back(name() + ".Awake"); }
    void Start() override { g_events.push_back(name() + ".Start"); }
    void OnDestroy() override { g_events.push_back(name() + ".OnDestroy"); }
};
const engine::Registration<Marker> kMarker("TestSceneMarker");

// Three scenes built in code: each holds one object named after the scene.
void InstallScenes(World& world) {
    // The last number of each entry is the build index. "city" stands second but carries 3, so a
    // test that reads back 3 shows that the index comes from the entry and not from its position.
    world.scenes().list = {{"menu", "", 0}, {"city", "", 3}, {"beach", "", 5}};
    // Works in two stages: the outer function accepts the scene and returns the function that
    // fills the world. The name is captured by value, so the builder does not depend on the
    // SceneInfo reference still being valid when it runs.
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
    // Taken before the load so that the test can check afterwards that a reference to a removed
    // object turns false.
    engine::Ref<SceneObject> menu(world.Find("menu"));
    // Lets the menu's first frame pass, so its Start is logged before the list is cleared below.
    world.Step(0.02f);

    std::vector<int> indices;
    world.scenes().sceneLoaded.AddListener([&](engine::Scene s, engine::LoadSceneMode) {
        indices.push_back(s.buildIndex);
        g_events.push_back("loaded " + s.name);
    });
    // Drops the setup's calls, which leaves just those caused by the load for the exact
    // comparison.
    g_events.clear();
    EXPECT_TRUE(engine::SceneManager::LoadScene("city"));
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "menu")
        << "loads wait for the end of the frame";
    world.Step(0.02f);
    // The old scene goes first, then the new objects wake, then the listeners hear of it.
    // "city.Start" is absent because it runs only in the next step.
    EXPECT_EQ(g_events, (std::vector<std::string>{"menu.OnDestroy", "city.Awake", "loaded city"}));
    world.Step(0.02f);
    EXPECT_EQ(g_events.back(), "city.Start");
    EXPECT_FALSE(menu);
    EXPECT_NE(world.Find("keeper"), nullptr);
    EXPECT_NE(world.Find("keeperChild"), nullptr);
    // A single 3 also shows that the event was raised once, although two steps have passed since
    // the request.
    EXPECT_EQ(indices, (std::vector<int>{3}));
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, 3);
}

// Leaves a new object behind while its own object is taken down, in the hook a case names.
enum class LitterIn { OnDisable, OnDestroy, SurvivorsRoutine, ChainOfTwo };
// Each hook acts only when it matches the chosen case, so one class covers all the ways an object
// can appear during a removal.
class Litterer : public engine::Behaviour {
  public:
    LitterIn when = LitterIn::OnDestroy;
    engine::Component* survivor = nullptr;  // the routine case starts its routine there
    // Read only by ChainOfTwo. With 2, "doomed" leaves a litter object whose own Litterer has 1,
    // and that one leaves a plain object in its OnDestroy.
    int generations = 1;

    void OnDisable() override {
        if (when == LitterIn::OnDisable) Litter();
        // The routine is started on the survivor's component, not on this one, so it belongs to an
        // object that outlives the load.
        if (when == LitterIn::SurvivorsRoutine) survivor->StartRoutine(LitterThenWait());
    }
    void OnDestroy() override {
        if (when == LitterIn::OnDestroy || when == LitterIn::ChainOfTwo) Litter();
    }
    // Uses no member of the Litterer, so resuming after the wait does not touch a component that
    // may be gone by then.
    engine::Routine LitterThenWait() {
        engine::World::Current().CreateObject("litter");
        co_await engine::Wait(1);
    }
    void Litter() {
        SceneObject& left = engine::World::Current().CreateObject("litter");
        // The last generation gets no Litterer, which is what ends the chain.
        if (when == LitterIn::ChainOfTwo && generations > 1) {
            auto& next = left.AddComponent<Litterer>();
            next.when = when;
            next.generations = generations - 1;
        }
    }
};

TEST(Scenes, ALoadAlsoRemovesWhatTheOldSceneLeavesBehindWhileItGoes) {
    struct Case {
        const char* name;
        LitterIn when;
        int generations;
    };
    const Case cases[] = {
        {"an object made in OnDisable", LitterIn::OnDisable, 1},
        {"an object made in OnDestroy", LitterIn::OnDestroy, 1},
        {"an object made by a routine started then", LitterIn::SurvivorsRoutine, 1},
        {"an object whose own OnDestroy makes another", LitterIn::ChainOfTwo, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        InstallScenes(world);
        ASSERT_TRUE(world.LoadSceneNow("menu"));
        SceneObject& keeper = world.CreateObject("keeper");
        engine::DontDestroyOnLoad(keeper);
        auto& litterer = world.CreateObject("doomed").AddComponent<Litterer>();
        litterer.when = c.when;
        litterer.generations = c.generations;
        litterer.survivor = &keeper.AddComponent<Marker>();
        world.Step(0.02f);

        ASSERT_TRUE(world.LoadSceneNow("city"));
        EXPECT_EQ(world.Find("litter"), nullptr);
        EXPECT_EQ(world.Find("doomed"), nullptr);
        std::vector<std::string> roots;
        for (const auto& r : world.roots())
            roots.push_back(r->name());
        // The exact list catches leftovers under any name, and the object count below also covers
        // children, which are not roots.
        EXPECT_EQ(roots, (std::vector<std::string>{"keeper", "city"}));
        EXPECT_EQ(world.objectCount(), 2);
    }
}

// Each removal makes one more object to remove, 1000 deep, which stands in for a chain that never
// ends. The load must give up on it with one message and still bring in the new scene.
TEST(Scenes, RemovalHooksThatMakeObjectsWithoutEndDoNotHangTheLoad) {
    World world;
    InstallScenes(world);
    ASSERT_TRUE(world.LoadSceneNow("menu"));
    auto& litterer = world.CreateObject("doomed").AddComponent<Litterer>();
    litterer.when = LitterIn::ChainOfTwo;
    litterer.generations = 1000;
    engine::LogCapture log;
    EXPECT_TRUE(world.LoadSceneNow("city"));
    EXPECT_EQ(log.CountContaining("keeps making new objects"), 1);
    EXPECT_NE(world.Find("city"), nullptr);
}

TEST(Scenes, NamesOutsideTheListLoadNothing) {
    World world;
    InstallScenes(world);
    world.LoadSceneNow("menu");
    for (const char* bad : {"Menu", "../menu", "scenes/menu.json", "", "nowhere"}) {
        // A fresh capture for each name, so the count of one line belongs to that name alone.
        engine::LogCapture log;
        EXPECT_FALSE(engine::SceneManager::LoadScene(bad)) << bad;
        // Loads happen at the end of a frame, so without this step a wrongly accepted name would
        // not yet have removed the menu.
        world.Step(0.02f);
        EXPECT_EQ(log.lines().size(), 1u) << bad;
        EXPECT_NE(world.Find("menu"), nullptr) << "the current scene stays after " << bad;
    }
}

TEST(Scenes, ARefusedSceneLeavesTheCurrentOneRunning) {
    World world;
    InstallScenes(world);
    world.LoadSceneNow("menu");
    // Swapped only after the menu is loaded, since from here on every scene is refused, even those
    // in the list.
    world.scenes().preparer = [](const engine::SceneInfo&) -> std::optional<engine::SceneBuild> {
        return std::nullopt;  // as a scene file with faults is refused
    };
    engine::LogCapture log;
    engine::SceneManager::LoadScene("city");
    // Reaches the end of the frame, where the requested load would otherwise replace the menu.
    world.Step(0.02f);
    EXPECT_NE(world.Find("menu"), nullptr);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "menu");
}

}  // namespace
