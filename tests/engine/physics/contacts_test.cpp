// Trigger enter / stay / exit and collision enter, as components see them.

#include <gtest/gtest.h>

#include "engine/core/random.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/time.hpp"
#include "tests/engine/physics/physics_fixture.hpp"

namespace physics_test {
namespace {

using namespace engine;

// The events a log received, with runs of "stay" folded: {"enter t", "stay t x24", "exit t"}.
std::vector<std::string> Folded(const ContactLog& log) {
    // Each line of a run of equal stays adds to run, and the last one writes the total: three
    // "stay t" in a row become "stay t x3". Stays of two partners that alternate do not fold
    // together, as each change of text ends the run.
    std::vector<std::string> out;
    int run = 0;
    for (std::size_t i = 0; i < log.events.size(); ++i) {
        const std::string& e = log.events[i];
        // rfind with position 0 can match only at the start, so this is a prefix test.
        if (e.rfind("stay ", 0) == 0) {
            ++run;
            // Looking ahead rather than back means a run at the very end of the log is written
            // here too, with no extra step after the loop.
            if (i + 1 < log.events.size() && log.events[i + 1] == e) continue;
            out.push_back(e + " x" + std::to_string(run));
            run = 0;
        } else {
            out.push_back(e);
        }
    }
    return out;
}

TEST(Contacts, ABodyDrivenThroughATriggerEntersStaysOncePerStepAndExits) {
    // The mover (a 1.1 m box) crosses a 2 m static box along x in steps of 0.125 m from
    // x = -5: they overlap while |x| < 1.55, which is the 25 steps from x = -1.5 to 1.5.
    struct Case {
        const char* name;
        Body body;
        bool moverIsTrigger;
        bool fixedIsTrigger;
        bool byVelocity;  // moved by its velocity instead of through its transform
    };
    // The trigger flag sits on the fixed box, on the mover or on both, and the mover is kinematic
    // or dynamic. All must give the same reports on both sides.
    const Case cases[] = {
        {"kinematic box through a static trigger", Body::Kinematic, false, true, false},
        {"dynamic box through a static trigger", Body::Dynamic, false, true, true},
        {"trigger on a kinematic body over a static box", Body::Kinematic, true, false, false},
        {"trigger on a dynamic body through a static trigger", Body::Dynamic, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // MakeBox and Steps are not handed a world, so this one has to exist before they are
        // called.
        World world;
        SceneObject& fixed = MakeBox("fixed", Vec3(0), Vec3(2), Body::None, c.fixedIsTrigger);
        SceneObject& mover = MakeBox("mover", Vec3(-5, 0, 0), Vec3(1.1f), c.body, c.moverIsTrigger);
        ContactLog& fixedLog = LogOf(fixed);
        ContactLog& moverLog = LogOf(mover);
        if (c.byVelocity) {
            // With gravity on, the dynamic mover would fall away from the line y = 0 and the
            // overlap count would no longer hold.
            BodyOf(mover).SetUseGravity(false);
            // 0.125 m in a step of 0.02 s is 6.25 m/s, so this mover covers the same distance per
            // step as the ones placed by hand.
            BodyOf(mover).SetVelocity(Vec3(0.125f / 0.02f, 0, 0));
            Steps(81);
        } else {
            // x = -1.5 is reached at k = 28 and x = 1.5 at k = 52; k = 53 gives 1.625, the first
            // position outside. The loop runs on to x = 5, so a late or second report would show.
            for (int k = 1; k <= 80; ++k) {
                mover.transform().SetPosition(Vec3(-5 + 0.125f * k, 0, 0));
                Steps(1);
            }
        }
        // The first of the 25 overlapping steps gives the enter and no stay; the other 24 give one
        // stay each.
        const std::vector<std::string> fixedSees = {"enter mover", "stay mover x24", "exit mover"};
        const std::vector<std::string> moverSees = {"enter fixed", "stay fixed x24", "exit fixed"};
        EXPECT_EQ(Folded(fixedLog), fixedSees);
        EXPECT_EQ(Folded(moverLog), moverSees);
    }
}

// Records the game time at every stay report.
class StayClock : public Behaviour {
  public:
    std::vector<float> times;
    void OnTriggerStay(Collider&) override { times.push_back(Time::time()); }
};

TEST_F(PhysicsTest, ContactHooksReadTheFixedStepsOwnTime) {
    SceneObject& zone = MakeBox("zone", Vec3(0), Vec3(4), Body::None, true);
    MakeBox("crate", Vec3(0), Vec3(1), Body::Kinematic);
    auto& clock = zone.AddComponent<StayClock>();
    world.Step(0.02f);  // the pair is found
    // Leaves just the reports of the long frame below to be counted.
    clock.times.clear();
    // 0.1 s is the most game time one frame takes, so this is also the largest number of fixed
    // steps a frame can hold.
    world.Step(0.1f);  // five fixed steps in one frame
    ASSERT_EQ(clock.times.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_NEAR(clock.times[i], 0.04f + 0.02f * static_cast<float>(i), 1e-6) << "step " << i;
    EXPECT_NEAR(Time::time(), 0.12f, 1e-6) << "outside the steps, the frame's time";
}

TEST(Contacts, PairsWithoutAMovingSideNeverReport) {
    struct Case {
        const char* name;
        Body bodyA, bodyB;
        bool triggerA, triggerB;
    };
    const Case cases[] = {
        {"static trigger and static box", Body::None, Body::None, true, false},
        {"two static triggers", Body::None, Body::None, true, true},
        {"two static boxes", Body::None, Body::None, false, false},
        {"kinematic box and static box", Body::Kinematic, Body::None, false, false},
        {"two kinematic boxes", Body::Kinematic, Body::Kinematic, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        SceneObject& a = MakeBox("a", Vec3(0), Vec3(2), c.bodyA, c.triggerA);
        // a spans x from -1 to 1 and b from -0.5 to 1.5, so the two overlap by 1.5 m in each case.
        SceneObject& b = MakeBox("b", Vec3(0.5f, 0, 0), Vec3(2), c.bodyB, c.triggerB);
        Steps(10);
        EXPECT_TRUE(LogOf(a).events.empty());
        EXPECT_TRUE(LogOf(b).events.empty());
    }
}

TEST(Contacts, AColliderSwitchedOnAroundASleepingBodyReports) {
    // A crate settles on the ground and falls asleep, or a kinematic car stands still long
    // enough for the physics to stop looking at it; then a static trigger zone, or a solid
    // barrier, is switched on around it.
    struct Case {
        const char* name;
        bool trigger;
        // Separates two ways for a collider to appear: one that was in the world and switched off
        // while the crate settled, and one the world has not seen before.
        bool madeNew;  // created then, rather than switched on again
        Body body = Body::Dynamic;
    };
    const Case cases[] = {
        {"a trigger switched on", true, false},
        {"a trigger created", true, true},
        {"a barrier switched on", false, false},
        {"a trigger created around a standing kinematic body", true, true, Body::Kinematic},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        MakeGround();
        SceneObject& crate = MakeBox("crate", Vec3(0, 0.5f, 0), Vec3(1), c.body);
        const bool dynamic = c.body == Body::Dynamic;
        ContactLog& crateLog = LogOf(crate);
        SceneObject* zone = nullptr;
        if (!c.madeNew) {
            // The barrier is 0.6 m wide and centred on the 1 m crate, so it appears inside it and
            // a contact is certain. The 3 m trigger surrounds the crate instead.
            zone = &MakeBox("zone", Vec3(0, 0.5f, 0), Vec3(c.trigger ? 3 : 0.6f), Body::None,
                            c.trigger);
            zone->SetActive(false);
        }
        Steps(300);
        // Reads as "if dynamic, then asleep". The kinematic case is not asked about sleep. Without
        // this check a crate still awake would make the test pass without covering a sleeping
        // body.
        ASSERT_TRUE(!dynamic || BodyOf(crate).IsSleeping());
        // Contacts from the settling, such as the one with the ground, are not part of what is
        // checked.
        crateLog.events.clear();

        if (c.madeNew)
            zone = &MakeBox("zone", Vec3(0, 0.5f, 0), Vec3(3), Body::None, true);
        else
            zone->SetActive(true);
        // Asked for only now because in two of the cases the zone did not exist until a moment
        // ago.
        ContactLog& zoneLog = LogOf(*zone);
        Steps(250);  // long enough for the crate to fall asleep again
        if (!c.trigger) {
            EXPECT_EQ(crateLog.Count("hit", "zone"), 1) << "the barrier meets the crate";
            continue;
        }
        // 250 steps: the enter in the first, then a stay in each of the other 249. A report lost
        // when the crate fell asleep would make the number smaller or split the run.
        EXPECT_EQ(Folded(zoneLog), (std::vector<std::string>{"enter crate", "stay crate x249"}));
        EXPECT_EQ(Folded(crateLog), (std::vector<std::string>{"enter zone", "stay zone x249"}));
        EXPECT_TRUE(!dynamic || BodyOf(crate).IsSleeping())
            << "reports go on while it sleeps again";
        // The zone reaches from x = -1.5 to 1.5, so at x = 10 the crate is well outside and the
        // pair has to end with one exit on each side.
        crate.transform().SetPosition(Vec3(10, 0.5f, 0));
        Steps(2);
        EXPECT_EQ(zoneLog.Count("exit", "crate"), 1);
        EXPECT_EQ(crateLog.Count("exit", "zone"), 1);
    }
}

TEST_F(PhysicsTest, TriggerContactsListWhatTheStayReportsName) {
    // The zone spans x from -2 to 2. a and b lie inside it without touching each other, and the
    // box at x = 9 must not be listed.
    SceneObject& zone = MakeBox("zone", Vec3(0), Vec3(4), Body::None, true);
    SceneObject& a = MakeBox("a", Vec3(-1, 0, 0), Vec3(1), Body::Kinematic);
    SceneObject& b = MakeBox("b", Vec3(1, 0, 0), Vec3(1), Body::Kinematic);
    MakeBox("outside", Vec3(9, 0, 0), Vec3(1), Body::Kinematic);
    const Collider& volume = *zone.GetComponent<BoxCollider>();
    std::vector<Collider*> found;
    Steps(2);
    ASSERT_EQ(Physics::TriggerContacts(volume, found), 2);
    EXPECT_EQ(found[0], a.GetComponent<BoxCollider>());
    EXPECT_EQ(found[1], b.GetComponent<BoxCollider>());
    EXPECT_EQ(Physics::TriggerContacts(*a.GetComponent<BoxCollider>(), found), 1)
        << "either side asks";
    // No step runs between the switch and the query, so the list has to follow the change at once
    // and not wait for the next step.
    b.SetActive(false);
    EXPECT_EQ(Physics::TriggerContacts(volume, found), 1) << "a collider switched off is gone";
    zone.SetActive(false);
    EXPECT_EQ(Physics::TriggerContacts(volume, found), 0);
}

// Boxes tumbling through turned box triggers, once as plain boxes and once with a small ball far
// above each on the same body: a body of boxes only has its trigger contacts found by a test of
// its own, a body with another shape by the general contact path. Both must report the same.
std::vector<std::string> TumblingThroughTriggers(bool withBall) {
    World world;
    // The fixed seed gives both calls the same zones, sizes, paths and turns. That holds because
    // the ball branch below draws no number; a draw there would shift all later ones and the two
    // runs could not be compared.
    Pcg32 rng(11);
    auto turn = [&]() -> Quat {
        // y is at least 0.1, so the axis cannot have zero length when it is normalized.
        const Vec3 axis(rng.Range(-1.0f, 1.0f), rng.Range(0.1f, 1.0f), rng.Range(-1.0f, 1.0f));
        return math::AngleAxis(rng.Range(0.0f, 180.0f), math::Normalized(axis));
    };
    std::vector<SceneObject*> zones;
    for (int i = 0; i < 10; ++i) {
        SceneObject& z = MakeBox("zone" + std::to_string(i), Vec3(0), Vec3(1), Body::None, true);
        z.transform().SetPositionAndRotation(
            Vec3(rng.Range(-8.0f, 8.0f), rng.Range(-2.0f, 2.0f), rng.Range(-8.0f, 8.0f)), turn());
        z.GetComponent<BoxCollider>()->SetSize(
            Vec3(rng.Range(0.5f, 4.0f), rng.Range(0.5f, 4.0f), rng.Range(0.5f, 4.0f)));
        LogOf(z);
        zones.push_back(&z);
    }
    struct Mover {
        SceneObject* object;
        Vec3 from, to;
        Quat spin;
    };
    std::vector<Mover> movers;
    for (int i = 0; i < 10; ++i) {
        SceneObject& m =
            MakeBox("box" + std::to_string(i), Vec3(0),
                    Vec3(rng.Range(0.3f, 2.0f), rng.Range(0.3f, 2.0f), rng.Range(0.3f, 2.0f)),
                    Body::Kinematic);
        if (withBall) {
            SceneObject& ball = World::Current().CreateObject("ball", &m);
            // The ball shares the mover's body through its parent. It stays 500 m from the mover's
            // centre however the body turns, while the zones lie within a few metres of the
            // origin, so it changes which path finds the contacts but adds none.
            ball.transform().SetLocalPosition(Vec3(0, 500, 0));
            ball.AddComponent<SphereCollider>().SetRadius(0.1f);
        }
        // Movers travel from z = -12 to z = 12, and zone centres lie between -8 and 8, so the
        // paths cross the whole field.
        const Vec3 from(rng.Range(-10.0f, 10.0f), rng.Range(-2.0f, 2.0f), -12);
        const Vec3 to(rng.Range(-10.0f, 10.0f), rng.Range(-2.0f, 2.0f), 12);
        movers.push_back({&m, from, to, turn()});
    }
    for (int step = 0; step <= 300; ++step) {
        const float t = step / 300.0f;
        for (const Mover& m : movers)
            m.object->transform().SetPositionAndRotation(
                m.from + (m.to - m.from) * t, math::Slerp(math::Identity(), m.spin, t * 3));
        Steps(1);
    }
    std::vector<std::string> events;
    // Results are gathered zone by zone with the zone's name in front, so a difference between the
    // runs shows where it arose.
    for (SceneObject* z : zones)
        for (const std::string& e : Folded(LogOf(*z)))
            events.push_back(z->name() + ": " + e);
    return events;
}

TEST(Contacts, TriggerContactsOfBoxesAreFoundAsForAnyOtherShape) {
    const std::vector<std::string> boxes = TumblingThroughTriggers(false);
    // Two empty lists would also be equal, so the comparison means something only if many contacts
    // took place.
    EXPECT_GT(boxes.size(), 20u) << "the boxes must meet the triggers often";
    // Order, partners and the length of each stay run all have to agree.
    EXPECT_EQ(boxes, TumblingThroughTriggers(true));
}

TEST_F(PhysicsTest, SceneryMovedOntoASleepingBodyMeetsIt) {
    MakeGround();
    SceneObject& crate = MakeBox("crate", Vec3(0, 0.5f, 0), Vec3(1), Body::Dynamic);
    // Made with no body, so it is scenery; at x = 5 it is clear of the crate while that settles.
    SceneObject& gate = MakeBox("gate", Vec3(5, 1, 0), Vec3(0.5f, 2, 3));
    Steps(300);
    ASSERT_TRUE(BodyOf(crate).IsSleeping());
    ContactLog& log = LogOf(crate);
    // The gate is 0.5 m thick and now spans x from 0.35 to 0.85, while the crate's side is at 0.5:
    // an overlap of 0.15 m. Nothing else wakes the crate, so moving scenery has to do it.
    gate.transform().SetPosition(Vec3(0.6f, 1, 0));  // swung into the crate's side
    Steps(2);
    EXPECT_EQ(log.Count("hit", "gate"), 1);
}

TEST(Contacts, SwitchingOffInsideATriggerReportsNoExitAndOnAgainAFreshEnter) {
    enum What { BodyObject, TriggerObject, BodyCollider, TriggerCollider };
    struct Case {
        const char* name;
        What what;
    };
    const Case cases[] = {
        {"the body's object", BodyObject},
        {"the trigger's object", TriggerObject},
        {"the body's collider", BodyCollider},
        {"the trigger's collider", TriggerCollider},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        SceneObject& trigger = MakeBox("trigger", Vec3(0), Vec3(4), Body::None, true);
        SceneObject& body = MakeBox("body", Vec3(0), Vec3(1), Body::Kinematic);
        ContactLog& triggerLog = LogOf(trigger);
        ContactLog& bodyLog = LogOf(body);
        // Gives one enter and two stays, the counts the checks below start from.
        Steps(3);
        auto switchTo = [&](bool on) {
            switch (c.what) {
                case BodyObject:
                    body.SetActive(on);
                    break;
                case TriggerObject:
                    trigger.SetActive(on);
                    break;
                case BodyCollider:
                    body.GetComponent<BoxCollider>()->SetEnabled(on);
                    break;
                case TriggerCollider:
                    trigger.GetComponent<BoxCollider>()->SetEnabled(on);
                    break;
            }
        };
        switchTo(false);
        Steps(5);
        // Switching off ends the pair silently, whichever side or level was switched. Game code
        // that counts enters against exits has to allow for that.
        EXPECT_EQ(triggerLog.Count("exit"), 0);
        EXPECT_EQ(bodyLog.Count("exit"), 0);
        EXPECT_EQ(triggerLog.Count("stay"), 2);  // none while it is off
        switchTo(true);
        Steps(2);
        // Two enters in a row with no exit between them. The first three steps give enter and two
        // stays, the two after switching on give enter and one stay.
        const std::vector<std::string> triggerSees = {"enter body", "stay body x2", "enter body",
                                                      "stay body x1"};
        EXPECT_EQ(Folded(triggerLog), triggerSees);
        EXPECT_EQ(bodyLog.Count("enter", "trigger"), 2);
    }
}

TEST_F(PhysicsTest, SwitchingABodyBetweenKinematicAndDynamicKeepsItsContacts) {
    // A traffic car waiting in a waypoint trigger, knocked (dynamic) and recovered (kinematic):
    // the trigger keeps hearing it stay, with no exit and no second enter.
    SceneObject& waypoint = MakeBox("waypoint", Vec3(0), Vec3(6), Body::None, true);
    SceneObject& car = MakeBox("car", Vec3(0), Vec3(1), Body::Kinematic);
    // While dynamic, the car would otherwise begin to fall.
    BodyOf(car).SetUseGravity(false);
    ContactLog& log = LogOf(waypoint);
    Steps(3);
    BodyOf(car).SetKinematic(false);
    Steps(3);
    BodyOf(car).SetKinematic(true);
    Steps(3);
    // Nine steps in all: one enter and eight stays. A body made anew at either switch would show
    // as a second enter and split the run.
    const std::vector<std::string> sees = {"enter car", "stay car x8"};
    EXPECT_EQ(Folded(log), sees);
}

TEST_F(PhysicsTest, TurningAColliderIntoATriggerStartsATriggerContact) {
    MakeGround();
    SceneObject& box = MakeBox("box", Vec3(0, 0.5f, 0), Vec3(1), Body::Dynamic);
    BodyOf(box).SetUseGravity(false);
    ContactLog& log = LogOf(box);
    // The post spans x from 0.1 to 1.1 and the box reaches 0.5, an overlap of 0.4 m. It has to be
    // this deep because the solid contact may push the box away for three steps, and the trigger
    // must still find it there.
    SceneObject& post = MakeBox("post", Vec3(0.6f, 0.5f, 0), Vec3(1));  // deep in the box
    Steps(3);
    ASSERT_EQ(log.Count("hit", "post"), 1);
    // The pair is already touching, yet it has to begin again as a trigger contact: enter in the
    // first step, stay in the second.
    post.GetComponent<BoxCollider>()->SetIsTrigger(true);
    Steps(2);
    EXPECT_EQ(log.Count("enter", "post"), 1);
    EXPECT_EQ(log.Count("stay", "post"), 1);
    // The way back ends the trigger contact with a real exit, unlike switching the collider off,
    // and counts as a new collision, hence the second hit.
    post.GetComponent<BoxCollider>()->SetIsTrigger(false);
    Steps(1);
    EXPECT_EQ(log.Count("exit", "post"), 1);
    EXPECT_EQ(log.Count("hit", "post"), 2);
}

TEST_F(PhysicsTest, OverlappingTriggersReportIndependently) {
    // For the 0.6 m box, trigger a covers x in (-1.3, 1.3) and trigger b (0.2, 2.8): each is
    // overlapped for 21 steps of 0.125 m (an enter and 20 stays), a from x = -1.25 and b from x =
    // 0.25.
    SceneObject& a = MakeBox("a", Vec3(0), Vec3(2), Body::None, true);
    SceneObject& b = MakeBox("b", Vec3(1.5f, 0, 0), Vec3(2), Body::None, true);
    SceneObject& box = MakeBox("box", Vec3(-3, 0, 0), Vec3(0.6f), Body::Kinematic);
    for (SceneObject* o : {&a, &b, &box})
        LogOf(*o);
    // 64 steps bring the box from x = -3 to x = 5, past the far edge of b's range at 2.8.
    for (int k = 1; k <= 64; ++k) {
        box.transform().SetPosition(Vec3(-3 + 0.125f * k, 0, 0));
        Steps(1);
    }
    const std::vector<std::string> aSees = {"enter box", "stay box x20", "exit box"};
    const std::vector<std::string> bSees = {"enter box", "stay box x20", "exit box"};
    EXPECT_EQ(Folded(LogOf(a)), aSees);
    EXPECT_EQ(Folded(LogOf(b)), bSees);
    std::vector<std::string> order;
    // Stays are left out because the box is in both triggers from x = 0.25 to 1.25 and hears two
    // stays per step there. What remains is the order: b is entered before a is left at x = 1.375.
    for (const std::string& e : LogOf(box).events)
        if (e.rfind("stay", 0) != 0) order.push_back(e);
    const std::vector<std::string> boxSees = {"enter a", "enter b", "exit a", "exit b"};
    EXPECT_EQ(order, boxSees);
}

TEST_F(PhysicsTest, EachColliderOfABodyReportsAndTheBodysObjectHearsThem) {
    // A body whose two boxes sit on child objects drives into a trigger: the trigger hears each
    // collider, and the body's own object hears the trigger once per collider.
    SceneObject& trigger = MakeBox("station", Vec3(0), Vec3(6), Body::None, true);
    SceneObject& car = world.CreateObject("car");
    car.transform().SetPosition(Vec3(-10, 0, 0));
    // The child boxes get no Rigidbody of their own and belong to this one, which is why the car's
    // log hears for both.
    car.AddComponent<Rigidbody>().SetKinematic(true);
    for (const char* part : {"front", "back"}) {
        SceneObject& p = world.CreateObject(part, &car);
        // The first letter picks the side: "front" goes to x = 1 and "back" to x = -1.
        p.transform().SetLocalPosition(Vec3(part[0] == 'f' ? 1 : -1, 0, 0));
        p.AddComponent<BoxCollider>();
    }
    LogOf(trigger);
    LogOf(car);
    // Ends with the car at x = 0, both parts inside the station, so no exit is involved in the
    // counts.
    for (int k = 1; k <= 10; ++k) {
        car.transform().SetPosition(Vec3(-10 + k, 0, 0));
        Steps(1);
    }
    EXPECT_EQ(LogOf(trigger).Count("enter", "front"), 1);
    EXPECT_EQ(LogOf(trigger).Count("enter", "back"), 1);
    // Both sides count per collider, so the totals match without working out in which step each
    // part arrived.
    EXPECT_EQ(LogOf(trigger).Count("stay"), LogOf(car).Count("stay", "station"));
    EXPECT_EQ(LogOf(car).Count("enter", "station"), 2);
}

TEST_F(PhysicsTest, DisabledComponentsHearNothing) {
    SceneObject& trigger = MakeBox("trigger", Vec3(0), Vec3(4), Body::None, true);
    SceneObject& body = MakeBox("body", Vec3(0), Vec3(1), Body::Kinematic);
    ContactLog& off = LogOf(trigger);
    off.SetEnabled(false);
    // A second, enabled log on the same object shows that the contact did reach the object, so the
    // silence of the first is due to its being disabled.
    ContactLog& on = trigger.AddComponent<ContactLog>();
    LogOf(body);
    Steps(3);
    EXPECT_TRUE(off.events.empty());
    EXPECT_EQ(on.Count("enter", "body"), 1);
    EXPECT_EQ(LogOf(body).Count("enter", "trigger"), 1);
}

TEST_F(PhysicsTest, RemovalAndSceneLoadsLeaveNoBodyBehind) {
    SceneObject& trigger = MakeBox("trigger", Vec3(0), Vec3(4), Body::None, true);
    SceneObject& body = MakeBox("body", Vec3(0), Vec3(1), Body::Dynamic);
    BodyOf(body).SetUseGravity(false);
    ContactLog& log = LogOf(trigger);
    Steps(2);
    // The body is removed while inside the trigger. As with switching off, no exit follows.
    Destroy(body);
    Steps(3);
    EXPECT_EQ(log.Count("exit"), 0);
    std::vector<Collider*> found;
    EXPECT_EQ(Physics::OverlapSphere(Vec3(0), 100, found), 0);  // triggers are not found

    world.scenes().list = {{"next", "", 1}};
    // Stands in for real scene loading: for any scene it returns a build function that makes a
    // single crate.
    world.scenes().preparer = [](const SceneInfo&) -> std::optional<SceneBuild> {
        return SceneBuild([](World&) { MakeBox("crate", Vec3(0, 5, 0), Vec3(1), Body::Dynamic); });
    };
    ASSERT_TRUE(world.LoadSceneNow("next"));
    Steps(5);
    // Exactly one collider within 100 m: the new crate is there, and no solid collider of the
    // earlier scene remains.
    EXPECT_EQ(Physics::OverlapSphere(Vec3(0), 100, found), 1);
    EXPECT_EQ(found[0]->gameObject().name(), "crate");
    // The crate's top starts at y = 5.5, 4.5 m below the ray's origin. Five steps of falling add
    // only a few centimetres, so 6 leaves ample room while still ruling out a miss.
    EXPECT_LT(RayDistance(Vec3(0, 10, 0), Vec3(0, -1, 0)), 6.0f);  // the crate, falling
}

TEST_F(PhysicsTest, ALandingBodyReportsOneCollisionWithItsSpeed) {
    SceneObject& ground = MakeGround();
    SceneObject& box = MakeBox("box", Vec3(0, 2.5f, 0), Vec3(1), Body::Dynamic);  // 2 m drop
    ContactLog& boxLog = LogOf(box);
    LogOf(ground);
    // A 2 m fall takes about 0.64 s, or 32 steps of 0.02 s. The box then rests for the remaining
    // steps, which must not add further hits.
    Steps(150);  // falls, lands and rests
    ASSERT_EQ(boxLog.Count("hit", "ground"), 1);
    EXPECT_EQ(LogOf(ground).Count("hit", "box"), 1);
    const Collision& c = boxLog.lastCollision;
    EXPECT_EQ(c.rigidbody, nullptr);  // the ground is scenery
    // The speed is the one at impact, before the contact stops the box: the square root of 2 *
    // 9.81 * 2 is about 6.26 m/s. The tolerance covers the fixed step size.
    EXPECT_NEAR(c.relativeSpeed(), std::sqrt(2 * 9.81f * 2), 0.6f);
    // The velocity is that of the other object relative to the one that hears the report, so for
    // the falling box it points up.
    EXPECT_GT(c.relativeVelocity.y, 0);  // the ground comes up at the box
    EXPECT_NEAR(c.normal.y, 1, 1e-3f);   // from the ground towards the box
    EXPECT_NEAR(c.point.y, 0, 0.05f);
    // Each side is told about the other: the ground gets the box's body, where the box got null,
    // and the normal is turned round.
    EXPECT_EQ(LogOf(ground).lastCollision.rigidbody, &BodyOf(box));
    EXPECT_NEAR(LogOf(ground).lastCollision.normal.y, -1, 1e-3f);
}

}  // namespace
}  // namespace physics_test
