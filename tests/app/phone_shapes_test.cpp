// The game at the shapes of phones and desktops, in the window: at 16:9, 20:9 and 4:3 every
// control of the walking and the driving screens lies inside the window, inside the safe area
// the shipped settings keep at its edges, and no two overlap (the checks of the city's screen
// tour, on the window's own layout); a portrait window shows only a notice to turn the phone and
// holds the game paused. The shops' screens and the pause menu are checked the same way. Each
// picture is saved for a look (AVENIDA_SHOTS names the folder).

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/quality.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/gl/screenshot.hpp"
#include "engine/scene/game_settings.hpp"
#include "engine/scene/project_files.hpp"
#include "engine/scene/scene_list.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "game/ads/ControlAd.hpp"
#include "game/control/entraresaircarro.hpp"
#include "game/state/DataGame.hpp"
#include "game/stores/SelectionCar.hpp"
#include "game/stores/escolhercarro.hpp"
#include "tests/app/window_fixture.hpp"
#include "tests/support/screen_checks.hpp"

namespace app_test {
namespace {

struct Shape {
    const char* name;
    int width, height;  // window points; 20:9 at a size this display holds, the layout of any
};
constexpr Shape kShapes[] = {{"16x9", 1280, 720}, {"20x9", 1280, 576}, {"4x3", 960, 720}};

std::filesystem::path ShotsFolder() {
    const char* chosen = std::getenv("AVENIDA_SHOTS");
    const std::filesystem::path folder =
        chosen && *chosen ? std::filesystem::path(chosen)
                          : std::filesystem::temp_directory_path() / "avenida-shots";
    std::filesystem::create_directories(folder);
    return folder;
}

class PhoneShapes : public WindowTest {
  protected:
    // The city in a window of `shape`, with the shipped settings (their safe area included).
    void OpenCity(int width, int height) {
        game::DataGame::ResetStatics();
        game::SelectionCar::ResetStatics();
        game::escolhercarro::ResetStatics();
        game::ControlAd::visualizacaoreward = false;
        ASSERT_NO_FATAL_FAILURE(Open(R"({"objects": []})", width, height));
        const auto config = engine::FindProjectFolder("config");
        const auto scenes = engine::FindProjectFolder("scenes");
        ASSERT_TRUE(config && scenes) << "run with AVENIDA_SOURCE_DIR or from the repository";
        engine::GameSettings::Load(world(), *config / "settings.json", std::nullopt);
        ASSERT_TRUE(engine::InstallSceneFiles(world(), *scenes));
        ASSERT_TRUE(world().LoadSceneNow("city"));
        engine::QualitySettings::SetQualityLevel(0);  // the quickest to draw
        Frames(25);
    }
    // Checks the screen as the window lays it out, and saves its picture as `file`.
    void CheckScreen(const std::string& screen, const std::string& file) {
        const engine::imgui::UiSpace& space = game->interface().space();
        const auto controls = screen_checks::ControlsOnScreen(world(), space.layout);
        EXPECT_GE(controls.size(), 4u) << screen;
        for (const std::string& f : screen_checks::LayoutFaults(controls, space.layout))
            ADD_FAILURE() << screen << ": " << f;
        const engine::SafeArea& safe = engine::UiScene::Of(world()).safeArea();
        EXPECT_GT(safe.left, 0) << "the shipped settings keep a margin for a notch";
        for (const screen_checks::Control& c : controls) {
            EXPECT_GE(c.rect.x, safe.left - 0.01f) << screen << ": " << screen_checks::Describe(c);
            EXPECT_LE(c.rect.x + c.rect.width, space.layout.x - safe.right + 0.01f)
                << screen << ": " << screen_checks::Describe(c);
        }
        const engine::gl::Image& picture = Capture();
        std::string error;
        const auto path = ShotsFolder() / file;
        ASSERT_TRUE(engine::gl::WritePng(path, picture, error)) << error;
        std::printf("%s: %zu controls, picture %s\n", screen.c_str(), controls.size(),
                    path.string().c_str());
    }
};

TEST_F(PhoneShapes, TheWalkingAndDrivingScreensFitEveryShape) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        ASSERT_NO_FATAL_FAILURE(OpenCity(shape.width, shape.height));
        EXPECT_FALSE(game->interface().portrait());
        EXPECT_FALSE(world().paused());
        CheckScreen(std::string("walking at ") + shape.name,
                    std::string("walking-") + shape.name + ".png");
        engine::SceneObject* car = world().Find("car0");
        ASSERT_TRUE(car);
        car->GetComponent<game::entraresaircarro>()->entrar_carro();
        Frames(25);
        ASSERT_TRUE(world().Find("car0-canvas")) << "driving";
        CheckScreen(std::string("driving at ") + shape.name,
                    std::string("driving-") + shape.name + ".png");
    }
}

