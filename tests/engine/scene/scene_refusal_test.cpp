// Broken scene files are refused whole: one error line per fault, each naming the file, the
// JSON path and what was expected, and nothing of the file is built or run.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/scene/scene_file.hpp"
#include "tests/engine/scene/scene_test_types.hpp"

namespace {

using engine::World;

// A probe on "a" with the given fields, beside "b" (a probe) and "d" (a DemoLog).
std::string Probe(const std::string& fields) {
    // The fields text is pasted in as raw JSON, so callers pass a whole object with its braces.
    // "a" comes first and holds one component, so field faults have paths under
    // /objects/0/components/0/fields. "b" and "d" give the reference cases real targets:
    // "#b/TestProbe" resolves, while "#d/TestProbe" names an object that exists but lacks that
    // type.
    return R"({"objects": [{"id": "a", "components": [{"type": "TestProbe", "fields": )" + fields +
           R"(}]}, {"id": "b", "components": [{"type": "TestProbe"}]},
               {"id": "d", "components": [{"type": "DemoLog"}]}]})";
}

// A button on "a" bound with the given listener, beside "b" (a probe).
std::string Listener(const std::string& listener) {
    // The listener becomes the one element of the onClick array, which is why the expected paths
    // run through fields/onClick/0. Its usual target "b" is a TestProbe, so the operations it can
    // name are those listed in Probe::Describe.
    return R"({"objects": [{"id": "a", "components": [{"type": "Button", "fields": {"onClick": [)" +
           listener + R"(]}}]}, {"id": "b", "components": [{"type": "TestProbe"}]}]})";
}

// One broken file and the lines it must produce. The number of lines is checked too, so a row
// lists every line logged for its file, not a sample. An entry may leave out the start of the
// path, as "fields/count:" does, because it is matched as a substring.
struct Case {
    const char* what;
    std::string file;
    std::vector<std::string> lines;  // each expected line, as a part of it
};

