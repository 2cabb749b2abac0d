// The options screen as the pause menu of the city: the HUD's Menu button and Escape (a phone's
// back button) open it, the game stands still while it is open (physics, routines, money), its
// pages step back with Escape, the volumes are heard and kept, the banner switch reaches the ad
// manager, and the development-only buttons stay hidden in a player's game.

#include <gtest/gtest.h>

#include "engine/ads/local_ads_sdk.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/input.hpp"
#include "engine/core/transform.hpp"
#include "engine/scene/game_settings.hpp"
#include "engine/settings/stored_settings.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_pointer.hpp"
#include "game/ads/AdManager.hpp"
#include "game/state/DataGame.hpp"
#include "game/world/OptionsScreen.hpp"
#include "tests/game/city/city_fixture.hpp"

namespace city_test {
namespace {

// Opens the options screen over a running city and over the main menu, and checks what each
// control does to the world, the sound, the ads and the balance. Most presses go through Click,
// whose result tells whether the button could be pressed, so a hidden button can be tested as
// well. Whatever must last is proved by loading the scene again and looking once more.
class Options : public CityFixture {
  protected:
    game::OptionsScreen& Screen() { return Get<game::OptionsScreen>("options"); }
    // The tap is only queued as input; one fixed step lets the game react to it, so the result can
    // be checked straight after the call.
    void Escape() {
        world.input().TapKey(engine::Key::Escape);
        world.Step(engine::World::kFixedDeltaTime);
    }
};

TEST_F(Options, TheMenuButtonPausesTheGameUntilContinueAndEscapeStepsBack) {
    Seconds(1);
    GetIn("car0");
    engine::SceneObject& car = Object("car0");
    // The throttle is pressed here and never released in this test. That is what lets the car be
    // expected to drive on by itself once the pause ends.
    engine::SendPointerDown(Object("car0-throttle"), {});
    Seconds(1);
    ASSERT_TRUE(Click("hud-menu"));
    Seconds(0.1f);
    ASSERT_TRUE(world.paused());
    EXPECT_TRUE(Shown("options-main"));
    // Position, time and balance are noted only after the pause is confirmed, so the exact
    // comparisons below do not include the moment in which the menu was opening.
    const engine::Vec3 at = car.transform().position();
    const int64_t time = world.timeUs();
    const float money = game::DataGame::Result;
    Seconds(2);
    EXPECT_EQ(world.timeUs(), time) << "game time stands still";
    EXPECT_EQ(engine::math::Distance(car.transform().position(), at), 0.0f) << "physics waits";
    EXPECT_EQ(game::DataGame::Result, money);
    // The steering pedal under the left thumb lies under the screen's backdrop now.
    engine::SceneObject* hit = engine::UiElementAt(world, {80, 650}, {1280, 720});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name(), "options-backdrop")
        << "the screen takes the presses meant for the pedals";

    // Escape: from a page back to the options, from the options back to the game.
    ASSERT_TRUE(Click("options-controls"));
    Seconds(0.1f);
    EXPECT_TRUE(Shown("options-help"));
    EXPECT_FALSE(Shown("options-main"));
    // Each Escape goes back one level: the first from the help page to the options, the second
    // from the options to the game.
    Escape();
    EXPECT_TRUE(Shown("options-main"));
    Escape();
    EXPECT_FALSE(world.paused());
    EXPECT_FALSE(Shown("options-canvas"));
    Seconds(0.5f);
    EXPECT_GT(engine::math::Distance(car.transform().position(), at), 0.5f) << "the car drives on";

