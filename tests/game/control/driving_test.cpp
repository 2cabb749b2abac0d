// Driving-time controls: the motorcycle's engine switch, the on-screen pedal and the brake
// lights, the driver's head in the hood view, the camera cycles, the "stopped" hint and the
// wheelie toggle on the motorcycle camera.

#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/audio_backend.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/character/character_controller.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/scene/scene_file.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/ui_pointer.hpp"
#include "engine/vehicles/car_camera.hpp"
#include "engine/vehicles/car_controller.hpp"
#include "engine/vehicles/car_dashboard.hpp"
#include "engine/vehicles/jet_ski_controller.hpp"
#include "engine/vehicles/motorcycle_controller.hpp"
#include "game/control/PedalLink.hpp"
#include "game/control/TrocaCam.hpp"
#include "game/control/TrocaCammotovlog.hpp"
#include "game/control/WalkPad.hpp"
#include "game/control/WheelieMotorcycleCamera.hpp"
#include "game/control/acenderluzfreio.hpp"
#include "game/control/cameraprimeirapessoacarro.hpp"
#include "game/control/controlemobile.hpp"
#include "game/control/ligardesligarmoto.hpp"
#include "game/control/testarparadoouandando.hpp"
#include "tests/game/control/scene_kit.hpp"

namespace game_test {
namespace {

using engine::SceneObject;
using engine::World;

// ---- the motorcycle's engine switch ------------------------------------------------------------

// The silent backend, counting how often a sound is started.
class CountingBackend : public engine::SilentAudioBackend {
  public:
    // Counts the start before handing it to the silent backend, so a sound started again while it
    // still plays counts as a second start.
    engine::VoiceId Play(std::shared_ptr<const engine::AudioClip> clip, float volume, bool loop,
                         int64_t nowUs) override {
        ++plays;
        return SilentAudioBackend::Play(std::move(clip), volume, loop, nowUs);
    }
    int plays = 0;
};

// A bike whose controller is disabled, a start sound on its own object and three running-engine
// sounds that begin switched off. Time in these tests is advanced by hand, so the half second
// between a press and a running engine can be examined from both sides.
class EngineSwitch : public ::testing::Test {
  protected:
    void SetUp() override {
        auto owned = std::make_unique<CountingBackend>();
        // Taken before the move below, which leaves `owned` empty. The pointer does not own the
        // backend and is used just to read `plays`.
        backend = owned.get();
        engine::AudioSystem::Of(world).SetBackend(std::move(owned));
        SceneObject& bike = world.CreateObject("bike");
        moto = &bike.AddComponent<engine::MotorcycleController>();
        moto->SetEnabled(false);  // only its control flag matters here
        moto->controlEnabled = false;
        auto clip = std::make_shared<engine::AudioClip>();
        clip->sound = engine::GeneratedSound::StartSound;
        // Longer than the half-second start delay, so the sound is still playing when a test
        // switches the engine off at 0.6 s.
        clip->length = 1.5f;
        start = &world.CreateObject("start sound").AddComponent<engine::AudioSource>();
        start->clip = clip;
        sw = &bike.AddComponent<game::ligardesligarmoto>();
        for (auto* slot : {&sw->audio1, &sw->audio2, &sw->audio3}) {
            SceneObject& hum = world.CreateObject("hum", &bike);
            // Starts off, so that SoundsOn() is 0 until the switch turns the sounds on.
            hum.SetActive(false);
            slot->Reset(&hum);
        }
        sw->ligarmotoaudio = start;
        sw->moto = moto;
        // One frame passes before the first press, so a test does not press a switch that has
        // never been stepped.
        Frames(1);
    }
    // How many of the three running-engine sound objects are on.
    int SoundsOn() const {
        // The three flags add up as integers from 0 to 3. The tests expect exactly 0 or 3, so a
        // switch that turned on just one or two sounds would fail.
        return sw->audio1->activeSelf() + sw->audio2->activeSelf() + sw->audio3->activeSelf();
    }

