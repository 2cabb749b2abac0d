#pragma once
// The GPS's run-time road graph and its route search, apart from any scene object so that tools,
// tests and benchmarks can use it alone. Built once from the stored points; every search writes
// its costs into the nodes themselves.
//
// The search is A* with squared distances as edge costs and as the estimate, and with a point's
// weight added to its fCost only. Its answers are those of the plain form that keeps the open and
// closed lists as insertion-ordered lists, picks the first point of lowest fCost and resets every
// node before it starts:
//  - the open list holds one key a point, (fCost, order of first entry), sorted. A point improved
//    while open keeps its first entry order, so its place among equal fCosts; its old key is
//    taken out and the new one put in;
//  - open and closed marks carry the search's stamp, so a node an earlier search left behind
//    counts as reset without being touched: a search costs what it expands, not the map's size.
//  - of the keys one expansion makes, the lowest is held back: when it is below every key in the
//    list, its point is the list's next answer and is expanded at once, without a push and a pop.
//  - a point whose arcs all lead back to a point that reached it (expanded, so closed) but one,
//    the way on, has only that arc visited: a point with one arc, or a point of a two-way street.
//    The arc back would be tested and skipped anyway;
//  - a destination that no directed path reaches from the start is known from the graph's
//    components (RoadReachability) and answered without a search.
// The search keeps its costs in the nodes themselves (the fields it must leave there anyway) and
// the rest in compact arrays: 8 bytes of state by node (stamp, first arc), 12-byte arcs (target,
// the edge's cost, the target's way on), entries (node, way on and the place of the point that
// gave it its key, by entry order, written when a key enters the list), so that it touches little
// memory per step. It also notes where listaFechada runs straight back through points each
// reached from the one expanded before it, so that RetornarCaminho copies such runs whole.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/array.hpp"
#include "engine/core/math.hpp"
#include "game/gps/Point.hpp"
#include "game/gps/Ponto.hpp"
#include "game/gps/nearest_point_index.hpp"
#include "game/gps/open_list.hpp"
#include "game/gps/road_reachability.hpp"

namespace game {

class RoadGraph {
  public:
    RoadGraph() = default;
    RoadGraph(const RoadGraph&) = delete;  // nodes point at each other
    RoadGraph& operator=(const RoadGraph&) = delete;

    // Builds the nodes (same length and order as `points`) and the nearest-point index.
    // A neighbour index outside the points is bad data: the edge is left out and one error line
    // per such edge names `owner`, the point and the index. Returns the number left out.
    int Build(const engine::Array<Point>& points, std::string_view owner);

    // The nearest node to `position` (full 3D), lowest index among equals; null when the graph
    // is empty or no point is at a finite squared distance.
    Ponto* FindNearestPoint(engine::Vec3 position);

    // Squared distance between the two positions, truncated toward zero to an int (saturating
    // at 2147483647). The edge cost and the estimate; weights do not enter it.
    static int32_t CalcularDistancia(const Ponto& origem, const Ponto& destino) {
        return Cost(origem.posicao, destino.posicao);
    }

    // Searches from `inicio` to `destino` (both nodes of this graph). True when `destino` was
    // reached; its origem chain then leads back to `inicio`. Allocates nothing.
    // When no directed path leads from `inicio` to `destino`, no search runs: the start gets what
    // a search gives it first (gCost 0, hCost its estimate, no origem) and is the only point
    // reached; listaFechada is empty; every other point reads as not reached.
    bool FindRoute(Ponto& inicio, Ponto& destino);

    // Whether a directed path leads from `origem` to `destino` (a point reaches itself).
    bool CanReach(const Ponto& origem, const Ponto& destino) const {
        return m_reach.CanReach(static_cast<uint32_t>(IndexOf(origem)),
                                static_cast<uint32_t>(IndexOf(destino)));
    }
    const RoadReachability& reachability() const { return m_reach; }

    // The route to `destino` after a successful search, start first, into `caminho` (replaced).
    void RetornarCaminho(Ponto& destino, std::vector<Ponto*>& caminho) const;

    std::span<Ponto> pontos() { return m_pontos; }
    std::span<const Ponto> pontos() const { return m_pontos; }
    int IndexOf(const Ponto& p) const { return static_cast<int>(&p - m_pontos.data()); }
    // The points the last search expanded (closed), in order. The destination, once picked, is
    // not expanded and not in this list.
    std::span<Ponto* const> listaFechada() const { return {m_fechada.data(), m_closedCount}; }
    // Whether the last search gave `p` a cost; then p.gCost, p.hCost and p.origem are its own.
    bool Reached(const Ponto& p) const {
        return m_state[static_cast<std::size_t>(IndexOf(p))].stamp - m_stamp <= 1;
    }

  private:
    static constexpr uint64_t kNoKey = OpenList::kAfterLast;  // above every key

    // A node's search state: `stamp` is the search's stamp while open, one more once closed; its
    // arcs are [firstArc, the next node's firstArc). Its costs are the Ponto's own.
    struct State {
        uint32_t stamp = 0;
        uint32_t firstArc = 0;
    };
    static constexpr uint32_t kNoOnward = ~uint32_t{0};

    // An edge, with its cost and, when its target has one way on, that way.
    struct Arc {
        uint32_t to;
        int32_t cost;  // CalcularDistancia from the edge's source to its target
        // The target's way on when it is reached along this arc: its arc that does not lead
        // back to this arc's source, when it has a single arc, or two of which one leads back
        // (a point of a two-way street); else kNoOnward.
        uint32_t onward;
    };

    static int32_t Cost(engine::Vec3 a, engine::Vec3 b) {
        return gps_math::TruncateCost(gps_math::SqrDistance(a, b));
    }
    void NextStamp();
    // Sets every arc's `onward`; node i's arcs are [firstArc[i], firstArc[i + 1]).
    void LinkOnwardArcs(const std::vector<uint32_t>& firstArc);

    std::vector<Ponto> m_pontos;
    std::vector<Ponto*> m_destinos;  // every node's successors, one run per node
    std::vector<Arc> m_arcs;         // the same edges, one run per node
    std::vector<State> m_state;      // one per node and one past the last (its firstArc only)
    NearestPointIndex m_index;
    RoadReachability m_reach;

    // Room for the open list (OpenList::RoomFor the points: a point has one key in it at most).
    std::vector<uint64_t> listaAberta;
    // By entry order: the node, and its way on along the arc that first reached it.
    struct Entry {
        uint32_t node = 0;
        uint32_t onward = kNoOnward;
        uint32_t parentAt = 0;  // the place in listaFechada of the point that gave it its key
    };
    // A run of listaFechada: from `start` on, each point's origem is the point expanded just
    // before it, up to the next run's start. `parentAt` is the place of the start's origem.
    struct Run {
        uint32_t start = 0;
        uint32_t parentAt = 0;
    };
    static constexpr uint32_t kNoPlace = ~uint32_t{0};
    std::vector<Entry> m_entered;        // one slot per node
    std::vector<uint32_t> m_entryOrder;  // by node: its place in m_entered
    std::vector<Ponto*> m_fechada;       // listaFechada, in expansion order; one slot per node
    std::size_t m_closedCount = 0;       // points the last search expanded
    std::vector<Run> m_runs;             // the last search's runs of listaFechada, by start
    std::size_t m_runCount = 0;
    uint32_t m_goalParentAt = kNoPlace;   // the place of the last search's destination's origem
    mutable std::vector<Ponto*> m_route;  // RetornarCaminho's room: one slot per node
    uint32_t m_stamp = 0;  // the last search's open stamp; its closed stamp is one more
};

}  // namespace game
