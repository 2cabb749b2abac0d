#include "bench/traffic/town.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/random.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/traffic/AIController.hpp"
#include "game/traffic/AIInstantiate.hpp"
#include "game/traffic/AIVehicle.hpp"
#include "game/traffic/AIWaypoint.hpp"
#include "game/traffic/Multa.hpp"
#include "game/traffic/TrafficLights.hpp"

namespace traffic_bench {

using namespace engine;

namespace {

constexpr int N = Town::kJunctions;
constexpr float B = Town::kBlock;
constexpr float kStreetHalf = 8;    // the street's half width; junction boxes are 16 x 16
constexpr float kExitAt = 9;        // exit waypoints, from the junction's centre
constexpr float kEntryAt = 7.5f;    // entry waypoints, before the centre
constexpr float kBarrierAt = 9.5f;  // stop lines, before the centre
constexpr float kLightSeconds = 6;  // green per approach
constexpr int kBuildingsPerBlock = 4;
constexpr float kFramesPerSecond = 60;
// Round a block, the way along one side, its corner included, in metres.
constexpr float kLoopSide = 53;
const int speeds[] = {40, 50, 60};  // km/h, the three vehicle templates'

// The speed a traffic vehicle of `maxKmh` settles at: it drives at whole km/h and gains a
// twelfth of what it lacks each frame, so it stops short of its top speed (49 for 60).
float CruiseMetresPerSecond(int maxKmh) {
    int kmh = 0;
    for (;;) {
        const int next = static_cast<int>(static_cast<float>(kmh) +
                                          static_cast<float>(maxKmh - kmh) * 5 / kFramesPerSecond);
        if (next == kmh) return static_cast<float>(kmh) / 3.6f;
        kmh = next;
    }
}

// Headings: 0 +Z, 1 +X, 2 -Z, 3 -X. A right turn is the next heading.
const Vec3 kHeading[4] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}};
int RightOf(int d) {
    return (d + 1) % 4;
}
int LeftOf(int d) {
    return (d + 3) % 4;
}
Vec3 RightVector(int d) {
    return kHeading[RightOf(d)];
}
bool Inside(int i, int j) {
    return i >= 0 && j >= 0 && i < N && j < N;
}
void Step(int d, int& i, int& j) {
    i += d == 1 ? 1 : d == 3 ? -1 : 0;
    j += d == 0 ? 1 : d == 2 ? -1 : 0;
}
Vec3 Centre(int i, int j) {
    return Vec3(i * B, 0, j * B);
}
// The block whose clockwise loop runs along the lane heading d out of junction (i, j): the block
// on the lane's right. Blocks (x, z) lie between junctions x and x + 1, z and z + 1.
bool LoopBlock(int i, int j, int d, int& bx, int& bz) {
    const int dx[4] = {0, 0, -1, -1}, dz[4] = {0, -1, -1, 0};
    bx = i + dx[d];
    bz = j + dz[d];
    return bx >= 0 && bz >= 0 && bx < N - 1 && bz < N - 1;
}
bool OnALoop(int i, int j, int d) {
    int bx, bz;
    return LoopBlock(i, j, d, bx, bz);
}

// The lane heading d at `along` metres from junction (i, j)'s centre.
Vec3 OnLane(int i, int j, int d, float along) {
    return Centre(i, j) + kHeading[d] * along + RightVector(d) * Town::kLane;
}

SceneObject& StaticBox(World& w, const char* name, Vec3 at, Quat rotation, Vec3 size, int layer,
                       bool trigger, SceneObject* parent = nullptr) {
    SceneObject& o = w.CreateObject(name, parent);
    o.SetLayer(layer);
    o.transform().SetPositionAndRotation(at, rotation);
    auto& box = o.AddComponent<BoxCollider>();
    box.SetSize(size);
    box.SetIsTrigger(trigger);
    return o;
}

std::shared_ptr<AudioClip> MakeClip(GeneratedSound sound, float seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->sound = sound;
    clip->length = seconds;
    return clip;
}
}  // namespace

Town::Town(int vehicles, uint64_t seed, Layout layout)
    : m_world(std::make_unique<World>()), m_seed(seed), m_layout(layout) {
    Random::Seed(seed);
    m_junctions.resize(static_cast<std::size_t>(N * N));
    SceneObject& centre = m_world->CreateObject("player");
    centre.SetTag("Player");
    centre.transform().SetPosition(Centre(N / 2, N / 2));
    SceneObject& marker = m_world->CreateObject("marker");
    marker.SetTag("cuboplayer");
    marker.transform().SetPosition(Centre(N / 2, N / 2));
    BuildScenery();
    BuildJunctions();
    BuildVehicleTemplate();
    BuildSpawnPoints();
    PlaceVehicles(vehicles);
}

