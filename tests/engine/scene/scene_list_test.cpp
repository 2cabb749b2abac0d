// The scene list and loading scenes by name: only listed names load, only from listed files in
// the scenes folder; the repository's own scenes all pass the checks and run.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/scene/json_text.hpp"
#include "engine/scene/project_files.hpp"
#include "engine/scene/scene_list.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_pointer.hpp"

namespace {

namespace fs = std::filesystem;
using engine::World;

// An absent folder gives an empty path in place of reading an empty optional, and the failed
// EXPECT says how to run the tests.
fs::path RepoScenes() {
    const auto scenes = engine::FindProjectFolder("scenes");
    EXPECT_TRUE(scenes) << "run with AVENIDA_SOURCE_DIR or from the repository";
    return scenes.value_or(fs::path());
}

TEST(SceneList, AListWithABadEntryIsRefusedWithALinePerFault) {
    // `entries` is the inside of the "scenes" array, and the loop adds the text around it. `line`
    // is a part of the one error expected.
    struct Case {
        const char* what;
        const char* entries;
        const char* line;
    };
    // Each list breaks a single rule. Entries are counted from 0, and a duplicate is reported at
    // the entry that repeats, so the pairs below give /scenes/1 while the first entry stays free
    // of errors.
    const Case cases[] = {
        {"name that is a path", R"({"name": "../city", "file": "city.json", "buildIndex": 0})",
         "/scenes/0/name: expected a scene name of letters"},
        {"file in another folder",
         R"({"name": "city", "file": "../config/settings.json", "buildIndex": 0})",
         "/scenes/0/file: expected the name of a .json file in the scenes folder"},
        {"absolute file", R"({"name": "city", "file": "/etc/passwd.json", "buildIndex": 0})",
         "/scenes/0/file:"},
        {"duplicate name",
         R"({"name": "city", "file": "a.json", "buildIndex": 0}, {"name": "city", "file": "b.json", "buildIndex": 1})",
         "/scenes/1/name: duplicate scene name \"city\""},
        {"duplicate build index",
         R"({"name": "a", "file": "a.json", "buildIndex": 2}, {"name": "b", "file": "b.json", "buildIndex": 2})",
         "/scenes/1/buildIndex: duplicate build index 2"},
        {"missing build index", R"({"name": "a", "file": "a.json"})",
         "/scenes/0: expected all of name, file and buildIndex"},
        {"unknown key", R"({"name": "a", "file": "a.json", "buildIndex": 0, "index": 1})",
         "/scenes/0/index: unknown key \"index\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> errors;
        EXPECT_FALSE(engine::ParseSceneList(std::string(R"({"scenes": [)") + c.entries + "]}",
                                            "scenes/scenes.json", errors));
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.line), std::string::npos) << errors[0];
    }
}

TEST(SceneList, NamesThatArePathsOrUnlistedLoadNothingAndSaySo) {
    World world;
    ASSERT_TRUE(engine::InstallSceneFiles(world, RepoScenes()));
    ASSERT_TRUE(world.LoadSceneNow("button-demo"));
    // The number of objects in the scene that is running, to be found unchanged after each refused
    // name.
    const int objects = world.objectCount();
    // A name is looked up in the list as it stands and never treated as a path, so even the listed
    // scene's name with a folder before it or ".json" after it must find nothing.
    for (const char* name : {"../scenes/button-demo", "scenes/button-demo.json", "button-demo.json",
                             "/etc/passwd", "..", "nowhere"}) {
        SCOPED_TRACE(name);
        engine::LogCapture log;
        EXPECT_FALSE(engine::SceneManager::LoadScene(name));
        // Loading by name takes effect in a later step, so one is run before checking; otherwise
        // an accepted load would not show yet in the object count or the active scene.
        world.Step(0.02f);
        EXPECT_EQ(log.CountContaining("is not in the scene list; nothing loaded"), 1);
        EXPECT_EQ(world.objectCount(), objects);
        EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "button-demo");
    }
    // Starts at -1 while listedIndex starts at -2: if the listener never runs and the name is not
    // in the list either, the two still differ and the last check fails.
    int loadedIndex = -1;
    world.scenes().sceneLoaded.AddListener(
        [&](engine::Scene s, engine::LoadSceneMode) { loadedIndex = s.buildIndex; });
    EXPECT_TRUE(engine::SceneManager::LoadScene("slider-demo"));
    world.Step(0.02f);
    int listedIndex = -2;
    for (const engine::SceneInfo& s : world.scenes().list)
        if (s.name == "slider-demo") listedIndex = s.buildIndex;
    EXPECT_EQ(loadedIndex, listedIndex);
}

