#include "game/gps/road_graph.hpp"

#include <algorithm>
#include <cassert>
#include <climits>

#include "engine/core/log.hpp"

namespace game {

int RoadGraph::Build(const engine::Array<Point>& points, std::string_view owner) {
    const int n = points.size();
    m_pontos.assign(static_cast<std::size_t>(n), Ponto{});
    std::size_t edges = 0;
    for (const Point& p : points)
        edges += p.neighbours.items().size();
    m_destinos.clear();
    m_destinos.reserve(edges);

    int leftOut = 0;
    for (int i = 0; i < n; ++i) {
        const Point& p = points.items()[static_cast<std::size_t>(i)];
        Ponto& node = m_pontos[static_cast<std::size_t>(i)];
        node.posicao = p.position;
        node.peso = p.weight;
        const std::size_t first = m_destinos.size();
        for (std::size_t j = 0; j < p.neighbours.items().size(); ++j) {
            const int to = p.neighbours.items()[j];
            if (to < 0 || to >= n) {
                engine::Log::Error(std::string(owner) + ": point " + std::to_string(i) +
                                   ", neighbour " + std::to_string(j) + " is " +
                                   std::to_string(to) + ", outside the " + std::to_string(n) +
                                   " points; that edge is left out");
                ++leftOut;
                continue;
            }
            m_destinos.push_back(&m_pontos[static_cast<std::size_t>(to)]);
        }
        node.Destinos =
            std::span<Ponto* const>(m_destinos.data() + first, m_destinos.size() - first);
    }

    std::vector<engine::Vec3> positions(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        positions[static_cast<std::size_t>(i)] = m_pontos[static_cast<std::size_t>(i)].posicao;
    m_index.Build(positions);

    listaAberta.Clear();
    listaAberta.Reserve(static_cast<std::size_t>(n));
    m_fechada.clear();
    m_fechada.reserve(static_cast<std::size_t>(n));
    m_stamp = 0;
    return leftOut;
}

Ponto* RoadGraph::FindNearestPoint(engine::Vec3 position) {
    const int i = m_index.Nearest(position);
    return i < 0 ? nullptr : &m_pontos[static_cast<std::size_t>(i)];
}

void RoadGraph::NextStamp() {
    if (++m_stamp == 0) {
        // After 2^32 searches: clear the old stamps once so none can pass for the current one.
        for (Ponto& p : m_pontos)
            p.searchStamp = 0;
        m_stamp = 1;
    }
}

bool RoadGraph::FindRoute(Ponto& inicio, Ponto& destino) {
    assert(!m_pontos.empty() && &inicio >= m_pontos.data() &&
           &inicio < m_pontos.data() + m_pontos.size() && &destino >= m_pontos.data() &&
           &destino < m_pontos.data() + m_pontos.size() &&
           "RoadGraph::FindRoute: both points must be nodes of this graph");
    listaAberta.Clear();
    m_fechada.clear();
    NextStamp();  // every node now counts as reset: gCost 2147483647, no origem

    uint32_t entries = 0;
    inicio.searchStamp = m_stamp;
    inicio.origem = nullptr;
    inicio.gCost = 0;
    inicio.hCost = CalcularDistancia(inicio, destino);
    inicio.entryOrder = entries++;
    listaAberta.Push(inicio);

    while (!listaAberta.empty()) {
        Ponto& c = MenorFCost(listaAberta);
        if (&c == &destino) return true;
        listaAberta.Pop();
        c.heapSlot = Ponto::kClosed;
        m_fechada.push_back(&c);
        for (Ponto* s : c.Destinos) {
            const bool touched = s->searchStamp == m_stamp;
            if (touched && s->heapSlot == Ponto::kClosed) continue;
            const int32_t g = gps_math::WrappingAdd(c.gCost, CalcularDistancia(c, *s));
            if (g >= (touched ? s->gCost : INT32_MAX)) continue;
            s->origem = &c;
            s->gCost = g;
            s->hCost = CalcularDistancia(*s, destino);
            if (touched) {
                listaAberta.Update(*s);  // keeps its entry order, so its place among ties
            } else {
                s->searchStamp = m_stamp;
                s->entryOrder = entries++;
                listaAberta.Push(*s);
            }
        }
    }
    return false;
}

void RoadGraph::RetornarCaminho(Ponto& destino, std::vector<Ponto*>& caminho) const {
    caminho.clear();
    for (Ponto* p = &destino; p; p = p->origem)
        caminho.push_back(p);
    std::reverse(caminho.begin(), caminho.end());
}

}  // namespace game
