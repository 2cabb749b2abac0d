// The play loop with fingers alone, through SDL's touch events in the game's window: walking
// with the pads (two thumbs at once: forward and run), turning the view with a drag, jumping,
// getting into a car, driving it with a pedal and a steering pad held together, switching the view
// and the engine, braking, getting out, pausing and going to the menu and back, typing a name into
// a text field (the on-screen keyboard is asked for while it is edited) and dragging a slider.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/character/character_camera.hpp"
#include "engine/character/character_controller.hpp"
#include "engine/core/quality.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/physics.hpp"
#include "engine/scene/project_files.hpp"
#include "engine/scene/scene_list.hpp"
#include "engine/settings/stored_settings.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine/vehicles/car_camera.hpp"
#include "engine/vehicles/car_controller.hpp"
#include "engine/vehicles/car_dashboard.hpp"
#include "game/ads/ControlAd.hpp"
#include "game/state/DataGame.hpp"
#include "game/stores/SelectionCar.hpp"
#include "game/stores/escolhercarro.hpp"
#include "tests/app/window_fixture.hpp"

namespace app_test {
namespace {

using engine::Vec2;
using engine::Vec3;

class TouchPlay : public WindowTest {
  protected:
    // A scene of the game's scene list in the window, with the game's shared state fresh.
    void OpenScene(const std::string& name) {
        game::DataGame::ResetStatics();
        game::SelectionCar::ResetStatics();
        game::escolhercarro::ResetStatics();
        game::ControlAd::visualizacaoreward = false;
        ASSERT_NO_FATAL_FAILURE(Open(R"({"objects": []})"));
        const auto scenes = engine::FindProjectFolder("scenes");
        ASSERT_TRUE(scenes) << "run with AVENIDA_SOURCE_DIR or from the repository";
        ASSERT_TRUE(engine::InstallSceneFiles(world(), *scenes));
        ASSERT_TRUE(world().LoadSceneNow(name));
        // The lowest level draws the city quickest; what is tested is the interface.
        engine::QualitySettings::SetQualityLevel(0);
        Frames(2);  // the interface lays the scene out
    }
    engine::SceneObject& Object(const std::string& name) {
        engine::SceneObject* found = nullptr;
        world().ForEachObject([&](engine::SceneObject& o) {
            if (!found && o.name() == name) found = &o;
        });
        EXPECT_TRUE(found) << "no object " << name;
        return found ? *found : world().CreateObject(name);
    }
    bool Shown(const std::string& name) { return Object(name).activeInHierarchy(); }
    Vec2 At(const std::string& element) { return CentreOf(Object(element)); }
    void Seconds(float s) { Frames(static_cast<int>(std::lround(s / 0.02f))); }
    void TapOn(const std::string& element) {
        ASSERT_TRUE(Shown(element)) << element << " is not on the screen";
        Tap(At(element));
        Frames(1);  // the screens re-assert what they show
    }
    Vec3 PositionOf(const std::string& name) { return Object(name).transform().position(); }
    // Puts `name` at `at` (a walk or a drive the test does not make), a little above the ground.
    void Place(const std::string& name, Vec3 at, float yaw = 0) {
        Object(name).transform().SetPositionAndRotation(
            at + Vec3(0, 0.05f, 0), engine::math::AngleAxis(yaw, engine::math::kUp));
        engine::Physics::SyncTransforms();
        Seconds(0.5f);
    }
    // At the hatchback's door its enter button shows; a tap gets in.
    void GetIntoTheHatchback() {
        Place("character", PositionOf("car0-exit-point"));
        ASSERT_NO_FATAL_FAILURE(TapOn("car0-enter"));
        ASSERT_TRUE(Shown("car0-canvas"));
    }
};

float Heading(const engine::Transform& t) {
    const Vec3 f = t.forward();
    return std::atan2(f.x, f.z) * 57.29578f;
}

TEST_F(TouchPlay, TheCityIsPlayedWithFingersAlone) {
    ASSERT_NO_FATAL_FAILURE(OpenScene("city"));
    Seconds(1);
    auto& walker = *Object("character").GetComponent<engine::CharacterController>();

    // Two thumbs: one on the forward pad, one on the run pad.
    const Vec3 start = PositionOf("character");
    FingerDown(1, At("walk-forward"));
    FingerDown(2, At("walk-run"));
    Seconds(1);
    EXPECT_TRUE(walker.runInput) << "the run pad is held beside the forward pad";
    EXPECT_GT(engine::math::Distance(PositionOf("character"), start), 3.0f);
    FingerUp(2, At("walk-run"));
    FingerUp(1, At("walk-forward"));
    Seconds(0.5f);
    EXPECT_FALSE(walker.runInput);

    // A finger dragged over the free middle of the screen turns the walking camera.
    auto& look = *Object("on-foot-camera").GetComponent<engine::CharacterCamera>();
    const float heading = look.heading();
    const Vec2 middle{kWidth * 0.5f, kHeight * 0.3f};
    FingerDown(1, middle);
    Frames(1);
    for (int step = 1; step <= 10; ++step) {
        FingerMove(1, middle + Vec2(8.0f * step, 0));
        Frames(1);
    }
    FingerUp(1, middle + Vec2(80, 0));
    Frames(2);
    EXPECT_GT(std::fabs(std::remainder(look.heading() - heading, 360.0f)), 5.0f)
        << "the drag turns the view";

    // A jump from the jump pad lifts the walker off the ground.
    ASSERT_TRUE(walker.isGrounded());
    const float ground = PositionOf("character").y;
    FingerDown(1, At("walk-jump"));
    Seconds(0.2f);
    FingerUp(1, At("walk-jump"));
    EXPECT_GT(PositionOf("character").y, ground + 0.2f);
    Seconds(1.5f);

    ASSERT_NO_FATAL_FAILURE(GetIntoTheHatchback());
    auto& car = *Object("car0").GetComponent<engine::CarController>();
    auto& dashboard = *Object("car0").GetComponent<engine::CarDashboard>();
    EXPECT_TRUE(car.engineOn);

    // The throttle under one thumb, the right-hand steering pad under the other.
    const float carHeading = Heading(Object("car0").transform());
    FingerDown(1, At("car0-throttle"));
    Seconds(2.5f);
    EXPECT_GT(dashboard.speed, 15.0f);
    FingerDown(2, At("car0-right"));
    Seconds(1);
    FingerUp(2, At("car0-right"));
    FingerUp(1, At("car0-throttle"));
    Frames(1);
    EXPECT_GT(std::remainder(Heading(Object("car0").transform()) - carHeading, 360.0f), 10.0f)
        << "held together, the pedals turn the car right";

    // The camera button cycles the view; the engine button stops and starts the engine.
    auto& camera = *Object("car0-cam-chase").GetComponent<engine::CarCamera>();
    ASSERT_EQ(camera.view, engine::CarCameraView::Chase);
    ASSERT_NO_FATAL_FAILURE(TapOn("car0-camera"));
    EXPECT_EQ(camera.view, engine::CarCameraView::FarChase);
    ASSERT_NO_FATAL_FAILURE(TapOn("car0-engine-button"));
    EXPECT_FALSE(car.engineOn);
    ASSERT_NO_FATAL_FAILURE(TapOn("car0-engine-button"));
    EXPECT_TRUE(car.engineOn);

    // The brake held until the car stands, then out of the car.
    FingerDown(1, At("car0-brake"));
    for (int i = 0; i < 200 && car.forwardSpeed() > 0.5f; ++i)
        Frames(1);
    FingerUp(1, At("car0-brake"));
    Seconds(1);
    EXPECT_LT(dashboard.speed, 1.0f);
    ASSERT_NO_FATAL_FAILURE(TapOn("car0-exit"));
    EXPECT_TRUE(Shown("on-foot"));
    EXPECT_FALSE(Shown("car0-canvas"));

    // The menu button pauses the game in the options screen; leaving (asked first) goes to the
    // main menu, and its play button comes back.
    ASSERT_NO_FATAL_FAILURE(TapOn("hud-menu"));
    EXPECT_TRUE(world().paused());
    ASSERT_NO_FATAL_FAILURE(TapOn("options-leave"));
    ASSERT_NO_FATAL_FAILURE(TapOn("options-leave-yes"));
    Frames(2);
    ASSERT_EQ(world().scenes().active.name, "menu");
    ASSERT_NO_FATAL_FAILURE(TapOn("menu-play"));
    Frames(2);
    EXPECT_EQ(world().scenes().active.name, "city");
}

TEST_F(TouchPlay, ATextFieldAsksForTheKeyboardWhileItIsEditedAndTheNameIsSaved) {
    ASSERT_NO_FATAL_FAILURE(OpenScene("menu"));
    EXPECT_FALSE(SDL_IsTextInputActive()) << "no keyboard over the menu";
    ASSERT_NO_FATAL_FAILURE(TapOn("menu-name-field"));
    EXPECT_TRUE(SDL_IsTextInputActive()) << "the on-screen keyboard is asked for";
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "Ana", sizeof text.text.text);
    SDL_PushEvent(&text);
    Frames(1);
    EXPECT_EQ(Object("menu-name-field").GetComponent<engine::InputField>()->text(), "Ana");
    ASSERT_NO_FATAL_FAILURE(TapOn("menu-name-save"));
    EXPECT_FALSE(SDL_IsTextInputActive()) << "the keyboard goes when the field loses focus";
    EXPECT_EQ(engine::StoredSettings::GetString("nomedoplayer"), "Ana");
}

TEST_F(TouchPlay, AFingerDragsTheWorkshopsSlider) {
    ASSERT_NO_FATAL_FAILURE(OpenScene("city"));
    Seconds(1);
    // Into the hatchback, and with it into the workshop's bay.
    ASSERT_NO_FATAL_FAILURE(GetIntoTheHatchback());
    Place("car0", PositionOf("workshop-zone"), 270);
    ASSERT_NO_FATAL_FAILURE(TapOn("car0-ws-enter"));
    ASSERT_NO_FATAL_FAILURE(TapOn("car0-ws-paint"));

    auto& metal = *Object("car0-paint-metal").GetComponent<engine::Slider>();
    const engine::UiRect& rect = *Object("car0-paint-metal").GetComponent<engine::UiRect>();
    const engine::imgui::UiSpace& space = game->interface().space();
    const engine::Rect r = space.ToPoints(rect.ScreenRect(space.layout));
    const float y = r.y + r.height / 2;
    FingerDown(1, {r.x + r.width * 0.5f, y});
    Frames(1);
    FingerMove(1, {r.x + r.width * 0.2f, y});
    Frames(2);
    FingerMove(1, {r.x + r.width * 0.05f, y});
    Frames(2);
    FingerUp(1, {r.x + r.width * 0.05f, y});
    Frames(1);
    EXPECT_LT(metal.value(), 0.15f) << "the slider follows the finger to its left end";
}

}  // namespace
}  // namespace app_test
