#pragma once
// The GPS's run-time road graph and its route search, apart from any scene object so that tools,
// tests and benchmarks can use it alone. Built once from the stored points; every search writes
// its costs into the nodes themselves.
//
// The search is A* with squared distances as edge costs and as the estimate, and with a point's
// weight added to its fCost only. Its answers are those of the plain form that keeps the open and
// closed lists as insertion-ordered lists and picks the first point of lowest fCost: the open list
// is a heap ordered by (fCost, order of first entry), and a search stamp on the nodes stands for
// the reset of every node, so a search costs what it expands rather than the size of the map.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/array.hpp"
#include "engine/core/math.hpp"
#include "game/gps/Point.hpp"
#include "game/gps/Ponto.hpp"
#include "game/gps/nearest_point_index.hpp"
#include "game/gps/open_list.hpp"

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
        return gps_math::TruncateCost(gps_math::SqrDistance(origem.posicao, destino.posicao));
    }

    // The open point the search expands next: lowest fCost, earliest entry among equals.
    // The list must not be empty.
    static Ponto& MenorFCost(const OpenList& verticesListaAberta) {
        return verticesListaAberta.Top();
    }

    // Searches from `inicio` to `destino` (both nodes of this graph). True when `destino` was
    // reached; its origem chain then leads back to `inicio`. Allocates nothing.
    bool FindRoute(Ponto& inicio, Ponto& destino);

    // The route to `destino` after a successful search, start first, into `caminho` (replaced).
    void RetornarCaminho(Ponto& destino, std::vector<Ponto*>& caminho) const;

    std::span<Ponto> pontos() { return m_pontos; }
    std::span<const Ponto> pontos() const { return m_pontos; }
    int IndexOf(const Ponto& p) const { return static_cast<int>(&p - m_pontos.data()); }
    // The points the last search expanded (closed), in order. The destination, once picked, is
    // not expanded and not in this list.
    std::span<Ponto* const> listaFechada() const { return m_fechada; }
    // Whether the last search gave `p` a cost; when true, p.gCost and p.origem are its own.
    bool Reached(const Ponto& p) const { return p.searchStamp == m_stamp; }

  private:
    void NextStamp();

    std::vector<Ponto> m_pontos;
    std::vector<Ponto*> m_destinos;  // every node's successors, one run per node
    NearestPointIndex m_index;
    OpenList listaAberta;
    std::vector<Ponto*> m_fechada;  // listaFechada, in expansion order
    uint32_t m_stamp = 0;
};

}  // namespace game