void Town::BuildScenery() {
    World& w = *m_world;
    SceneObject& root = w.CreateObject("scenery");
    for (int x = -1; x < N; ++x)
        for (int z = -1; z < N; ++z) {
            StaticBox(w, "tile", Vec3((x + 0.5f) * B, -0.5f, (z + 0.5f) * B), math::Identity(),
                      Vec3(B, 1, B), 0, false, &root);
            ++m_staticColliders;
        }
    // Buildings fill each block's four quarters, clear of the streets.
    Pcg32 rng(m_seed);
    const float quarter = (B - 2 * kStreetHalf) / 2;
    for (int x = 0; x + 1 < N; ++x)
        for (int z = 0; z + 1 < N; ++z)
            for (int q = 0; q < kBuildingsPerBlock; ++q) {
                const Vec3 size(rng.Range(6.0f, quarter - 2), rng.Range(5.0f, 40.0f),
                                rng.Range(6.0f, quarter - 2));
                const float left = x * B + kStreetHalf + (q % 2) * quarter;
                const float near = z * B + kStreetHalf + (q / 2) * quarter;
                StaticBox(w, "building", Vec3(left + quarter / 2, size.y / 2, near + quarter / 2),
                          math::Identity(), size, 0, false, &root);
                ++m_staticColliders;
            }
}

void Town::BuildJunctions() {
    World& w = *m_world;
    SceneObject& root = w.CreateObject("waypoints");
    const Vec3 waypointSize(5, 3, 4);
    auto waypoint = [&](Vec3 at, int d) {
        SceneObject& o = StaticBox(w, "waypoint", at, math::LookRotation(kHeading[d]), waypointSize,
                                   0, true, &root);
        o.GetComponent<BoxCollider>()->SetCenter(Vec3(0, 1.5f, 0));
        ++m_triggers;
        return &o.AddComponent<game::AIWaypoint>();
    };
    for (int i = 0; i < N; ++i)
        for (int j = 0; j < N; ++j)
            for (int d = 0; d < 4; ++d) {
                const bool loops = m_layout == Layout::GreenLoops;
                int ni = i, nj = j;
                Step(d, ni, nj);
                if (Inside(ni, nj) && (!loops || OnALoop(i, j, d)))
                    At(i, j).exits[d] = waypoint(OnLane(i, j, d, kExitAt), d);
                int pi = i, pj = j;
                Step((d + 2) % 4, pi, pj);
                if (Inside(pi, pj) && (!loops || OnALoop(pi, pj, d)))
                    At(i, j).entries[d] = waypoint(OnLane(i, j, d, -kEntryAt), d);
            }
    // An exit leads to the next junction's entry; an entry to the exits straight on, right and
    // left (no U-turns).
    for (int i = 0; i < N; ++i)
        for (int j = 0; j < N; ++j)
            for (int d = 0; d < 4; ++d) {
                if (game::AIWaypoint* exit = At(i, j).exits[d]) {
                    int ni = i, nj = j;
                    Step(d, ni, nj);
                    exit->nextWaypoint.push_back(At(ni, nj).entries[d]->transform());
                }
                game::AIWaypoint* entry = At(i, j).entries[d];
                if (!entry) continue;
                if (m_layout == Layout::GreenLoops) {  // round the block: right turns only
                    entry->nextWaypoint.push_back(At(i, j).exits[RightOf(d)]->transform());
                    continue;
                }
                for (int turn : {d, RightOf(d), LeftOf(d)})
                    if (game::AIWaypoint* exit = At(i, j).exits[turn])
                        entry->nextWaypoint.push_back(exit->transform());
            }
    if (m_layout == Layout::GreenLoops)
        BuildGreenLights();
    else
        BuildCrossings();
}

// Approach d of junction (i, j): its lamps, its barrier across the lane at the stop line and its
// fine trigger just past it, as one light of `lights`.
void Town::AddLight(SceneObject& crossing, int i, int j, int d) {
    World& w = *m_world;
    game::TrafficLight light;
    light.green = w.CreateObject("green", &crossing);
    light.red = w.CreateObject("red", &crossing);
    SceneObject& barrier = StaticBox(w, "barrier", OnLane(i, j, d, -kBarrierAt) + Vec3(0, 1, 0),
                                     math::LookRotation(kHeading[d]), Vec3(4, 2, 0.5f),
                                     kBarrierLayer, false, &crossing);
    light.collider = *barrier.GetComponent<BoxCollider>();
    // The fine trigger hangs under the red lamp, just past the stop line, so that only a driver
    // who goes through on red is fined.
    SceneObject& fine =
        StaticBox(w, "fine", OnLane(i, j, d, -kBarrierAt + 1.5f) + Vec3(0, 1.5f, 0),
                  math::LookRotation(kHeading[d]), Vec3(4, 3, 1.5f), 0, true, light.red.get());
    fine.AddComponent<game::Multa>();
    crossing.GetComponent<game::TrafficLights>()->trafficLights.push_back(light);
    ++m_staticColliders;
    ++m_triggers;
}

