#include "app/script_drivers.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/character/character_controller.hpp"
#include "engine/core/input.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/vehicles/car_controller.hpp"
#include "game/gps/GPS.hpp"
#include "game/traffic/Multa.hpp"
#include "game/traffic/TrafficLights.hpp"

namespace app {
namespace {

using engine::Vec3;

Vec3 Flat(Vec3 v) {
    v.y = 0;
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : Vec3(0);
}

float FlatDistance(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Degrees from `forward` to `to` about up, positive to the right.
float TurnTo(Vec3 forward, Vec3 to) {
    const Vec3 f = Flat(forward), t = Flat(to);
    return glm::degrees(std::atan2(f.z * t.x - f.x * t.z, glm::dot(f, t)));
}

void SetControls(engine::World& world, float horizontal, float vertical, bool handBrake) {
    world.input().SetAxisValue("Horizontal", horizontal);
    world.input().SetAxisValue("Vertical", vertical);
    world.input().SetKey(engine::Key::Space, handBrake);
}

// The common part: the target, the time limit and the error line on giving up.
class Task : public ScriptTask {
  protected:
    Task(const char* verb, std::string target, float seconds)
        : m_verb(verb), m_target(std::move(target)), m_seconds(seconds) {}

    engine::SceneObject* Target(engine::World& world) { return world.Find(m_target); }
    // Counts the frame; false (with the line) once out of time or without a target.
    bool Going(engine::World& world, bool hasTarget) {
        m_elapsed += world.unscaledDeltaTime();
        if (!hasTarget) return GiveUp(world, "no active object '" + m_target + "'");
        if (m_elapsed > m_seconds)
            return GiveUp(world, "did not reach '" + m_target + "' in " +
                                     std::to_string(static_cast<int>(m_seconds)) + " s");
        return true;
    }
    bool GiveUp(engine::World& world, const std::string& why) {
        SetControls(world, 0, 0, false);
        engine::Log::Error(std::string("script ") + m_verb + ": " + why);
        failed = true;
        return false;
    }

    const char* m_verb;
    std::string m_target;
    float m_seconds;
    float m_elapsed = 0;
};

class Walk final : public Task {
  public:
    Walk(std::string target, Vec3 offset, float seconds)
        : Task("walk", std::move(target), seconds), m_offset(offset) {}

    bool Step(engine::World& world) override {
        engine::SceneObject* target = Target(world);
        engine::CharacterController* walker = world.FindObjectOfType<engine::CharacterController>();
        if (!Going(world, target)) return true;
        if (!walker) return !GiveUp(world, "the player is not on foot");
        const Vec3 goal = target->transform().position() + m_offset;
        const Vec3 here = walker->transform().position();
        if (FlatDistance(goal, here) < 1.0f) {
            SetControls(world, 0, 0, false);
            return true;
        }
        // The stick is read as seen from the walker's camera.
        const engine::Transform* view = walker->viewFrom.get();
        const Vec3 forward = Flat(view ? view->forward() : engine::math::kForward);
        const Vec3 right = Flat(view ? view->right() : engine::math::kRight);
        const Vec3 way = Flat(goal - here);
        SetControls(world, glm::dot(way, right), glm::dot(way, forward), false);
        return false;
    }

  private:
    Vec3 m_offset;
};

class Drive final : public Task {
  public:
    Drive(std::string target, float seconds) : Task("drive", std::move(target), seconds) {}

    bool Step(engine::World& world) override {
        engine::SceneObject* target = Target(world);
        if (!Going(world, target)) return true;
        engine::CarController* car = DrivenCar(world);
        if (!car) return !GiveUp(world, "the player drives no car");
        if (m_lights.empty()) FindLights(world);

        const engine::Transform& body = car->transform();
        const Vec3 at = body.position(), forward = Flat(body.forward());
        const Vec3 goal = target->transform().position();
        const float speed = car->forwardSpeed() / 3.6f;  // m/s
        const float toGoal = FlatDistance(at, goal);
        if (toGoal < kArrived && std::abs(speed) < 0.5f) {
            SetControls(world, 0, 0, false);
            return true;
        }

        // Steering: at a point of the route a little ahead, or at the place itself near the end.
        const Vec3 aim = AimPoint(world, at, goal, speed);
        const float turn = TurnTo(forward, aim - at);
        float steer = std::clamp(turn / 25.0f, -1.0f, 1.0f);
        const float dt = world.unscaledDeltaTime();

        // The way on lies behind (the route turns back): a turn in reverse with the wheels the
        // other way swings the nose round, then on forwards. Never inside a crossing, where the
        // swinging nose would enter a red lane: the car goes straight on out of it first.
        const bool wayBehind = std::abs(turn) > 110.0f;
        const bool inCrossing = NearCrossing(at);
        if (m_reversing <= 0 && wayBehind && std::abs(speed) < 2.0f && !inCrossing)
            m_reversing = 4.0f;
        if (m_reversing > 0) {
            m_reversing = std::abs(turn) < 45.0f ? 0.0f : m_reversing - dt;
            m_still = 0;
            if (speed > 0.5f)
                SetControls(world, 0, -1, false);
            else
                SetControls(world, turn > 0 ? -1.0f : 1.0f, -0.5f, false);
            return false;
        }
        if (wayBehind) steer = 0;  // on out of the crossing, or braking to turn round

        // Speed: slower in turns, stopping on the place, before a red light and behind traffic.
        float wanted = std::abs(turn) > 25.0f ? kTurnSpeed : kCruise;
        if (wayBehind && !inCrossing) wanted = 0;
        // A bend of the route ahead is taken at turning speed, so the car keeps to its lane
        // through a crossing instead of cutting across another lane's stop line.
        wanted = std::min(wanted, kTurnSpeed + StoppingSpeed(BendAhead(world, at, goal, forward)));
        wanted = std::min(wanted, StoppingSpeed(toGoal - 1.0f));
        const float redGap =
            std::min({RedLightAhead(at, forward, car), FineZoneAhead(at, Flat(aim - at), car),
                      FineZoneAhead(at, forward, car)});
        const float trafficGap = TrafficAhead(world, at, forward, car);
        wanted = std::min({wanted, StoppingSpeed(redGap), StoppingSpeed(trafficGap)});
        const bool waitingAtRed = redGap < 6.0f && speed < 0.5f;
        if (waitingAtRed && !m_saidRed) engine::Log::Info("script drive: waits at a red light");
        m_saidRed = waitingAtRed;

        // Unstick: long at a standstill with nothing to wait for, or long behind a traffic car
        // that does not move off (one waiting for this car), back up a little.
        const bool waiting = wanted < 0.5f;
        const bool behindTraffic = waiting && StoppingSpeed(trafficGap) < 0.5f && redGap > 40;
        m_still = std::abs(speed) < 0.3f && (!waiting || behindTraffic) ? m_still + dt : 0.0f;
        if (m_still > (behindTraffic ? 8.0f : 6.0f)) m_backing = 2.0f;
        if (m_backing > 0 && FineZoneAhead(at, -forward, car) < 1.0f) m_backing = 0;
        if (m_backing > 0) {
            m_backing -= dt;
            m_still = 0;
            SetControls(world, -steer, -0.6f, false);
            return false;
        }

        const float gap = wanted - speed;
        if (wanted < 0.3f && speed < 0.8f)
            SetControls(world, steer, 0, true);  // held on the hand brake
        else if (gap >= 0)
            SetControls(world, steer, std::clamp(0.25f + 0.35f * gap, 0.0f, 1.0f), false);
        else
            SetControls(world, steer, std::clamp(0.6f * gap, -1.0f, -0.05f), false);
        return false;
    }

  private:
    static constexpr float kCruise = 8.5f;          // m/s, about 30 km/h
    static constexpr float kTurnSpeed = 3.5f;       // m/s
    static constexpr float kBraking = 3.0f;         // m/s^2 the speed plan slows at
    static constexpr float kArrived = 3.0f;         // metres from the place
    static constexpr float kCrossingReach = 13.0f;  // metres from a crossing's middle

    static float StoppingSpeed(float distance) {
        return distance <= 0 ? 0.0f : std::sqrt(2.0f * kBraking * distance);
    }

    static engine::CarController* DrivenCar(engine::World& world) {
        std::vector<engine::SceneObject*> players;
        world.FindObjectsWithTag("Player", players);
        for (engine::SceneObject* p : players)
            if (auto* car = p->GetComponentInParent<engine::CarController>())
                if (car->isDriven()) return car;
        return nullptr;
    }

    void FindLights(engine::World& world) {
        world.ForEachObject([&](engine::SceneObject& o) {
            if (auto* lights = o.GetComponent<game::TrafficLights>()) m_lights.emplace_back(lights);
            auto* zone = o.GetComponent<engine::BoxCollider>();
            if (zone && o.GetComponent<game::Multa>()) m_fineZones.emplace_back(zone);
        });
    }

    // Within a crossing's box (its lights stand at its middle), where no turning round is done.
    bool NearCrossing(Vec3 at) const {
        for (const engine::Ref<game::TrafficLights>& lights : m_lights)
            if (lights && FlatDistance(lights->transform().position(), at) < kCrossingReach)
                return true;
        return false;
    }

    // Metres the car may go along `way` before its body would enter the fine zone of a lane
    // whose light is red (the zone is switched on only then): a turn that would cut through
    // another lane's zone waits for its green. Far when none is in the way.
    float FineZoneAhead(Vec3 at, Vec3 way, const engine::CarController* car) const {
        const float halfLength = HalfLength(car), halfWidth = 1.0f;
        for (float ahead = 0; ahead <= 10.0f; ahead += 0.5f) {
            const Vec3 p = at + way * (halfLength + ahead);
            for (const engine::Ref<engine::BoxCollider>& zone : m_fineZones) {
                if (!zone || !zone->gameObject().activeInHierarchy()) continue;
                const engine::Transform& t = zone->transform();
                const Vec3 local = glm::inverse(t.rotation()) * (p - t.position()) - zone->center();
                const Vec3 half = zone->size() * 0.5f;
                if (std::abs(local.x) < half.x + halfWidth &&
                    std::abs(local.z) < half.z + halfWidth)
                    return ahead - 0.5f;
            }
        }
        return 1e9f;
    }

    // The route's point a look-ahead on from the point of it nearest the car, so the car
    // follows the route whichever way it faces.
    Vec3 AimPoint(engine::World& world, Vec3 at, Vec3 goal, float speed) const {
        const float lookAhead = 3.5f + 0.35f * std::abs(speed);
        if (FlatDistance(at, goal) < lookAhead + 4.0f) return goal;
        const game::GPS* gps = world.FindObjectOfType<game::GPS>();
        if (!gps || !gps->GpsAtivado() || gps->Rota().size() < 2 ||
            FlatDistance(gps->Rota().back()->posicao, goal) > 25.0f)
            return goal;
        const std::vector<game::Ponto*>& route = gps->Rota();
        for (std::size_t n = NearestOnRoute(route, at); n < route.size(); ++n)
            if (FlatDistance(route[n]->posicao, at) >= lookAhead) return route[n]->posicao;
        return goal;
    }

    // Metres to the first point of the route, within 30 m, where it turns by more than 30
    // degrees from the car's heading; far when there is none.
    float BendAhead(engine::World& world, Vec3 at, Vec3 goal, Vec3 forward) const {
        const game::GPS* gps = world.FindObjectOfType<game::GPS>();
        if (!gps || !gps->GpsAtivado() || gps->Rota().size() < 2 ||
            FlatDistance(gps->Rota().back()->posicao, goal) > 25.0f)
            return 1e9f;
        const std::vector<game::Ponto*>& route = gps->Rota();
        const std::size_t from = NearestOnRoute(route, at);
        for (std::size_t n = from + 1; n < route.size(); ++n) {
            const float distance = FlatDistance(route[n]->posicao, at);
            if (distance > 30.0f) break;
            const Vec3 way = Flat(route[n]->posicao - route[n - 1]->posicao);
            if (glm::dot(way, forward) < std::cos(glm::radians(30.0f))) return distance;
        }
        return 1e9f;
    }

    static std::size_t NearestOnRoute(const std::vector<game::Ponto*>& route, Vec3 at) {
        std::size_t nearest = 0;
        for (std::size_t n = 1; n < route.size(); ++n)
            if (FlatDistance(route[n]->posicao, at) < FlatDistance(route[nearest]->posicao, at))
                nearest = n;
        return nearest;
    }

    // Metres the car's nose may still go before the stop line of a red light in its lane (the
    // nose stays a safe way short of the fine trigger there); far when there is none.
    float RedLightAhead(Vec3 at, Vec3 forward, const engine::CarController* car) const {
        const Vec3 right = glm::cross(engine::math::kUp, forward);
        float nearest = 1e9f;
        for (const engine::Ref<game::TrafficLights>& lights : m_lights) {
            if (!lights) continue;
            for (const game::TrafficLight& light : lights->trafficLights) {
                const engine::BoxCollider* barrier = light.collider.get();
                if (!barrier || !barrier->enabled()) continue;  // green
                const engine::Transform& t = barrier->transform();
                if (glm::dot(Flat(t.forward()), forward) < 0.7f) continue;  // another approach
                const Vec3 rel = t.position() - at;
                const float ahead = glm::dot(rel, forward), side = glm::dot(rel, right);
                if (ahead < 0 || ahead > 40 || std::abs(side) > 3.0f) continue;
                nearest = std::min(nearest, ahead - HalfLength(car) - 1.5f);
            }
        }
        return nearest;
    }

    // Metres to the back of the nearest traffic vehicle ahead in the lane, less a safe gap.
    // Only vehicles going this car's way count: one coming the other way or across is passed.
    float TrafficAhead(engine::World& world, Vec3 at, Vec3 forward,
                       const engine::CarController* car) {
        m_traffic.clear();
        world.FindObjectsWithTag("AI", m_traffic);
        const Vec3 right = glm::cross(engine::math::kUp, forward);
        float nearest = 1e9f;
        for (engine::SceneObject* v : m_traffic) {
            if (glm::dot(Flat(v->transform().forward()), forward) < 0.3f) continue;
            const Vec3 rel = v->transform().position() - at;
            const float ahead = glm::dot(rel, forward), side = glm::dot(rel, right);
            if (ahead < 0 || ahead > 30 || std::abs(side) > 2.3f) continue;
            nearest = std::min(nearest, ahead - HalfLength(car) - 2.5f - 3.0f);
        }
        return nearest;
    }

    static float HalfLength(const engine::CarController* car) {
        const auto* box = car->gameObject().GetComponent<engine::BoxCollider>();
        return box ? box->size().z / 2 : 2.2f;
    }

    std::vector<engine::Ref<game::TrafficLights>> m_lights;
    std::vector<engine::Ref<engine::BoxCollider>> m_fineZones;
    std::vector<engine::SceneObject*> m_traffic;        // kept to look again without allocating
    float m_still = 0, m_backing = 0, m_reversing = 0;  // seconds
    bool m_saidRed = false;
};

}  // namespace

std::unique_ptr<ScriptTask> WalkTo(std::string target, Vec3 offset, float seconds) {
    return std::make_unique<Walk>(std::move(target), offset, seconds);
}

std::unique_ptr<ScriptTask> DriveTo(std::string target, float seconds) {
    return std::make_unique<Drive>(std::move(target), seconds);
}

}  // namespace app
