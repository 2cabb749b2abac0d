// The interface in the window: clicks at a button's rectangle (scaled to the window) call its
// listeners and a button that ignores clicks is still drawn; pointer down / up reach on-screen
// pedals, also from two fingers at once; sliders follow the pointer; the ads SDK's full-screen
// ad covers the game and its close button ends it without a reward.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ads/local_ads_sdk.hpp"
#include "engine/core/registration.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/slider.hpp"
#include "tests/app/window_fixture.hpp"

namespace app_test {
namespace {

using engine::Vec2;
using engine::platform::TouchEvent;

// Notes its pointer presses and releases, as an on-screen pedal would use them.
class TestPedal : public engine::Behaviour {
  public:
    // One entry per call, in order of arrival, so a test compares the whole sequence and a
    // repeated "down" would show up as an extra entry.
    std::vector<std::string> events;
    void OnPointerDown(const engine::PointerEvent&) override { events.push_back("down"); }
    void OnPointerUp(const engine::PointerEvent&) override { events.push_back("up"); }
};
// The name here must match the "type" the scene text below gives its two pedals.
const engine::Registration<TestPedal> kTestPedal("TestPedal");

// A 200x60 button in the middle of the layout: at half size, (270, 165) to (370, 195) in the
// window. Two pedals at the bottom corners.
constexpr const char* kScene = R"({
  "objects": [
    {"id": "camera", "components": [{"type": "Camera", "fields": {"clearColor": [0, 0, 0]}}]},
    {"id": "canvas", "components": [{"type": "Canvas"}]},
    {"id": "button", "parent": "#canvas", "components": [
      {"type": "UiRect", "fields": {"size": {"x": 200, "y": 60}}},
      {"type": "Button"}]},
    {"id": "brake", "parent": "#canvas", "components": [
      {"type": "UiRect", "fields": {"anchor": {"x": 0, "y": 1}, "pivot": {"x": 0, "y": 1},
                                     "size": {"x": 200, "y": 200}}},
      {"type": "TestPedal"}]},
    {"id": "throttle", "parent": "#canvas", "components": [
      {"type": "UiRect", "fields": {"anchor": {"x": 1, "y": 1}, "pivot": {"x": 1, "y": 1},
                                     "size": {"x": 200, "y": 200}}},
      {"type": "TestPedal"}, {"type": "Button"}]}
  ]})";

constexpr Vec2 kButtonCentre{320, 180};
constexpr Vec2 kBrake{50, 310};
constexpr Vec2 kThrottle{590, 310};

// The object must exist and carry a T, since the result is dereferenced. The name goes into the
// failure message, because the helper is shared by several tests.
template <class T>
T& On(engine::World& world, const char* name) {
    engine::SceneObject* o = world.Find(name);
    EXPECT_TRUE(o) << name;
    return *o->GetComponent<T>();
}