// Crossings start switched off, and Frame switches them on over the first seconds so that they
// do not all change lights in the same frame.
SceneObject& Town::NewCrossing(int i, int j) {
    SceneObject& crossing = m_world->CreateObject("crossing");
    crossing.SetActive(false);
    crossing.transform().SetPosition(Centre(i, j));
    crossing.AddComponent<game::TrafficLights>().time = kLightSeconds;
    m_crossings.push_back(&crossing);
    return crossing;
}

// A crossing per junction: one light per approach, green in turn.
void Town::BuildCrossings() {
    for (int i = 0; i < N; ++i)
        for (int j = 0; j < N; ++j) {
            SceneObject& crossing = NewCrossing(i, j);
            for (int d = 0; d < 4; ++d)
                if (At(i, j).entries[d]) AddLight(crossing, i, j, d);
        }
}

// A crossing of one light per approach: it stays green, set green again every phase.
void Town::BuildGreenLights() {
    for (int i = 0; i < N; ++i)
        for (int j = 0; j < N; ++j)
            for (int d = 0; d < 4; ++d)
                if (At(i, j).entries[d]) AddLight(NewCrossing(i, j), i, j, d);
}

void Town::BuildVehicleTemplate() {
    World& w = *m_world;
    for (int k = 0; k < 3; ++k) {
        SceneObject& car = w.CreateTemplate("car " + std::to_string(speeds[k]));
        car.SetTag("AI");
        car.SetLayer(kAiLayer);
        auto& box = car.AddComponent<BoxCollider>();
        box.SetSize(Vec3(2, 1.5f, 4.5f));
        box.SetCenter(Vec3(0, 0.75f, 0));
        auto& body = car.AddComponent<Rigidbody>();
        body.SetKinematic(true);
        body.SetMass(1200);
        auto& running = car.AddComponent<AudioSource>();
        running.clip = MakeClip(GeneratedSound::EngineHum, 1);
        running.loop = true;
        running.playOnAwake = true;
        auto& ai = car.AddComponent<game::AIVehicle>();
        ai.maxVelocity = speeds[k];
        ai.ObjstacleLayer = {LayerMask::Layer(kBarrierLayer).value |
                             LayerMask::Layer(kAiLayer).value |
                             LayerMask::Layer(kPlayerLayer).value};
        SceneObject& sensor = w.CreateTemplate("sensor", &car);
        sensor.transform().SetLocalPosition(Vec3(0, 0.6f, 2.4f));
        sensor.AddComponent<AudioSource>().clip = MakeClip(GeneratedSound::Horn, 0.6f);
        ai.sensorStartPosition = sensor.transform();
        for (Vec3 at : {Vec3(-0.9f, 0.35f, 1.4f), Vec3(0.9f, 0.35f, 1.4f),
                        Vec3(-0.9f, 0.35f, -1.4f), Vec3(0.9f, 0.35f, -1.4f)}) {
            SceneObject& wheel = w.CreateTemplate("wheel", &car);
            wheel.transform().SetLocalPosition(at);
            ai.wheels.push_back(wheel.transform());
        }
        m_templates.push_back(&car);
    }
}

void Town::BuildSpawnPoints() {
    World& w = *m_world;
    SceneObject& root = w.CreateObject("traffic");
    m_controller = &root.AddComponent<game::AIController>();
    m_controller->minDistanceToInstantiate = 10;
    m_controller->distanceToDestroy = 100000;  // none leaves: the count stays what is measured
    m_controller->timeToIntantiate = 2;
    m_controller->timeToCheck = 2;
    const float chances[] = {0.3f, 0.4f, 0.3f};
    for (int k = 0; k < 3; ++k)
        m_controller->vehiclesToInstantiate.push_back({*m_templates[k], chances[k]});
    for (int i = 0; i < N; ++i)
        for (int j = 0; j < N; ++j)
            for (int d = 0; d < 4; ++d) {
                if (!At(i, j).exits[d] || (i * 7 + j * 3 + d) % 11 != 0) continue;
                int ni = i, nj = j;
                Step(d, ni, nj);
                SceneObject& o =
                    StaticBox(w, "spawn point", OnLane(i, j, d, B / 2),
                              math::LookRotation(kHeading[d]), Vec3(4, 2, 6), 0, true, &root);
                o.GetComponent<BoxCollider>()->SetCenter(Vec3(0, 1, 0));
                o.AddComponent<game::AIInstantiate>().nextWaypoint =
                    At(ni, nj).entries[d]->transform();
                ++m_triggers;
            }
}