    Escape();
    EXPECT_TRUE(world.paused()) << "Escape opens the pause menu too";
    ASSERT_TRUE(Click("options-continue"));
    EXPECT_FALSE(world.paused());
    EXPECT_EQ(Errors(), "");
}

TEST_F(Options, VolumesAreHeardAtOnceAndKeptForTheNextRun) {
    Seconds(0.5f);
    auto& audio = engine::AudioSystem::Of(world);
    // The default must be in force before anything is moved, otherwise the changes below would
    // prove little.
    EXPECT_FLOAT_EQ(audio.channelVolume(engine::AudioChannel::Music),
                    game::OptionsScreen::kDefaultMusic);
    ASSERT_TRUE(Click("hud-menu"));
    ASSERT_TRUE(Get<engine::Slider>("options-music").UserSetValue(0.25f));
    ASSERT_TRUE(Get<engine::Slider>("options-effects").UserSetValue(0.5f));
    EXPECT_FLOAT_EQ(audio.channelVolume(engine::AudioChannel::Music), 0.25f);
    EXPECT_FLOAT_EQ(audio.channelVolume(engine::AudioChannel::Effects), 0.5f);
    EXPECT_FLOAT_EQ(engine::StoredSettings::GetFloat(game::OptionsScreen::kMusicKey), 0.25f);

    // The next run (the scene again) starts with them, on the sound and on the sliders.
    audio.SetChannelVolume(engine::AudioChannel::Music, 1.0f);
    // The music channel was set to full just before this, so 0.25 afterwards can only come from
    // the stored value and not from a volume left over in the audio system.
    ASSERT_TRUE(world.LoadSceneNow("city"));
    Seconds(0.1f);
    EXPECT_FLOAT_EQ(audio.channelVolume(engine::AudioChannel::Music), 0.25f);
    EXPECT_FLOAT_EQ(Get<engine::Slider>("options-effects").value(), 0.5f);
    EXPECT_FALSE(world.paused());
}

TEST_F(Options, TheBannerSwitchReachesTheAdManagerAndTheChoiceIsKept) {
    Seconds(1);
    game::AdManager* ads = game::AdManager::Dev.get();
    ASSERT_TRUE(ads);
    ASSERT_TRUE(ads->bannerAd) << "the city starts with a banner";
    ASSERT_TRUE(Click("hud-menu"));
    Seconds(0.1f);
    EXPECT_TRUE(Shown("options-banner")) << "the ads are on, so the switch is offered";
    // Only the button for the change still possible is shown: off while the banner is on, and on
    // while it is off.
    EXPECT_FALSE(Shown("options-banner-on"));
    ASSERT_TRUE(Click("options-banner-off"));
    Seconds(0.1f);
    EXPECT_FALSE(ads->bannerAd);
    EXPECT_TRUE(Shown("options-banner-on"));
    EXPECT_FALSE(Shown("options-banner-off"));

    ASSERT_TRUE(world.LoadSceneNow("city"));
    Seconds(0.5f);
    // The manager is read again through Dev, because the pointer taken before the load may belong
    // to the old scene.
    EXPECT_FALSE(game::AdManager::Dev->bannerAd) << "a new scene keeps the banner off";
    ASSERT_TRUE(Click("hud-menu"));
    ASSERT_TRUE(Click("options-banner-on"));
    Seconds(0.1f);
    EXPECT_TRUE(game::AdManager::Dev->bannerAd);
    EXPECT_EQ(Errors(), "");
}

TEST_F(Options, DevelopmentButtonsShowOnlyWithTheirSettings) {
    Seconds(0.5f);
    ASSERT_TRUE(Click("hud-menu"));
    Seconds(0.1f);
    EXPECT_FALSE(Shown("options-inspector")) << "a player's game has no ad inspector";
    EXPECT_FALSE(Shown("options-money"));
    // Click reports failure on a hidden button, so the inspector cannot be reached by pressing
    // where it would be.
    EXPECT_FALSE(Click("options-inspector"));

    // The development switches are merged into the current settings table and installed before the
    // city is loaded again, so the new scene builds its options screen with them. An empty fault
    // list shows that the JSON was accepted.
    engine::GameSettingsTable settings = engine::GameSettings::table();
    std::vector<std::string> faults;
    settings.Merge(R"({"development": {"adInspector": true, "moneyKeys": true}})", "test", faults);
    ASSERT_TRUE(faults.empty());
    engine::GameSettings::Install(world, std::move(settings));
    ASSERT_TRUE(world.LoadSceneNow("city"));
    Seconds(0.1f);
    ASSERT_TRUE(Click("hud-menu"));
    Seconds(0.1f);
    EXPECT_TRUE(Shown("options-inspector"));
    const float money = game::DataGame::Result;
    ASSERT_TRUE(Click("options-money"));
    EXPECT_EQ(game::DataGame::Result, money + 35000);
    ASSERT_TRUE(Click("options-inspector"));
    Seconds(0.1f);
    // The inspector is recognised by its log line, which must appear exactly once for one press.
    EXPECT_EQ(log.Count("Opening Ad inspector."), 1);
}

TEST_F(Options, TheMainMenuOpensTheSameScreenWithoutTheWayBackAndShowsTheConsentFormAgain) {
    Seconds(1);
    ASSERT_TRUE(world.LoadSceneNow("menu"));
    Seconds(1);
    ASSERT_TRUE(Click("menu-options"));
    Seconds(0.1f);
    EXPECT_TRUE(Shown("options-main"));
    // Object throws when no object has the name, so the button is absent from the menu's screen,
    // not merely hidden.
    EXPECT_THROW(Object("options-leave"), std::logic_error) << "the menu is where it leads";
    engine::ads::LocalAdsSdk* sdk = engine::ads::Local();
    ASSERT_TRUE(sdk);
    // Counted beforehand, since a form may already have been shown when the game started; only the
    // increase by one matters.
    const int shown = sdk->consentFormsShown();
    ASSERT_TRUE(Click("options-consent"));
    Seconds(0.2f);
    EXPECT_EQ(sdk->consentFormsShown(), shown + 1) << "the player may answer the form again";
    ASSERT_TRUE(Click("options-continue"));
    EXPECT_FALSE(world.paused());
    EXPECT_EQ(Errors(), "");
}

}  // namespace
}  // namespace city_test
