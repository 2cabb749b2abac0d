// The interface glue: the minimap camera and its icons, the hinged-part toggle, the menu's scene,
// quit and link buttons, and the connectivity gates.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/core/application.hpp"
#include "engine/core/log.hpp"
#include "engine/core/registration.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/world.hpp"
#include "engine/scene/game_settings.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "game/world/ApplicationManager.hpp"
#include "game/world/BillBoardIcones.hpp"
#include "game/world/CheckConnection.hpp"
#include "game/world/Menu.hpp"
#include "game/world/TimedNotice.hpp"
#include "game/world/botaotest.hpp"
#include "game/world/checarConeccao.hpp"
#include "game/world/minimapa.hpp"
#include "game/world/webbuton.hpp"
#include "tests/game/control/scene_kit.hpp"

namespace game_test {
namespace {

using engine::Quat;
using engine::SceneObject;
using engine::World;
namespace math = engine::math;

// ---- the minimap ---------------------------------------------------------------------------

TEST(Minimap, TheCameraStandsAt332AboveTheMarkerWithItsOwnRotation) {
    World world;
    SceneObject& marker = world.CreateObject("marker");
    SceneObject& camera = world.CreateObject("minimap camera");
    // A quarter turn about the right axis points the camera down. The rotation is kept for
    // comparison because the component must move the camera without turning it.
    camera.transform().SetRotation(math::AngleAxis(90, math::kRight));
    const Quat down = camera.transform().rotation();
    auto& map = camera.AddComponent<game::minimapa>();
    map.marcador = marker.transform();
    // The markers lie below, above and exactly at 332, so a camera height that depended on the
    // marker's y would show. Only x and z follow, as in (12, 10, -40) giving (12, 332, -40).
    for (Vec3 at : {Vec3(12, 10, -40), Vec3(-300, 500, 7.5f), Vec3(0, 332, 0)}) {
        marker.transform().SetPosition(at);
        Frames(1);
        EXPECT_EQ(camera.transform().position(), Vec3(at.x, 332.0f, at.z)) << "marker at " << at.y;
        EXPECT_EQ(map.posicao, camera.transform().position());
        EXPECT_EQ(camera.transform().rotation(), down);
    }
}

TEST(MapIcons, EveryIconTurnsItsFaceToTheCamera) {
    World world;
    SceneObject& camera = world.CreateObject("minimap camera");
    camera.transform().SetPosition(Vec3(5, 332, -5));
    auto& icons = world.CreateObject("icons").AddComponent<game::BillBoardIcones>();
    icons.cameraMinimapa = camera.transform();
    // The third icon lies straight under the camera at (5, 332, -5). Its view direction is
    // parallel to the world's up axis, where a look rotation built from an up vector breaks down.
    const Vec3 places[] = {Vec3(100, 0, 40), Vec3(-80, 12, -300),
                           Vec3(5, 0, -5)};  // the last: below
    for (Vec3 p : places) {
        SceneObject& icon = world.CreateObject("icon");
        icon.transform().SetPosition(p);
        icons.icones.push_back(icon.transform());
    }
    Frames(1);
    for (const auto& icon : icons.icones) {
        const Vec3 toCamera = math::Normalized(camera.transform().position() - icon->position());
        EXPECT_TRUE(Near(icon->forward(), toCamera, 1e-4f));
        // A degenerate rotation can contain NaN, and a NaN length fails this comparison, so the
        // check catches that as well as a quaternion that is not of unit length.
        EXPECT_NEAR(glm::length(icon->rotation()), 1.0f, 1e-5f) << "a valid rotation";
    }
}

// ---- the hinged-part toggle ------------------------------------------------------------------

class Toggle : public ::testing::Test {
  protected:
    // Runs one frame after filling the fields, so each test begins with the part closed and its
    // button connected.
    void SetUp() override {
        button = &world.CreateObject("toggle button").AddComponent<engine::Button>();
        SceneObject& lid = world.CreateObject("lid");
        sound = &lid.AddComponent<engine::AudioSource>();
        part = &lid.AddComponent<game::botaotest>();
        part->yourButton = button;
        part->rotacFechado = Vec3(0, 0, 0);
        part->rotacAberto = Vec3(-70, 0, 0);
        part->som = sound;
        part->volumeFechado = 0.2f;
        part->volumeAberto = 0.9f;
        part->aberto1 = true;  // whatever the scene holds, the first frame closes it
        Frames(1);
    }
    // The angle between two unit quaternions is 2 acos(|dot|). The absolute value is needed
    // because q and -q are the same rotation, and the min keeps a dot rounded just above 1 from
    // turning acos into NaN. Closed and open differ by 70 degrees: the dot is cos 35, about 0.819,
    // which gives 70 back.
    float DegreesFrom(Vec3 euler) const {
        const Quat q = part->transform().localRotation();
        const float d = std::abs(glm::dot(q, math::FromEuler(euler)));
        return glm::degrees(2.0f * std::acos(std::min(1.0f, d)));
    }