void Town::PlaceVehicles(int count) {
    struct Slot {
        int i, j, d;
        float along;
    };
    std::vector<Slot> slots;
    for (int i = 0; i < N; ++i)
        for (int j = 0; j < N; ++j)
            for (int d = 0; d < 4; ++d) {
                if (!At(i, j).exits[d]) continue;
                for (float along : {16.0f, 28.0f, 40.0f})
                    slots.push_back({i, j, d, along});
            }
    // Round the blocks, the vehicles of a block keep their distances for good: all of a speed
    // started together, they would all reach their corners in the same few seconds and leave
    // them together, town-wide, in waves that no real traffic makes (in such a wave the frames
    // cost twice those between). So each block's vehicles start driving at a moment of the
    // block's own, spread over the time one side of the block takes at its speed.
    std::vector<float> blockStart(static_cast<std::size_t>(N * N));
    Pcg32 starts(m_seed + 2);
    for (float& start : blockStart)
        start = starts.Range(0.0f, 1.0f);
    Pcg32 rng(m_seed + 1);
    for (std::size_t k = slots.size(); k > 1; --k)
        std::swap(slots[k - 1], slots[static_cast<std::size_t>(rng.Range(0, static_cast<int>(k)))]);
    count = std::min(count, static_cast<int>(slots.size()));
    m_controller->maxVehicles = count;
    for (int k = 0; k < count; ++k) {
        const Slot& s = slots[static_cast<std::size_t>(k)];
        int ni = s.i, nj = s.j;
        Step(s.d, ni, nj);
        // Round a block, all vehicles drive at one speed.
        int bx = 0, bz = 0;
        const int kind = m_layout == Layout::GreenLoops && LoopBlock(s.i, s.j, s.d, bx, bz)
                             ? (bx + 2 * bz) % 3
                             : k % 3;
        // Round the blocks, every lane's vehicles are shifted along it by a few metres of their
        // own (-4 to 8 m, still between the waypoints): with the same three places on every
        // lane, the vehicles of a speed would all reach their corners in the same frames.
        const float shift = m_layout == Layout::GreenLoops
                                ? static_cast<float>((s.i * 31 + s.j * 17 + s.d * 7) % 13 - 4)
                                : 0.0f;
        SceneObject& copy = m_world->Instantiate(*m_templates[static_cast<std::size_t>(kind)],
                                                 OnLane(s.i, s.j, s.d, s.along + shift),
                                                 math::LookRotation(kHeading[s.d]));
        auto& ai = *copy.GetComponent<game::AIVehicle>();
        ai.distanceToDestroy = m_controller->distanceToDestroy;
        ai.LookAt = At(ni, nj).entries[s.d]->transform();
        m_vehicles.push_back(&ai);
        if (m_layout == Layout::GreenLoops) {
            // The block's vehicles wait for the block's start, some share of the time their
            // speed takes along one side of the block.
            const float side = kLoopSide / CruiseMetresPerSecond(speeds[kind]);
            const int frame = static_cast<int>(blockStart[static_cast<std::size_t>(bx * N + bz)] *
                                               side * kFramesPerSecond);
            ai.SetEnabled(false);
            m_waiting.push_back({frame, &ai});
        }
    }
    std::stable_sort(m_waiting.begin(), m_waiting.end(),
                     [](const Waiting& a, const Waiting& b) { return a.frame < b.frame; });
}

void Town::Frame(float dt) {
    while (m_nextWaiting < m_waiting.size() && m_waiting[m_nextWaiting].frame <= m_frame)
        m_waiting[m_nextWaiting++].vehicle->SetEnabled(true);
    ++m_frame;
    // The crossings come on a few per frame over the first five seconds.
    const std::size_t perFrame = (m_crossings.size() + 299) / 300;
    for (std::size_t k = 0; k < perFrame && m_nextCrossing < m_crossings.size(); ++k)
        m_crossings[m_nextCrossing++]->SetActive(true);
    m_world->Step(dt);
}

int Town::vehicleCount() const {
    return m_world->CountActiveWithTag("AI");
}

int Town::standingCount() const {
    int n = 0;
    for (const game::AIVehicle* v : m_vehicles)
        n += v->currentVelocity() == 0;
    return n;
}

void Town::MarkPositions() {
    m_marks.clear();
    for (const game::AIVehicle* v : m_vehicles)
        m_marks.push_back(v->transform().position());
}

int Town::MovedCount(float metres) const {
    int n = 0;
    for (std::size_t i = 0; i < m_marks.size() && i < m_vehicles.size(); ++i)
        n += math::Distance(m_vehicles[i]->transform().position(), m_marks[i]) > metres;
    return n;
}

}  // namespace traffic_bench
