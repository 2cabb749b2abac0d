// Every button of the city and the menu is big enough for a finger: at least 48 dp on its
// shorter side on the phones the game is made for, held in landscape (a 411 dp high screen, where
// 48 dp is 84 interface units). Every button is measured, shown or not, so a screen that opens
// later is held to it too.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/ui_rect.hpp"
#include "tests/game/city/city_fixture.hpp"
#include "tests/support/screen_checks.hpp"

namespace city_test {
namespace {

using screen_checks::Phone;

const Phone kPhones[] = {
    {"20:9, 2400x1080 at 420 dpi", {2400, 1080}, 2.625f},
    {"20:9, 1600x720 at 280 dpi", {1600, 720}, 1.75f},
    {"16:9, 1920x1080 at 420 dpi", {1920, 1080}, 2.625f},
};

TEST_F(CityFixture, EveryButtonOfTheCityAndTheMenuIsAFingersSizeOnThePhone) {
    for (const char* scene : {"city", "menu"}) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(world.LoadSceneNow(scene)) << Errors();
        for (const Phone& phone : kPhones) {
            const auto buttons = screen_checks::AllButtons(world, phone);
            EXPECT_GT(buttons.size(), 10u) << "the scene has its screens";
            std::string list;
            for (const std::string& line : screen_checks::FingerFaults(buttons, phone))
                list += "  " + line + "\n";
            if (!list.empty())
                ADD_FAILURE() << "under " << screen_checks::kFingerDp << " dp on " << phone.name
                              << ":\n"
                              << list;
        }
    }
}

// The measure itself: on a 411 dp high phone a button of 84 units is 48 dp; one of 80 is not.
TEST(TouchTarget, AButtonsSizeInDpFollowsThePhonesDensity) {
    engine::World world;
    engine::SceneObject& canvas = world.CreateObject("probe-canvas");
    canvas.AddComponent<engine::Canvas>();
    for (const auto& [name, height] : {std::pair{"probe-84", 84.1f}, {"probe-80", 80.0f}}) {
        engine::SceneObject& b = world.CreateObject(name, &canvas);
        b.AddComponent<engine::UiRect>().size = {200, height};
        b.AddComponent<engine::Button>();
    }
    const std::vector<std::string> small =
        screen_checks::FingerFaults(screen_checks::AllButtons(world, kPhones[0]), kPhones[0]);
    EXPECT_EQ(small, (std::vector<std::string>{"probe-80: 114 x 45 dp"}));
}

}  // namespace
}  // namespace city_test
