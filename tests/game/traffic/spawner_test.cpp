// The traffic spawner: the chance slices, the spawn draw, the distance window, the blocked
// volume, the first count and the cap, bad template lists, switching off and on, and the
// activation zone.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "game/traffic/AIController.hpp"
#include "game/traffic/AIInstantiate.hpp"
#include "game/traffic/AIOtimization.hpp"
#include "tests/game/traffic/traffic_fixture.hpp"

namespace traffic_test {
namespace {

using namespace engine;
using game::AIController;
using game::AIInstantiate;

// A controller with spawn points below it, each on the ground with a trigger 4 x 2 x 6 over it
// and its first waypoint far
// ahead along +Z. The marker stands `markerX` from the first point along X.
struct Spawner {
    // Sets up a spawner in which the first point can spawn by default: the marker is 60 away,
    // inside the window of 20 to 150, and the single chance of 1 covers the whole draw. Tests
    // change the controller's fields afterwards but before the first frame, when the controller
    // turns the chances into slices.
    explicit Spawner(TrafficWorld& t, const std::vector<float>& chances = {1.0f},
                     float markerX = 60, int points = 1)
        : t(t),
          root(t.world.CreateObject("traffic")),
          controller(root.AddComponent<AIController>()),
          waypoint(t.world.CreateObject("first waypoint")),
          marker(t.MarkerAt(Vec3(markerX, 0, 0))) {
        t.Ground();
        // So far off that the cars keep driving away along +Z and do not arrive during a test.
        waypoint.transform().SetPosition(Vec3(0, 0, 100000));
        controller.minDistanceToInstantiate = 20;
        controller.distanceToDestroy = 100;
        controller.timeToIntantiate = 1;
        controller.timeToCheck = 1;
        // High enough to stay out of the way; tests about the cap, or that want spawning to stop,
        // lower it.
        controller.maxVehicles = 100;
        for (std::size_t i = 0; i < chances.size(); ++i) {
            VehicleKind kind;
            // Names follow the index, so entry 0 is "a" and entry 2 is "c". Count(name) relies on
            // this to tell which entry a car came from.
            kind.name = std::string(1, static_cast<char>('a' + i));
            controller.vehiclesToInstantiate.push_back({t.VehicleTemplate(kind), chances[i]});
        }
        // Here points is the int parameter, which hides the member vector that AddPoint fills. The
        // points stand at x 0, -30, -60 and so on; with the marker at x 60 the fourth is exactly
        // 150 away and so just outside the default window.
        for (int i = 0; i < points; ++i)
            AddPoint(Vec3(-30.0f * i, 0, 0));
    }

    // Each point is a child of root, so switching root off takes the points along with the
    // controller.
    AIInstantiate& AddPoint(Vec3 at) {
        SceneObject& o = t.Trigger("spawn point", at, Vec3(4, 2, 6), &root);
        // The object stays at ground height because cars appear at its position; only the volume
        // is raised, to span y 0 to 2.
        o.GetComponent<BoxCollider>()->SetCenter(Vec3(0, 1, 0));
        auto& point = o.AddComponent<AIInstantiate>();
        point.nextWaypoint = waypoint.transform();
        this->points.push_back(&point);
        return point;
    }
    AIInstantiate& point() { return *points.front(); }
    // Counts all objects tagged "AI" when the name is empty. The vehicle templates have that tag
    // too, so the tests that expect 0 rely on the search passing over templates.
    int Count(const std::string& name = "") const {
        std::vector<SceneObject*> found;
        t.world.FindObjectsWithTag("AI", found);
        if (name.empty()) return static_cast<int>(found.size());
        int n = 0;
        for (SceneObject* o : found)
            n += o->name() == name;
        return n;
    }

