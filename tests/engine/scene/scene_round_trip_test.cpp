// Scene files to objects and back to values: one case per field kind, the object keys, and the
// hooks seeing a complete scene.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/log.hpp"
#include "engine/core/registration.hpp"
#include "engine/core/world.hpp"
#include "engine/render/material.hpp"
#include "engine/scene/demo_components.hpp"
#include "engine/scene/scene_file.hpp"
#include "tests/engine/scene/scene_test_types.hpp"

namespace {

using engine::SceneObject;
using engine::Vec3;
using engine::World;
using scene_test::Probe;

// Object "a" carries a TestProbe with `fields`; "b" a plain TestProbe; "c" a DemoLog and then a
// TestProbeChild; the file defines one texture, one material and one audio clip.
std::string SceneWith(const std::string& fields) {
    // References use ids while World::Find uses names, so "b" and "c" have names that differ from
    // their ids: "#b" in a field must lead to the object found as "Bee". "a" has no name and is
    // still looked up as "a", so its id stands in for the name.
    return R"({
      "textures": {"Checker": {"width": 16, "height": 8, "content": "checker", "cellSize": 4}},
      "materials": {"Paint": {"shader": "Standard", "color": [1, 0, 0], "mainTexture": "Checker",
                              "floats": {"_Metallic": 0.25}}},
      "audioClips": {"Horn": {"sound": "horn", "length": 0.5}},
      "objects": [
        {"id": "a", "components": [{"type": "TestProbe", "fields": )" +
           fields + R"(}]},
        {"id": "b", "name": "Bee", "components": [{"type": "TestProbe"}]},
        {"id": "c", "name": "Sea", "components": [{"type": "DemoLog"}, {"type": "TestProbeChild"}]}
      ]})";
}

// The name must belong to an active object that carries a Probe, since both pointers are
// dereferenced. EXPECT is used because ASSERT returns without a value and cannot stand in a
// function that returns a reference.
Probe& ProbeOn(World& world, const char* name) {
    SceneObject* o = world.Find(name);
    EXPECT_NE(o, nullptr) << name;
    return *o->GetComponent<Probe>();
}

// Turning a vector goes through rounded float arithmetic, so results are compared by distance with
// a small tolerance and not for equality.
bool Near(Vec3 a, Vec3 b) {
    return engine::math::Distance(a, b) < 1e-4f;
}

TEST(SceneRoundTrip, EveryFieldKindReadsBackWhatTheFileSays) {
    // The check gets the loaded world as well as the probe, so that references can be compared
    // with the objects they should reach.
    struct Case {
        const char* kind;
        const char* fields;
        std::function<void(World&, const Probe&)> check;
    };
    // 4294967295 has all 32 bits set and does not fit a signed int, so the number form of a mask
    // has to be read as unsigned. Values such as 0.25 and 2.5 are exact in binary, so the exact
    // comparisons of colours and arrays hold.
    const Case cases[] = {
        {"bool", R"({"flag": true})", [](World&, const Probe& p) { EXPECT_TRUE(p.flag); }},
        {"int", R"({"count": -42})", [](World&, const Probe& p) { EXPECT_EQ(p.count, -42); }},
        {"float from a number", R"({"speed": 2.5})",
         [](World&, const Probe& p) { EXPECT_FLOAT_EQ(p.speed, 2.5f); }},
        {"float from an integer", R"({"speed": 3})",
         [](World&, const Probe& p) { EXPECT_FLOAT_EQ(p.speed, 3.0f); }},
        {"string", R"({"label": "Olá, ação"})",
         [](World&, const Probe& p) { EXPECT_EQ(p.label, "Olá, ação"); }},
        {"3D vector", R"({"offset": [1, -2, 3.5]})",
         [](World&, const Probe& p) {
             EXPECT_TRUE(Near(p.offset, {1, -2, 3.5f}));
         }},
        {"rotation as Euler angles", R"({"turn": [0, 90, 0]})",
         [](World&, const Probe& p) {
             // The rotation is checked by what it does to a vector. Reading the angles as radians
             // or turning the other way would miss kRight, so this fixes both the unit and the
             // direction.
             EXPECT_TRUE(Near(p.turn * engine::math::kForward, engine::math::kRight))
                 << "a positive turn about up goes from forward toward right";
         }},
        {"colour of three", R"({"tint": [0.5, 0.25, 0]})",
         [](World&, const Probe& p) {
             // Three numbers leave alpha at 1, that is opaque.
             EXPECT_EQ(p.tint, (engine::Color{0.5f, 0.25f, 0, 1}));
         }},
        {"colour of four", R"({"tint": [0, 0, 1, 0.5]})",
         [](World&, const Probe& p) {
             EXPECT_EQ(p.tint, (engine::Color{0, 0, 1, 0.5f}));
         }},
        {"layer mask as a number", R"({"mask": 4294967295})",
         [](World&, const Probe& p) { EXPECT_EQ(p.mask.value, 0xFFFFFFFFu); }},
        {"layer mask as layers", R"({"mask": [0, 11, 31]})",
         [](World&, const Probe& p) {
             // Layer n sets bit n: 0, 11 and 31 give 1 + 2048 + 2147483648, or 0x80000801. The
             // shifts are unsigned because bit 31 is the sign bit of an int.
             EXPECT_EQ(p.mask.value, (1u << 0) | (1u << 11) | (1u << 31));
         }},
        {"object reference", R"({"other": "#b"})",
         [](World& w, const Probe& p) { EXPECT_EQ(p.other.get(), w.Find("Bee")); }},
        {"transform reference", R"({"where": "#b/Transform"})",
         [](World& w, const Probe& p) { EXPECT_EQ(p.where.get(), &w.Find("Bee")->transform()); }},
        {"component reference", R"({"peer": "#b/TestProbe"})",
         [](World& w, const Probe& p) { EXPECT_EQ(p.peer.get(), &ProbeOn(w, "Bee")); }},
        {"component reference by a base type finds the subclass", R"({"peer": "#c/TestProbe"})",
         [](World& w, const Probe& p) {
             // "c" has no plain TestProbe, only a TestProbeChild, so the lookup must accept a
             // derived type. The cast is non-null only when the component really is a ProbeChild.
             EXPECT_NE(dynamic_cast<scene_test::ProbeChild*>(p.peer.get()), nullptr);
         }},
        {"reference to a base-class field", R"({"anyBehaviour": "#c/DemoLog"})",
         [](World& w, const Probe& p) {
             EXPECT_EQ(p.anyBehaviour.get(), w.Find("Sea")->GetComponent<engine::DemoLog>());
         }},
        {"null reference", R"({"other": null, "peer": null})",
         [](World&, const Probe& p) { EXPECT_FALSE(p.other || p.peer); }},
        {"material with its texture", R"({"paint": "Paint"})",
         [](World&, const Probe& p) {
             // ASSERT inside a check returns from the lambda only: it guards the dereferences
             // below, and the loop still goes on to the next row.
             ASSERT_TRUE(p.paint);
             EXPECT_EQ(p.paint->name(), "Paint");
             EXPECT_EQ(p.paint->shader(), "Standard");
             EXPECT_FLOAT_EQ(p.paint->GetFloat("_Metallic"), 0.25f);
             EXPECT_FLOAT_EQ(p.paint->GetFloat("_Glossiness"), 0.5f) << "the shader's default";
             ASSERT_TRUE(p.paint->mainTexture);
             EXPECT_EQ(p.paint->mainTexture->width, 16);
         }},
        {"texture", R"({"picture": "Checker"})",
         [](World&, const Probe& p) {
             ASSERT_TRUE(p.picture);
             EXPECT_EQ(p.picture->content, engine::TextureContent::Checker);
             EXPECT_EQ(p.picture->cellSize, 4);
         }},
        {"audio clip", R"({"sound": "Horn"})",
         [](World&, const Probe& p) {
             ASSERT_TRUE(p.sound);
             EXPECT_EQ(p.sound->sound, engine::GeneratedSound::Horn);
             EXPECT_FLOAT_EQ(p.sound->length, 0.5f);
         }},
        {"enum", R"({"mood": "angry"})",
         [](World&, const Probe& p) { EXPECT_EQ(p.mood, scene_test::Mood::Angry); }},
        {"array of floats", R"({"prices": [1500, 2.5, 0]})",
         [](World&, const Probe& p) {
             EXPECT_EQ(p.prices.items(), (std::vector<float>{1500, 2.5f, 0}));
         }},
        {"array of references", R"({"objects": ["#b", null, "#c"]})",
         [](World& w, const Probe& p) {
             // The null keeps its slot, so "#c" stays at index 2 and does not move up to 1.
             ASSERT_EQ(p.objects.size(), 3);
             EXPECT_EQ(p.objects[0].get(), w.Find("Bee"));
             EXPECT_FALSE(p.objects[1]);
             EXPECT_EQ(p.objects[2].get(), w.Find("Sea"));
         }},
        {"array of records with arrays inside",
         R"({"entries": [{"object": "#b", "chance": 0.5, "weights": [1, 2]}, {"chance": 0.25}]})",
         [](World& w, const Probe& p) {
             ASSERT_EQ(p.entries.size(), 2);
             EXPECT_EQ(p.entries[0].object.get(), w.Find("Bee"));
             EXPECT_FLOAT_EQ(p.entries[0].chance, 0.5f);
             EXPECT_EQ(p.entries[0].weights.items(), (std::vector<int>{1, 2}));
             // The second record leaves out "object", which gives an empty reference and not the
             // one from the record before.
             EXPECT_FALSE(p.entries[1].object);
             EXPECT_FLOAT_EQ(p.entries[1].chance, 0.25f);
         }},
        {"array of colours", R"({"colors": [[1, 0, 0], [0, 1, 0, 0.5]]})",
         [](World&, const Probe& p) {
             ASSERT_EQ(p.colors.size(), 2);
             EXPECT_EQ(p.colors[1], (engine::Color{0, 1, 0, 0.5f}));
         }},
        {"array of materials", R"({"paints": ["Paint", null, "Paint"]})",
         [](World&, const Probe& p) {
             ASSERT_EQ(p.paints.size(), 3);
             EXPECT_TRUE(p.paints[0] && !p.paints[1]);
             EXPECT_EQ(p.paints[0].get(), p.paints[2].get()) << "one entry, one shared material";
         }},
        {"array of transforms", R"({"icons": ["#b/Transform", "#c/Transform"]})",
         [](World& w, const Probe& p) {
             ASSERT_EQ(p.icons.size(), 2);
             EXPECT_EQ(p.icons[1].get(), &w.Find("Sea")->transform());
         }},
        {"inherited field", R"({"enabled": false})",
         [](World&, const Probe& p) { EXPECT_FALSE(p.enabled()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        World world;
        engine::LogCapture log;
        // ASSERT ends the test at the first file that fails to load, with the first logged line as
        // the message.
        ASSERT_TRUE(engine::LoadSceneText(world, SceneWith(c.fields), "case.json"))
            << (log.lines().empty() ? "" : log.lines().front().text);
        SceneObject* a = world.Find("a");
        ASSERT_NE(a, nullptr);
        c.check(world, *a->GetComponent<Probe>());
        // A good file must log nothing at all. The front() call is evaluated only when the
        // expectation fails, and then the log has a line.
        EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
    }
}

TEST(SceneRoundTrip, ObjectKeysGiveNameTagLayerActiveFlagTransformAndParent) {
    World world;
    // kid2 is listed before its parent, so a parent may be named before it is defined. It also
    // stands before kid1, which settles the order of the children checked below.
    ASSERT_TRUE(engine::LoadSceneText(world, R"({"objects": [
        {"id": "kid2", "name": "Second", "parent": "#root"},
        {"id": "root", "name": "Root", "tag": "Player", "layer": 11,
         "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]}},
        {"id": "kid1", "name": "First", "parent": "#root", "active": false,
         "transform": {"position": [0, 0, 1]}}
      ]})"));
    SceneObject* root = world.FindWithTag("Player");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "Root");
    EXPECT_EQ(root->layer(), 11);
    EXPECT_TRUE(Near(root->transform().position(), {1, 2, 3}));
    ASSERT_EQ(root->childCount(), 2);
    EXPECT_EQ(root->child(0)->name(), "Second") << "children keep the file's order";
    SceneObject* first = root->child(1);
    EXPECT_FALSE(first->activeSelf());
    // The local (0, 0, 1) is scaled by 2 to (0, 0, 2), turned 90 degrees about up to (2, 0, 0),
    // then moved by the parent's (1, 2, 3) to (3, 2, 3).
    EXPECT_TRUE(Near(first->transform().position(), {1 + 2, 2, 3}))
        << "local position turned and scaled by the parent";
    EXPECT_EQ(world.Find("First"), nullptr) << "inactive objects are not found";
}

// Reads its partner's field in Awake: the scene must be complete by then.
class Reader : public engine::Behaviour {
  public:
    engine::Ref<Probe> partner;
    // Tells the outcomes apart: -1 means Awake never ran, -2 that it ran with the reference still
    // empty, and otherwise this is the partner's count at that moment.
    int seen = -1;
    void Awake() override { seen = partner ? partner->count : -2; }
    static void Describe(engine::TypeBuilder<Reader>& t) { t.Field("partner", &Reader::partner); }
};
// Built during static initialisation, before the tests run, so that the file below can name the
// type as "TestSceneReader".
const engine::Registration<Reader> kReader("TestSceneReader");

TEST(SceneRoundTrip, AwakeRunsOnlyOnceEveryFieldAndReferenceOfTheFileIsSet) {
    World world;
    // "early" comes first and points forward to "late". Waking each object as soon as it is read
    // would leave -2 in seen, since "late" would not exist yet; 7 needs both the reference and the
    // partner's count to be set before this Awake.
    ASSERT_TRUE(engine::LoadSceneText(world, R"({"objects": [
        {"id": "early", "components": [{"type": "TestSceneReader", "fields": {"partner": "#late/TestProbe"}}]},
        {"id": "late", "components": [{"type": "TestProbe", "fields": {"count": 7}}]}
      ]})"));
    EXPECT_EQ(world.Find("early")->GetComponent<Reader>()->seen, 7);
}

}  // namespace