    // The world owns the components; the pointers below only refer to them and are valid as long
    // as it lives.
    World world;
    engine::Button* button = nullptr;
    engine::AudioSource* sound = nullptr;
    game::botaotest* part = nullptr;
};

TEST_F(Toggle, OpensBySwingingAFrameTimeShareOfTheWayEachFrame) {
    EXPECT_FALSE(part->aberto1);
    EXPECT_FLOAT_EQ(sound->volume(), 0.2f);
    ASSERT_TRUE(button->Click());
    EXPECT_FLOAT_EQ(sound->volume(), 0.9f) << "the volume changes at once";
    const Quat target = math::FromEuler(part->rotacAberto);
    // The share equals the frame time: a frame of 0.02 covers 2 percent of the way still left, one
    // of 0.05 covers 5 percent. The expected value therefore starts from the rotation just before
    // the frame, not from the closed one.
    for (float dt : {0.02f, 0.05f}) {
        const Quat before = part->transform().localRotation();
        Frames(1, dt);
        const Quat after = part->transform().localRotation();
        const Quat expected = math::Nlerp(before, target, dt);
        EXPECT_NEAR(std::abs(glm::dot(after, expected)), 1.0f, 1e-6f) << dt;
    }
    // Each frame takes a share of what remains, so the part nears the open rotation without a
    // fixed end time. That is why the check allows half a degree instead of asking for equality.
    Frames(400);
    EXPECT_LT(DegreesFrom(part->rotacAberto), 0.5f);
}

TEST_F(Toggle, PressedTwiceItSwingsBackFromWhereverItGotTo) {
    ASSERT_TRUE(button->Click());
    Frames(15);
    // Both rotations turn about the same axis, so 70 minus the angle still missing is the angle
    // already opened.
    const float openedBy = 70.0f - DegreesFrom(part->rotacAberto);
    // Stops the test if the part has hardly moved, since the way back would then prove nothing.
    ASSERT_GT(openedBy, 5.0f);
    ASSERT_TRUE(button->Click());
    EXPECT_FALSE(part->aberto1);
    EXPECT_FLOAT_EQ(sound->volume(), 0.2f);
    float last = DegreesFrom(part->rotacFechado);
    // No frame has run since the second press, so the part must still stand where the first swing
    // left it.
    EXPECT_NEAR(last, openedBy, 0.01f) << "no jump back to the closed rotation";
    for (int frame = 0; frame < 30; ++frame) {
        Frames(1);
        const float now = DegreesFrom(part->rotacFechado);
        // The angle must shrink strictly in every frame, which rules out both a pause and a swing
        // past the closed rotation.
        EXPECT_LT(now, last) << "frame " << frame;
        last = now;
    }
}

// ---- menus ---------------------------------------------------------------------------------

TEST(Notice, AMessageShowsForItsSecondsAndANewOneStartsThemAgain) {
    engine::World world;
    engine::SceneObject& hud = world.CreateObject("hud");
    // The plate is a child of the object that holds the notice, so hiding the plate does not
    // switch off the component that counts the seconds.
    engine::SceneObject& plate = world.CreateObject("plate", &hud);
    plate.SetActive(false);
    auto& text = plate.AddComponent<engine::Text>();
    auto& notice = hud.AddComponent<game::TimedNotice>();
    notice.text = text;
    notice.panel = plate;
    notice.seconds = 2;
    // Calls the operation by name with a string argument, the way a button in a scene would, and
    // not through the method directly.
    ASSERT_TRUE(
        engine::registry::CallOp(notice, "Show", engine::OpArg::String("Seu Hatch espera")));
    EXPECT_EQ(text.text, "Seu Hatch espera");
    EXPECT_TRUE(plate.activeSelf());
    // The second message arrives after 1.5 of the first one's 2 seconds. Another 1.5 seconds make
    // 3 in all, yet the plate stays because the count restarted; 0.6 more make 2.1 for the second
    // message and hide it.
    world.Advance(1.5f, 0.02f);
    notice.Show("outra");
    world.Advance(1.5f, 0.02f);
    EXPECT_TRUE(plate.activeSelf()) << "the second message has its own two seconds";
    EXPECT_EQ(text.text, "outra");
    world.Advance(0.6f, 0.02f);
    EXPECT_FALSE(plate.activeSelf());
    EXPECT_FALSE(text.enabled());
}

TEST(Menu, ChangeSceneLoadsListedScenesOnlyAndSaysSoOnceOtherwise) {
    World world;
    world.scenes().list = {{"menu", "", 0}, {"city", "", 1}};
    world.scenes().preparer =
        [](const engine::SceneInfo& info) -> std::optional<engine::SceneBuild> {
        // The builder gives the new scene one object named after it, so Find can tell which scene
        // is loaded. The name is copied into the lambda because info is just a reference for the
        // duration of this call.
        return [name = info.name](World& w) { w.CreateObject(name).AddComponent<game::Menu>(); };
    };
    ASSERT_TRUE(world.LoadSceneNow("menu"));
    auto* menu = world.Find("menu")->GetComponent<game::Menu>();
    // Names must match the list exactly: another case, an unknown name, paths and an empty name
    // each log one line and leave the menu scene active. The log capture is made anew for each
    // name, so the count applies to one attempt.
    for (const char* bad : {"City", "cidade", "../city", "scenes/city.json", ""}) {
        engine::LogCapture log;
        menu->ChangeScene(bad);
        Frames(1);
        EXPECT_EQ(log.lines().size(), 1u) << bad;
        EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "menu") << bad;
    }
    // This load removes the old scene's objects, so the menu pointer must not be used after the
    // next frame.
    menu->ChangeScene("city");
    Frames(1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "city");
    EXPECT_EQ(world.Find("menu"), nullptr);
}

TEST(Menu, QuitEndsTheApplication) {
    World world;
    auto& app = world.CreateObject("quit").AddComponent<game::ApplicationManager>();
    // Checked first, so that the true below can only come from this Quit().
    EXPECT_FALSE(engine::Application::isQuitRequested());
    app.Quit();
    EXPECT_TRUE(engine::Application::isQuitRequested());
}

TEST(Menu, TheLinkButtonsOpenTheirSettingsAddressesUnchanged) {
    World world;
    engine::GameSettingsTable settings;
    std::vector<std::string> errors;
    settings.Merge(R"({"links": {
        "videoChannel": "https://video.example/@avenida",
        "instagram": "https://photos.example/avenida.game",
        "supportForm": "https://forms.example/d/e/1FAIpQL/viewform?usp=sf_link"}})",
                   "test", errors);
    // The message is evaluated only when the assertion fails, so front() is not called on an empty
    // list.
    ASSERT_TRUE(errors.empty()) << errors.front();
    engine::GameSettings::Install(world, settings);
    std::vector<std::string> opened;
    // Replaces the system browser, so no page opens during the test. Returning true reports
    // success, and the recorded addresses must arrive in click order with "@" and the query string
    // intact.
    engine::Application::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    auto& links = world.CreateObject("links").AddComponent<game::webbuton>();
    links.btnYT();
    links.btnInsta();
    links.btnsuporte();
    EXPECT_EQ(opened, (std::vector<std::string>{
                          "https://video.example/@avenida", "https://photos.example/avenida.game",
                          "https://forms.example/d/e/1FAIpQL/viewform?usp=sf_link"}));
    // The capture starts here so that it counts the line from the button without an address and
    // nothing logged earlier. The opener must not be called for it, so the list stays at 3.
    engine::LogCapture log;
    links.btntiktok();  // no address set
    EXPECT_EQ(opened.size(), 3u);
    EXPECT_EQ(log.lines().size(), 1u);
}

