// The city's trigger volumes: the automatic door and the side gate, the trigger panels, the limbo
// and water resets and the switch-off list, with real colliders and fixed steps.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/ui/button.hpp"
#include "game/world/CAIRNOLIMBO.hpp"
#include "game/world/Cairemagua.hpp"
#include "game/world/DESATIVARGAMEOBJECTSAOATIVAR.hpp"
#include "game/world/OffCanvas.hpp"
#include "game/world/abrirportaolateral.hpp"
#include "game/world/chamarcanvas.hpp"
#include "game/world/chamarcanvasdisable.hpp"
#include "game/world/portaautomatica.hpp"
#include "tests/game/control/scene_kit.hpp"

namespace game_test {
namespace {

using engine::SceneObject;
using engine::World;
namespace math = engine::math;

// A zone 6 m wide at the origin, and movers that drive through it along x.
constexpr float kOutside = 20.0f;
// Centred on x = 0 and 6 wide, so it spans x and z from -3 to 3; the movers' lanes are chosen to
// fall inside that.
SceneObject& Zone() {
    return Box("zone", Vec3(0, 1, 0), Vec3(6, 3, 6), Kind::Zone);
}
// A 1.5 m cube that starts well clear: from x = -20 its near face is 16.25 m short of the zone, so
// no test begins with an overlap.
SceneObject& Mover(const std::string& name, const char* tag, float x = -kOutside) {
    return Box(name, Vec3(x, 1, 0), Vec3(1.5f, 1.5f, 1.5f), Kind::Mover, tag);
}
// Ends at the zone's centre line but keeps the mover's own z, so movers given different z values
// run in parallel lanes.
void DriveIn(SceneObject& mover) {
    Glide(mover, Vec3(0, 1, mover.transform().position().z), 10);
}
// Leaves towards negative x whichever side the mover came from; one that started at +20 crosses to
// the other side.
void DriveOut(SceneObject& mover) {
    Glide(mover, Vec3(-kOutside, 1, mover.transform().position().z), 10);
}

// ---- doors and gates -------------------------------------------------------------------------

struct Door {
    // The world owns the leaf and the component, so these pointers are good only while the World
    // of the test lives.
    SceneObject* leaf = nullptr;
    game::portaautomatica* door = nullptr;
    static constexpr Vec3 kClosed{0, 1, 3};
    static constexpr Vec3 kOpen{2.5f, 1, 3};