    World world;
    CountingBackend* backend = nullptr;
    engine::MotorcycleController* moto = nullptr;
    engine::AudioSource* start = nullptr;
    game::ligardesligarmoto* sw = nullptr;
};

// Presses come at 0 s and 0.2 s. The engine must be off at 0.48 s, running at 0.5 s from the first
// press, and still running at 1.0 s, after the second press's delay has ended at 0.7 s.
TEST_F(EngineSwitch, TwoPressesWithinHalfASecondPlayTwiceAndEndRunning) {
    sw->LDmoto();
    EXPECT_TRUE(moto->controlEnabled) << "the controls unlock at the press";
    EXPECT_FALSE(sw->condicao);
    world.Advance(0.2f);
    // The engine is not running yet, so this press counts as another start and not as a stop. That
    // is why the sound plays twice.
    sw->LDmoto();
    EXPECT_EQ(backend->plays, 2);
    // Now at 0.48 s, just short of the first press's half second, so neither the flag nor the
    // sounds may have changed.
    world.Advance(0.28f);
    EXPECT_FALSE(sw->condicao);
    EXPECT_EQ(SoundsOn(), 0);
    world.Advance(0.02f);  // half a second after the first press
    EXPECT_TRUE(sw->condicao);
    EXPECT_EQ(SoundsOn(), 3);
    // Now at 1.0 s. The second delayed start has run out as well, and it must leave the engine
    // running rather than toggle it off.
    world.Advance(0.5f);
    EXPECT_TRUE(sw->condicao);
    EXPECT_EQ(SoundsOn(), 3);
    EXPECT_TRUE(moto->controlEnabled);
}

TEST_F(EngineSwitch, APressOnARunningEngineSilencesItAtOnceButLetsTheStartSoundFinish) {
    sw->LDmoto();
    // Past the half second, so the next press meets a running engine and takes the switching-off
    // path.
    world.Advance(0.6f);
    ASSERT_TRUE(sw->condicao);
    sw->LDmoto();
    // Checked without advancing the world: switching off has no delay, unlike switching on.
    EXPECT_EQ(SoundsOn(), 0);
    EXPECT_FALSE(moto->controlEnabled);
    EXPECT_FALSE(sw->condicao);
    EXPECT_TRUE(start->isPlaying()) << "the 1.5 s start sound is not cut";
    // Still the one start from the first press, as switching off plays no sound.
    EXPECT_EQ(backend->plays, 1);
}

// The presses are at 0 s, 0.2 s and 0.6 s. The first starts the engine at 0.5 s and the third
// stops it, while the second still has a start due at 0.7 s. That late start must be dropped when
// it comes.
TEST_F(EngineSwitch, AStartStillPendingFromADoublePressDoesNotRestartAnEngineSwitchedOff) {
    sw->LDmoto();
    world.Advance(0.2f);
    sw->LDmoto();  // its half second ends at 0.7 s
    world.Advance(0.4f);
    ASSERT_TRUE(sw->condicao);
    sw->LDmoto();  // off at 0.6 s
    // Ends at 1.1 s, well past 0.7 s, so a pending start that was not dropped would have set the
    // flag and the sounds again.
    world.Advance(0.5f);
    EXPECT_FALSE(sw->condicao);
    EXPECT_EQ(SoundsOn(), 0);
    EXPECT_FALSE(moto->controlEnabled);
}

// ---- pedals and brake lights ---------------------------------------------------------------

TEST(Pedal, RampsUpWhileHeldAndBackWhileReleasedWithTheBrakeLightFollowing) {
    // The input moves by sensibility times the frame time: 3.0 x 0.02 s = 0.06 in a frame, up
    // while held and down while released. The frame counts below all follow from this step.
    World world;
    SceneObject& pedal = world.CreateObject("brake pedal");
    auto& brake = pedal.AddComponent<game::controlemobile>();
    brake.sensibility = 10.0f;  // whatever the scene holds, the first frame sets 3.0
    SceneObject& lights = world.CreateObject("brake lights");
    lights.SetActive(false);
    auto& lamp = world.CreateObject("car").AddComponent<game::acenderluzfreio>();
    lamp.luz = lights;
    // `freio` is left unset on purpose. The lamp gets just the pedal's object and has to find the
    // controlemobile on it by itself.
    lamp.btnfreio = pedal;
    Frames(1);
    EXPECT_FLOAT_EQ(brake.sensibility, 3.0f);
    EXPECT_EQ(lamp.freio, &brake) << "found on the pedal's object";
    EXPECT_FALSE(lights.activeSelf());

    engine::SendPointerDown(pedal, {});
    // The input is about 0.06 after this frame, which is already enough for the light: it follows
    // any input above zero, not a full press.
    Frames(1);
    EXPECT_TRUE(lights.activeSelf()) << "on in the first frame of a press";
    // Five held frames in all: 5 x 0.06 = 0.3.
    Frames(4);
    EXPECT_NEAR(brake.input, 0.3f, 1e-5f);

    engine::SendPointerUp(pedal, {});
    // Four frames take away 0.24 of the 0.3, so about 0.06 is left and the light must still be on.
    Frames(4);
    EXPECT_GT(brake.input, 0.0f);
    EXPECT_TRUE(lights.activeSelf());
    // The fifth frame uses up the rest. The comparison with 0 is exact, so no rounding remainder
    // may stay behind, or the light would stay on with it.
    Frames(1);
    EXPECT_EQ(brake.input, 0.0f) << "0.1 s after the release";
    EXPECT_FALSE(lights.activeSelf());

    engine::SendPointerDown(pedal, {});
    // 25 frames would add up to 1.5, so this checks that the input is held at exactly 1.
    Frames(25);
    EXPECT_EQ(brake.input, 1.0f) << "held past a third of a second, it stays at 1";
}

// One link drives two vehicles at once here. Both vehicle components are disabled, so the values
// read back are those the link wrote, not ones changed by the vehicles' own updates.
TEST(Pedal, TheLinkCopiesEachPedalIntoTheVehicleItDrives) {
    World world;
    auto& throttle = world.CreateObject("throttle").AddComponent<game::controlemobile>();
    auto& brake = world.CreateObject("brake").AddComponent<game::controlemobile>();
    auto& car = world.CreateObject("car").AddComponent<engine::CarController>();
    car.SetEnabled(false);  // no body or wheels: only its inputs are read
    auto& jet = world.CreateObject("jet ski").AddComponent<engine::JetSkiController>();
    jet.SetEnabled(false);
    auto& link = world.CreateObject("car controls").AddComponent<game::PedalLink>();
    link.throttlePedal = throttle;
    link.brakePedal = brake;
    link.car = car;
    link.jetSki = jet;
    Frames(1);
    engine::SendPointerDown(throttle.gameObject(), {});
    Frames(5);
    // Compared exactly, since the link hands on the pedal's value as it is. The pedal does the
    // ramping, and a second ramp in the link would show as a difference.
    EXPECT_EQ(car.throttleInput, throttle.input);
    EXPECT_GT(car.throttleInput, 0.0f);
    EXPECT_EQ(car.brakeInput, 0.0f);
    EXPECT_EQ(jet.throttleInput, throttle.input);
    engine::SendPointerUp(throttle.gameObject(), {});
    engine::SendPointerDown(brake.gameObject(), {});
    // 20 frames allow a change of 1.2, enough for the throttle to fall from about 0.3 to 0 and for
    // the brake to rise from 0 to its limit of 1.
    Frames(20);
    EXPECT_EQ(car.throttleInput, 0.0f);
    EXPECT_EQ(car.brakeInput, 1.0f);
    EXPECT_EQ(jet.brakeInput, 1.0f) << "the jet ski's reverse jet";
}

// Opposite pads share an axis: forward and back give moveY +1 and -1, right and left give moveX +1
// and -1. The pads are the same ramping pedals as above, so the full value comes after about 17
// frames.
TEST(Pedal, TheWalkPadTurnsFourPadsIntoTheCharactersStick) {
    World world;
    auto make = [&](const char* name) -> game::controlemobile& {
        return world.CreateObject(name).AddComponent<game::controlemobile>();
    };
    auto& forward = make("forward");
    auto& back = make("back");
    auto& left = make("left");
    auto& right = make("right");
    auto& walker = world.CreateObject("walker").AddComponent<engine::CharacterController>();
    walker.SetEnabled(false);  // only its inputs are read
    auto& pad = world.CreateObject("pad").AddComponent<game::WalkPad>();
    pad.forwardPad = forward;
    pad.backPad = back;
    pad.leftPad = left;
    pad.rightPad = right;
    pad.character = walker;
    Frames(1);
    engine::SendPointerDown(forward.gameObject(), {});
    engine::SendPointerDown(left.gameObject(), {});
    Frames(20);
    EXPECT_EQ(walker.moveY, 1.0f);
    EXPECT_EQ(walker.moveX, -1.0f);
    engine::SendPointerUp(forward.gameObject(), {});
    engine::SendPointerUp(left.gameObject(), {});
    engine::SendPointerDown(back.gameObject(), {});
    // Long enough for the released pads to fall to 0 while the back pad climbs to 1, so moveY ends
    // at exactly -1 with nothing of the forward press left in it.
    Frames(20);
    EXPECT_EQ(walker.moveY, -1.0f);
    EXPECT_EQ(walker.moveX, 0.0f);

    // The run and jump pads hold the character's run and jump as the shift and space keys do.
    auto& run = make("run");
    auto& jump = make("jump");
    // These two are linked after the pad has already run 41 frames without them, so it must work
    // with both unset and pick them up later.
    pad.runPad = run;
    pad.jumpPad = jump;
    engine::SendPointerDown(jump.gameObject(), {});
    // A single frame of holding must already count as a jump, though the pad's input is then far
    // below 1.
    Frames(1);
    EXPECT_TRUE(walker.jumpInput);
    EXPECT_FALSE(walker.runInput);
    engine::SendPointerUp(jump.gameObject(), {});
    Frames(20);
    EXPECT_FALSE(walker.jumpInput);
}

// ---- cameras -------------------------------------------------------------------------------

TEST(DriversHead, ShrinksExactlyWhileTheCarCameraIsInTheHoodView) {
    World world;
    SceneObject& car = world.CreateObject("car");
    SceneObject& head = world.CreateObject("head", &car);
    // An uneven scale that is not 1, so a head restored to a plain Vec3(1) or to a uniform size
    // would be noticed.
    head.transform().SetLocalScale(Vec3(1.2f, 1.1f, 1.0f));
    auto& camera = world.CreateObject("car camera").AddComponent<engine::CarCamera>();
    camera.target = car.transform();
    auto& hide = car.AddComponent<game::cameraprimeirapessoacarro>();
    hide.scriptcamera = camera;
    hide.cabecapersonagem = head;
    Frames(1);
    // The shrunken size is tiny but not zero, and it is in place after the first frame without the
    // test setting it.
    EXPECT_EQ(hide.posicaoativada, Vec3(0.001f));
    // Three presses go once round the views. The second is the hood view, where the head shrinks,
    // and the third shows that the original scale comes back.
    for (int press = 1; press <= 3; ++press) {
        camera.CycleView();  // chase -> far chase -> hood -> chase
        Frames(1);
        EXPECT_EQ(head.transform().localScale(), press == 2 ? Vec3(0.001f) : Vec3(1.2f, 1.1f, 1.0f))
            << "press " << press;
    }
}

// Which of the rigs are active, as a string "100", "010", ...
template <class Switch>
std::string Rigs(const Switch& s) {
    std::string out;
    // Works for both camera switches, since they share the field names Camera1 to Camera3. It
    // reads each rig's own flag and not that of its parents.
    for (const auto* rig : {&s.Camera1, &s.Camera2, &s.Camera3})
        out += (*rig)->activeSelf() ? '1' : '0';
    return out;
}

// Builds a camera switch of the given type with three new rigs. Their activation is not touched
// here, so it is up to the switch to leave just the first one on after a frame.
template <class Switch>
Switch& MakeRigs(World& world) {
    auto& s = world.CreateObject("camera button").AddComponent<Switch>();
    for (auto* rig : {&s.Camera1, &s.Camera2, &s.Camera3})
        rig->Reset(&world.CreateObject("rig"));
    return s;
}

// TrocarCam only adds to CamAtiva, and the next frame turns the number into a view. Above 2 the
// number becomes 0, whatever the excess. Below 0 it is kept as it is and the rigs stay as they
// were, so two steps back need two steps forward to reach view 0.
TEST(CameraCycle, StepsApplyOnTheNextFrameWrapAboveTwoAndWaitBelowZero) {
    World world;
    auto& cams = MakeRigs<game::TrocaCam>(world);
    Frames(1);
    EXPECT_EQ(Rigs(cams), "100");
    struct Case {
        int step;
        int number;        // CamAtiva after the next frame
        const char* rigs;  // the rigs then
    };
    // The rows build on one another, since CamAtiva carries over: 0, 1, 2, 0, -1, -2, -1, 0, 2, 0.
    // Moving or removing a row changes what the following ones should expect.
    const Case cases[] = {
        {1, 1, "010"},   {1, 2, "001"},   {1, 0, "100"},  // 3 wraps to 0
        {-1, -1, "100"}, {-1, -2, "100"},                 // below 0 nothing changes
        {1, -1, "100"},  {1, 0, "100"},   {2, 2, "001"},  // back in range
        {5, 0, "100"},                                    // 7 wraps to 0 as well
    };
    for (const Case& c : cases) {
        const int before = cams.CamAtiva;
        cams.TrocarCam(c.step);
        // Read before the frame, when the number may still be out of range, such as 3 after
        // stepping on from 2.
        EXPECT_EQ(cams.CamAtiva, before + c.step) << "the step only adds";
        Frames(1);
        EXPECT_EQ(cams.CamAtiva, c.number) << before << " + " << c.step;
        EXPECT_EQ(Rigs(cams), c.rigs) << before << " + " << c.step;
    }
}

TEST(CameraCycle, TheMotorcycleShowsTheVlogObjectInsteadOfTheRiderInTheThirdView) {
    World world;
    auto& cams = MakeRigs<game::TrocaCammotovlog>(world);
    SceneObject& rider = world.CreateObject("rider");
    SceneObject& vlog = world.CreateObject("vlog");
    vlog.SetActive(false);
    cams.personagem = rider;
    cams.motovlog = vlog;
    struct Case {
        int step;
        const char* rigs;
        bool rider, vlog;
    };
    // Also cumulative, through the views 0, 1, 2, 1, 2, 0. View 1 appears twice with different
    // results: coming from view 0 the rider is shown, coming back from view 2 the vlog object is.
    // The expected state therefore depends on the path and not just on the view.
    const Case cases[] = {
        {0, "100", true, false},  {1, "010", true, false}, {1, "001", false, true},
        {-1, "010", false, true},  // back to 1: the middle view leaves both as they were
        {1, "001", false, true},  {1, "100", true, false},
    };
    for (const Case& c : cases) {
        cams.TrocarCam(c.step);
        Frames(1);
        EXPECT_EQ(Rigs(cams), c.rigs) << "view " << cams.CamAtiva;
        EXPECT_EQ(rider.activeSelf(), c.rider) << "view " << cams.CamAtiva;
        EXPECT_EQ(vlog.activeSelf(), c.vlog) << "view " << cams.CamAtiva;
    }
}

// ---- the "stopped" hint ---------------------------------------------------------------------

TEST(StoppedHint, HidesAbove5KmhAndKeepsItsStateAtExactly5) {
    struct Case {
        bool activeBefore;
        float kmh;
        bool activeAfter;
    };
    // Above 5 the hint goes off and at exactly 5 nothing changes. The last two rows start hidden
    // and stay hidden even at 0 km/h: the component sits on the hint itself, so once that is
    // inactive it does not bring itself back.
    for (Case c : {Case{true, 5.0f, true}, Case{true, 5.01f, false}, Case{true, 4.99f, true},
                   Case{false, 5.0f, false}, Case{false, 0.0f, false}}) {
        // A new world for each row, so that a hint hidden by one row cannot affect the next.
        World world;
        auto& dashboard = world.CreateObject("dashboard").AddComponent<engine::CarDashboard>();
        dashboard.SetEnabled(false);  // the test sets the readout
        dashboard.speed = c.kmh;
        SceneObject& hint = world.CreateObject("hint");
        hint.AddComponent<game::testarparadoouandando>().km = dashboard;
        hint.SetActive(c.activeBefore);
        // Several frames, so that a state that flickers or changes late would be caught too.
        Frames(3);
        EXPECT_EQ(hint.activeSelf(), c.activeAfter) << c.kmh << " km/h";
    }
}

// ---- the wheelie toggle ---------------------------------------------------------------------

TEST(Wheelie, TheToggleFlipsTheBoostAndShowsTheButtonThatUndoesIt) {
    World world;
    engine::LogCapture log;  // the bike rides without wheels here
    // Loaded from scene text because the button wiring is part of the test. The first button names
    // the camera by its base type, MotorcycleCamera, and the second by its own type, and both must
    // reach the same `dargrau`.
    ASSERT_TRUE(engine::LoadSceneText(world, R"({"objects": [
        {"id": "bike", "components": [
            {"type": "Rigidbody", "fields": {"useGravity": false}},
            {"type": "MotorcycleController", "fields": {"keyboardInput": false}}]},
        {"id": "camera", "components": [
            {"type": "WheelieMotorcycleCamera", "fields": {
                "controller": "#bike/MotorcycleController", "followDistance": 6,
                "botaograu": "#up", "botaosemgrau": "#down"}}]},
        {"id": "up", "components": [{"type": "Button", "fields": {"onClick": [
            {"target": "#camera/MotorcycleCamera", "op": "dargrau"}]}}]},
        {"id": "down", "active": false, "components": [{"type": "Button", "fields": {"onClick": [
            {"target": "#camera/WheelieMotorcycleCamera", "op": "dargrau"}]}}]}
    ]})"));
    Frames(1);
    auto* moto = world.Find("bike")->GetComponent<engine::MotorcycleController>();
    auto* camera = world.Find("camera")->GetComponent<game::WheelieMotorcycleCamera>();
    SceneObject& up = *world.Find("up");
    // Taken from the camera's field, which also proves that the reference resolved to an object
    // that starts inactive.
    SceneObject& down = *camera->botaosemgrau;
    EXPECT_EQ(camera->followDistance, 6.0f) << "the package camera's own fields still load";

    ASSERT_TRUE(up.GetComponent<engine::Button>()->Click());
    // More than one frame, so a shiftInput that was set by the click but cleared again by the
    // controller's update would fail here.
    Frames(2);
    EXPECT_TRUE(moto->shiftInput) << "kept under touch control";
    EXPECT_FALSE(up.activeSelf());
    EXPECT_TRUE(down.activeSelf());

    // The same operation again, now from the other button, which the first click has made active.
    // It has to undo both the boost and the swap of the buttons.
    ASSERT_TRUE(down.GetComponent<engine::Button>()->Click());
    Frames(2);
    EXPECT_FALSE(moto->shiftInput);
    EXPECT_TRUE(up.activeSelf());
    EXPECT_FALSE(down.activeSelf());
}

}  // namespace
}  // namespace game_test