// Without a browser (no xdg-open on the machine) a link button says so: one line naming the
// missing program, and the menu's notice on screen.
TEST(Menu, ALinkWithoutABrowserSaysSoInOneLineAndOnScreen) {
    // The process id in the name keeps test processes running at the same time from sharing the
    // directory.
    const std::filesystem::path empty =
        std::filesystem::temp_directory_path() / ("avenida-no-xdg-" + std::to_string(getpid()));
    std::filesystem::create_directories(empty);
    // Copied into a string because the pointer from getenv may no longer be valid after setenv
    // changes the variable.
    const std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", empty.c_str(), 1);
    {
        engine::LogCapture log;
        EXPECT_FALSE(engine::Application::OpenWithSystemBrowser("https://video.example/@avenida"));
        // PATH is restored before the assertion: a failed ASSERT returns from the test at once and
        // would leave later tests with the empty directory as their path.
        setenv("PATH", savedPath.c_str(), 1);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].text,
                  "OpenURL: cannot open https://video.example/@avenida: xdg-open is not installed "
                  "(the xdg-utils package), so there is no browser to open it in");
    }
    std::filesystem::remove_all(empty);

    World world;
    engine::GameSettingsTable settings;
    std::vector<std::string> errors;
    settings.Merge(R"({"links": {"videoChannel": "https://video.example/@avenida"}})", "test",
                   errors);
    engine::GameSettings::Install(world, settings);
    bool browser = false;
    // The lambda reads browser by reference, so changing the variable later switches between a
    // failing and a working browser without installing another opener.
    engine::Application::SetUrlOpener([&](const std::string&) { return browser; });
    auto& links = world.CreateObject("links").AddComponent<game::webbuton>();
    auto& notice = world.CreateObject("notice").AddComponent<engine::Text>();
    links.linkNotice = notice;
    links.btnYT();
    EXPECT_EQ(notice.text, game::webbuton::kNoBrowser);
    browser = true;
    links.btnYT();
    EXPECT_EQ(notice.text, "") << "a link that opens clears the notice";
    links.btntiktok();  // no address set: a settings fault, not a missing browser
    EXPECT_EQ(notice.text, "");
}

