// A new player's first session, end to end, as the input script play_loop.txt (beside this
// file) plays it on a fresh data folder: the menu, a name and the bonus code, Jogar; a walk to
// the hatchback, in, the engine off and on; the GPS to the job yard, a delivery job driven along
// its route through the traffic by the script's driver on the real axes (waiting at red lights,
// never fined), delivered and paid; the tow service; the fuel station; the workshop's wheels and
// sound box; a toll booth; the dealership's purchase on foot; a rewarded ad; back to the menu
// and quit. A second start on the same folder finds the money, the vehicles and the choices as
// they were left. Each `mark` of the script has its check here, run when the script gets there;
// between the marks every frame is watched for fines, toll passes and the fuel station's
// charges. The same script plays in the window (tests/app/play_loop_window_test.cpp).

#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "app/input_script.hpp"
#include "engine/ads/local_ads_sdk.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/scene/game_settings.hpp"
#include "engine/scene/project_files.hpp"
#include "engine/scene/scene_list.hpp"
#include "engine/settings/settings_store.hpp"
#include "engine/settings/stored_settings.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "engine/vehicles/car_controller.hpp"
#include "game/ads/ControlAd.hpp"
#include "game/gps/GPS.hpp"
#include "game/jobs/testegasolina.hpp"
#include "game/jobs/trabalharcarro.hpp"
#include "game/state/DataGame.hpp"
#include "game/stores/SelectionCar.hpp"
#include "game/stores/escolhercarro.hpp"
#include "game/traffic/Multa.hpp"
#include "tools/citygen/city.hpp"

namespace {

namespace fs = std::filesystem;
using engine::Vec3;

constexpr float kBonus = 100000;  // the bonus code's pay
constexpr float kToll = 130, kTow = 300, kWheels = 900, kSoundBox = 1200, kPickup = 3500;
constexpr float kReward = 500;

class PlayLoop : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("avenida-play-loop-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        world.reset();
        fs::remove_all(folder);
    }

    // A start of the game as the program makes it, on the test's data folder, with the game's
    // shared state as a fresh process has it.
    void Start() {
        world.reset();
        game::DataGame::ResetStatics();
        game::SelectionCar::ResetStatics();
        game::escolhercarro::ResetStatics();
        game::ControlAd::visualizacaoreward = false;
        world = std::make_unique<engine::World>();
        engine::Random::Seed(1);
        const auto config = engine::FindProjectFolder("config");
        const auto scenes = engine::FindProjectFolder("scenes");
        ASSERT_TRUE(config && scenes) << "run with AVENIDA_SOURCE_DIR or from the repository";
        engine::GameSettings::Load(*world, *config / "settings.json", std::nullopt);
        // The game's own ads settings, answering on the main thread in the frame they are due.
        auto ads = engine::ads::LocalAdsSettings::FromGameSettings();
        ads.callbacksFromAnotherThread = false;
        engine::ads::InstallSdk(std::make_unique<engine::ads::LocalAdsSdk>(ads));
        ASSERT_TRUE(world->Service<engine::SettingsStore>().OpenFolder(folder));
        ASSERT_TRUE(engine::InstallSceneFiles(*world, *scenes));
        ASSERT_TRUE(world->LoadSceneNow("menu"));
    }

    void Seconds(float seconds) { world->Advance(seconds, engine::World::kFixedDeltaTime); }

    engine::SceneObject& Object(const std::string& name) {
        engine::SceneObject* found = nullptr;
        world->ForEachObject([&](engine::SceneObject& o) {
            if (!found && o.name() == name) found = &o;
        });
        if (!found) throw std::logic_error("no object " + name);
        return *found;
    }
    template <class T>
    T& Get(const std::string& name) {
        T* c = Object(name).GetComponent<T>();
        if (!c) throw std::logic_error(name + " has no component of the type asked for");
        return *c;
    }
    bool Shown(const std::string& name) { return Object(name).activeInHierarchy(); }
    float Distance(const std::string& a, const std::string& b) {
        const Vec3 p = Object(a).transform().position(), q = Object(b).transform().position();
        return std::hypot(p.x - q.x, p.z - q.z);
    }
    std::string Errors() const {
        std::string all;
        for (const engine::LogLine& line : log.lines())
            if (line.level == engine::LogLevel::Error) all += line.text + "\n";
        return all;
    }