// The screens a player meets in the shops and the pause menu, at 16:9, with their pictures.
TEST_F(PhoneShapes, TheShopsAndThePauseMenuAsTheyLook) {
    ASSERT_NO_FATAL_FAILURE(OpenCity(1280, 720));
    auto find = [&](const std::string& name) -> engine::SceneObject& {
        engine::SceneObject* found = nullptr;
        world().ForEachObject([&](engine::SceneObject& o) {
            if (!found && o.name() == name) found = &o;
        });
        EXPECT_TRUE(found) << name;
        return found ? *found : world().CreateObject(name);
    };
    auto place = [&](const std::string& who, const std::string& where, float yaw) {
        find(who).transform().SetPositionAndRotation(
            find(where).transform().position() + engine::Vec3(0, 0.05f, 0),
            engine::math::AngleAxis(yaw, engine::math::kUp));
        engine::Physics::SyncTransforms();
        Frames(25);
    };
    auto press = [&](const std::string& button) {
        ASSERT_TRUE(find(button).GetComponent<engine::Button>()->Click()) << button;
        Frames(5);
    };
    place("character", "showroom-zone", 0);
    press("dealer-next");
    press("dealer-buy1");
    CheckScreen("the dealership, buying", "dealership-purchase.png");
    press("dealer-confirm1-no");

    place("character", "car0-exit-point", 0);
    find("car0").GetComponent<game::entraresaircarro>()->entrar_carro();
    place("car0", "workshop-zone", 270);
    CheckScreen("the workshop's prompt", "workshop-prompt.png");
    press("car0-ws-enter");
    CheckScreen("the workshop", "workshop.png");
    for (const char* counter : {"sound", "wheels", "paint"}) {
        press(std::string("car0-ws-") + counter);
        CheckScreen(std::string("the workshop's ") + counter,
                    std::string("workshop-") + counter + ".png");
        const std::string leave = std::string(counter) == "sound"    ? "car0-som-leave"
                                  : std::string(counter) == "wheels" ? "car0-rodas-leave"
                                                                     : "car0-paint-leave";
        press(leave);
    }
    press("car0-ws-leave");
    press("hud-menu");
    EXPECT_TRUE(world().paused());
    CheckScreen("the pause menu", "pause-menu.png");
}

TEST_F(PhoneShapes, APortraitWindowAsksToTurnThePhoneAndWaits) {
    ASSERT_NO_FATAL_FAILURE(OpenCity(405, 720));
    EXPECT_TRUE(game->interface().portrait());
    EXPECT_TRUE(world().pausedFor(engine::PauseReason::Portrait));
    const int64_t time = world().timeUs();
    Frames(10);
    EXPECT_EQ(world().timeUs(), time) << "game time waits";
    const engine::gl::Image& picture = Capture();
    // Nothing of the squeezed city shows: the notice's plain backdrop at the top and bottom.
    for (int y : {20, 700}) {
        const Rgb p = PixelOf(picture, 200, y);
        EXPECT_LT(p.r, 40) << y;
        EXPECT_LT(p.b, 60) << y;
    }
    std::string error;
    const auto path = ShotsFolder() / "portrait.png";
    ASSERT_TRUE(engine::gl::WritePng(path, picture, error)) << error;
    std::printf("portrait: picture %s\n", path.string().c_str());
}

}  // namespace
}  // namespace app_test
