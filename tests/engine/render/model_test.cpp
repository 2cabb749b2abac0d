// Models in the scene: a model file named by a scene file is read once, placed as child
// objects that can be found by name (landing on objects the scene already holds), copied
// without doubling, and a missing or bad file costs one error line and draws nothing.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/model.hpp"
#include "engine/render/model_renderer.hpp"
#include "engine/scene/scene_file.hpp"
#include "tests/engine/render/model_fixtures.hpp"
#include "tools/artkit/glb_writer.hpp"

namespace {

namespace fs = std::filesystem;
using engine::MeshRenderer;
using engine::ModelRenderer;
using engine::SceneObject;
using engine::World;

// A project folder of its own, with data/models/car.glb, that the scene reader looks in.
class ModelProject : public ::testing::Test {
  protected:
    // The test's name is part of the folder name, so two tests of this fixture never write into
    // each other's folder. The variable is set last, when the folder and car.glb already exist,
    // and it must be set before Load, because the paths in the scene texts ("data/models/car.glb")
    // are relative to the project folder.
    void SetUp() override {
        m_root =
            fs::temp_directory_path() /
            ("avenida-models-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_root / "data" / "models");
        Write("data/models/car.glb", artkit::WriteGlb(testing_models::LittleCar()));
        // getenv gives null for an unset variable, and a std::string cannot be built from null, so
        // the value is copied only when there is one.
        if (const char* old = std::getenv("AVENIDA_SOURCE_DIR")) m_oldSource = old;
        setenv("AVENIDA_SOURCE_DIR", m_root.c_str(), 1);
    }
    void TearDown() override {
        // The environment belongs to the whole process: left as it was, the variable would send
        // later tests in this binary to a folder that no longer exists.
        setenv("AVENIDA_SOURCE_DIR", m_oldSource.c_str(), 1);
        fs::remove_all(m_root);
    }
    // Takes a path relative to m_root and replaces a file that is already there, which is how a
    // test changes car.glb between two reads. The stream does not create folders, so the target
    // folder must be one SetUp made. The stream closes on return, so the bytes can be read by the
    // caller's next statement.
    void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
        std::ofstream out(m_root / path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    }
    // Loads a scene text into `world`; false when it is refused.
    bool Load(World& world, const std::string& text) {
        std::vector<std::string> errors;
        // Loading has two stages: the text is checked first and gives back a callable, and only
        // calling that builds objects in the world. A refused text therefore leaves `world`
        // untouched, and each of its error lines becomes a test failure of its own.
        auto build = engine::PrepareSceneText(text, "models.json", errors);
        for (const std::string& e : errors)
            ADD_FAILURE() << e;
        if (!build) return false;
        (*build)(world);
        return true;
    }

    fs::path m_root;
    std::string m_oldSource;
};

// Counts show whether a mesh was placed once: "Body" has two parts and must give 2, "WheelFL" has
// one and must give 1. A copy that placed its model a second time on the same object would show
// twice that.
int RenderersOn(const SceneObject& o) {
    std::vector<MeshRenderer*> list;
    o.GetComponents(list);
    return static_cast<int>(list.size());
}

// Looks at direct children only and returns the first match, or null. The tests use it to check
// where in the tree an object hangs, which a search by name through the whole world would not
// show.
SceneObject* Child(const SceneObject& o, const std::string& name) {
    for (const auto& c : o.children())
        if (c->name() == name) return c.get();
    return nullptr;
}

// Everything up to SetActive is checked straight after Load, with no step run and the car switched
// off, so the nodes must already be placed when loading returns.
TEST_F(ModelProject, ASceneFilePlacesItsModelsAsChildObjectsBeforeAnythingRuns) {
    World world;
    // "car" starts switched off: its nodes are there all the same. Its wheel pivot (a scene
    // object named like the model's node, under a hub) receives the wheel.
    ASSERT_TRUE(Load(world, R"({
        "models": {"Car": {"path": "data/models/car.glb"}},
        "objects": [
          {"id": "car", "active": false, "layer": 9, "components": [
             {"type": "ModelRenderer", "fields": {"model": "Car", "castShadows": false}}]},
          {"id": "hub", "parent": "#car", "transform": {"position": [-1, 0, 2]}},
          {"id": "pivot", "name": "WheelFL", "parent": "#hub"}
        ]})"));
    // Hub and pivot hang below the car and the model's nodes do too, so the car stays the only
    // root.
    ASSERT_EQ(world.roots().size(), 1u);
    SceneObject* car = world.roots()[0].get();
    auto* placer = car->GetComponent<ModelRenderer>();
    ASSERT_NE(placer, nullptr);

    // The scene object is "car" and the model's root node is "Car": the two names differ only in
    // case, and the second must appear as a child of the first.
    SceneObject* root = Child(*car, "Car");
    ASSERT_NE(root, nullptr) << "the model's root node is a child object";
    SceneObject* body = Child(*root, "Body");
    ASSERT_NE(body, nullptr) << "and its children are its children";
    EXPECT_EQ(placer->FindNode("Body"), body);
    EXPECT_EQ(body->layer(), 9) << "made nodes take the model object's layer";
    EXPECT_NEAR(body->transform().localPosition().y, 0.5f, 1e-4f);
    ASSERT_EQ(RenderersOn(*body), 2) << "one renderer for each part of the node's mesh";
    // The list keeps the order of the mesh's parts in the file, so index 0 is the paint and index
    // 1 the lamp.
    std::vector<MeshRenderer*> parts;
    body->GetComponents(parts);
    EXPECT_EQ(parts[0]->sharedMaterial->name(), "Paint");
    EXPECT_EQ(parts[1]->sharedMaterial->name(), "Lamp");
    EXPECT_FALSE(parts[0]->castShadows);
    EXPECT_TRUE(parts[0]->sharedMaterial->doubleSided);
    // The lamp glows three times over, and the factor must arrive whole: an emission cut off at 1
    // would fail here.
    EXPECT_NEAR(parts[1]->sharedMaterial->emission.x, 3.0f, 1e-4f);
    EXPECT_LT(parts[1]->sharedMaterial->color.a, 1.0f);

    // The node is found through the model although it sits under the hub, outside the model's own
    // "Car" branch. The scene gives the pivot no position, so it stays at zero within the hub,
    // which itself stands at (-1, 0, 2).
    SceneObject* pivot = placer->FindNode("WheelFL");
    ASSERT_NE(pivot, nullptr);
    EXPECT_EQ(pivot->parent(), Child(*car, "hub")) << "the scene's object keeps its place";
    EXPECT_EQ(pivot->transform().localPosition(), engine::Vec3(0)) << "and its transform";
    EXPECT_EQ(RenderersOn(*pivot), 1);
    EXPECT_EQ(Child(*root, "WheelFL"), nullptr) << "no second wheel is made";

    // Only now does the car become active and a frame run; the body, made while its owner was off,
    // has to become active together with it.
    car->SetActive(true);
    world.Step(0.02f);
    EXPECT_TRUE(body->activeInHierarchy());
}

// The object's name does not match the node's, so the match by name cannot apply and the
// nodeObjects pair alone joins them. FindNode still answers to the node's name "Body", while the
// world knows the object only as "paint-me", at its own (0, 2, 0).
TEST_F(ModelProject, ANodeBoundToAnObjectLandsThereAndTheObjectKeepsItsName) {
    World world;
    ASSERT_TRUE(Load(world, R"({
        "models": {"Car": {"path": "data/models/car.glb"}},
        "objects": [
          {"id": "car", "components": [{"type": "ModelRenderer", "fields": {"model": "Car",
             "nodeObjects": [{"node": "Body", "object": "#paint-me"}]}}]},
          {"id": "paint-me", "parent": "#car", "transform": {"position": [0, 2, 0]}}
        ]})"));
    SceneObject* body = world.Find("paint-me");
    ASSERT_NE(body, nullptr) << "the bound object keeps its own name";
    EXPECT_EQ(world.roots()[0]->GetComponent<ModelRenderer>()->FindNode("Body"), body);
    EXPECT_EQ(RenderersOn(*body), 2);
    EXPECT_EQ(body->transform().localPosition(), engine::Vec3(0, 2, 0));
    EXPECT_EQ(world.Find("Body"), nullptr) << "and no second body is made";
}

TEST_F(ModelProject, AStaticModelKeepsTheNodesOnTheScenesObjectsOutOfTheScenery) {
    World world;
    ASSERT_TRUE(Load(world, R"({
        "models": {"Car": {"path": "data/models/car.glb"}},
        "objects": [
          {"id": "car", "components": [{"type": "ModelRenderer", "fields": {"model": "Car",
             "isStatic": true, "drawDistance": 45,
             "nodeObjects": [{"node": "Body", "object": "#switched"}]}}]},
          {"id": "switched", "parent": "#car"}
        ]})"));
    // True only when the object has at least one renderer and all of them are static. The check
    // for an empty list matters for the body below: without it, a body that received no renderers
    // would also answer false and pass for the wrong reason.
    const auto staticOn = [](const SceneObject& o) {
        std::vector<MeshRenderer*> renderers;
        o.GetComponents(renderers);
        EXPECT_FALSE(renderers.empty()) << o.name();
        bool all = !renderers.empty();
        for (const MeshRenderer* r : renderers)
            all = all && r->isStatic;
        return all;
    };
    SceneObject* body = world.Find("switched");
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(staticOn(*body)) << "the body lands on an object the game may switch";
    // "switched" is a child of the car, so the car is roots()[0] and carries the model.
    const ModelRenderer& model = *world.roots()[0]->GetComponent<ModelRenderer>();
    ASSERT_NE(model.FindNode("WheelFL"), nullptr);
    EXPECT_TRUE(staticOn(*model.FindNode("WheelFL"))) << "the wheel the model made itself";
    // The model's draw distance reaches every part.
    EXPECT_EQ(model.FindNode("WheelFL")->GetComponent<MeshRenderer>()->drawDistance, 45.0f);
    // Unlike isStatic, the draw distance also applies to parts that landed on the scene's own
    // object.
    EXPECT_EQ(body->GetComponent<MeshRenderer>()->drawDistance, 45.0f);
}

// Covers two ways to a copy: one of an object in the running scene whose model is already placed,
// and one of a template. In both, a part must be there once, neither missing nor doubled.
TEST_F(ModelProject, CopiesOfPlacedModelsAndOfTemplatesCarryEachPartOnce) {
    World world;
    ASSERT_TRUE(Load(world, R"({
        "models": {"Car": {"path": "data/models/car.glb"}},
        "objects": [{"id": "car", "components": [{"type": "ModelRenderer", "fields": {"model": "Car"}}]}],
        "templates": [
          {"id": "traffic", "components": [{"type": "ModelRenderer", "fields": {"model": "Car"}}]},
          {"id": "wheel", "name": "WheelFL", "parent": "#traffic"}
        ]})"));
    SceneObject* car = world.Find("car");
    SceneObject& copy = world.Instantiate(*car);
    auto* copied = copy.GetComponent<ModelRenderer>();
    ASSERT_NE(copied->FindNode("Body"), nullptr);
    // The copy's node lookup must lead into its own tree; if it still pointed at the original's
    // body, changes meant for the copy would show on the first car.
    EXPECT_NE(copied->FindNode("Body"), car->GetComponent<ModelRenderer>()->FindNode("Body"));
    EXPECT_EQ(RenderersOn(*copied->FindNode("Body")), 2);
    // One child is the "Car" root that came with the copy. Placing the model again would add
    // another and make this 2.
    EXPECT_EQ(copy.childCount(), 1);

    SceneObject& traffic = world.Instantiate(*world.templates()[0]);
    auto* placed = traffic.GetComponent<ModelRenderer>();
    ASSERT_NE(placed->FindNode("WheelFL"), nullptr);
    EXPECT_EQ(placed->FindNode("WheelFL")->parent(), &traffic) << "the template's own pivot";
    EXPECT_EQ(RenderersOn(*placed->FindNode("WheelFL")), 1);
}

TEST_F(ModelProject, AMissingOrBrokenFileWritesOneLineAndDrawsNothing) {
    // A GLB header holds the magic word, the version and the total length, four bytes each with
    // the low byte first. This one promises 99 bytes, but the file ends after the 12 of the
    // header.
    Write("data/models/broken.glb", {'g', 'l', 'T', 'F', 2, 0, 0, 0, 99, 0, 0, 0});
    World world;
    // The capture starts before Load, so lines written while the models are placed are counted as
    // well as those from the step.
    engine::LogCapture log;
    // Load succeeds: a model file that cannot be used does not make the scene text faulty. Its
    // fault goes to the log and not to the error list, which Load would turn into test failures.
    ASSERT_TRUE(Load(world, R"({
        "models": {"Gone": {"path": "data/models/gone.glb"},
                   "Broken": {"path": "data/models/broken.glb"}},
        "objects": [
          {"id": "a", "components": [{"type": "ModelRenderer", "fields": {"model": "Gone"}}]},
          {"id": "b", "components": [{"type": "ModelRenderer", "fields": {"model": "Broken"}}]}
        ]})"));
    // A frame runs before counting, so a line repeated on the next update would push the counts
    // above 1.
    world.Step(0.02f);
    EXPECT_EQ(log.CountContaining("model 'Gone' (data/models/gone.glb) cannot be read"), 1);
    EXPECT_EQ(log.CountContaining("model 'Broken' (data/models/broken.glb)"), 1);
    EXPECT_EQ(log.CountContaining("it draws nothing"), 2);
    EXPECT_EQ(world.Find("a")->childCount(), 0);
    EXPECT_EQ(world.Find("b")->childCount(), 0);
}

TEST_F(ModelProject, AFileIsReadOnceUntilItChanges) {
    const fs::path file = m_root / "data/models/car.glb";
    std::string error, warning;
    const auto first = engine::LoadModelFile(file, error, warning);
    ASSERT_TRUE(first) << error;
    // Nothing changed on disk, so the second call must hand back the same model as the first.
    EXPECT_EQ(engine::LoadModelFile(file, error, warning), first);
    artkit::GlbDocument bigger = testing_models::LittleCar();
    // The spare node hangs under node 0 and joins Car, Body and WheelFL, which makes the 4 nodes
    // expected below. It changes the file's length as well as its time.
    bigger.nodes.push_back(testing_models::Node("Spare", 0));
    Write("data/models/car.glb", artkit::WriteGlb(bigger));
    const auto second = engine::LoadModelFile(file, error, warning);
    ASSERT_TRUE(second) << error;
    EXPECT_EQ(second->nodes.size(), 4u);
}

// These scene texts are refused for what they say, so no project folder or model file is set up.
TEST(ModelScenes, ModelEntriesAndMeshFieldsAreChecked) {
    // `file` is a whole scene text with a single fault, and `line` is a part of the error it must
    // give; some cases leave out the end of the message.
    struct Case {
        const char* file;
        const char* line;
    };
    const Case cases[] = {
        {R"({"models": {"M": {"path": "../outside.glb"}}})",
         "models.json: /models/M/path: expected a .glb or .gltf file inside the project"},
        {R"({"models": {"M": {"path": "data/models/car.obj"}}})",
         "models.json: /models/M/path: expected a .glb or .gltf file"},
        {R"({"models": {"M": {}}})", "models.json: /models/M: a model needs a \"path\""},
        {R"({"models": {"M": {"path": "data/m.glb", "scale": 2}}})",
         "models.json: /models/M/scale: unknown key \"scale\"; expected path"},
        {R"({"objects": [{"id": "a", "components": [{"type": "ModelRenderer", "fields": {"model": "N"}}]}]})",
         "models.json: /objects/0/components/0/fields/model: no entry \"N\" in \"models\""},
        {R"({"objects": [{"id": "a", "components": [{"type": "MeshRenderer", "fields": {"mesh": "x"}}]}]})",
         "/fields/mesh: a mesh comes from a model and cannot be named in a scene file"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        EXPECT_FALSE(engine::PrepareSceneText(c.file, "models.json", errors)) << c.file;
        // An ASSERT, because the next check reads errors[0]. Exactly one also means that a fault
        // brings no follow-up errors with it.
        ASSERT_EQ(errors.size(), 1u) << c.file;
        EXPECT_NE(errors[0].find(c.line), std::string::npos) << errors[0];
    }
}

}  // namespace