    std::unique_ptr<engine::World> world;
    fs::path folder;
    engine::LogCapture log;
};

// What happens between the marks, frame by frame: fines and toll passes (each a one-frame fall
// of the money by its amount), and the fuel station's stops (the car's fuel and the money when
// the station takes the car, and when it lets it go).
struct Watch {
    int fines = 0, tolls = 0;
    float money = 0, fineAmount = 0;
    struct Stop {
        float fuelIn = 0, moneyIn = 0;  // as the car came in
        float fuelLast = 0;             // after the last frame of filling
        float moneyOut = 0;             // once it left
        int steps = 0;                  // frames (each one step) the car was filled in
        bool done = false;
    };
    std::vector<Stop> stops;
    engine::Ref<game::testegasolina> station;

    void Frame(engine::World& world) {
        const float now = game::DataGame::Result, change = now - money;
        money = now;
        if (std::abs(change + kToll) < 1e-3f) ++tolls;
        if (fineAmount > 0 && std::abs(change + fineAmount) < 1e-3f) ++fines;
        if (!station) {
            station.Reset(world.FindObjectOfType<game::testegasolina>());
            if (auto* fine = world.FindObjectOfType<game::Multa>()) fineAmount = fine->fineAmount;
            return;
        }
        engine::CarController* car = station->litros.get();
        const bool filling = car != nullptr;
        if (filling && (stops.empty() || stops.back().done)) {
            // Taken in this frame, and filled for its step already.
            Stop stop;
            stop.fuelIn = car->fuel - station->refillSpeed * engine::World::kFixedDeltaTime;
            stop.moneyIn = now - change;
            stops.push_back(stop);
        }
        if (filling) {
            ++stops.back().steps;
            stops.back().fuelLast = car->fuel;
        } else if (!stops.empty() && !stops.back().done) {
            stops.back().done = true;
            stops.back().moneyOut = now;
        }
    }
};

