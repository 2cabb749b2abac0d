// The art kit: the committed models are exactly what the kit writes, and every model reads back
// through the engine's reader with the parts the game finds by name, at the sizes the city
// builds around.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/render/model_content.hpp"
#include "tools/artkit/building_sizes.hpp"
#include "tools/artkit/kit.hpp"
#include "tools/artkit/vehicle_sizes.hpp"

namespace {

namespace fs = std::filesystem;

// Without the environment variable the path is relative to the working directory, so the tests
// then have to run from the source root.
fs::path ModelsFolder() {
    const char* source = std::getenv("AVENIDA_SOURCE_DIR");
    return fs::path(source ? source : ".") / "data" / "models";
}

// A file that cannot be opened gives an empty vector, so a missing model fails the byte comparison
// instead of throwing here.
std::vector<uint8_t> ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Builds the model in memory and reads it back, without touching the committed file. An unknown
// name or an unreadable model records a failure and returns null, so callers check the pointer
// before using it.
std::shared_ptr<const engine::ModelContent> Read(const std::string& name) {
    for (const artkit::ModelFile& m : artkit::AllModels())
        if (m.name == name) {
            std::string error, warning;
            auto content = engine::ReadModel(artkit::WriteGlb(m.document), error, warning);
            EXPECT_TRUE(content) << name << ": " << error;
            return content;
        }
    ADD_FAILURE() << "the kit makes no model " << name;
    return nullptr;
}

// Compares in both directions: each model the kit makes must match its file byte for byte, and
// each .glb in the folder must belong to a model the kit still makes. That needs the output to be
// repeatable, which the last part checks by building everything twice.
TEST(ArtKit, TheCommittedModelsAreWhatTheKitWrites) {
    std::set<std::string> made;
    for (const artkit::ModelFile& m : artkit::AllModels()) {
        const fs::path file = ModelsFolder() / (m.name + ".glb");
        made.insert(file.filename().string());
        // Compared inside EXPECT_TRUE so that a failure prints the message and not two whole files
        // of bytes.
        EXPECT_TRUE(ReadFile(file) == artkit::WriteGlb(m.document))
            << file << " is stale: rebuild and run build/dev/tools/artkit/artkit (docs/art.md)";
    }
    for (const auto& entry : fs::directory_iterator(ModelsFolder())) {
        if (entry.path().extension() == ".glb") {
            EXPECT_TRUE(made.count(entry.path().filename().string()))
                << entry.path() << " is not made by the kit any more: run the kit to remove it";
        }
    }
    // The same bytes on every run.
    const auto once = artkit::AllModels(), twice = artkit::AllModels();
    // The loop indexes both lists by the first one's size, so unequal sizes must stop the test
    // here.
    ASSERT_EQ(once.size(), twice.size());
    for (std::size_t i = 0; i < once.size(); ++i)
        EXPECT_TRUE(artkit::WriteGlb(once[i].document) == artkit::WriteGlb(twice[i].document))
            << once[i].name;
}

TEST(ArtKit, EveryModelHasThePartsTheGameFindsByName) {
    const std::vector<std::string> car = {"Body",    "DoorL",   "DoorR",   "BrakeLamps",
                                          "WheelFL", "WheelFR", "WheelRL", "WheelRR"};
    struct Case {
        std::string file;
        std::vector<std::string> nodes;
    };
    std::vector<Case> cases;
    // Cars come from the spec table, so a new spec is checked without an edit here; the other
    // models are listed by hand.
    for (const artkit::CarSpec& c : artkit::kCarSpecs)
        cases.push_back({c.file, car});
    cases.push_back({"motorcycle", {"Body", "WheelF", "WheelR", "BrakeLamps"}});
    cases.push_back({"trailer", {"Body", "WheelL", "WheelR"}});
    cases.push_back({"soundtrailer", {"Body", "WheelL", "WheelR"}});
    cases.push_back({"jetski", {"Hull"}});
    cases.push_back({"trafficlight", {"Head", "LampRed", "LampAmber", "LampGreen"}});
    cases.push_back({"tollbooth", {"Booth", "Barrier"}});
    cases.push_back({"walker",
                     {"Hips", "Torso", "Head", "ArmUpperL", "ArmLowerL", "ArmUpperR", "ArmLowerR",
                      "LegUpperL", "LegLowerL", "LegUpperR", "LegLowerR"}});
    for (const Case& c : cases) {
        const auto model = Read(c.file);
        // Read has already recorded the failure, so the remaining models still get their turn.
        if (!model) continue;
        // FindNode returns an index, and 0 is a valid one; a negative result means the name was
        // not found.
        for (const std::string& node : c.nodes)
            EXPECT_GE(model->FindNode(node), 0) << c.file << " has no node " << node;
        EXPECT_GT(model->triangleCount(), 0) << c.file;
    }
    const auto walker = Read("walker");
    ASSERT_TRUE(walker);
    for (const char* clip : {"Idle", "Walk", "Run"}) {
        const engine::ModelClip* found = walker->FindClip(clip);
        ASSERT_NE(found, nullptr) << clip;
        EXPECT_GT(found->duration, 0.5f) << clip;
    }
    // Both clips were found by the ASSERTs in the loop above, so the pointers can be followed
    // here.
    EXPECT_LT(walker->FindClip("Run")->duration, walker->FindClip("Walk")->duration)
        << "a running stride is quicker";
}

// Everything the kit makes reads back without a fault, and within a triangle budget that keeps
// a phone's (and a software renderer's) frame short.
TEST(ArtKit, EveryModelReadsBackWithinItsBudget) {
    for (const artkit::ModelFile& m : artkit::AllModels()) {
        std::string error, warning;
        const auto content = engine::ReadModel(artkit::WriteGlb(m.document), error, warning);
        ASSERT_TRUE(content) << m.name << ": " << error;
        // Read drops the reader's warnings, so this is the test that catches a model which loads
        // but with complaints.
        EXPECT_TRUE(warning.empty()) << m.name << ": " << warning;
        EXPECT_LE(content->triangleCount(), 4000) << m.name;
    }
}

TEST(ArtKit, VehiclesAndBuildingsHaveTheSizesTheCityBuildsAround) {
    for (const artkit::CarSpec& c : artkit::kCarSpecs) {
        const auto model = Read(c.file);
        ASSERT_TRUE(model);
        // Only the parts of the Body node are measured, so wheels and other separate nodes do not
        // count towards the car's size.
        engine::Bounds box;
        for (const engine::ModelPart& p :
             model->nodes[static_cast<std::size_t>(model->FindNode("Body"))].parts)
            box.Add(p.mesh->bounds());
        EXPECT_NEAR(box.max.z - box.min.z, c.length, 0.25f) << c.file;
        EXPECT_NEAR(box.max.x - box.min.x, c.width, 0.35f) << c.file;  // mirrors included
        // Height is taken from y = 0 and not from the bottom of the box, because the body sits
        // clear of the ground on its wheels.
        EXPECT_NEAR(box.max.y, c.height, 0.2f) << c.file;
        const engine::ModelNode& fl =
            model->nodes[static_cast<std::size_t>(model->FindNode("WheelFL"))];
        // X runs to the right, so the left wheel is at minus half the track: a track of 1.6 puts
        // it at -0.8. Its height equals the wheel radius, which makes the tyre just touch y = 0.
        EXPECT_NEAR(fl.position.x, -c.track / 2, 1e-3f) << c.file << ": front left is on the left";
        EXPECT_NEAR(fl.position.y, c.wheelRadius, 1e-3f) << c.file;
        EXPECT_NEAR(fl.position.z, artkit::FrontAxleZ(c), 1e-3f) << c.file;
        // The wheels of one side share a mesh (one draw for both), their hubs drawn near only.
        const engine::ModelNode& rl =
            model->nodes[static_cast<std::size_t>(model->FindNode("WheelRL"))];
        ASSERT_FALSE(fl.parts.empty());
        EXPECT_EQ(fl.parts[0].mesh, rl.parts[0].mesh) << c.file;
        const int hub = model->FindNode("WheelFLHub");
        ASSERT_GE(hub, 0) << c.file;
        EXPECT_GT(model->nodes[static_cast<std::size_t>(hub)].drawDistance, 0) << c.file;
    }
    for (const artkit::BuildingSpec& b : artkit::kBuildings) {
        const auto model = Read(b.file);
        ASSERT_TRUE(model);
        engine::Bounds box;
        // Every node's meshes go into one box, unlike the cars. The node positions are not added,
        // so the sizes are in the meshes' own coordinates.
        for (const engine::ModelNode& node : model->nodes)
            for (const engine::ModelPart& p : node.parts)
                box.Add(p.mesh->bounds());
        EXPECT_NEAR(box.max.x - box.min.x, b.width, 1.0f) << b.file;
        // A lower bound only, so a roof or parapet may rise above the top storey.
        EXPECT_GE(box.max.y, b.storeys * artkit::kStorey) << b.file;
        // The plan is centred on z = 0, so a depth of 12 puts the plain wall at 6 and the front
        // must reach past 6.5. A building turned the wrong way round would have its overhang at
        // negative Z and fail.
        EXPECT_GT(box.max.z, b.depth / 2 + 0.5f) << b.file << ": its front (balconies) faces +Z";
    }
}

}  // namespace