TEST(SceneRefusal, EachFaultGivesOneLineWithFilePathAndWhatWasExpected) {
    // Positions in JSON errors count from 1: in the second line of the first row, the text before
    // the stray } fills columns 1 to 9, so the error is at column 10. The number rows lie just
    // outside their types: 3000000000 is above 2147483647, and 1e39 is above the largest float,
    // about 3.4e38. A parent cycle gives one line although two objects take part in it. The last
    // row has four faults in two objects, so the loader must go on after the first.
    const Case cases[] = {
        {"not JSON",
         "{\"objects\": [\n  {\"id\": }",
         {"bad.json: /: not valid JSON at line 2, column 10"}},
        {"not an object",
         "[1, 2]",
         {"bad.json: /: expected an object with \"objects\", got an array"}},
        {"unknown section",
         R"({"objets": []})",
         {"bad.json: /objets: unknown section \"objets\" (did you mean \"objects\"?)"}},
        {"unknown type",
         R"({"objects": [{"id": "a", "components": [{"type": "TestProb"}]}]})",
         {"bad.json: /objects/0/components/0/type: unknown component type \"TestProb\" (did "
          "you mean \"TestProbe\"?); expected a registered component type"}},
        {"a Transform component",
         R"({"objects": [{"id": "a", "components": [{"type": "Transform"}]}]})",
         {"/objects/0/components/0/type: every object has its Transform already"}},
        {"unknown field",
         Probe(R"({"cont": 1})"),
         {"/objects/0/components/0/fields/cont: TestProbe has no field \"cont\" (did you mean "
          "\"count\"?); expected one of: enabled, flag, count"}},
        {"unknown object key",
         R"({"objects": [{"id": "a", "colour": 1}]})",
         {"/objects/0/colour: unknown key \"colour\"; expected id, name, tag"}},
        {"wrong kind",
         Probe(R"({"count": "three"})"),
         {"/objects/0/components/0/fields/count: expected an int, got a string"}},
        {"int out of range",
         Probe(R"({"count": 3000000000})"),
         {"fields/count: expected an int, got an integer outside the range of an int"}},
        {"float beyond a float",
         Probe(R"({"speed": 1e39})"),
         {"fields/speed: expected a float, got a number"}},
        {"vector of two",
         Probe(R"({"offset": [1, 2]})"),
         {"fields/offset: expected a 3D vector [x, y, z] of three numbers, got an array of 2"}},
        {"wrong kind inside an array",
         Probe(R"({"prices": [1, "two"]})"),
         {"fields/prices/1: expected a float, got a string"}},
        {"unknown enum name",
         Probe(R"({"mood": "grumpy"})"),
         {"fields/mood: expected one of \"calm\", \"angry\", got \"grumpy\""}},
        {"layer mask layer 32",
         Probe(R"({"mask": [32]})"),
         {"fields/mask: expected a list of layers from 0 to 31"}},
        {"record with an unknown field",
         Probe(R"({"entries": [{"chanse": 1}]})"),
         {"fields/entries/0/chanse: TestEntry has no field \"chanse\""}},
        {"duplicate id",
         R"({"objects": [{"id": "a"}, {"id": "a"}]})",
         {"/objects/1/id: duplicate id \"a\" (first at /objects/0); expected a unique id"}},
        {"missing id", R"({"objects": [{"name": "x"}]})", {"/objects/0: the object has no \"id\""}},
        {"id with a slash",
         R"({"objects": [{"id": "a/b"}]})",
         {"/objects/0/id: expected an id of letters, digits"}},
        {"reference to nothing",
         Probe(R"({"other": "#nobody"})"),
         {"fields/other: \"#nobody\" refers to no object in this file; expected the id of an "
          "object or template"}},
        {"component the object lacks",
         Probe(R"({"peer": "#d/TestProbe"})"),
         {"fields/peer: \"#d\" has no TestProbe component"}},
        {"component of the wrong type",
         Probe(R"({"peer": "#d/DemoLog"})"),
         {"fields/peer: \"#d/DemoLog\" is a DemoLog; expected a TestProbe"}},
        {"component where an object belongs",
         Probe(R"({"other": "#b/TestProbe"})"),
         {"fields/other: expected an object reference \"#id\" or null, got a component "
          "reference"}},
        {"object where a component belongs",
         Probe(R"({"peer": "#b"})"),
         {"fields/peer: expected a component reference \"#id/Type\" or null"}},
        {"unknown material",
         Probe(R"({"paint": "Gold"})"),
         {"fields/paint: no entry \"Gold\" in \"materials\""}},
        {"unknown shader",
         R"({"materials": {"M": {"shader": "Shiny"}}})",
         {"/materials/M/shader: expected a shader the renderer knows: \"Standard\""}},
        {"texture too large",
         R"({"textures": {"T": {"width": 100000}}})",
         {"/textures/T/width: expected a size in pixels from 1 to 8192"}},
        {"image path outside the project",
         R"({"textures": {"T": {"content": "image", "imagePath": "../../etc/passwd"}}})",
         {"/textures/T/imagePath: expected a relative path inside the project"}},
        {"layer out of range",
         R"({"objects": [{"id": "a", "layer": 32}]})",
         {"/objects/0/layer: expected a layer from 0 to 31"}},
        {"parent cycle",
         R"({"objects": [{"id": "a", "parent": "#b"}, {"id": "b", "parent": "#a"}]})",
         {"parent cycle \"a\" -> \"b\" -> \"a\"; expected a parent chain that ends at a root"}},
        {"own parent",
         R"({"objects": [{"id": "a", "parent": "#a"}]})",
         {"/objects/0/parent: parent cycle \"a\" -> \"a\""}},
        {"parent that is nothing",
         R"({"objects": [{"id": "a", "parent": "#z"}]})",
         {"/objects/0/parent: \"#z\" refers to no object in this file"}},
        {"scene object under a template",
         R"({"objects": [{"id": "a", "parent": "#t"}], "templates": [{"id": "t"}]})",
         {"/objects/0/parent: a scene object's parent must be a scene object"}},
        {"unknown operation",
         Listener(R"({"target": "#b/TestProbe", "op": "Pong"})"),
         {"fields/onClick/0/op: TestProbe has no operation \"Pong\" (did you mean \"Ping\"?); "
          "expected one of: Ping, Add, Scale, Name, Pick, Toggle"}},
        {"argument of the wrong kind",
         Listener(R"({"target": "#b/TestProbe", "op": "Add", "arg": "three"})"),
         {"fields/onClick/0/arg: TestProbe.Add takes an int argument; got a string"}},
        {"missing argument",
         Listener(R"({"target": "#b/TestProbe", "op": "Add"})"),
         {"fields/onClick/0: TestProbe.Add takes an int argument; expected an \"arg\""}},
        {"argument for an operation without one",
         Listener(R"({"target": "#b/TestProbe", "op": "Ping", "arg": 1})"),
         {"fields/onClick/0/arg: TestProbe.Ping takes no argument; expected no \"arg\""}},
        {"listener target that is an object",
         Listener(R"({"target": "#b", "op": "Ping"})"),
         {"fields/onClick/0/target: expected a component reference \"#id/Type\""}},
        {"several faults, one line each",
         R"({"objects": [{"id": "a", "layer": -1, "components": [{"type": "Nope"}]},
                         {"id": "a", "active": 1}]})",
         {"/objects/0/layer:", "/objects/0/components/0/type: unknown component type",
          "/objects/1/id: duplicate id", "/objects/1/active: expected true or false"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World world;
        // The counter is static and other tests raise it too, so it starts from zero for each row.
        // The scope is spelled out because plain Probe in this file is the function above.
        scene_test::Probe::awakes = 0;
        // Created before the load so that its lines are captured; a new one per row keeps the
        // counts apart.
        engine::LogCapture log;
        EXPECT_FALSE(engine::LoadSceneText(world, c.file, "bad.json"));
        EXPECT_EQ(world.objectCount(), 0) << "nothing of a refused file is built";
        EXPECT_EQ(scene_test::Probe::awakes, 0);
        // An exact count catches follow-on errors as well as missing ones. ASSERT also guards the
        // front() call in the message below, which needs at least one line. A mismatch ends the
        // whole test, so later rows do not run.
        ASSERT_EQ(log.lines().size(), c.lines.size());
        for (const auto& line : log.lines()) {
            EXPECT_EQ(line.level, engine::LogLevel::Error);
            // With start position 0, rfind can match only at the very beginning, so this is a
            // starts-with test: 0 on a match, npos otherwise. The slash opens the JSON path; for a
            // fault in the root it is the whole path.
            EXPECT_EQ(line.text.rfind("bad.json: /", 0), 0u) << line.text;
        }
        // Each fragment must occur in one line and no more, so a new row needs text specific
        // enough not to match a second line of the same file.
        for (const std::string& wanted : c.lines)
            EXPECT_EQ(log.CountContaining(wanted), 1)
                << "wanted: " << wanted << "\nfirst line: " << log.lines().front().text;
    }
}

TEST(SceneRefusal, ErrorLinesNeverQuoteTheFilesStringValues) {
    // A string value may be a secret (a bonus code): faults name keys and kinds, never values.
    const std::string secret = "qzt250wpesox";
    // Three ways a value could leak: a value of the wrong kind for a known field, a value under a
    // field TestProbe does not have, and text that breaks off right after the string, so that the
    // JSON itself is invalid.
    const std::string files[] = {
        Probe(R"({"count": ")" + secret + R"("})"),
        Probe(R"({"cdg": ")" + secret + R"("})"),
        R"({"objects": [{"id": "a", "components": [{"type": "TestProbe", "fields": {"label": ")" +
            secret + "\"",
    };
    for (const auto& file : files) {
        World world;
        engine::LogCapture log;
        EXPECT_FALSE(engine::LoadSceneText(world, file, "bad.json"));
        // Without this the loop below would pass on an empty log and prove nothing.
        ASSERT_FALSE(log.lines().empty());
        for (const auto& line : log.lines())
            EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
    }
}

TEST(SceneRefusal, AFloodOfFaultsIsCutShortWithANote) {
    std::string file = R"({"objects": [)";
    // All 300 objects share one id, so the first is fine and the other 299 are duplicates, well
    // past the limit of 200. The comma is left out before the first element, since a leading comma
    // would make the file invalid JSON and give a different fault.
    for (int i = 0; i < 300; ++i)
        file += std::string(i ? "," : "") + R"({"id": "x"})";
    file += "]}";
    World world;
    engine::LogCapture log;
    EXPECT_FALSE(engine::LoadSceneText(world, file, "bad.json"));
    // 200 listed faults plus the closing note; the other 99 duplicates get no line.
    ASSERT_EQ(log.lines().size(), 201u);
    EXPECT_EQ(log.lines().back().text,
              "bad.json: more faults follow; only the first 200 are listed");
}

}  // namespace
