#include "game/gps/road_graph.hpp"

#include <algorithm>
#include <cassert>
#include <climits>
#include <string>

#include "engine/core/log.hpp"

namespace game {

int RoadGraph::Build(const engine::Array<Point>& points, std::string_view owner) {
    const std::size_t n = points.items().size();
    m_pontos.assign(n, Ponto{});
    for (std::size_t i = 0; i < n; ++i) {
        m_pontos[i].posicao = points.items()[i].position;
        m_pontos[i].peso = points.items()[i].weight;
    }
    std::size_t edges = 0;
    for (const Point& p : points)
        edges += p.neighbours.items().size();
    m_destinos.clear();
    m_destinos.reserve(edges);
    m_arcs.clear();
    m_arcs.reserve(edges);
    m_firstArc.assign(n + 1, 0);

    int leftOut = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const auto& neighbours = points.items()[i].neighbours.items();
        const std::size_t first = m_destinos.size();
        m_firstArc[i] = static_cast<uint32_t>(m_arcs.size());
        for (std::size_t j = 0; j < neighbours.size(); ++j) {
            const int to = neighbours[j];
            if (to < 0 || static_cast<std::size_t>(to) >= n) {
                engine::Log::Error(std::string(owner) + ": point " + std::to_string(i) +
                                   ", neighbour " + std::to_string(j) + " is " +
                                   std::to_string(to) + ", outside the " + std::to_string(n) +
                                   " points; that edge is left out");
                ++leftOut;
                continue;
            }
            Ponto& target = m_pontos[static_cast<std::size_t>(to)];
            m_destinos.push_back(&target);
            m_arcs.push_back({static_cast<uint32_t>(to), target.peso, target.posicao});
        }
        m_pontos[i].Destinos =
            std::span<Ponto* const>(m_destinos.data() + first, m_destinos.size() - first);
    }
    m_firstArc[n] = static_cast<uint32_t>(m_arcs.size());
    m_state.assign(n, State{});

    std::vector<engine::Vec3> positions(n);
    for (std::size_t i = 0; i < n; ++i)
        positions[i] = m_pontos[i].posicao;
    m_index.Build(positions);

    listaAberta.Clear();
    listaAberta.Reserve(m_arcs.size() + 1);  // one key per improvement at most, and the start
    m_entered.clear();
    m_entered.reserve(n);
    m_fechada.clear();
    m_fechada.reserve(n);
    m_stamp = 0;
    return leftOut;
}

Ponto* RoadGraph::FindNearestPoint(engine::Vec3 position) {
    const int i = m_index.Nearest(position);
    return i < 0 ? nullptr : &m_pontos[static_cast<std::size_t>(i)];
}

void RoadGraph::NextStamp() {
    if (++m_stamp == kClosed) {
        // After 2^31 searches: clear the old stamps once so none can pass for the current one.
        for (State& s : m_state)
            s.stamp = 0;
        m_stamp = 1;
    }
}

int RoadGraph::MenorFCost() {
    while (!listaAberta.empty()) {
        const uint64_t key = listaAberta.Top();
        const uint32_t entry = OpenList::EntryOrderOf(key);
        const uint32_t node = m_entered[entry];
        const State& s = m_state[node];
        if (!(s.stamp & kClosed) &&
            key == OpenList::Key(gps_math::WrappingAdd(s.g, s.hPlusPeso), entry))
            return static_cast<int>(node);
        listaAberta.Pop();  // closed since, or pushed again with a lower gCost
    }
    return -1;
}

bool RoadGraph::FindRoute(Ponto& inicio, Ponto& destino) {
    assert(!m_pontos.empty() && &inicio >= m_pontos.data() &&
           &inicio < m_pontos.data() + m_pontos.size() && &destino >= m_pontos.data() &&
           &destino < m_pontos.data() + m_pontos.size() &&
           "RoadGraph::FindRoute: both points must be nodes of this graph");
    listaAberta.Clear();
    m_entered.clear();
    m_fechada.clear();
    NextStamp();  // every node now counts as reset: gCost 2147483647, no origem

    const engine::Vec3 target = destino.posicao;
    const int goal = IndexOf(destino);
    {
        const uint32_t i = static_cast<uint32_t>(IndexOf(inicio));
        State& s = m_state[i];
        inicio.origem = nullptr;
        inicio.gCost = 0;
        inicio.hCost = Cost(inicio.posicao, target);
        s = {m_stamp, 0, gps_math::WrappingAdd(inicio.hCost, inicio.peso), 0};
        m_entered.push_back(i);
        listaAberta.Push(OpenList::Key(s.hPlusPeso, 0));
    }

    // The keys of one expansion wait here: when the lowest of them is below every key of the
    // open list, its point is the one the list would give next, so it is taken at once and never
    // goes through the heap (the usual case, as the squared estimate runs almost straight on).
    constexpr int kWaiting = 16;
    uint64_t waiting[kWaiting];
    bool fromList = true;
    for (int ci = MenorFCost(); ci >= 0;) {
        if (ci == goal) return true;
        if (fromList) listaAberta.Pop();
        State& cs = m_state[static_cast<std::size_t>(ci)];
        cs.stamp |= kClosed;
        Ponto& c = m_pontos[static_cast<std::size_t>(ci)];
        m_fechada.push_back(&c);
        const engine::Vec3 from = c.posicao;
        const Arc* arc = m_arcs.data() + m_firstArc[static_cast<std::size_t>(ci)];
        const Arc* end = m_arcs.data() + m_firstArc[static_cast<std::size_t>(ci) + 1];
        int count = 0;
        for (; arc != end; ++arc) {
            State& ss = m_state[arc->to];
            const bool touched = (ss.stamp & ~kClosed) == m_stamp;
            if (touched && (ss.stamp & kClosed)) continue;
            const int32_t g = gps_math::WrappingAdd(cs.g, Cost(from, arc->posicao));
            if (g >= (touched ? ss.g : INT32_MAX)) continue;
            Ponto& s = m_pontos[arc->to];
            if (!touched) {
                const int32_t h = Cost(arc->posicao, target);
                ss.stamp = m_stamp;
                ss.hPlusPeso = gps_math::WrappingAdd(h, arc->peso);
                ss.entryOrder = static_cast<uint32_t>(m_entered.size());
                m_entered.push_back(arc->to);
                s.hCost = h;
                // Its arcs will be read when it comes up; start fetching them now.
                __builtin_prefetch(m_arcs.data() + m_firstArc[arc->to]);
            }
            ss.g = g;
            s.origem = &c;
            s.gCost = g;
            // Improved while open: the same entry order, so the same place among equal fCosts.
            const uint64_t key =
                OpenList::Key(gps_math::WrappingAdd(g, ss.hPlusPeso), ss.entryOrder);
            if (count < kWaiting)
                waiting[count++] = key;
            else
                listaAberta.Push(key);
        }
        int lowest = -1;
        for (int k = 0; k < count; ++k)
            if (lowest < 0 || waiting[k] < waiting[lowest]) lowest = k;
        // A stale key at the top only makes this test stricter, never wrong.
        fromList = lowest < 0 || (!listaAberta.empty() && listaAberta.Top() < waiting[lowest]);
        for (int k = 0; k < count; ++k)
            if (k != lowest || fromList) listaAberta.Push(waiting[k]);
        ci = fromList ? MenorFCost()
                      : static_cast<int>(m_entered[OpenList::EntryOrderOf(waiting[lowest])]);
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