TEST_F(PlayLoop, ANewPlayersFirstSessionFromTheMenuToQuittingAndBackAgain) {
    Start();
    const auto source = engine::FindProjectFolder("tests");
    ASSERT_TRUE(source);
    std::optional<app::InputScript> script =
        app::LoadInputScript((*source / "game" / "city" / "play_loop.txt").string());
    ASSERT_TRUE(script) << Errors();

    Watch watch;
    float money = 0;       // at the last mark
    int tollsBefore = 0;   // at the last mark
    float jobPay = 0;      // the delivery's pay, read from the job when it is taken
    float fuelLitres = 0;  // the car's fuel at the last mark
    auto car = [&]() -> engine::CarController& { return Get<engine::CarController>("car0"); };
    auto tollsSince = [&] { return watch.tolls - tollsBefore; };
    // The money of the last mark, changed by this step's payments and the tolls passed since.
    auto expectMoney = [&](float change) {
        EXPECT_FLOAT_EQ(game::DataGame::Result, money + change - kToll * tollsSince());
    };
    std::map<std::string, std::function<void()>> checks = {
        {"menu",
         [&] {
             EXPECT_EQ(world->scenes().active.name, "menu");
             EXPECT_EQ(game::DataGame::Result, 0) << "a new player has no money";
             EXPECT_TRUE(Shown("menu-play"));
         }},
        {"named",
         [&] {
             EXPECT_EQ(engine::StoredSettings::GetString("nomedoplayer"), "Ana");
             EXPECT_EQ(Get<engine::Text>("menu-name-shown").text, "Ana");
             expectMoney(kBonus);
             EXPECT_FALSE(Get<engine::Text>("menu-code-message").text.empty())
                 << "the code says what it paid";
         }},
        {"city",
         [&] {
             EXPECT_EQ(world->scenes().active.name, "city");
             EXPECT_TRUE(Shown(citygen::ids::kOnFoot));
             EXPECT_FALSE(car().isDriven());
         }},
        {"at-car", [&] { EXPECT_TRUE(Shown("car0-enter-panel")) << "the walk reached the door"; }},
        {"in-car",
         [&] {
             EXPECT_TRUE(car().isDriven());
             EXPECT_FALSE(Shown(citygen::ids::kOnFoot));
             EXPECT_TRUE(Shown("car0-canvas"));
             EXPECT_TRUE(car().engineOn);
         }},
        {"engine-off", [&] { EXPECT_FALSE(car().engineOn); }},
        {"engine-on", [&] { EXPECT_TRUE(car().engineOn); }},
        {"gps-on",
         [&] {
             auto& gps = Get<game::GPS>(citygen::ids::kGps);
             ASSERT_TRUE(gps.GpsAtivado());
             ASSERT_GE(gps.Rota().size(), 2u);
             const Vec3 end = gps.Rota().back()->posicao;
             const Vec3 yard = Object("gps-dest-jobs").transform().position();
             EXPECT_LT(std::hypot(end.x - yard.x, end.z - yard.z), 6.0f);
         }},
        {"at-board", [&] { EXPECT_TRUE(Shown("jobs-board")); }},
        {"job-taken",
         [&] {
             EXPECT_TRUE(Shown(citygen::ids::kGpsTarget));
             EXPECT_TRUE(Get<game::GPS>(citygen::ids::kGps).GpsAtivado());
             EXPECT_TRUE(Shown("car0-job-trailer"));
             jobPay = static_cast<float>(Get<game::trabalharcarro>("jobs").preco);
             EXPECT_GT(jobPay, 0);
         }},
        {"at-place",
         [&] {
             EXPECT_TRUE(Shown("delivery-car-panel")) << "the drive stopped at the place";
             EXPECT_LT(Distance("car0", citygen::ids::kGpsTarget), 4.0f);
             expectMoney(0);
         }},
        {"delivered",
         [&] {
             expectMoney(jobPay);
             EXPECT_FALSE(Shown(citygen::ids::kGpsTarget));
             EXPECT_FALSE(Get<game::GPS>(citygen::ids::kGps).GpsAtivado()) << "the trip is over";
         }},
        {"towed",
         [&] {
             expectMoney(-kTow);
             EXPECT_LT(Distance("car0", "place-car-home"), 1.0f);
             fuelLitres = car().fuel;
         }},
        {"at-pump",
         [&] {
             ASSERT_EQ(watch.stops.size(), 1u) << "the station took the car";
             EXPECT_TRUE(Shown("fuel-info")) << "the station's rates are on the screen";
         }},
        {"fuelled",
         [&] {
             ASSERT_EQ(watch.stops.size(), 1u);
             const Watch::Stop& stop = watch.stops[0];
             ASSERT_TRUE(stop.done) << "the car left the pumps";
             EXPECT_LT(stop.fuelIn, fuelLitres) << "the drive there burnt some";
             // 2 litres a second (the idling engine burns a few hundredths meanwhile).
             const float litres = stop.fuelLast - stop.fuelIn;
             EXPECT_NEAR(litres, 2 * engine::World::kFixedDeltaTime * stop.steps, 0.05f);
             EXPECT_GT(litres, 6.0f) << "a few seconds at the pumps";
             // 10 a second of filling, then 5 for each litre left free on leaving, in the
             // game's own float money; which comes to 5 for each litre the tank lacked on
             // arrival, however long the car stayed (to the rounding of the money's floats).
             float out = stop.moneyIn;
             for (int n = 0; n < stop.steps; ++n)
                 out -= 10 * engine::World::kFixedDeltaTime;
             out -= 5 * (car().fuelCapacity - stop.fuelLast);
             EXPECT_FLOAT_EQ(stop.moneyOut, out);
             EXPECT_NEAR(stop.moneyIn - stop.moneyOut, 5 * (car().fuelCapacity - stop.fuelIn),
                         2.5f);
             EXPECT_FLOAT_EQ(stop.moneyIn, money - kToll * tollsSince()) << "nothing else paid";
             EXPECT_EQ(engine::StoredSettings::GetFloat("Dinheiro"), game::DataGame::Result)
                 << "the money is saved as it changes";
         }},
        {"fitted",
         [&] {
             expectMoney(-kWheels - kSoundBox);
             EXPECT_TRUE(Shown("car0-wheel-fl-s1"));
             EXPECT_TRUE(Shown("car0-sound-box1"));
             EXPECT_EQ(engine::StoredSettings::GetInt("rodasCarro1"), 1);
             EXPECT_EQ(engine::StoredSettings::GetInt("somCarro1"), 1);
         }},
        {"toll-paid",
         [&] {
             EXPECT_GE(tollsSince(), 1) << "the booth charged the car";
             expectMoney(0);
             EXPECT_EQ(Get<engine::Text>("hud-toll-text").text, "Pedágio da avenida: -130");
         }},
        {"bought",
         [&] {
             expectMoney(-kTow - kPickup);
             EXPECT_EQ(engine::StoredSettings::GetFloat("Carro3"), 1.0f);
             EXPECT_TRUE(Shown("dealer-start2")) << "the pickup can be taken out";
         }},
        {"rewarded", [&] { expectMoney(kReward); }},
        {"left",
         [&] {
             EXPECT_EQ(world->scenes().active.name, "menu");
             EXPECT_FALSE(world->paused());
             expectMoney(0);
         }},
    };

    std::set<std::string> seen;
    script->onMark = [&](const std::string& mark) {
        SCOPED_TRACE("at the mark " + mark);
        seen.insert(mark);
        auto check = checks.find(mark);
        if (check == checks.end()) {
            ADD_FAILURE() << "the script's mark " << mark << " has no check";
        } else {
            check->second();
        }
        // The stop at the pumps is checked as a whole once the car has left.
        if (mark == "at-pump") return;
        money = game::DataGame::Result;
        tollsBefore = watch.tolls;
    };
    // The headless runner's loop: the script's steps, then a fixed step; at most 20 minutes.
    for (long frame = 0; frame < 60000 && !world->app().quitRequested; ++frame) {
        script->Run(*world);
        world->Step(engine::World::kFixedDeltaTime);
        watch.Frame(*world);
    }
    EXPECT_TRUE(world->app().quitRequested) << "the menu's quit button ends the game";
    EXPECT_EQ(script->failedTasks(), 0) << "every walk and drive got there";
    for (const auto& [mark, check] : checks)
        EXPECT_TRUE(seen.count(mark)) << "the script never reached the mark " << mark;
    EXPECT_EQ(watch.fines, 0) << "stopping at red lights, never fined";
    EXPECT_GE(log.Count("script drive: waits at a red light"), 1) << "a red light on the way";
    EXPECT_EQ(Errors(), "");
    const float left = game::DataGame::Result;
    world->Quit();

    // A second start on the same folder: the money, the vehicles and the choices as left.
    Start();
    Seconds(1);
    EXPECT_EQ(game::DataGame::Result, left);
    EXPECT_EQ(Get<engine::Text>("menu-name-shown").text, "Ana");
    ASSERT_TRUE(Get<engine::Button>("menu-play").Click());
    Seconds(1);
    ASSERT_EQ(world->scenes().active.name, "city");
    EXPECT_EQ(game::DataGame::Result, left);
    EXPECT_TRUE(game::DataGame::CarroOwned(3)) << "the pickup bought";
    EXPECT_TRUE(Shown("car0-wheel-fl-s1")) << "the wheels fitted";
    EXPECT_TRUE(Shown("car0-sound-box1")) << "the sound box fitted";
    EXPECT_LT(Distance("car0", "place-car-home"), 1.0f) << "the hatchback waits at home";
    EXPECT_EQ(Errors(), "");
}

}  // namespace
