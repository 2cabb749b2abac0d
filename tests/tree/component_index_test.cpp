// The component index, from the registry itself: the game program's own index has no faults
// (every component is placed in a shipped scene or says what places it, has its line and is told
// about in docs/, and every operation is bound by a scene or says who calls it) and
// docs/components.md is exactly what it makes; and the index finds each kind of fault. The list
// of components and operations, with where each is used, is printed.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/component_index.hpp"
#include "engine/core/registration.hpp"
#include "engine/scene/project_files.hpp"
#include "tests/app/program_run.hpp"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ComponentIndex, TheGamesIndexHasNoFaultsAndTheCommittedPageIsWhatItMakes) {
    const auto scenes = engine::FindProjectFolder("scenes");
    ASSERT_TRUE(scenes);
    const fs::path root = scenes->parent_path();
    const app_test::ProgramRun listing = app_test::RunProgram("", AVENIDA_PROGRAM, "components");
    std::cout << listing.output;
    EXPECT_EQ(listing.status, 0) << "the index has faults (the lines starting \"components:\")";
    const fs::path page = app_test::TempFolder("index") / "components.md";
    const app_test::ProgramRun write =
        app_test::RunProgram("", AVENIDA_PROGRAM, "components --write " + page.string());
    EXPECT_EQ(write.status, 0) << write.output;
    EXPECT_TRUE(Read(page) == Read(root / "docs" / "components.md"))
        << "docs/components.md is stale: ./avenida components --write docs/components.md";
}

// A component of this test alone, to find the faults with.
class IndexTestLamp : public engine::Behaviour {
  public:
    void Toggle() {}
    void Blink() {}
    static void Describe(engine::TypeBuilder<IndexTestLamp>& t) {
        t.Summary("A lamp of the index test.")
            .Op("Toggle", &IndexTestLamp::Toggle)
            .Op("Blink", &IndexTestLamp::Blink)
            .CalledBy("its own timer");
    }
};
const engine::Registration<IndexTestLamp> kIndexTestLamp("IndexTestLamp");

class IndexTestBulb : public engine::Behaviour {};
const engine::Registration<IndexTestBulb> kIndexTestBulb("IndexTestBulb");

bool Has(const app::ComponentIndex& index, const std::string& fault) {
    return std::find(index.faults.begin(), index.faults.end(), fault) != index.faults.end();
}

TEST(ComponentIndex, EachKindOfFaultIsFoundAndGoesOnceMended) {
    const fs::path root = app_test::TempFolder("index-project");
    fs::create_directories(root / "scenes");
    fs::create_directories(root / "docs");
    std::ofstream(root / "scenes" / "scenes.json")
        << R"({"scenes": [{"name": "street", "file": "street.json", "buildIndex": 0}]})";
    auto scene = [&](const std::string& objects) {
        std::ofstream(root / "scenes" / "street.json") << R"({"objects": [)" << objects << "]}";
    };
    scene(R"({"id": "lamp", "components": [{"type": "IndexTestLamp"}]})");
    std::ofstream(root / "docs" / "street.md")
        << "# Street\n\n## Lamps\n\n`IndexTestLamp` lights.\n";

    app::ComponentIndex index = app::BuildComponentIndex(root);
    EXPECT_TRUE(Has(index,
                    "IndexTestLamp.Toggle: no shipped scene binds it; say who calls it "
                    "(TypeBuilder::CalledBy beside its Op)"));
    EXPECT_FALSE(Has(index,
                     "IndexTestLamp.Blink: no shipped scene binds it; say who calls it "
                     "(TypeBuilder::CalledBy beside its Op)"))
        << "its caller is said";
    EXPECT_TRUE(Has(index, "IndexTestBulb: placed in no shipped scene"));
    EXPECT_TRUE(Has(index, "IndexTestBulb: no summary line (TypeBuilder::Summary)"));
    EXPECT_TRUE(Has(index, "IndexTestBulb: named in no page of docs/"));
    EXPECT_FALSE(Has(index, "IndexTestLamp: named in no page of docs/"));

    // A button binding the lamp's operation (through a listener) and a bulb in the scene.
    scene(R"({"id": "lamp", "components": [{"type": "IndexTestLamp"}]},
             {"id": "bulb", "components": [{"type": "IndexTestBulb"}, {"type": "Button",
              "fields": {"onClick": [{"target": "#lamp/IndexTestLamp", "op": "Toggle"}]}}]})");
    index = app::BuildComponentIndex(root);
    EXPECT_FALSE(Has(index,
                     "IndexTestLamp.Toggle: no shipped scene binds it; say who calls it "
                     "(TypeBuilder::CalledBy beside its Op)"));
    EXPECT_FALSE(Has(index, "IndexTestBulb: placed in no shipped scene"));
    const std::string page = index.Markdown();
    EXPECT_NE(
        page.find("| `IndexTestLamp` | A lamp of the index test. | `tests/tree/"
                  "component_index_test.cpp` | [street.md: Lamps](street.md#lamps) | street |"),
        std::string::npos)
        << page;
    EXPECT_NE(page.find("| `IndexTestLamp.Toggle` | no argument | street |  |"), std::string::npos);
    EXPECT_NE(page.find("| `IndexTestLamp.Blink` | no argument |  | its own timer |"),
              std::string::npos);
    fs::remove_all(root);
}

}  // namespace