// Names in error lines are shown as written, accents included; what a terminal cannot show
// safely, or what is not UTF-8, becomes '?', and a long name is cut between characters.
TEST(SceneList, NamesInErrorLinesKeepTheirUtf8Letters) {
    // `name` is the raw bytes given to Quote and `shown` the whole result, quote marks included.
    struct Case {
        std::string name, shown;
    };
    // Bytes that are not valid UTF-8 give one '?' each, so the overlong pair gives two and the
    // surrogate three. The last name has 49 characters in 51 bytes, as each "ç" takes two; 48
    // characters are kept, so the cut falls between the two "ç" and not inside one.
    const Case cases[] = {
        {"praça-são-joão", "\"praça-são-joão\""},
        {"日本", "\"日本\""},
        {"a\nb\"c", "\"a?b?c\""},
        {"bad\xC3", "\"bad?\""},      // a sequence cut short
        {"\xC0\xAF", "\"??\""},       // an overlong '/'
        {"\xED\xA0\x80", "\"???\""},  // a surrogate
        {std::string(47, 'a') + "çç", "\"" + std::string(47, 'a') + "ç...\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::json_text::Quote(c.name), c.shown) << c.name;
}

TEST(SceneList, AListedFileThatEscapesTheScenesFolderIsNeverRead) {
    std::vector<std::string> errors;
    // Built by hand, since ParseSceneList refuses such a file name. PrepareListedScene must hold
    // the rule by itself, for entries that did not come through the list's own check.
    const engine::SceneInfo escaping{"city", "../config/settings.json", 0};
    EXPECT_FALSE(engine::PrepareListedScene(RepoScenes(), escaping, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("is not a plain file in the scenes folder; nothing is read"),
              std::string::npos);
}

TEST(SceneList, ARefusedSceneFileLeavesTheCurrentSceneRunning) {
    const fs::path folder = fs::path(::testing::TempDir()) / "avenida-scene-list-test";
    fs::create_directories(folder);
    std::ofstream(folder / "scenes.json")
        << R"({"scenes": [{"name": "good", "file": "good.json", "buildIndex": 0},
                          {"name": "broken", "file": "broken.json", "buildIndex": 1}]})";
    std::ofstream(folder / "good.json") << R"({"objects": [{"id": "keep", "name": "Keep"}]})";
    // Well-formed JSON with a component type that does not exist, so the fault is found by the
    // scene checks and not while reading the text.
    std::ofstream(folder / "broken.json")
        << R"({"objects": [{"id": "x", "components": [{"type": "Nope"}]}]})";
    World world;
    // Installing looks at the list's entries; the fault inside broken.json comes up only when that
    // scene is loaded.
    ASSERT_TRUE(engine::InstallSceneFiles(world, folder));
    ASSERT_TRUE(world.LoadSceneNow("good"));
    engine::LogCapture log;
    EXPECT_FALSE(world.LoadSceneNow("broken"));
    // The line says "scenes/broken.json" although the folder here has another name and lies
    // elsewhere.
    EXPECT_EQ(log.CountContaining("scenes/broken.json: /objects/0/components/0/type: unknown"), 1);
    // The new file is checked before the running scene is taken down. In the other order a refused
    // scene would leave an empty world, and "Keep" would be gone.
    EXPECT_NE(world.Find("Keep"), nullptr);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "good");
    fs::remove_all(folder);
}

TEST(RepositoryScenes, TheDemoScenesAreListedAcceptedAndRunWithoutErrorLines) {
    // Scenes with the game's own components are checked by `avenida check-scenes`, which links
    // them all; the demo scenes need the engine's components only.
    for (const char* name : {"spawn-demo", "button-demo", "slider-demo", "render-demo"}) {
        SCOPED_TRACE(name);
        World world;
        engine::LogCapture log;
        ASSERT_TRUE(engine::InstallSceneFiles(world, RepoScenes()));
        ASSERT_TRUE(world.LoadSceneNow(name));
        // Two seconds of frames, so errors that come up only while the scene runs are caught along
        // with those from loading.
        world.Advance(2.0f);
        for (const auto& line : log.lines())
            EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    }
}

TEST(RepositoryScenes, TheButtonDemoPlaysTheHornOnAClickAndItsSwitchedOffButtonDoesNothing) {
    World world;
    ASSERT_TRUE(engine::InstallSceneFiles(world, RepoScenes()));
    ASSERT_TRUE(world.LoadSceneNow("button-demo"));
    world.Step(0.02f);
    // With this window the centre is (400, 300), and the presses below land 90 to the left and 90
    // to the right of it.
    const engine::Vec2 window{800, 600};
    auto* horn = world.Find("Horn")->GetComponent<engine::AudioSource>();
    engine::LogCapture log;
    engine::UiPointer pointer;
    // The horn button sits left of the centre; its label (a child) hands the press to it.
    ASSERT_NE(pointer.Press(world, {400 - 90, 300}, window), nullptr);
    // A click is a press and a release on the same element: the press found something under the
    // pointer, and the release reports that the click went through.
    EXPECT_TRUE(pointer.Release(world, {400 - 90, 300}, window));
    EXPECT_TRUE(horn->isPlaying());
    EXPECT_EQ(log.Count("Log: the horn sounds"), 1);
    EXPECT_EQ(world.Find("Status")->GetComponent<engine::Text>()->text, "pressed");

    pointer.Press(world, {400 + 90, 300}, window);
    EXPECT_FALSE(pointer.Release(world, {400 + 90, 300}, window)) << "Mute is switched off";
    // The horn from the first click is still sounding, so the press on the other button changed
    // nothing.
    EXPECT_TRUE(horn->isPlaying());
}

}  // namespace