    // References are initialised in the order of declaration: controller needs root, and points
    // must already exist when the constructor body calls AddPoint.
    TrafficWorld& t;
    SceneObject& root;
    AIController& controller;
    SceneObject& waypoint;
    SceneObject& marker;
    std::vector<AIInstantiate*> points;
};

TEST(Spawner, ChancesBecomeConsecutiveSlicesOnce) {
    struct Case {
        std::vector<float> chances;
        std::vector<float> mins, maxes;
        float sum;
    };
    // The upper ends are running sums: 0.5, then 0.5 + 0.3 = 0.8, then 1. A chance of 0 gives a
    // slice whose two ends are equal, and a lone 0.25 is not stretched to fill 1.
    const Case cases[] = {
        {{0.5f, 0.3f, 0.2f}, {0, 0.5f, 0.8f}, {0.5f, 0.8f, 1.0f}, 1.0f},
        {{0.5f, 0, 0.5f}, {0, 0.5f, 0.5f}, {0.5f, 0.5f, 1.0f}, 1.0f},
        {{0.25f}, {0}, {0.25f}, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chances.size());
        TrafficWorld t;
        Spawner s(t, c.chances);
        // Several frames, because chanceInstantiate is overwritten with the slice's upper end.
        // Summing again on a later frame would turn 0.5, 0.8, 1 into 0.5, 1.3, 2.3.
        t.Frames(3);
        ASSERT_EQ(s.controller.vehiclesToInstantiate.size(), static_cast<int>(c.chances.size()));
        for (std::size_t i = 0; i < c.chances.size(); ++i) {
            EXPECT_FLOAT_EQ(s.controller.vehiclesToInstantiate[i].minChance, c.mins[i]) << i;
            EXPECT_FLOAT_EQ(s.controller.vehiclesToInstantiate[i].chanceInstantiate, c.maxes[i])
                << i;
        }
        EXPECT_FLOAT_EQ(s.controller.maxRandon, c.sum);
    }
}

TEST(Spawner, TheDrawSpawnsTheEntryWhoseSliceHoldsItStrictly) {
    // Chances 0.5, 0.3, 0.2 give the slices (0, 0.5), (0.5, 0.8), (0.8, 1); with 0.5, 0, 0.5 the
    // middle entry's slice is empty.
    struct Case {
        std::vector<float> chances;
        float r;
        const char* spawns;  // the template's name, or "" for none
    };
    // A draw that falls exactly on a boundary, such as 0.5 or 0.8, belongs to neither neighbour
    // and spawns nothing, as do the outer ends 0 and 1.
    const Case cases[] = {
        {{0.5f, 0.3f, 0.2f}, 0, ""},    {{0.5f, 0.3f, 0.2f}, 0.25f, "a"},
        {{0.5f, 0.3f, 0.2f}, 0.5f, ""}, {{0.5f, 0.3f, 0.2f}, 0.6f, "b"},
        {{0.5f, 0.3f, 0.2f}, 0.8f, ""}, {{0.5f, 0.3f, 0.2f}, 0.9f, "c"},
        {{0.5f, 0.3f, 0.2f}, 1.0f, ""}, {{0.5f, 0, 0.5f}, 0.5f, ""},
        {{0.5f, 0, 0.5f}, 0.49f, "a"},  {{0.5f, 0, 0.5f}, 0.51f, "c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "r " << c.r << " over " << c.chances.size());
        TrafficWorld t;
        Spawner s(t, c.chances);
        // The slices are computed during the first frame, so SpawnFor needs one to have passed.
        t.Frames(1);
        s.point().SpawnFor(c.r);
        const bool any = *c.spawns != 0;
        EXPECT_EQ(s.Count(), any ? 1 : 0);
        if (!any) continue;
        EXPECT_EQ(s.Count(c.spawns), 1);
        std::vector<SceneObject*> found;
        t.world.FindObjectsWithTag("AI", found);
        auto* v = found.front()->GetComponent<game::AIVehicle>();
        EXPECT_EQ(v->LookAt.get(), &s.waypoint.transform());
        // The vehicle takes its removal distance from the controller, not from its template.
        EXPECT_EQ(v->distanceToDestroy, 100);
        EXPECT_EQ(v->transform().position(), s.point().transform().position());
    }
}

TEST(Spawner, SpawnsOnlyStrictlyInsideTheDistanceWindow) {
    // minDistanceToInstantiate 20, distanceToDestroy 100: spawning between 20 and 150, both
    // ends excluded.
    struct Case {
        float distance;
        bool spawns;
    };
    const Case cases[] = {{10, false},    {20, false},  {20.01f, true}, {99, true},
                          {149.9f, true}, {150, false}, {400, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        TrafficWorld t;
        Spawner s(t, {1.0f}, c.distance);
        t.Frames(1);
        // Checks the range rule by itself with a given number; TrySpawn below then has to reach
        // the same answer from the marker's real position.
        EXPECT_EQ(s.point().InSpawnRange(c.distance), c.spawns);
        // Set by hand because the count that normally grants permission has not run yet.
        s.controller.canInstantiate = true;
        s.point().TrySpawn();
        EXPECT_EQ(s.Count(), c.spawns ? 1 : 0);
    }
}

TEST(Spawner, AVehicleSpawnedBeyondItsRemovalDistanceGoesAtItsFirstCheck) {
    TrafficWorld t;
    Spawner s(t, {1.0f}, 125);
    // Marker and player both end up 125 from the point: less than 150, so the spawn is allowed,
    // yet more than the removal distance of 100.
    t.player.transform().SetPosition(s.marker.transform().position());
    t.Frames(1);
    s.controller.canInstantiate = true;
    s.point().TrySpawn();
    ASSERT_EQ(s.Count(), 1);
    s.controller.maxVehicles = 0;  // no further spawns
    t.world.Advance(2.9f);
    EXPECT_EQ(s.Count(), 1) << "the first check comes 3 to 7 s after its first frame";
    // 2.9 + 4.2 = 7.1 s, just past the latest moment for the first check.
    t.world.Advance(4.2f);
    EXPECT_EQ(s.Count(), 0);
}

TEST(Spawner, NothingSpawnsBeforeTheFirstCount) {
    TrafficWorld t;
    Spawner s(t, {1.0f}, 60, 5);
    // Attempts stay on their interval of 1 s, so many come due before the first count at 10 s and
    // must all be refused.
    s.controller.timeToCheck = 10;
    // Compares the world's own clock in whole microseconds, so rounding in a sum of 0.02 s steps
    // cannot end the wait early or late.
    while (t.world.timeUs() < 10'000'000)
        t.Frames(1, 0.02f);
    EXPECT_EQ(s.Count(), 0);
    EXPECT_FALSE(s.controller.canInstantiate);
    t.world.Advance(12);
    EXPECT_GT(s.Count(), 0);
}

// The cap is no hard limit: a count switches permission off once enough cars exist, and attempts
// made before that count still succeed. The test therefore bounds the overshoot, 3 + 2 x 6 = 15
// for six points, and then checks that the number stands still.
TEST(Spawner, TheCapIsCountedEveryCheckAndStopsFurtherSpawns) {
    TrafficWorld t;
    Spawner s(t, {1.0f}, 60, 6);
    // This also widens the spawn window, which scales with the removal distance, so all six points
    // are in range.
    s.controller.distanceToDestroy = 100000;  // none goes away
    s.controller.maxVehicles = 3;
    s.controller.timeToCheck = 2;
    int most = 0;
    for (int second = 0; second < 60; ++second) {
        t.world.Advance(1);
        most = std::max(most, s.Count());
    }
    EXPECT_GE(s.Count(), 3);
    EXPECT_LE(most, 3 + 2 * 6) << "at most two attempts per point between two counts";
    EXPECT_FALSE(s.controller.canInstantiate);
    const int settled = s.Count();
    t.world.Advance(20);
    EXPECT_EQ(s.Count(), settled);
}

TEST(Spawner, AnOccupiedPointNeverSpawnsAndAStrayLeaveKeepsZero) {
    TrafficWorld t;
    Spawner s(t);
    // A box of side 1 in the middle of the first point's volume, left there for the whole first
    // part.
    SceneObject& parked = t.KinematicProbe("parked", "Untagged", Vec3(0, 1, 0), Vec3(1));
    t.world.Advance(60);
    EXPECT_EQ(s.point().colliderCount(), 1);
    // Shows that the controller did allow spawning, so the occupied volume is what held it back.
    EXPECT_TRUE(s.controller.canInstantiate);
    EXPECT_EQ(s.Count(), 0);

    // A leave that the point never saw enter changes nothing; a real one frees it.
    SceneObject& elsewhere = t.KinematicProbe("elsewhere", "Untagged", Vec3(50, 1, 0), Vec3(1));
    // Called directly, as the physics would not report a leave for a collider that was never
    // inside.
    s.point().OnTriggerExit(*elsewhere.GetComponent<BoxCollider>());
    EXPECT_EQ(s.point().colliderCount(), 1);
    s.controller.maxVehicles = 0;  // no spawns while the point is free below
    // Long enough for a count, which runs every second, to see the cap of 0 and withdraw
    // permission before the volume is freed.
    t.world.Advance(2);
    // 40 along Z is well clear of a volume that reaches only 3 from its centre.
    parked.transform().SetPosition(Vec3(0, 1, 40));
    t.Frames(2, 0.02f);
    EXPECT_EQ(s.point().colliderCount(), 0);
    s.point().OnTriggerExit(*elsewhere.GetComponent<BoxCollider>());
    EXPECT_EQ(s.point().colliderCount(), 0) << "never below 0";
    s.controller.maxVehicles = 100;
    t.world.Advance(12);
    EXPECT_GT(s.Count(), 0);
}

TEST(Spawner, AColliderRemovedOrSwitchedOffInsideNoLongerBlocks) {
    // Neither reports leaving the volume; without care the point would stay blocked for good.
    enum class Gone { Removed, SwitchedOff };
    for (Gone gone : {Gone::Removed, Gone::SwitchedOff}) {
        SCOPED_TRACE(gone == Gone::Removed ? "removed" : "switched off");
        TrafficWorld t;
        Spawner s(t);
        SceneObject& parked = t.KinematicProbe("parked", "Untagged", Vec3(0, 1, 0), Vec3(1));
        t.world.Advance(20);
        ASSERT_EQ(s.Count(), 0);
        if (gone == Gone::Removed)
            t.world.Destroy(parked);
        else
            parked.SetActive(false);
        // With both intervals at 1 s, 3 s leave room for the point to notice the loss and to try
        // again.
        t.world.Advance(3);
        EXPECT_EQ(s.point().colliderCount(), 0);
        EXPECT_GT(s.Count(), 0);
    }
}

TEST(Spawner, ThePointsComponentSwitchedOffAndOnStillSeesWhatIsInside) {
    // SetEnabled (a button's "SetEnabled") switches only the component: the volume keeps its
    // contacts, so no new enter comes for the car already standing in it.
    struct Case {
        const char* name;
        float secondsOff;
    };
    // The zero case advances no time between the two calls, while the 30 s case lets many attempts
    // come due during the gap.
    for (const Case& c : {Case{"off and on at once", 0}, Case{"off for a while", 30}}) {
        SCOPED_TRACE(c.name);
        TrafficWorld t;
        Spawner s(t);
        t.KinematicProbe("parked", "Untagged", Vec3(0, 1, 0), Vec3(1));
        t.world.Advance(5);
        ASSERT_EQ(s.point().colliderCount(), 1);
        s.point().SetEnabled(false);
        t.world.Advance(c.secondsOff);
        s.point().SetEnabled(true);
        // Checked before any further step, so the count has to be right as soon as the component
        // is enabled, without waiting for a contact.
        EXPECT_EQ(s.point().colliderCount(), 1);
        t.world.Advance(60);
        EXPECT_EQ(s.point().colliderCount(), 1);
        EXPECT_EQ(s.Count(), 0) << "nothing spawns into the parked car";
    }
}

TEST(Spawner, AnEmptyTemplateListSpawnsNothingWithOneErrorLine) {
    TrafficWorld t;
    LogCapture log;
    // The empty braces replace the default single chance, so the controller starts with no entries
    // at all.
    Spawner s(t, {});
    // With permission forced on, the empty list is the only thing left that can prevent a spawn.
    s.controller.canInstantiate = true;
    t.world.Advance(30);
    EXPECT_EQ(s.Count(), 0);
    EXPECT_EQ(s.controller.maxRandon, 0);
    EXPECT_EQ(log.CountContaining("vehiclesToInstantiate is empty"), 1);
    s.point().SpawnFor(0.5f);
    EXPECT_EQ(s.Count(), 0);
}

TEST(Spawner, BadTemplatesAreReportedAndCopiesWithoutAnAIVehicleRemoved) {
    TrafficWorld t;
    LogCapture log;
    Spawner s(t, {0.5f, 0.5f});
    SceneObject& plain = t.world.CreateTemplate("plain box");
    plain.SetTag("AI");
    plain.AddComponent<BoxCollider>();
    // Both entries are spoiled before the first frame, since that is when the controller inspects
    // its list. Entry 1 has the tag but no AIVehicle; entry 0 has the AIVehicle but loses its tag.
    s.controller.vehiclesToInstantiate[1].vehicleTemplate = plain;
    s.controller.vehiclesToInstantiate[0].vehicleTemplate->SetTag("Untagged");
    t.Frames(1);
    EXPECT_EQ(
        log.CountContaining("vehiclesToInstantiate[1]: template 'plain box' has no AIVehicle"), 1);
    EXPECT_EQ(log.CountContaining("vehiclesToInstantiate[0]: template 'a' is not tagged \"AI\""),
              1);
    // 0.75 lies in the second slice, (0.5, 1), so this draws the template without an AIVehicle.
    s.point().SpawnFor(0.75f);
    // Gives the removal of the useless copy a frame to take effect.
    t.Frames(1);
    EXPECT_EQ(s.Count(), 0);
    // The template has this very name, so the lookup must skip templates as well as find no
    // leftover copy.
    EXPECT_EQ(t.world.Find("plain box"), nullptr);
}

TEST(Spawner, APointOrControllerSwitchedOffAndOnAgainCarriesOn) {
    TrafficWorld t;
    Spawner s(t, {1.0f}, 60, 2);
    // With no removals the number of cars can only grow, so an equal count means no spawn and a
    // larger one means a new spawn.
    s.controller.distanceToDestroy = 100000;  // none goes away
    t.world.Advance(15);
    ASSERT_GT(s.Count(), 0);

    SceneObject& first = s.point().gameObject();
    first.SetActive(false);
    s.points[1]->gameObject().SetActive(false);
    int before = s.Count();
    t.world.Advance(30);
    EXPECT_EQ(s.Count(), before) << "switched off, no attempts";
    first.SetActive(true);
    s.points[1]->gameObject().SetActive(true);
    t.world.Advance(12);
    EXPECT_GT(s.Count(), before);

    s.root.SetActive(false);  // controller and points
    // Cleared while everything is off, so finding it true later proves that a count has run since,
    // not that the old value survived.
    s.controller.canInstantiate = false;
    s.root.SetActive(true);
    before = s.Count();
    t.world.Advance(15);
    EXPECT_TRUE(s.controller.canInstantiate) << "the count runs again";
    EXPECT_GT(s.Count(), before);
}

// Records the order in which objects are switched on and off.
class SwitchLog : public Behaviour {
  public:
    // Not owned, and both callbacks use it without a check, so it must be set before the object is
    // first switched on.
    std::vector<std::string>* log = nullptr;
    void OnEnable() override { log->push_back(gameObject().name() + " on"); }
    void OnDisable() override { log->push_back(gameObject().name() + " off"); }
};

TEST(ActivationZone, SwitchesItsObjectsWithThePlayerInArrayOrder) {
    TrafficWorld t;
    t.Ground();
    std::vector<std::string> log;
    SceneObject& zone = t.Trigger("zone", Vec3(0, 1, 0), Vec3(20, 4, 20));
    auto& ai = zone.AddComponent<game::AIOtimization>();
    for (const char* name : {"second", "first", "third"}) {
        SceneObject& o = t.world.CreateObject(name);
        // Switched off before the component is added; otherwise OnEnable could run while log is
        // still null.
        o.SetActive(false);
        o.AddComponent<SwitchLog>().log = &log;
        ai.objects.push_back(o);
    }
    SceneObject& traffic = t.KinematicProbe("traffic", "AI", Vec3(0, 1, 40), Vec3(2));
    SceneObject& player = t.KinematicProbe("car", "Player", Vec3(0, 1, 40), Vec3(2));
    // Both probes begin at z 40, outside a zone that reaches 10 from its centre. The one tagged
    // "AI" goes in first, alone, to show that its entry switches nothing.
    traffic.transform().SetPosition(Vec3(0, 1, 0));
    t.Frames(3, 0.02f);
    EXPECT_TRUE(log.empty()) << "other colliders are ignored";
    player.transform().SetPosition(Vec3(2, 1, 0));
    t.Frames(3, 0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"second on", "first on", "third on"}));
    log.clear();
    // The other collider leaves while the player is still inside, which must not switch the
    // objects off.
    traffic.transform().SetPosition(Vec3(0, 1, 40));
    t.Frames(3, 0.02f);
    EXPECT_TRUE(log.empty());
    player.transform().SetPosition(Vec3(0, 1, -40));
    t.Frames(3, 0.02f);
    // Switching off follows the array order as well, not the reverse.
    EXPECT_EQ(log, (std::vector<std::string>{"second off", "first off", "third off"}));
}

}  // namespace
}  // namespace traffic_test
