#pragma once
// A generated grid town for the traffic benchmark, built headless in an engine world: ground
// tiles and buildings (static scenery), traffic lights with barriers and fine triggers at every
// junction, waypoints at every junction's entries and exits (right-hand traffic), spawn points
// under one traffic controller, the player and the marker in the middle, and traffic vehicles
// copied from three templates and placed along the lanes. Two ways to run the traffic:
//  - Crossings: each junction's four lights take turns, and vehicles go straight on, right or
//    left at random, so most of them stand at red lights at any moment;
//  - GreenLoops: every vehicle circles its block clockwise, turning right at each corner, so no
//    two paths cross; each approach has a light of its own, which stays green (a crossing of
//    one light), and the vehicles of one block share one template, so none catches up; each
//    block's vehicles start driving at a frame of the block's own, so that the vehicles of one
//    speed do not all reach their corners together.

#include <array>
#include <memory>
#include <vector>

#include "engine/core/world.hpp"

namespace game {
class AIController;
class AIVehicle;
class AIWaypoint;
}  // namespace game

namespace traffic_bench {

class Town {
  public:
    static constexpr int kJunctions = 24;  // per side
    static constexpr float kBlock = 60;    // metres between junction centres
    static constexpr float kLane = 2.5f;   // lane centre from the street's centre line
    static constexpr int kAiLayer = 8, kPlayerLayer = 9, kBarrierLayer = 10;

    enum class Layout { Crossings, GreenLoops };

    // `vehicles` traffic vehicles, spread over the lanes; the same seed gives the same town.
    explicit Town(int vehicles, uint64_t seed = 1, Layout layout = Layout::Crossings);

    // One frame of the whole town. The crossings come on two per frame over the first frames,
    // so that they do not all change lights in the same frame; round the blocks, the blocks'
    // vehicles start driving over the first 6.6 s.
    void Frame(float dt);
    engine::World& world() { return *m_world; }
    int vehicleCount() const;
    // Vehicles standing (speed 0) right now.
    int standingCount() const;
    // Remembers where every vehicle is; MovedCount then tells how many went farther than
    // `metres` from there (vehicles caught in a jam for good do not).
    void MarkPositions();
    int MovedCount(float metres) const;
    int staticColliders() const { return m_staticColliders; }
    int triggers() const { return m_triggers; }

  private:
    struct Junction {
        std::array<game::AIWaypoint*, 4> exits{};    // leaving with heading d, or null
        std::array<game::AIWaypoint*, 4> entries{};  // arriving with heading d, or null
    };
    Junction& At(int i, int j) { return m_junctions[static_cast<std::size_t>(i * kJunctions + j)]; }
    void BuildScenery();
    void BuildJunctions();
    void BuildCrossings();
    void BuildGreenLights();
    engine::SceneObject& NewCrossing(int i, int j);
    void AddLight(engine::SceneObject& crossing, int i, int j, int d);
    void BuildSpawnPoints();
    void BuildVehicleTemplate();
    void PlaceVehicles(int count);

    std::unique_ptr<engine::World> m_world;
    uint64_t m_seed;
    Layout m_layout;
    std::vector<engine::SceneObject*> m_templates;
    std::vector<engine::SceneObject*> m_crossings;
    std::size_t m_nextCrossing = 0;
    std::vector<Junction> m_junctions;
    std::vector<game::AIVehicle*> m_vehicles;
    std::vector<engine::Vec3> m_marks;
    // Round the blocks, vehicles that start driving at a later frame (by frame).
    struct Waiting {
        int frame;
        game::AIVehicle* vehicle;
    };
    std::vector<Waiting> m_waiting;
    std::size_t m_nextWaiting = 0;
    int m_frame = 0;
    game::AIController* m_controller = nullptr;
    int m_staticColliders = 0;
    int m_triggers = 0;
};

}  // namespace traffic_bench