// ---- connectivity gates --------------------------------------------------------------------

template <class Gate>
class ConnectivityGate : public ::testing::Test {};
using Gates = ::testing::Types<game::CheckConnection, game::checarConeccao>;
// Runs the same test for both gate classes, so they have to keep the same behaviour.
TYPED_TEST_SUITE(ConnectivityGate, Gates);

// The two classes name their controlled group differently. With if constexpr the branch for the
// other class is discarded, so it need not compile for a type without that field. The reference
// returned lets the caller assign the group.
template <class Gate>
engine::Ref<SceneObject>& Gated(Gate& gate) {
    if constexpr (std::is_same_v<Gate, game::CheckConnection>)
        return gate.Botoes;
    else
        return gate.desativar;
}

TYPED_TEST(ConnectivityGate, ShowsItsControlsOnlyOnlineAndSurvivesSceneLoads) {
    World world;
    auto reach = engine::NetworkReachability::ReachableViaCarrierDataNetwork;
    // The probe reads reach by reference, so assigning the variable is enough to change the
    // network that the gate sees.
    engine::Application::SetReachabilityProbe([&] { return reach; });
    SceneObject& holder = world.CreateObject("gate");
    // The controls hang below the gate's own object, so switching them off leaves the gate active
    // and able to switch them on again.
    SceneObject& controls = world.CreateObject("online buttons", &holder);
    auto& gate = holder.AddComponent<TypeParam>();
    Gated(gate) = controls;
    EXPECT_TRUE(holder.survivesLoads()) << "marked on creation";

    struct Case {
        engine::NetworkReachability reach;
        bool online;
    };
    // The cases alternate between online and offline, so each one after the first needs a real
    // change. Mobile data and a local network both count as online.
    for (Case c : {Case{engine::NetworkReachability::ReachableViaCarrierDataNetwork, true},
                   Case{engine::NetworkReachability::NotReachable, false},
                   Case{engine::NetworkReachability::ReachableViaLocalAreaNetwork, true},
                   Case{engine::NetworkReachability::NotReachable, false}}) {
        reach = c.reach;
        Frames(1);
        EXPECT_EQ(controls.activeSelf(), c.online) << "in the first frame after the change";
        EXPECT_EQ(gate.Conected, c.online);
        EXPECT_EQ(gate.NotConected, !c.online);
    }

    engine::LogCapture log;
    // The controls are destroyed while the gate still refers to them. The network then goes from
    // unreachable to reachable, so the gate has a change to handle: it must update Conected
    // without logging anything about the lost group.
    world.Destroy(controls);
    reach = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    Frames(2);
    EXPECT_TRUE(gate.Conected);
    EXPECT_TRUE(log.lines().empty()) << "a group that is gone is left alone";
}

}  // namespace
}  // namespace game_test
