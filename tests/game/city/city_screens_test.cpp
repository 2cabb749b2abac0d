// Every screen of the city and the menu, walked as a player reaches it, checked at the window
// shapes of phones and desktops (16:9, 20:9, 4:3): every control on screen lies inside the
// window and no two overlap, once the panels have hidden what they cover. Each screen prints
// one line per shape, so the test's output is the report.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/transform.hpp"
#include "engine/physics/physics.hpp"
#include "engine/scene/game_settings.hpp"
#include "engine/scene/project_files.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/imgui/ui_space.hpp"
#include "game/state/DataGame.hpp"
#include "tests/game/city/city_fixture.hpp"
#include "tests/support/screen_checks.hpp"
#include "tools/citygen/city.hpp"

namespace city_test {
namespace {

struct Shape {
    const char* name;
    engine::Vec2 window;  // points
};
// Both 20:9 entries have the ratio 2.22 (1600/720 and 2400/1080), so they differ in size alone.
// The first entry is also the one for which Check lists the hidden controls.
constexpr Shape kShapes[] = {{"16:9 1280x720", {1280, 720}},
                             {"20:9 1600x720", {1600, 720}},
                             {"20:9 2400x1080", {2400, 1080}},
                             {"4:3 960x720", {960, 720}}};

// Adds the layout check to the loaded city: a test reaches a screen with the fixture's helpers,
// then calls Check on whatever is showing.
class CityScreens : public CityFixture {
  protected:
    // The screens as the shipped settings lay them out: inside the safe area for a notch.
    void SetUp() override {
        // The base comes first, since it loads the city into the world whose interface gets the
        // safe area below.
        CityFixture::SetUp();
        const auto config = engine::FindProjectFolder("config");
        ASSERT_TRUE(config);
        std::string text, error;
        ASSERT_TRUE(engine::ReadTextFile(*config / "settings.json", text, error)) << error;
        engine::GameSettingsTable shipped;
        std::vector<std::string> errors;
        shipped.Merge(text, "settings.json", errors);
        engine::UiScene::Of(world).SetSafeArea({shipped.GetFloat("interface.safeArea.left"),
                                                shipped.GetFloat("interface.safeArea.top"),
                                                shipped.GetFloat("interface.safeArea.right"),
                                                shipped.GetFloat("interface.safeArea.bottom")});
    }
    // Checks the screen as it stands at every shape; faults fail the test with their lines.
    void Check(const std::string& screen) {
        // The failures are non-fatal, so one run reports the faults of every shape instead of
        // stopping at the first. Nothing is pressed and no time passes in the loop, so all shapes
        // judge the same state.
        for (const Shape& shape : kShapes) {
            // The window is turned into the interface's layout size first, and the controls and
            // their faults are both worked out in that size.
            const engine::Vec2 layout = engine::imgui::UiSpace::ForWindow(shape.window).layout;
            const auto controls = screen_checks::ControlsOnScreen(world, layout);
            const auto faults = screen_checks::LayoutFaults(controls, layout);
            std::printf("screen %-34s %-15s %2zu controls: %s\n", ("'" + screen + "'").c_str(),
                        shape.name, controls.size(), faults.empty() ? "ok" : "FAULTS");
            for (const std::string& f : faults)
                ADD_FAILURE() << screen << " at " << shape.name << ": " << f;
            const auto hidden = screen_checks::ControlsHidden(world, layout);
            for (const std::string& f : screen_checks::PlateFaults(hidden))
                ADD_FAILURE() << screen << " at " << shape.name << ": " << f;
            // The loop variable is a reference into kShapes, so comparing addresses picks out the
            // first shape and the hidden controls are listed once per screen, not once per shape.
            // With a copy as loop variable the addresses would never match.
            if (&shape == &kShapes[0])
                for (const screen_checks::Control& c : hidden)
                    std::printf("    hidden under %s: %s\n", c.hiddenBy.c_str(), c.name.c_str());
        }
    }
};

TEST_F(CityScreens, OnFootTheShopsAndTheirNotices) {
    Seconds(1);
    Check("walking");
    // Standing at the exit point brings up the enter panel. Unlike in GetIn, nothing is clicked,
    // so the player is still on foot for the check.
    Place("character", Object("car0-exit-point").transform().position(), 0);
    Seconds(0.3f);
    Check("walking by the hatchback");
    Place("character", Object("moto-exit-point").transform().position(), 0);
    Seconds(0.3f);
    Check("walking by the motorcycle");
    WalkTo("showroom-zone");
    Check("dealership");
    // One step reaches vehicle 1, which is not among the stored cars. The start money of 5000 does
    // not cover it, so confirming the purchase leads to the notice.
    Press("dealer-next");
    Press("dealer-buy1");
    Check("dealership, buy asked");
    Press("dealer-confirm1-yes");
    Check("dealership, not enough money");
    Press("dealer-nomoney1-ok");
    WalkTo("house-buy-zone");
    Check("house for sale");
    Press("house-buy");
    Check("house, not enough money");
    Press("house-nomoney-ok");
    WalkTo("clothes-zone");
    Check("clothing store");
    EXPECT_EQ(Errors(), "");
}

TEST_F(CityScreens, DrivingTheWorkshopAndTheJobs) {
    Seconds(1);
    GetIn("car0");
    Check("driving the hatchback");
    Press("car0-tow-button");
    Check("tow service");
    Press("car0-tow-close");
    Press("hud-gps");
    Check("GPS menu");
    Press("gps-menu-close");
    engine::Transform& car = Object("car0").transform();
    // Place sets a heading alone, so the roll is written here. The turn stands left of the old
    // rotation because car.forward() is given in world space, and the 1.5 m of lift gives the car
    // room to lie on its roof.
    car.SetPositionAndRotation(car.position() + engine::Vec3(0, 1.5f, 0),
                               engine::math::AngleAxis(180, car.forward()) * car.rotation());
    engine::Physics::SyncTransforms();
    // The reset button appears only after the car has lain there for a moment. The reset takes
    // time as well, hence the 1.5 s after the press, before the car is moved again.
    Seconds(2);
    Check("the hatchback on its roof");
    Press("car0-reset");
    Seconds(1.5f);
    DriveTo("car0", "workshop-zone", 270);
    Check("workshop prompt");
    Press("car0-ws-enter");
    Check("workshop");
    // The sound, wheel and paint shops open from the workshop and close back to it, so each is
    // left before the button of the next is pressed.
    Press("car0-ws-sound");
    Check("sound shop");
    Press("car0-som-leave");
    Press("car0-ws-wheels");
    Check("wheel shop");
    Press("car0-rodas-leave");
    Press("car0-ws-paint");
    Check("paint shop");
    Press("car0-paint-leave");
    Press("car0-ws-leave");
    DriveTo("car0", "sound-trailer-zone");
    Check("sound trailer");
    DriveTo("car0", "fuel-zone");
    Check("fuel station");
    DriveTo("car0", "trailer-zone", 180);
    Check("yard trailer");
    DriveTo("car0", "job-board-zone");
    Check("job board");
    Press("job-car");
    // The job chooses among many delivery places, so the car goes to the GPS target, whose
    // position is read when DriveTo is called.
    DriveTo("car0", citygen::ids::kGpsTarget);
    Check("delivery place");
    EXPECT_EQ(Errors(), "");
}

TEST_F(CityScreens, TheJetSkiFromTheShopToTheSea) {
    Seconds(1);
    GetIn("car0");
    DriveTo("car0", "jet-buy-point");
    Check("jet ski shop");
    // The same button is pressed twice: with 0 the purchase is refused, with 20000 it goes through
    // and the hitch point follows.
    game::DataGame::Result = 0;
    Press("jet-buy");
    Check("jet ski shop, not enough money");
    game::DataGame::Result = 20000;
    Press("jet-buy");
    Seconds(0.5f);
    Check("jet ski hitch point");
    Press("jet-hitch");
    Check("driving with the jet ski");
    DriveTo("car0", "jet-launch-point", 180);
    Check("jet ski launch point");
    Press("jet-launch");
    Check("riding the jet ski");
    EXPECT_EQ(Errors(), "");
}

TEST_F(CityScreens, TheMotorcycleAndItsWorkshop) {
    Seconds(1);
    GetIn("moto");
    Check("riding the motorcycle");
    Press("moto-tow-button");
    Check("motorcycle tow service");
    Press("moto-tow-close");
    DriveTo("moto", "motoshop-zone");
    Check("motorcycle workshop prompt");
    Press("motoshop-enter");
    Check("motorcycle workshop");
    EXPECT_EQ(Errors(), "");
}

TEST_F(CityScreens, ThePauseMenuAndTheMainMenu) {
    Seconds(1);
    Press("hud-menu");
    Check("pause menu");
    Press("options-controls");
    Check("pause menu, controls");
    Press("options-help-back");
    // The controls page closes back to the pause menu, where the leave button is.
    Press("options-leave");
    Check("pause menu, leaving asked");
    Press("options-leave-yes");
    Seconds(1);
    // Leaving swaps the scene inside the same world. Asserting the name stops the test here if the
    // change did not happen, before the city could be checked as the main menu.
    ASSERT_EQ(world.scenes().active.name, "menu");
    Check("main menu");
    Press("menu-options");
    Check("main menu, options");
    EXPECT_EQ(Errors(), "");
}

}  // namespace
}  // namespace city_test
