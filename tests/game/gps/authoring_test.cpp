// The two ways a scene gets its road graph: authored as PointEdit children turned into `points`
// by LoadGPSData, or `points` given directly as scene data (through the registry).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"
#include "game/gps/PointEdit.hpp"
#include "tests/game/gps/gps_test_support.hpp"

namespace {

using engine::Vec3;

// The world comes first because the initialisers of gpsObject and gps run in declaration order and
// need it. The pointers in edits are borrowed from the world, which has to outlive their use.
struct Authored {
    engine::World world;
    engine::SceneObject& gpsObject = world.CreateObject("gps");
    game::GPS& gps = gpsObject.AddComponent<game::GPS>();
    std::vector<game::PointEdit*> edits;

    // A child with a PointEdit at `position`, its index its child position.
    game::PointEdit& Add(Vec3 position, int weight = 0) {
        // Name and index both come from the size before the push, so the third call makes p2 with
        // index 2. The index matches the child position as long as children are added through here
        // alone.
        auto& e = world.CreateObject("p" + std::to_string(edits.size()), &gpsObject)
                      .AddComponent<game::PointEdit>();
        e.position = position;
        e.weight = weight;
        e.index = static_cast<int>(edits.size());
        edits.push_back(&e);
        return e;
    }
    // One direction per call, so a two-way road takes two. Both numbers are positions in edits
    // without a bounds check, so the two points must have been added before.
    void Link(int from, int to) { edits[from]->neighbours.push_back(edits[to]); }
};

std::vector<int> Neighbours(const game::Point& p) {
    return p.neighbours.items();
}

TEST(Authoring, LoadGPSDataTurnsThePointEditChildrenIntoPoints) {
    Authored a;
    a.Add({0, 0, 0});
    a.Add({5, 1, 0}, 2);
    a.Add({5, 0, 9}, 3);
    a.Link(0, 1);
    a.Link(0, 2);
    a.Link(1, 0);
    a.Link(2, 1);
    a.edits[1]->origin = a.edits[0];  // not used

    ASSERT_TRUE(engine::registry::CallOp(a.gps, "LoadGPSData"));
    ASSERT_EQ(a.gps.points.size(), 3);
    const auto& p = a.gps.points.items();
    EXPECT_EQ(p[1].position, Vec3(5, 1, 0));
    EXPECT_EQ(p[1].weight, 2);
    EXPECT_EQ(p[1].origin, 0);
    EXPECT_EQ(Neighbours(p[0]), (std::vector<int>{1, 2}));
    EXPECT_EQ(Neighbours(p[1]), (std::vector<int>{0}));
    EXPECT_EQ(Neighbours(p[2]), (std::vector<int>{1}));

    // The stored graph is what the game routes on.
    a.world.Step(0.02f);
    // FindRoute takes pointers to nodes, so start and goal are picked from pontos(). The link from
    // 0 to 2 has no way back, so the trip from 2 to 0 has to pass through 1.
    auto nodes = a.gps.Grafo().pontos();
    EXPECT_EQ(gps_test::Indices(a.gps.Grafo(), a.gps.FindRoute(&nodes[2], &nodes[0])),
              (std::vector<int>{2, 1, 0}));
}

TEST(Authoring, NeighboursAreStoredByTheirIndexField) {
    Authored a;
    a.Add({0, 0, 0});
    a.Add({1, 0, 0});
    a.Link(0, 1);
    a.edits[1]->index = 7;  // a stale index: stored as written, with an error line
    // The capture starts after the edits and stays alive through the step below, so it sees the
    // line from the rebuild and the one from the first frame.
    engine::LogCapture log;
    a.gps.LoadGPSData();
    EXPECT_EQ(Neighbours(a.gps.points.items()[0]), (std::vector<int>{7}));
    EXPECT_EQ(log.CountContaining("has index 7"), 1);

    // At the first frame the edge outside the points is left out, with an error line.
    a.world.Step(0.02f);
    // With two points the usable indices are 0 and 1, so the 7 is dropped and point 0 is left with
    // no destination at all.
    EXPECT_TRUE(a.gps.Grafo().pontos()[0].Destinos.empty());
    EXPECT_EQ(log.CountContaining("point 0, neighbour 0 is 7, outside the 2 points"), 1);
}

TEST(Authoring, AChildWithoutPointEditOrAnEmptyNeighbourRefusesTheRebuild) {
    struct Case {
        const char* what;
        const char* line;
    };
    const Case cases[] = {{"no PointEdit", "child 1 'bare' has no PointEdit"},
                          {"empty neighbour", "neighbour 0 is empty"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Authored a;
        // A point that matches no child is put in first. A rebuild that went ahead, emptied the
        // array or stopped halfway would then show in the size or the position checked at the end.
        a.gps.points = gps_test::MakePoints({{{9, 9, 9}, {}}});
        a.Add({0, 0, 0});
        if (std::string(c.what) == "no PointEdit") {
            a.world.CreateObject("bare", &a.gpsObject);
        } else {
            a.Add({1, 0, 0});
            a.edits[0]->neighbours.push_back(nullptr);
        }
        engine::LogCapture log;
        a.gps.LoadGPSData();
        EXPECT_EQ(log.CountContaining(c.line), 1);
        ASSERT_EQ(a.gps.points.size(), 1) << "points left as they were";
        EXPECT_EQ(a.gps.points.items()[0].position, Vec3(9, 9, 9));
    }
}

TEST(Authoring, PointsGivenAsSceneDataThroughTheRegistryBuildTheGraph) {
    const engine::TypeInfo* gpsType = engine::TypeRegistry::Instance().Find("GPS");
    ASSERT_NE(gpsType, nullptr);
    const engine::FieldInfo* field = gpsType->FindField("points");
    ASSERT_NE(field, nullptr);
    ASSERT_EQ(field->kind, engine::FieldKind::Array);
    ASSERT_EQ(field->element->kind, engine::FieldKind::Record);
    const engine::TypeInfo* pointType = field->element->TargetType();
    ASSERT_NE(pointType, nullptr);
    EXPECT_EQ(pointType->name, "Point");
    std::vector<std::string> names;
    pointType->ForEachField([&](const engine::FieldInfo& f) { names.push_back(f.name); });
    EXPECT_EQ(names, (std::vector<std::string>{"origin", "neighbours", "position", "weight"}));

    // Write two points the way a scene file does: resize the array, then set each field.
    engine::World world;
    auto& object = world.CreateObject("gps");
    auto& gps = object.AddComponent<game::GPS>();
    void* array = field->at(&gps);
    // The resize has to come first, as arrayElement hands out addresses inside the array and a
    // later resize could move them.
    field->arrayResize(array, 2);
    const engine::Vec3 positions[] = {{0, 0, 0}, {3, 0, 4}};
    for (std::size_t i = 0; i < 2; ++i) {
        void* record = field->arrayElement(array, i);
        *static_cast<engine::Vec3*>(pointType->FindField("position")->at(record)) = positions[i];
        const engine::FieldInfo* neighbours = pointType->FindField("neighbours");
        void* list = neighbours->at(record);
        // One slot each, filled with 1 - i: point 0 gets neighbour 1 and point 1 gets neighbour 0,
        // a two-way road. i stays below 2, so the unsigned subtraction cannot wrap.
        neighbours->arrayResize(list, 1);
        *static_cast<int*>(neighbours->arrayElement(list, 0)) = static_cast<int>(1 - i);
    }
    world.Step(0.02f);
    auto nodes = gps.Grafo().pontos();
    ASSERT_EQ(nodes.size(), 2u);
    // The distance is squared: 3 * 3 + 4 * 4 gives 25, not 5.
    EXPECT_EQ(gps.CalcularDistancia(nodes[0], nodes[1]), 25);
    EXPECT_EQ(gps_test::Indices(gps.Grafo(), gps.FindRoute(&nodes[1], &nodes[0])),
              (std::vector<int>{1, 0}));
}

TEST(Authoring, EveryGpsTypeIsRegisteredWithItsOperations) {
    struct Case {
        const char* type;
        std::vector<std::string> ops;
    };
    const Case cases[] = {{"GPS", {"LoadGPSData", "DesligarGPS"}},
                          {"RouteDrawer", {"AtivarLinhas", "DesativarLinhas"}},
                          {"AtivarGPS", {"LigarGPS"}},
                          {"ExemploGPS", {"LoadGPS"}},
                          {"PointEdit", {}},
                          {"Point", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const engine::TypeInfo* t = engine::TypeRegistry::Instance().Find(c.type);
        ASSERT_NE(t, nullptr);
        // Types with an empty list are checked for being registered and nothing more.
        for (const std::string& op : c.ops)
            EXPECT_NE(t->FindOp(op), nullptr) << op;
    }
    EXPECT_EQ(engine::TypeRegistry::Instance().Find("AtivarGPS")->FindOp("LigarGPS")->arg,
              engine::ArgKind::Object);
}

}  // namespace
