// Input through the window: keys reach the game as "went down in this frame", held and released;
// the full-screen key is the window's own; keys typed into a text field stay out of the game;
// game controllers drive the axes and hold mapped keys; the key map comes from the settings.

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/key_map_settings.hpp"
#include "engine/core/log.hpp"
#include "engine/core/registration.hpp"
#include "engine/scene/game_settings.hpp"
#include "engine/ui/input_field.hpp"
#include "tests/app/window_fixture.hpp"

namespace app_test {
namespace {

using engine::Key;

// Writes down, frame by frame, what the game sees of one key and of the axes.
class KeyWatcher : public engine::Behaviour {
  public:
    Key key = Key::E;
    std::vector<std::string> seen;  // one entry a frame: "down", "held", "up" or ""
    float horizontal = 0, vertical = 0;
    void Update() override {
        std::string s;
        if (engine::Input::GetKeyDown(key))
            s = "down";
        else if (engine::Input::GetKey(key))
            s = "held";
        else if (engine::World::Current().input().GetKeyUp(key))
            s = "up";
        seen.push_back(s);
        horizontal = engine::Input::GetAxis("Horizontal");
        vertical = engine::Input::GetAxis("Vertical");
    }
};
const engine::Registration<KeyWatcher> kKeyWatcher("TestKeyWatcher");

void PushKey(SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    SDL_PushEvent(&e);
}

constexpr const char* kWatcherScene = R"({"objects": [
  {"id": "camera", "components": [{"type": "Camera"}]},
  {"id": "watcher", "components": [{"type": "TestKeyWatcher"}]},
  {"id": "canvas", "components": [{"type": "Canvas"}]},
  {"id": "name", "parent": "#canvas", "components": [
    {"type": "UiRect", "fields": {"size": {"x": 300, "y": 40}}},
    {"type": "InputField", "fields": {"characterLimit": 3}}]}]})";

KeyWatcher& Watcher(engine::World& world) {
    return *world.Find("watcher")->GetComponent<KeyWatcher>();
}

TEST_F(WindowTest, AKeyGoesDownInExactlyOneFrameIsHeldAndComesUp) {
    ASSERT_NO_FATAL_FAILURE(Open(kWatcherScene));
    Frames(1);
    KeyWatcher& w = Watcher(world());
    w.seen.clear();
    PushKey(SDLK_e, true);
    Frames(3);
    PushKey(SDLK_e, false);
    Frames(2);
    EXPECT_EQ(w.seen, (std::vector<std::string>{"down", "held", "held", "up", ""}));
}

TEST_F(WindowTest, TheFullScreenKeyIsTheWindowsOwnAndComesFromTheKeyMap) {
    ASSERT_NO_FATAL_FAILURE(Open(kWatcherScene));
    KeyWatcher& w = Watcher(world());
    w.key = Key::F11;
    ASSERT_FALSE(game->window().fullScreen());
    PushKey(SDLK_F11, true);
    PushKey(SDLK_F11, false);
    Frames(2);
    EXPECT_TRUE(game->window().fullScreen());
    for (const std::string& s : w.seen)
        EXPECT_EQ(s, "") << "the game never sees the full-screen key";

    engine::platform::KeyMap map;
    map.fullScreen = Key::F10;
    game->events().SetKeyMap(map);
    w.seen.clear();
    PushKey(SDLK_F10, true);
    PushKey(SDLK_F11, true);
    Frames(1);
    EXPECT_FALSE(game->window().fullScreen()) << "F10 toggled it back";
    EXPECT_EQ(w.seen, (std::vector<std::string>{"down"})) << "F11 is a game key now";
}