TEST_F(WindowTest, ClicksAtTheButtonsRectangleCallItsListenersUnlessItIgnoresClicks) {
    struct Case {
        const char* name;
        bool enabled;
        bool interactable;
        int clicks;
    };
    // Each flag is switched off alone, so either one by itself has to stop the clicks.
    const Case cases[] = {{"clickable", true, true, 1},
                          {"switched off", false, true, 0},
                          {"not interactable", true, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The scene is opened anew for each case, so the flags and the click counter start fresh.
        // The button has to be looked up after this, not before the loop.
        ASSERT_NO_FATAL_FAILURE(Open(kScene));
        auto& button = On<engine::Button>(world(), "button");
        button.SetEnabled(c.enabled);
        button.interactable = c.interactable;
        int clicks = 0;
        button.onClick.AddListener([&] { ++clicks; });
        Frames(1);
        Click(kButtonCentre);
        EXPECT_EQ(clicks, c.clicks);
        // Just outside the scaled rectangle (its layout half width is 100).
        Click(kButtonCentre + Vec2{55, 0});
        // The count is cumulative, so an unchanged number means the second click missed. It lands
        // at x 375, past the window edge at 370; a rectangle left at layout size would reach x 420
        // and take it.
        EXPECT_EQ(clicks, c.clicks);
        // The camera clears to black, so a bright pixel at the centre comes from the button and
        // not from the background.
        const Rgb face = PixelOf(Capture(), 320, 180);
        EXPECT_GT(face.r, 100) << "the button is drawn either way";
    }
}

// The throttle carries both a TestPedal and a Button, so one press is seen by both: the pedal must
// get its release wherever the pointer ends, while the button must not count a click.
TEST_F(WindowTest, PedalsGetPointerDownAndUpAndAReleaseElsewhereIsNoClick) {
    ASSERT_NO_FATAL_FAILURE(Open(kScene));
    auto& throttle = On<TestPedal>(world(), "throttle");
    int clicks = 0;
    On<engine::Button>(world(), "throttle").onClick.AddListener([&] { ++clicks; });
    Frames(1);
    // The pointer first arrives unpressed and then goes down on the same spot, so the press begins
    // on the pedal.
    PointerAt(kThrottle, false);
    PointerAt(kThrottle, true);
    EXPECT_EQ(throttle.events, (std::vector<std::string>{"down"}));
    PointerAt({320, 60}, true);  // slides off the pedal
    PointerAt({320, 60}, false);
    // The list is checked after the release, so it doesn't matter here whether "up" came on
    // sliding off or on letting go, only that it came once. A pedal that missed it would stay
    // pressed.
    EXPECT_EQ(throttle.events, (std::vector<std::string>{"down", "up"}));
    EXPECT_EQ(clicks, 0);
    // The counter-check: pressed and released in place, the same button does click, so the zero
    // above is due to the slide.
    Click(kThrottle);
    EXPECT_EQ(clicks, 1);
}

TEST_F(WindowTest, TwoFingersHoldTwoPedalsAndATapClicks) {
    ASSERT_NO_FATAL_FAILURE(Open(kScene));
    auto& brake = On<TestPedal>(world(), "brake");
    auto& throttle = On<TestPedal>(world(), "throttle");
    // Hands one event straight to the interface, past SDL's queue. The finger number ties an Up to
    // its Down, so a test must lift with the number it pressed with.
    auto touch = [&](TouchEvent::Phase phase, int64_t finger, Vec2 at) {
        const TouchEvent e{phase, finger, at};
        game->interface().HandleTouches({&e, 1});
    };
    Frames(1);
    touch(TouchEvent::Phase::Down, 11, kBrake);
    Frames(1);
    touch(TouchEvent::Phase::Down, 12, kThrottle);
    Frames(1);
    EXPECT_EQ(brake.events, (std::vector<std::string>{"down"}));
    EXPECT_EQ(throttle.events, (std::vector<std::string>{"down"}));
    // Only finger 11 lifts. Finger 12 sends nothing new, so the throttle's list must not change.
    touch(TouchEvent::Phase::Up, 11, kBrake);
    Frames(2);
    EXPECT_EQ(brake.events, (std::vector<std::string>{"down", "up"}));
    EXPECT_EQ(throttle.events, (std::vector<std::string>{"down"})) << "still held";
    touch(TouchEvent::Phase::Up, 12, kThrottle);
    Frames(2);
    EXPECT_EQ(throttle.events, (std::vector<std::string>{"down", "up"}));

    int clicks = 0;
    On<engine::Button>(world(), "button").onClick.AddListener([&] { ++clicks; });
    touch(TouchEvent::Phase::Down, 13, kButtonCentre);
    touch(TouchEvent::Phase::Up, 13, kButtonCentre);  // down and up within one frame
    // Several frames leave room for the press and the release to be taken one after the other;
    // together they must still make exactly one click.
    Frames(3);
    EXPECT_EQ(clicks, 1);
}

TEST_F(WindowTest, SlidersFollowThePointerUnlessTheyIgnoreThePlayer) {
    for (const bool interactable : {true, false}) {
        SCOPED_TRACE(interactable ? "interactable" : "not interactable");
        ASSERT_NO_FATAL_FAILURE(Open(R"({"objects": [
          {"id": "canvas", "components": [{"type": "Canvas"}]},
          {"id": "volume", "parent": "#canvas", "components": [
            {"type": "UiRect", "fields": {"size": {"x": 400, "y": 40}}},
            {"type": "Slider", "fields": {"minValue": 0, "maxValue": 10, "value": 5}}]}]})"));
        auto& slider = On<engine::Slider>(world(), "volume");
        slider.interactable = interactable;
        std::vector<float> heard;
        slider.onValueChanged.AddListener([&](float v) { heard.push_back(v); });
        Frames(1);
        // The slider spans x 220..420 in the window; drag from its middle to past its right end.
        PointerAt({320, 180}, false);
        PointerAt({320, 180}, true);
        PointerAt({370, 180}, true);
        PointerAt({500, 180}, true);
        PointerAt({500, 180}, false);
        // x 220..420 maps to 0..10, so 370 is about 7.5 on the way, and 500, 80 pixels past the
        // end, must be held at the maximum of 10.
        if (interactable) {
            EXPECT_FLOAT_EQ(slider.value(), 10.0f);
            ASSERT_FALSE(heard.empty());
            EXPECT_FLOAT_EQ(heard.back(), 10.0f);
        } else {
            // The value is still the scene's 5, and the listener must stay silent too: no change,
            // no call.
            EXPECT_FLOAT_EQ(slider.value(), 5.0f);
            EXPECT_TRUE(heard.empty());
        }
    }
}

