// The GPS: the road points of every lane and the GPS object that searches them, the route
// drawer, the player's arrow on the minimap, and the jobs' target with its beacon and its
// route button.
//
// The road points are the lanes themselves: each lane of each street is a line of points at
// most 5 m apart along its whole length, right through the crossings. Where two lanes cross,
// they share the point, which leads on along both: straight on, or turning into the crossing
// lane's direction. So every turn (and, through two left turns, a U-turn) is a path, and the
// search, whose costs are squared hop lengths, finds the shortest way because all hops are
// about the same length.

#include <cmath>
#include <map>
#include <utility>

#include "tools/citygen/city.hpp"
#include "tools/citygen/gps_authoring.hpp"
#include "tools/citygen/ui_kit.hpp"

namespace citygen {
namespace {

constexpr double kStep = 5;           // metres between the points of a lane
constexpr double kPointHeight = 0.1;  // above the road, so the ribbon lies on it

class RoadGraph {
  public:
    int Point(double x, double z) {
        const auto key = std::make_pair(std::lround(x * 100), std::lround(z * 100));
        auto [it, added] = m_index.try_emplace(key, static_cast<int>(m_points.size()));
        if (added) {
            m_points.push_back({x, kPointHeight, z});
            m_next.emplace_back();
        }
        return it->second;
    }
    void Edge(int from, int to) { m_next[static_cast<std::size_t>(from)].push_back(to); }

    // A lane from `from` to `to` through `stops` (ascending distances along it, the first 0
    // and the last its length, that must be points), with points at most kStep apart between.
    void Lane(V3 from, V3 to, const std::vector<double>& stops) {
        const double length = std::hypot(to.x - from.x, to.z - from.z);
        const double ux = (to.x - from.x) / length, uz = (to.z - from.z) / length;
        int last = -1;
        auto add = [&](double t) {
            const int p = Point(from.x + ux * t, from.z + uz * t);
            if (last >= 0 && last != p) Edge(last, p);
            last = p;
        };
        for (std::size_t s = 0; s + 1 < stops.size(); ++s) {
            const double a = stops[s], b = stops[s + 1];
            const int pieces = std::max(1, static_cast<int>(std::ceil((b - a) / kStep - 1e-9)));
            for (int k = 0; k < pieces; ++k)
                add(a + (b - a) * k / pieces);
        }
        add(stops.back());
    }

    const std::vector<V3>& positions() const { return m_points; }
    const std::vector<std::vector<int>>& next() const { return m_next; }

  private:
    std::map<std::pair<long, long>, int> m_index;
    std::vector<V3> m_points;
    std::vector<std::vector<int>> m_next;
};

RoadGraph RoadPoints(const Plan& p) {
    RoadGraph graph;
    const double lane = p.lane();
    const double lo = p.StreetAt(0), hi = p.StreetAt(p.blocks);
    // Distances along a lane (from its start, one lane width before the first street) of the
    // points shared with crossing lanes.
    std::vector<double> forward, backward;
    for (int j = 0; j < p.streets(); ++j) {
        const double at = p.StreetAt(j) - lo + lane;
        forward.push_back(at - lane);
        forward.push_back(at + lane);
    }
    const double length = hi - lo + 2 * lane;
    for (auto it = forward.rbegin(); it != forward.rend(); ++it)
        backward.push_back(length - *it);
    for (int i = 0; i < p.streets(); ++i) {
        const double x = p.StreetAt(i);
        // North on the east half, south on the west half; east on the south half, west on the
        // north half (right-hand traffic).
        graph.Lane({x + lane, 0, lo - lane}, {x + lane, 0, hi + lane}, forward);
        graph.Lane({x - lane, 0, hi + lane}, {x - lane, 0, lo - lane}, backward);
        graph.Lane({lo - lane, 0, x - lane}, {hi + lane, 0, x - lane}, forward);
        graph.Lane({hi + lane, 0, x + lane}, {lo - lane, 0, x + lane}, backward);
    }
    return graph;
}

// The road points as the game authors them: the GPS object's children, one PointEdit each; the
// stored graph is what LoadGPSData makes of them.
Json AuthorRoadPoints(Scene& s, const RoadGraph& graph) {
    const auto& at = graph.positions();
    for (std::size_t i = 0; i < at.size(); ++i) {
        Json neighbours = Json::array();
        for (int j : graph.next()[i])
            neighbours.push_back("#gps-point" + std::to_string(j) + "/PointEdit");
        s.Object("gps-point" + std::to_string(i), ids::kGps)
            .Add("PointEdit", {{"neighbours", neighbours},
                               {"position", Vec(at[i])},
                               {"index", static_cast<int>(i)}});
    }
    return LoadGpsData(at, graph.next());
}

}  // namespace

void BuildGps(City& city) {
    Scene& s = city.scene;
    s.Object(ids::kGps)
        .Add("GPS", {{"playerReal", "#" + ids::kMarker + "/Transform"},
                     {"playerIcone", "#gps-icon/Transform"},
                     {"distanciadestino", 15}})
        .Add("RouteDrawer", {{"materialLinha", mat::kRoute}, {"larguraLinha", 2.2}});
    s.Get(ids::kGps).Fields("GPS")["points"] = AuthorRoadPoints(s, RoadPoints(city.plan));
    // The player's arrow on the minimap: the GPS keeps it on the player, facing the player's way;
    // the arrow itself floats above the roofs, where the minimap camera sees it.
    s.Object("gps-icon").Layer(layer::kMapIcon);
    Obj arrow = s.Object("gps-icon-arrow", "gps-icon");
    arrow.Layer(layer::kMapIcon).Pos({0, 62, 0}).Scale({7, 0.2, 7});
    arrow.Add(
        "MeshRenderer",
        {{"shape", "cylinder"}, {"sharedMaterial", mat::Icon("player")}, {"castShadows", false}});
    Obj nose = s.Object("gps-icon-nose", "gps-icon");
    nose.Layer(layer::kMapIcon).Pos({0, 62.5, 5}).Scale({2.4, 0.4, 5});
    nose.Add("MeshRenderer",
             {{"shape", "box"}, {"sharedMaterial", mat::Icon("player")}, {"castShadows", false}});

    // The jobs' target: a beacon seen from afar, a map icon, and, while a job runs, a button
    // that draws the route to it again.
    Obj target = s.Object(ids::kGpsTarget);
    target.Active(false).Pos(city.deliveries[0].at);
    Obj beacon = s.Object("gps-target-beacon", ids::kGpsTarget);
    beacon.Pos({0, 15, 0}).Scale({2.5, 15, 2.5});
    beacon.Add("MeshRenderer", {{"shape", "cylinder"},
                                {"sharedMaterial", mat::kBeacon},
                                {"castShadows", false},
                                {"receiveShadows", false}});
    Obj icon = s.Object("gps-target-icon", ids::kGpsTarget);
    icon.Layer(layer::kMapIcon).Pos({0, 58, 0}).Scale({9, 0.2, 9});
    icon.Add(
        "MeshRenderer",
        {{"shape", "cylinder"}, {"sharedMaterial", mat::Icon("target")}, {"castShadows", false}});
    ui::Canvas(s, "gps-target-canvas", ids::kGpsTarget, 6);
    ui::Button(s, "gps-route", "gps-target-canvas", ui::TopRight(136, 268, 110, ui::kTouch), "Rota",
               {Call("#" + ids::kMarker + "/AtivarGPS", "LigarGPS", "#" + ids::kGpsTarget)});
}

}  // namespace citygen
