// The city's GPS as authored and as a player uses it: the stored road graph is exactly what
// LoadGPSData makes of the GPS object's PointEdit children; the GPS menu sends the GPS to each of
// its places, switches it off, and hides and shows its lines; nothing starts a trip by itself.

#include <gtest/gtest.h>

#include "engine/core/transform.hpp"
#include "engine/render/line_renderer.hpp"
#include "game/gps/GPS.hpp"
#include "game/gps/PointEdit.hpp"
#include "tests/game/city/city_fixture.hpp"
#include "tools/citygen/city.hpp"

namespace city_test {
namespace {

using Gps = CityFixture;

// Checks the GPS from both ends: the data it routes over and the menu that commands it. The first
// test rebuilds the graph from the child points and compares it with the stored one, position by
// position; the second picks every destination in turn and inspects the route that results. Both
// work on the one GPS component, so the stored graph has to be taken before LoadGPSData replaces
// it.
TEST_F(Gps, TheStoredRoadGraphIsWhatLoadGpsDataMakesOfTheRoadPoints) {
    engine::SceneObject& root = Object(citygen::ids::kGps);
    auto& gps = Get<game::GPS>(citygen::ids::kGps);
    const engine::Array<game::Point> stored = gps.points;
    ASSERT_GT(stored.size(), 1000);
    ASSERT_EQ(root.childCount(), stored.size()) << "one PointEdit child per road point";
    for (int i = 0; i < root.childCount(); ++i) {
        const auto* edit = root.child(i)->GetComponent<game::PointEdit>();
        ASSERT_TRUE(edit) << "child " << i;
        // The comparison below pairs points by position in the array, so every child's index must
        // match its place first.
        ASSERT_EQ(edit->index, i) << "each point knows its place among the children";
    }
    gps.LoadGPSData();
    ASSERT_EQ(gps.points.size(), stored.size());
    // Differences are counted and reported as one number, since over a thousand points could fail
    // at once.
    int differ = 0;
    for (int i = 0; i < stored.size(); ++i) {
        const game::Point& a = stored[i];
        const game::Point& b = gps.points[i];
        differ += a.position != b.position || a.weight != b.weight ||
                  a.neighbours.items() != b.neighbours.items();
    }
    EXPECT_EQ(differ, 0) << "scenes/city.json holds the authoring step's result";
    EXPECT_EQ(Errors(), "");
}

TEST_F(Gps, TheMenuSendsTheGpsToEachPlaceSwitchesItOffAndHidesItsLines) {
    Seconds(3);
    auto& gps = Get<game::GPS>(citygen::ids::kGps);
    EXPECT_FALSE(gps.GpsAtivado()) << "no trip starts by itself";
    for (const std::string place :
         {"jobs", "fuel", "workshop", "dealer", "shops", "home", "beach"}) {
        SCOPED_TRACE(place);
        Press("hud-gps");
        ASSERT_TRUE(Shown("gps-menu"));
        Press(std::string("gps-menu-") + place);
        EXPECT_FALSE(Shown("gps-menu")) << "choosing closes the menu";
        EXPECT_TRUE(gps.GpsAtivado());
        // An ASSERT, because the last point of the route is read next and an empty route has none.
        ASSERT_GE(gps.Rota().size(), 2u);
        const engine::Vec3 to = Object(std::string("gps-dest-") + place).transform().position();
        // Destinations stand beside the road while routes end on it, hence 12 m of tolerance.
        EXPECT_LT(engine::math::Distance(gps.Rota().back()->posicao, to), 12.0f)
            << "the route ends at the road by the place";
    }
    auto& line = Get<engine::LineRenderer>("LineRenderer");
    Press("hud-gps");
    Press("gps-menu-lines-off");
    EXPECT_FALSE(line.enabled());
    // Hiding the lines and ending the trip are separate states: lines-off leaves the trip running,
    // whereas gps-menu-off ends both.
    EXPECT_TRUE(gps.GpsAtivado()) << "the GPS still guides, unseen";
    Press("hud-gps");
    Press("gps-menu-lines-on");
    EXPECT_TRUE(line.enabled());
    Press("hud-gps");
    Press("gps-menu-off");
    EXPECT_FALSE(gps.GpsAtivado());
    EXPECT_FALSE(line.enabled()) << "switched off, the lines go with it";
    Press("hud-gps");
    Press("gps-menu-close");
    EXPECT_FALSE(Shown("gps-menu"));
    EXPECT_EQ(Errors(), "");
}

}  // namespace
}  // namespace city_test