TEST_F(WindowTest, AFullScreenAdCoversTheGameAndClosingItEarlyPaysNothing) {
    ASSERT_NO_FATAL_FAILURE(Open(kScene));
    engine::ads::LocalAdsSettings settings;
    // With callbacks kept off another thread, the plain variables captured below need no locking.
    settings.callbacksFromAnotherThread = false;
    settings.loadLatencySeconds = 0.1f;
    settings.fullScreenSeconds = 5;
    auto owned = std::make_unique<engine::ads::LocalAdsSdk>(settings);
    // Taken before the move: afterwards `owned` is empty and this reference is the test's way to
    // the SDK.
    engine::ads::LocalAdsSdk& sdk = *owned;
    engine::ads::InstallSdk(std::move(owned));
    std::shared_ptr<engine::ads::RewardedAd> ad;
    sdk.LoadRewarded("unit", {}, [&](auto loaded, auto) { ad = loaded; });
    // Ten frames of 0.02 s are 0.2 s of game time, twice the load latency.
    Frames(10);
    ASSERT_TRUE(ad && ad->CanShowAd());
    int rewards = 0;
    ad->Show([&](engine::ads::Reward) { ++rewards; });
    int clicks = 0;
    On<engine::Button>(world(), "button").onClick.AddListener([&] { ++clicks; });
    Frames(2);
    ASSERT_TRUE(sdk.fullScreen());
    Click(kButtonCentre);
    EXPECT_EQ(clicks, 0) << "the ad lies over the button";
    // There may be no close button, so it is checked before its rectangle is read. The click then
    // goes to the middle of that rectangle.
    const auto close = game->interface().adCloseButton();
    ASSERT_TRUE(close);
    EXPECT_GT(close->x, kWidth / 2) << "top right";
    Click({close->x + close->width / 2, close->y + close->height / 2});
    EXPECT_FALSE(sdk.fullScreen());
    // 300 frames of 0.02 s make 6 s against the ad's 5, so a reward wrongly paid at the ad's
    // regular end would have come by now.
    Frames(300);  // past the ad's end
    // Waiting for callbacks and then running one more frame lets a late reward reach the counter
    // before it is compared with zero.
    sdk.WaitForCallbacks();
    Frames(1);
    EXPECT_EQ(rewards, 0);
    Click(kButtonCentre);
    EXPECT_EQ(clicks, 1) << "the game's interface takes clicks again";
}

}  // namespace
}  // namespace app_test