    // Needs a current World. Both the leaf and the open marker are children of the zone, which is
    // why the positions here are local ones and can be compared with kClosed and kOpen directly.
    static Door Make(SceneObject& zone) {
        Door d;
        d.leaf = &World::Current().CreateObject("leaf", &zone);
        d.leaf->transform().SetLocalPosition(kClosed);
        SceneObject& open = World::Current().CreateObject("open", &zone);
        open.transform().SetLocalPosition(kOpen);
        d.door = &zone.AddComponent<game::portaautomatica>();
        d.door->porta1 = d.leaf;
        d.door->posAberto1 = open;
        return d;
    }
    Vec3 at() const { return leaf->transform().localPosition(); }
};

TEST(AutomaticDoor, StaysOpenWhileAnyoneIsInsideAndIgnoresAStrayLeave) {
    World world;
    SceneObject& zone = Zone();
    const Door d = Door::Make(zone);
    SceneObject& first = Mover("car", "Player", -kOutside);
    SceneObject& second = Mover("traffic", "AI", kOutside);
    // The closed place is not given to the door: by the end of this frame it has taken it from
    // where the leaf stands, so the leaf must be in place before it.
    Frames(1);
    EXPECT_EQ(d.door->posicInicP1, Door::kClosed);

    DriveIn(first);
    DriveIn(second);
    EXPECT_EQ(d.door->numObjDentro, 2);
    DriveOut(first);
    EXPECT_EQ(d.door->numObjDentro, 1);
    // The door covers a share of the remaining gap, so it nears its end without a fixed arrival
    // time. With a share of 0.04 a frame, 200 frames leave 0.96^200 of 2.5 m, about 0.0007 m, just
    // inside the tolerance of 0.001.
    Frames(200);
    EXPECT_TRUE(Near(d.at(), Door::kOpen, 1e-3f)) << "one vehicle still inside keeps it open";
    DriveOut(second);
    EXPECT_EQ(d.door->numObjDentro, 0);
    Frames(200);
    EXPECT_TRUE(Near(d.at(), Door::kClosed, 1e-3f));

    // The count is 0 when this leave arrives and must stay there. At -1, the next vehicle to enter
    // would only bring it back to 0 and the door would take the zone for empty.
    d.door->SetEnabled(false);  // its entry goes unseen
    DriveIn(first);
    d.door->SetEnabled(true);
    DriveOut(first);
    EXPECT_EQ(d.door->numObjDentro, 0) << "a leave without its entry";
}

// The share of the remaining gap that one frame covers.
float ShareOfOneFrame(const SceneObject& moving, Vec3 target, float dt) {
    const Vec3 before = moving.transform().localPosition();
    Frames(1, dt);
    const Vec3 after = moving.transform().localPosition();
    return math::Distance(before, after) / math::Distance(before, target);
}

TEST(DoorsAndGates, TheDoorEasesByFrameTimeAndTheGateByAFixedShareOfEachFrame) {
    struct Case {
        float dt;
        float doorShare;  // velocidade 2.0 x frame time
        float gateShare;  // velocidade 0.1, whatever the frame time
    };
    // At 0.05 s both shares are 0.1 and the two rules look alike; the frames of 0.02 s and 0.1 s
    // tell them apart, with 0.04 and 0.2 for the door against an unchanged 0.1 for the gate.
    for (Case c : {Case{0.02f, 0.04f, 0.1f}, Case{0.05f, 0.1f, 0.1f}, Case{0.1f, 0.2f, 0.1f}}) {
        World world;
        SceneObject& zone = Zone();
        const Door d = Door::Make(zone);
        auto& gate = zone.AddComponent<game::abrirportaolateral>();
        SceneObject& gateLeaf = world.CreateObject("gate", &zone);
        gate.portao = gateLeaf;
        gate.posicaoaberto = Vec3(-6, 0, -3);
        gate.velocidade = 0.1f;
        SceneObject& car = Mover("car", "Player");
        Frames(1);
        // Door and gate have already moved part of the way during the drive. That does not disturb
        // the measure, since a share of the remaining gap is the same wherever the leaf stands, as
        // long as some gap is left.
        DriveIn(car);
        EXPECT_NEAR(ShareOfOneFrame(*d.leaf, Door::kOpen, c.dt), c.doorShare, 1e-4f) << c.dt;
        EXPECT_NEAR(ShareOfOneFrame(gateLeaf, gate.posicaoaberto, c.dt), c.gateShare, 1e-4f)
            << c.dt;
    }
}

TEST(SideGate, TheFirstOfTwoToLeaveClosesItAndItsRateDecidesTheStep) {
    World world;
    SceneObject& zone = Zone();
    auto& gate = zone.AddComponent<game::abrirportaolateral>();
    SceneObject& leaf = world.CreateObject("gate", &zone);
    gate.portao = leaf;
    gate.posicaoaberto = Vec3(4, 0, 0);
    gate.posicaoFechado = Vec3(0, 0, 0);
    // The step stops at the target instead of passing it, which lets the checks below compare
    // positions exactly.
    gate.velocidade = 1.5f;  // more than 1: the whole way in one frame
    SceneObject& walker = Mover("walker", "PERSON", -kOutside);
    SceneObject& car = Mover("car", "Player", kOutside);
    SceneObject& traffic = Mover("traffic", "AI", -kOutside);
    // A lane of its own: at z = 2 the cube covers 1.25 to 2.75, inside the zone but beside the
    // walker, whose cube ends at 0.75.
    traffic.transform().SetPosition(Vec3(-kOutside, 1, 2));
    Frames(1);

    DriveIn(traffic);
    EXPECT_FALSE(gate.todentro) << "only \"PERSON\" and \"Player\" open it";
    DriveIn(walker);
    DriveIn(car);
    EXPECT_EQ(leaf.transform().localPosition(), gate.posicaoaberto);
    // todentro is one flag, not a count like the door's numObjDentro, so a single leave clears it
    // whoever remains.
    DriveOut(walker);
    EXPECT_FALSE(gate.todentro) << "the vehicle is still inside, but nothing is counted";
    EXPECT_EQ(leaf.transform().localPosition(), gate.posicaoFechado);

    // The gate stands closed here. Driving out and in again gives a fresh entry, so only the rate
    // can be what holds the gate still.
    gate.velocidade = 0.0f;
    DriveOut(car);
    DriveIn(car);
    Frames(10);
    EXPECT_EQ(leaf.transform().localPosition(), gate.posicaoFechado) << "rate 0 never moves";
}

// ---- trigger panels ------------------------------------------------------------------------

TEST(TriggerPanels, AFlagPanelShowsWhileItsExactTagIsInsideAndCannotBeSwitchedOffDirectly) {
    struct Case {
        const char* name;
        const char* tag;  // the tag the panel reacts to
    };
    for (Case c : {Case{"OffCanvas", "Player"}, Case{"chamarcanvas", "Reboque"}}) {
        SCOPED_TRACE(c.name);
        World world;
        SceneObject& zone = Zone();
        SceneObject& panel = world.CreateObject("panel");
        panel.SetActive(false);
        // Both components derive from TriggerPanel, so the shared steps below work through this
        // pointer. Only chamarcanvas takes its tag and a close button from fields; OffCanvas is
        // given neither and reacts to "Player".
        game::TriggerPanel* flagPanel = nullptr;
        if (std::string(c.name) == "OffCanvas") {
            flagPanel = &zone.AddComponent<game::OffCanvas>();
        } else {
            auto& p = zone.AddComponent<game::chamarcanvas>();
            p.nometag = c.tag;
            p.desativaracanvas = world.CreateObject("close").AddComponent<engine::Button>();
            flagPanel = &p;
        }
        flagPanel->Canvas1 = panel;
        SceneObject& wrongCase = Mover("other", "player");
        SceneObject& tagged = Mover("tagged", c.tag, kOutside);
        Frames(1);

        DriveIn(wrongCase);
        EXPECT_FALSE(panel.activeSelf()) << "tags compare exactly";
        DriveIn(tagged);
        EXPECT_TRUE(panel.activeSelf());
        panel.SetActive(false);
        Frames(1);
        EXPECT_TRUE(panel.activeSelf()) << "the flag shows it again every frame";
        // Goes back to the side it came from while the other mover stays in the zone, so the panel
        // closes although something is still inside.
        Glide(tagged, Vec3(kOutside, 1, 0), 10);
        EXPECT_FALSE(panel.activeSelf());
    }
}

TEST(TriggerPanels, AClosedCallPanelStaysClosedUntilThePlayerComesBack) {
    World world;
    SceneObject& zone = Zone();
    SceneObject& panel = world.CreateObject("panel");
    auto& close = world.CreateObject("close", &panel).AddComponent<engine::Button>();
    auto& call = zone.AddComponent<game::chamarcanvas>();
    call.Canvas1 = panel;
    call.nometag = "Player";
    call.desativaracanvas = close;
    SceneObject& car = Mover("car", "Player");
    Frames(1);
    DriveIn(car);
    ASSERT_TRUE(panel.activeSelf());

    ASSERT_TRUE(close.Click());
    // Twenty frames, because a flag left set would show the panel again on the next one: the click
    // has to end the call itself, not merely hide the panel.
    Frames(20);
    EXPECT_FALSE(panel.activeSelf()) << "closed while the player is still inside";
    DriveOut(car);
    DriveIn(car);
    EXPECT_TRUE(panel.activeSelf());
    // Called directly while the car is inside, with no leave and no click. The panel is checked a
    // frame later, once the cleared call has taken effect.
    call.todentroNAO();
    Frames(1);
    EXPECT_FALSE(panel.activeSelf());
}

TEST(TriggerPanels, AnEventPanelTouchesThePanelOnlyAtItsEventsAndClosesWhenSwitchedOff) {
    World world;
    SceneObject& zone = Zone();
    SceneObject& panel = world.CreateObject("panel");
    panel.SetActive(false);
    auto& call = zone.AddComponent<game::chamarcanvasdisable>();
    call.TAG = "Player";
    call.Canvas1 = panel;
    SceneObject& car = Mover("car", "Player");
    Frames(1);
    DriveIn(car);
    EXPECT_TRUE(panel.activeSelf());
    // One call is enough to keep it closed with the player inside, and the panel reopened below
    // stays open too: unlike the flag panels, nothing is applied again from frame to frame.
    call.canvasof();
    Frames(10);
    EXPECT_FALSE(panel.activeSelf()) << "closed by its button while the player is inside";
    panel.SetActive(true);  // another control opens it again
    Frames(10);
    EXPECT_TRUE(panel.activeSelf());
    // No frame runs before the check, so the panel has to close during the switch-off itself
    // rather than at a later update or leave.
    zone.SetActive(false);
    EXPECT_FALSE(panel.activeSelf()) << "switched off with the player inside";
}

// ---- putting the player back ---------------------------------------------------------------

// Where its object stood at each FixedUpdate, before the physics step.
class FixedStepPositions : public engine::Behaviour {
  public:
    // The sample is taken before the step, so entry i shows where step i - 1 left the object.
    void FixedUpdate() override { seen.push_back(transform().position()); }
    std::vector<Vec3> seen;
};

TEST(Limbo, ATaggedBodyInsideIsPutBackAtEveryPhysicsStepKeepingItsFall) {
    World world;
    SceneObject& limbo = Box("limbo", Vec3(0, -60, 0), Vec3(200, 40, 200), Kind::Zone);
    SceneObject& place = world.CreateObject("tow place");
    place.transform().SetPosition(Vec3(10, -45, 10));  // inside, so the car stays in the zone
    auto& reset = limbo.AddComponent<game::CAIRNOLIMBO>();
    reset.lugarpraguinchar = place;
    reset.tagobj = "Player";
    SceneObject& car = Box("car", Vec3(0, -50, 0), Vec3(2, 1.5f, 4), Kind::Scenery, "Player");
    auto& body = car.AddComponent<engine::Rigidbody>();
    reset.player = car;
    // Turned by 40 degrees so that a reset which also copied the place's rotation would show; this
    // component moves the position only.
    car.transform().SetRotation(math::AngleAxis(40, math::kUp));
    const engine::Quat rotation = car.transform().rotation();
    SceneObject& person = Box("walker", Vec3(-20, -50, 0), Vec3(0.5f), Kind::Scenery, "PERSON");
    person.AddComponent<engine::Rigidbody>();

    Frames(1);  // the step of the enter: no stay yet
    EXPECT_NE(car.transform().position(), place.transform().position());
    auto& probe = car.AddComponent<FixedStepPositions>();
    // 0.06 s is three steps of 0.02 s, so three frames give nine samples. Putting the car back
    // once a frame would fail here, as the later steps of a frame would show it fallen.
    Frames(3, 0.06f);  // three physics steps a frame
    ASSERT_EQ(probe.seen.size(), 9u);
    // Starts at 1 because entry 0 was sampled before the first stay had put the car back.
    for (std::size_t i = 1; i < probe.seen.size(); ++i)
        EXPECT_EQ(probe.seen[i], place.transform().position()) << "before step " << i;
    EXPECT_TRUE(Near(car.transform().rotation(), rotation));
    // With gravity at 9.81, ten steps of 0.02 s build up about -1.96 m/s. A reset that cleared the
    // velocity would leave no more than a step or so of fall, about -0.2.
    EXPECT_LT(body.velocity().y, -1.5f) << "the fall goes on: its velocity is kept";
    EXPECT_LT(person.transform().position().y, -50.1f) << "other tags are not put back";
}

TEST(Water, TheCarIsPutAtThePlaceWithItsRotationAndKeepsItsVelocity) {
    World world;
    Box("lake", Vec3(0, 1, 0), Vec3(4, 2, 4), Kind::Zone, "Agua");
    Box("pond", Vec3(0, 1, 30), Vec3(4, 2, 4), Kind::Zone, "Untagged");
    SceneObject& place = world.CreateObject("shore");
    place.transform().SetPositionAndRotation(Vec3(50, 5, 50), math::AngleAxis(135, math::kUp));
    struct Case {
        float z;
        bool putBack;
    };
    // Both cases share one world. The first car drives on along z = 30 and never meets the second,
    // which runs along z = 0.
    for (Case c : {Case{30, false}, Case{0, true}}) {
        SceneObject& car = Box("car", Vec3(-8, 1, c.z), Vec3(1.5f), Kind::Scenery, "Player");
        auto& body = car.AddComponent<engine::Rigidbody>();
        body.SetUseGravity(false);
        body.SetVelocity(Vec3(10, 0, 0));
        // Here the component sits on the car and looks for the water's tag, whereas the limbo
        // reset sits on the zone and looks for the car's.
        auto& reset = car.AddComponent<game::Cairemagua>();
        reset.carro = car.transform();
        reset.localircarro = place.transform();
        int frames = 0;
        // The 13 m to x = 5 take about 65 frames at 0.2 m each. Being put at x = 50 also ends the
        // loop, and the cap of 100 ends it for a car that gets stuck.
        while (car.transform().position().x < 5 && frames < 100) {
            Frames(1);
            ++frames;
        }
        if (!c.putBack) {
            EXPECT_GE(car.transform().position().x, 5.0f) << "only \"Agua\" puts it back";
            continue;
        }
        EXPECT_EQ(car.transform().position(), place.transform().position());
        EXPECT_TRUE(Near(car.transform().rotation(), place.transform().rotation()));
        // One frame of 0.02 s at 10 m/s adds 0.2 m to x = 50. The velocity stays along world x
        // although the car has been turned by 135 degrees.
        Frames(1);
        EXPECT_TRUE(Near(body.velocity(), Vec3(10, 0, 0)));
        EXPECT_TRUE(Near(car.transform().position(), Vec3(50.2f, 5, 50), 1e-3f))
            << "it goes on from the place at the speed it had";
    }
}

// ---- the switch-off list -------------------------------------------------------------------

TEST(SwitchOffList, EveryActivationSwitchesTheListOffAgain) {
    World world;
    SceneObject& a = world.CreateObject("a");
    SceneObject& b = world.CreateObject("b");
    SceneObject& holder = world.CreateObject("holder");
    // Off before the component is added, so that the list can be filled before its first
    // activation.
    holder.SetActive(false);
    auto& list = holder.AddComponent<game::DESATIVARGAMEOBJECTSAOATIVAR>();
    list.OBJETOSDESATIVAR = {engine::Ref<SceneObject>(a), engine::Ref<SceneObject>(b)};
    Frames(1);
    EXPECT_TRUE(a.activeSelf() && b.activeSelf()) << "nothing while it is off";
    holder.SetActive(true);
    EXPECT_FALSE(a.activeSelf() || b.activeSelf());
    a.SetActive(true);
    b.SetActive(true);
    Frames(5);
    EXPECT_TRUE(a.activeSelf() && b.activeSelf()) << "only on activation";
    holder.SetActive(false);
    holder.SetActive(true);
    EXPECT_FALSE(a.activeSelf() || b.activeSelf());
    a.SetActive(true);
    // Only the component is toggled and the holder stays active, which makes this a second way to
    // trigger the list.
    list.SetEnabled(false);
    list.SetEnabled(true);
    EXPECT_FALSE(a.activeSelf()) << "enabling the component counts too";
}

}  // namespace
}  // namespace game_test
