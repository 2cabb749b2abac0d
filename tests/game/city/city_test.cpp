// The city as a player meets it: it loads and runs without error lines with the stored state
// loaded, its traffic spawns, drives, stops at red lights and goes away, the player walks up to
// the hatchback and drives it (over a red light's barrier, with traffic stopping behind it), and
// a delivery job sends the GPS to one of its places and pays on arrival. The committed scene
// files are what the generator writes.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "engine/core/transform.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/scene/project_files.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_pointer.hpp"
#include "engine/vehicles/car_controller.hpp"
#include "engine/vehicles/car_dashboard.hpp"
#include "game/control/entraresaircarro.hpp"
#include "game/gps/GPS.hpp"
#include "game/state/DataGame.hpp"
#include "game/traffic/AIController.hpp"
#include "game/traffic/AIInstantiate.hpp"
#include "game/traffic/AIVehicle.hpp"
#include "game/traffic/TrafficLights.hpp"
#include "tests/game/city/city_fixture.hpp"
#include "tools/citygen/city.hpp"

namespace city_test {
namespace {

using engine::SceneObject;
using engine::Vec3;

std::string ReadScene(const char* file) {
    const auto scenes = engine::FindProjectFolder("scenes");
    std::ifstream in(scenes.value_or("scenes") / file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(CityFiles, TheCommittedScenesAreWhatTheGeneratorWrites) {
    EXPECT_TRUE(ReadScene("city.json") == citygen::CityText(citygen::kDefaultSeed))
        << "scenes/city.json differs from tools/citygen's output for seed " << citygen::kDefaultSeed
        << ": regenerate it (docs/city.md)";
    EXPECT_TRUE(ReadScene("menu.json") == citygen::MenuText())
        << "scenes/menu.json differs from tools/citygen's output: regenerate it";
    EXPECT_NE(citygen::CityText(2), citygen::CityText(citygen::kDefaultSeed))
        << "another seed, another town";
}

float Heading(const engine::Transform& t) {
    const Vec3 f = t.forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

TEST_F(CityFixture, RunsWithoutErrorLinesWithTheStoredStateLoaded) {
    Seconds(5);
    EXPECT_EQ(Errors(), "");
    EXPECT_EQ(game::DataGame::Result, kStartMoney);
    EXPECT_TRUE(game::DataGame::Carro1) << "vehicle 1 is always owned";
    EXPECT_TRUE(game::DataGame::Carro3) << "the stored pickup";
    EXPECT_FALSE(game::DataGame::Carro2);
    const std::string& money = Get<engine::Text>("hud-money").text;
    EXPECT_NE(money.find('5'), std::string::npos) << money;
    EXPECT_TRUE(Shown(citygen::ids::kOnFoot)) << "the player starts on foot";
    EXPECT_TRUE(Shown("car0"));
    EXPECT_FALSE(Shown("car1")) << "the chooser's other cars wait at the dealership";
}

// The barrier of every light of every crossing, with whether it is up (red).
std::vector<const engine::BoxCollider*> RedBarriers(engine::World& world) {
    std::vector<const engine::BoxCollider*> red;
    world.ForEachObject([&](SceneObject& o) {
        if (auto* lights = o.GetComponent<game::TrafficLights>())
            for (const game::TrafficLight& l : lights->trafficLights)
                if (l.collider->enabled()) red.push_back(l.collider.get());
    });
    return red;
}

TEST_F(CityFixture, TrafficSpawnsDrivesStopsAtRedLightsAndGoesAway) {
    struct Seen {
        engine::Ref<SceneObject> vehicle;
        Vec3 first{0};
        float farthest = 0;
    };
    std::vector<Seen> seen;
    std::set<const SceneObject*> known;
    std::vector<SceneObject*> now;
    int most = 0;
    bool stoppedAtRed = false;
    for (int second = 0; second < 80; ++second) {
        Seconds(1);
        now.clear();
        world.FindObjectsWithTag("AI", now);
        most = std::max(most, static_cast<int>(now.size()));
        const auto red = RedBarriers(world);
        for (SceneObject* v : now) {
            if (known.insert(v).second) seen.push_back({*v, v->transform().position()});
            const Vec3 at = v->transform().position();
            if (v->GetComponent<game::AIVehicle>()->currentVelocity() != 0) continue;
            for (const engine::BoxCollider* b : red)
                stoppedAtRed |= engine::math::Distance(at, b->transform().position()) < 9.0f;
        }
        for (Seen& s : seen)
            if (s.vehicle)
                s.farthest = std::max(
                    s.farthest, engine::math::Distance(s.first, s.vehicle->transform().position()));
    }
    int removed = 0;
    float farthest = 0;
    for (const Seen& s : seen) {
        removed += !s.vehicle;
        farthest = std::max(farthest, s.farthest);
    }
    EXPECT_GE(seen.size(), 12u) << "vehicles spawned around the player";
    // The cap holds, give or take what the spawn points start between two counts.
    const auto& traffic = Get<game::AIController>("traffic");
    int spawnPoints = 0;
    world.ForEachObject(
        [&](SceneObject& o) { spawnPoints += o.GetComponent<game::AIInstantiate>() != nullptr; });
    const int between = spawnPoints * traffic.timeToCheck / traffic.timeToIntantiate + 1;
    EXPECT_LE(most, traffic.maxVehicles + between) << spawnPoints << " spawn points";
    EXPECT_GT(farthest, 80.0f) << "vehicles drove through the town";
    EXPECT_GE(removed, 3) << "vehicles that drove away were removed";
    EXPECT_TRUE(stoppedAtRed) << "a vehicle stood at a red light";
    EXPECT_EQ(Errors(), "");
}

TEST_F(CityFixture, EveryReturnPointIsFreeGround) {
    // Where the limbo puts back a fallen car, the motorcycle or the walker, and where the sea
    // puts back the walker: solid ground below, nothing standing there, with every vehicle at
    // its own place (any of the three cars can be the one parked at home).
    struct Case {
        const char* place;
        float halfLength;  // of what is put back, along the place's heading
        float radius;      // of the spheres that sample the room it needs
    };
    const Case cases[] = {
        {"place-limbo", 2.6f, 1.1f},
        {"place-water-return", 0, 0.5f},
    };
    for (const char* car : {"car1", "car2"})
        Object(car).SetActive(true);
    Seconds(1);
    std::vector<engine::Collider*> found;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        const engine::Transform& place = Object(c.place).transform();
        engine::RaycastHit ground;
        ASSERT_TRUE(engine::Physics::Raycast(place.position() + Vec3(0, 0.5f, 0), Vec3(0, -1, 0),
                                             3.0f, engine::LayerMask::Layer(citygen::layer::kWorld),
                                             ground))
            << "no ground under it";
        const Vec3 forward = place.forward();
        for (float along : {-c.halfLength, 0.0f, c.halfLength}) {
            const Vec3 at = ground.point + forward * along + Vec3(0, 0.3f + c.radius, 0);
            engine::Physics::OverlapSphere(at, c.radius, found, engine::LayerMask::Everything());
            for (engine::Collider* other : found)
                ADD_FAILURE() << other->gameObject().name() << " stands " << along
                              << " m along the place";
        }
    }
    // And the walker who falls off the map stands there, on the ground, beside no car.
    const Vec3 limbo = Object("place-limbo").transform().position();
    const Vec3 car0 = Object("car0").transform().position();
    Place(citygen::ids::kCharacter, Vec3(limbo.x, -70, limbo.z), 0);
    Seconds(1);
    const Vec3 back = Object(citygen::ids::kCharacter).transform().position();
    EXPECT_LT(engine::math::Distance(Vec3(back.x, 0, back.z), Vec3(limbo.x, 0, limbo.z)), 0.5f);
    EXPECT_NEAR(back.y, limbo.y - 1.0f, 0.3f) << "on the ground below the place";
    EXPECT_LT(engine::math::Distance(Object("car0").transform().position(), car0), 0.05f)
        << "the parked car is not pushed aside";
    EXPECT_EQ(Errors(), "");
}

TEST_F(CityFixture, ThePlayerWalksUpToTheHatchbackAndDrivesIt) {
    Seconds(1);
    const SceneObject& car = Object("car0");
    auto& controller = *car.GetComponent<engine::CarController>();
    auto& dashboard = *car.GetComponent<engine::CarDashboard>();
    // Walk up to the driver's door: the enter panel shows, and its button gets in.
    const Vec3 door = car.transform().TransformPoint(Vec3(-2.0f, 0, 0));
    Place(citygen::ids::kCharacter, door, 90);
    Seconds(0.5f);
    ASSERT_TRUE(Shown("car0-enter-panel"));
    ASSERT_TRUE(Click("car0-enter"));
    Seconds(0.1f);
    EXPECT_FALSE(Shown(citygen::ids::kOnFoot));
    EXPECT_TRUE(Shown("car0-rig"));
    EXPECT_TRUE(Shown("car0-canvas"));
    EXPECT_TRUE(controller.engineOn);
    EXPECT_EQ(Object(citygen::ids::kMarker).transform().parent(),
              &Object("car0-driver").transform());

    // The on-screen pedals drive it: throttle, then a turn to the right, then the brake.
    const Vec3 start = car.transform().position();
    const float heading = Heading(car.transform());
    engine::SendPointerDown(Object("car0-throttle"), {});
    Seconds(2.5f);
    EXPECT_GT(dashboard.speed, 15.0f);
    EXPECT_GT(engine::math::Distance(car.transform().position(), start), 6.0f);
    engine::SendPointerDown(Object("car0-right"), {});
    Seconds(1.0f);
    engine::SendPointerUp(Object("car0-right"), {});
    engine::SendPointerUp(Object("car0-throttle"), {});
    EXPECT_GT(std::remainder(Heading(car.transform()) - heading, 360.0f), 10.0f)
        << "the right-hand pedal turns the car right";
    // Braked to a stop (held longer, the brake would back it up), the car stays at rest.
    engine::SendPointerDown(Object("car0-brake"), {});
    for (int i = 0; i < 150 && controller.forwardSpeed() > 1.0f; ++i)
        Seconds(0.02f);
    engine::SendPointerUp(Object("car0-brake"), {});
    Seconds(1.0f);
    EXPECT_LT(dashboard.speed, 1.0f);
    // Stopped, the exit button shows; leaving puts the player at the car's door.
    ASSERT_TRUE(Click("car0-exit"));
    Seconds(0.1f);
    EXPECT_TRUE(Shown(citygen::ids::kOnFoot));
    EXPECT_FALSE(Shown("car0-rig"));
    EXPECT_FALSE(controller.engineOn);
    EXPECT_LT(engine::math::Distance(Object(citygen::ids::kCharacter).transform().position(),
                                     Object("car0-exit-point").transform().position()),
              0.5f);
    EXPECT_EQ(Errors(), "");
}

TEST_F(CityFixture, ARedLightHoldsTheTrafficBehindThePlayersCarButNotTheCar) {
    Seconds(1);
    SceneObject& car = Object("car0");
    GetIn("car0");
    // The crossing west of the start, light 0 (its northbound approach): wait for it to turn
    // red, which leaves three phases of red (some 15 s at this crossing).
    auto& lights = Get<game::TrafficLights>("lights-2-2");
    const engine::BoxCollider& barrier = *lights.trafficLights[0].collider;
    while (!barrier.enabled())
        Seconds(0.02f);
    while (barrier.enabled())
        Seconds(0.02f);
    while (!barrier.enabled())
        Seconds(0.02f);
    const int64_t redAt = world.timeUs();
    const auto redFor = [&] { return static_cast<float>(world.timeUs() - redAt) / 1e6f; };
    const float red = lights.time * static_cast<float>(lights.trafficLights.size() - 1);
    const engine::Transform& stop = barrier.transform();
    // The car stands 20 m before the stop line in the lane, with a traffic car 14 m behind it.
    const Vec3 back = stop.forward() * -1.0f,
               road = stop.position() - Vec3(0, stop.position().y, 0);
    Place("car0", road + back * 20.0f, Heading(stop));
    SceneObject& ai = world.Instantiate(Template("ai-sedan"), road + back * 34.0f, stop.rotation());
    auto& vehicle = *ai.GetComponent<game::AIVehicle>();
    vehicle.distanceToDestroy = 1000;
    vehicle.LookAt = Object("wp-entry-2-2-0").transform();
    Seconds(6);
    EXPECT_EQ(vehicle.currentVelocity(), 0) << "the traffic car stopped behind the player's car";
    EXPECT_FALSE(vehicle.isFailed()) << "without running into it";
    EXPECT_GT(engine::math::Distance(ai.transform().position(), car.transform().position()), 5.0f);
    // Late in the red, the player drives through: the barrier is below the car.
    Seconds(red - 5.0f - redFor());
    ASSERT_TRUE(barrier.enabled());
    engine::SendPointerDown(Object("car0-throttle"), {});
    while (glm::dot(car.transform().position() - stop.position(), stop.forward()) < 3.0f &&
           redFor() < red - 0.5f)
        Seconds(0.02f);
    EXPECT_TRUE(barrier.enabled()) << "still red";
    Seconds(0.5f);
    engine::SendPointerUp(Object("car0-throttle"), {});
    EXPECT_GT(glm::dot(car.transform().position() - stop.position(), stop.forward()), 3.0f)
        << "the car went over the stop line";
    EXPECT_EQ(game::DataGame::Result, kStartMoney - 150) << "and was fined once";
    const engine::Text& notice = Get<engine::Text>(citygen::ids::kFineNotice);
    EXPECT_TRUE(notice.enabled());
    // The light turns green before the notice's time is up; the notice still goes.
    Seconds(5);
    EXPECT_FALSE(barrier.enabled());
    EXPECT_FALSE(notice.enabled());
    EXPECT_EQ(Errors(), "");
}

TEST_F(CityFixture, ADeliveryJobSendsTheGpsToItsPlaceAndPaysThere) {
    Seconds(1);
    GetIn("car0");
    // The job board shows when the car stands in front of it.
    Place("car0", Object("job-board-zone").transform().position() + Vec3(0, 0.1f, 0), 0);
    Seconds(0.5f);
    ASSERT_TRUE(Shown("jobs-board"));
    ASSERT_TRUE(Click("job-car"));
    Seconds(0.2f);
    EXPECT_FALSE(Shown("jobs-board")) << "taking a job closes the board";
    const SceneObject& target = Object(citygen::ids::kGpsTarget);
    ASSERT_TRUE(target.activeInHierarchy());
    bool atAPlace = false;
    for (int n = 0; n < 38; ++n)
        atAPlace |=
            engine::math::Distance(
                target.transform().position(),
                Object("delivery-place" + std::to_string(n)).transform().position()) < 0.01f;
    EXPECT_TRUE(atAPlace);
    EXPECT_TRUE(Shown("car0-job-trailer"));
    // The GPS is on with a route from the player to the target, drawn on the road.
    auto& gps = Get<game::GPS>(citygen::ids::kGps);
    EXPECT_TRUE(gps.GpsAtivado());
    ASSERT_GE(gps.Rota().size(), 2u);
    const Vec3 player = Object(citygen::ids::kMarker).transform().position();
    EXPECT_LT(
        engine::math::Distance(gps.Rota().front()->posicao, gps.FindNearestPoint(player)->posicao),
        6.0f)
        << "the route starts at the road next to the player";
    EXPECT_LT(engine::math::Distance(gps.Rota().back()->posicao, target.transform().position()),
              4.0f);
    EXPECT_GE(Get<engine::LineRenderer>("LineRenderer").positionCount(), 2);
    // At the place, the completion screen pays and the job's things go away.
    Place("car0", target.transform().position() + Vec3(0, 0.1f, 0), 0);
    Seconds(0.5f);
    ASSERT_TRUE(Shown("delivery-car-panel"));
    ASSERT_TRUE(Click("delivery-car-done"));
    Seconds(0.1f);
    EXPECT_EQ(game::DataGame::Result, kStartMoney + 700);
    EXPECT_FALSE(target.activeInHierarchy());
    EXPECT_FALSE(Shown("delivery-car"));
    EXPECT_FALSE(Shown("delivery-car-panel"));
    EXPECT_FALSE(Shown("car0-job-trailer"));
    // The trip is over: no route on the street or on the minimap.
    Seconds(0.1f);
    EXPECT_FALSE(gps.GpsAtivado());
    EXPECT_FALSE(Get<engine::LineRenderer>("LineRenderer").enabled());
    EXPECT_FALSE(Get<engine::LineRenderer>("LineRenderer2").enabled());
    EXPECT_EQ(Errors(), "");
}

TEST_F(CityFixture, EveryJobPlaceIsOnARoadTheGpsReachesFromTheStart) {
    Seconds(0.1f);
    auto& gps = Get<game::GPS>(citygen::ids::kGps);
    game::Ponto* from = gps.FindNearestPoint(Object(citygen::ids::kMarker).transform().position());
    ASSERT_NE(from, nullptr);
    // Deliveries lie on a lane, tow pick-ups on the pavement beside one, drop-offs in the yard.
    struct Places {
        const char* prefix;
        int count;
        float near;  // metres to the nearest road point at most
    };
    std::vector<std::pair<std::string, float>> places;
    for (const Places p : {Places{"delivery-place", 38, 2.6f}, Places{"tow-pickup-place", 9, 5.0f},
                           Places{"tow-dropoff-place", 3, 40.0f}})
        for (int n = 0; n < p.count; ++n)
            places.emplace_back(p.prefix + std::to_string(n), p.near);
    for (const auto& [place, near] : places) {
        const Vec3 at = Object(place).transform().position();
        game::Ponto* to = gps.FindNearestPoint(at);
        EXPECT_LT(engine::math::Distance(to->posicao, at), near) << place << " is by a lane";
        const auto* route = gps.FindRoute(from, to);
        ASSERT_NE(route, nullptr) << "no route to " << place;
        for (std::size_t k = 1; k < route->size(); ++k)
            ASSERT_LE(engine::math::Distance((*route)[k - 1]->posicao, (*route)[k]->posicao), 5.1f)
                << "every hop of a route is short, so the shortest route wins";
    }
}

}  // namespace
}  // namespace city_test