TEST_F(WindowTest, KeysTypedIntoATextFieldStayOutOfTheGame) {
    ASSERT_NO_FATAL_FAILURE(Open(kWatcherScene));
    KeyWatcher& w = Watcher(world());
    auto& field = *world().Find("name")->GetComponent<engine::InputField>();
    std::vector<std::string> ended;
    field.onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });
    Frames(1);
    Click({320, 180});  // into the field
    Frames(1);
    w.seen.clear();
    for (const char* letters : {"e", "t", "e", "x"}) {
        PushKey(SDL_GetKeyFromName(letters), true);
        SDL_Event text{};
        text.type = SDL_TEXTINPUT;
        SDL_strlcpy(text.text.text, letters, sizeof text.text.text);
        SDL_PushEvent(&text);
        PushKey(SDL_GetKeyFromName(letters), false);
        Frames(1);
    }
    EXPECT_EQ(field.text(), "ete") << "typed in, up to the field's limit";
    for (const std::string& s : w.seen)
        EXPECT_EQ(s, "") << "no key reached the game while the field was edited";
    // ImGui reads key states once a frame: a press and release need a frame between them.
    PushKey(SDLK_RETURN, true);
    Frames(1);
    PushKey(SDLK_RETURN, false);
    Frames(2);
    EXPECT_EQ(ended, (std::vector<std::string>{"ete"}));
    PushKey(SDLK_e, true);
    Frames(1);
    EXPECT_EQ(w.seen.back(), "down") << "after editing, keys belong to the game again";
}

TEST_F(WindowTest, AGameControllerDrivesTheAxesAndHoldsMappedKeys) {
    ASSERT_NO_FATAL_FAILURE(Open(kWatcherScene));
    KeyWatcher& w = Watcher(world());
    w.key = Key::Space;  // button A in the default key map
    // Offscreen video never gives the window focus, and SDL mutes controllers of unfocused
    // windows unless told otherwise.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) GTEST_SKIP() << SDL_GetError();
    const int device = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    if (device < 0) GTEST_SKIP() << "no virtual game controller: " << SDL_GetError();
    SDL_Joystick* stick = SDL_JoystickOpen(device);
    ASSERT_TRUE(stick);
    // A virtual controller's triggers rest at the bottom of the axis range.
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
    Frames(2);  // the pump opens the controller when it is announced
    ASSERT_EQ(game->events().gamepadCount(), 1);

    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
    Frames(2);
    EXPECT_FLOAT_EQ(w.horizontal, 1.0f);
    EXPECT_FLOAT_EQ(w.vertical, 1.0f) << "the right trigger drives forward";
    EXPECT_EQ(w.seen.back(), "held");

    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 3000);  // inside the dead zone
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 0);
    Frames(2);
    EXPECT_FLOAT_EQ(w.horizontal, 0.0f);
    EXPECT_FLOAT_EQ(w.vertical, 0.0f);
    EXPECT_EQ(w.seen.back(), "");
    SDL_JoystickClose(stick);
    SDL_JoystickDetachVirtual(device);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

TEST(KeyMapSettings, NamesFromTheSettingsOverTheDefaultsAndBadNamesKeepThem) {
    engine::World world;
    engine::GameSettingsTable table;
    std::vector<std::string> errors;
    table.Merge(R"({"controls": {"fullScreenKey": "f9", "gamepadDeadZone": 0.5,
                    "gamepad": {"a": "return", "b": "", "x": "no such key"}}})",
                "settings.json", errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    engine::GameSettings::Install(world, std::move(table));
    engine::LogCapture log;
    const engine::platform::KeyMap map = app::KeyMapFromSettings();
    using engine::platform::GamepadButton;
    EXPECT_EQ(map.fullScreen, Key::F9);
    EXPECT_FLOAT_EQ(map.gamepadDeadZone, 0.5f);
    EXPECT_EQ(map.button(GamepadButton::A), Key::Return);
    EXPECT_EQ(map.button(GamepadButton::B), std::nullopt) << "empty: the button does nothing";
    EXPECT_EQ(map.button(GamepadButton::X), Key::LeftShift) << "a bad name keeps the default";
    EXPECT_EQ(map.button(GamepadButton::Start), Key::Escape) << "unset keys keep the default";
    EXPECT_EQ(log.CountContaining("controls.gamepad.x does not name a key"), 1);
}

}  // namespace
}  // namespace app_test
