#include "game/gps/road_graph.hpp"

#include <algorithm>
#include <cassert>
#include <climits>
#include <cstdint>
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
    std::vector<uint32_t> firstArc(n + 1, 0);

    int leftOut = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const auto& neighbours = points.items()[i].neighbours.items();
        const std::size_t first = m_destinos.size();
        firstArc[i] = static_cast<uint32_t>(m_arcs.size());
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
            m_arcs.push_back(
                {static_cast<uint32_t>(to), Cost(m_pontos[i].posicao, target.posicao), kNoOnward});
        }
        m_pontos[i].Destinos =
            std::span<Ponto* const>(m_destinos.data() + first, m_destinos.size() - first);
    }
    firstArc[n] = static_cast<uint32_t>(m_arcs.size());
    m_state.assign(n + 1, State{});
    for (std::size_t i = 0; i <= n; ++i)
        m_state[i].firstArc = firstArc[i];
    LinkOnwardArcs(firstArc);

    std::vector<engine::Vec3> positions(n);
    for (std::size_t i = 0; i < n; ++i)
        positions[i] = m_pontos[i].posicao;
    m_index.Build(positions);

    std::vector<uint32_t> targets(m_arcs.size());
    for (std::size_t a = 0; a < m_arcs.size(); ++a)
        targets[a] = m_arcs[a].to;
    m_reach.Build(firstArc, targets);

    listaAberta.assign(OpenList::RoomFor(n), kNoKey);  // one key a point at most
    m_entered.assign(n, Entry{});
    m_entryOrder.assign(n, 0);
    m_fechada.assign(n, nullptr);
    m_route.assign(n, nullptr);
    m_runs.assign(n + 1, Run{});
    m_runCount = 0;
    m_goalParentAt = kNoPlace;
    m_closedCount = 0;
    m_stamp = 0;
    return leftOut;
}

void RoadGraph::LinkOnwardArcs(const std::vector<uint32_t>& firstArc) {
    for (std::size_t i = 0; i + 1 < firstArc.size(); ++i)
        for (uint32_t a = firstArc[i]; a < firstArc[i + 1]; ++a) {
            const uint32_t to = m_arcs[a].to;
            const uint32_t first = firstArc[to];
            const uint32_t degree = firstArc[to + 1] - first;
            if (degree == 1) {
                m_arcs[a].onward = first;
            } else if (degree == 2 && m_arcs[first].to == i) {
                m_arcs[a].onward = first + 1;
            } else if (degree == 2 && m_arcs[first + 1].to == i) {
                m_arcs[a].onward = first;
            }
        }
}

Ponto* RoadGraph::FindNearestPoint(engine::Vec3 position) {
    const int i = m_index.Nearest(position);
    return i < 0 ? nullptr : &m_pontos[static_cast<std::size_t>(i)];
}

void RoadGraph::NextStamp() {
    if (m_stamp > UINT32_MAX - 4) {
        // After 2^31 searches: clear the old stamps once so none can pass for the current ones.
        for (State& s : m_state)
            s.stamp = 0;
        m_stamp = 0;
    }
    m_stamp += 2;
}

bool RoadGraph::FindRoute(Ponto& inicio, Ponto& destino) {
    assert(!m_pontos.empty() && &inicio >= m_pontos.data() &&
           &inicio < m_pontos.data() + m_pontos.size() && &destino >= m_pontos.data() &&
           &destino < m_pontos.data() + m_pontos.size() &&
           "RoadGraph::FindRoute: both points must be nodes of this graph");
    m_closedCount = 0;
    m_runCount = 0;
    m_goalParentAt = kNoPlace;
    NextStamp();  // every node now counts as reset: gCost 2147483647, no origem

    const engine::Vec3 target = destino.posicao;
    const uint32_t start = static_cast<uint32_t>(IndexOf(inicio));
    const uint32_t goal = static_cast<uint32_t>(IndexOf(destino));
    inicio.origem = nullptr;
    inicio.gCost = 0;
    inicio.hCost = Cost(inicio.posicao, target);
    m_state[start].stamp = m_stamp;
    if (!m_reach.CanReach(start, goal)) return false;

    // Plain pointers and a local open list: the stores below go through Ponto and State, which
    // the compiler would otherwise have to assume change the vectors and the list themselves.
    State* const state = m_state.data();
    Ponto* const pontos = m_pontos.data();
    const Arc* const arcs = m_arcs.data();
    Entry* const entered = m_entered.data();
    uint32_t* const entryOrder = m_entryOrder.data();
    Ponto** const fechada = m_fechada.data();
    Ponto** closedEnd = fechada;
    OpenList open(listaAberta.data());
    const uint32_t openStamp = m_stamp;
    const uint32_t closedStamp = m_stamp + 1;
    uint32_t enteredCount = 1;
    Run* const runs = m_runs.data();
    Run* runsEnd = runs;
    *runsEnd++ = {0, kNoPlace};  // the start

    // Of the keys one expansion makes, the lowest is held back: when it is below every key of the
    // open list, its point is the one the list would give next, so it is taken at once and never
    // enters the list (the usual case, as the squared estimate runs almost straight on).
    uint32_t ci = start;
    uint32_t onward = kNoOnward;  // ci's way on (Arc::onward) from a point that reached it
    for (;;) {
        if (ci == goal) break;
        state[ci].stamp = closedStamp;
        Ponto& c = pontos[ci];
        *closedEnd++ = &c;
        const int32_t cg = c.gCost;
        uint64_t lowest = kNoKey;
        const Arc* lowestArc = arcs;
        // A key enters the list: where its point is found by entry order, and its arcs, which
        // will be read when it comes up, start being fetched.
        const auto enter = [&](const Arc* arc, uint64_t key) __attribute__((always_inline)) {
            const uint32_t to = arc->to;
            const uint32_t order = OpenList::EntryOrderOf(key);
            entryOrder[to] = order;
            entered[order] = {to, arc->onward, static_cast<uint32_t>(closedEnd - fechada) - 1};
            __builtin_prefetch(arcs + state[to].firstArc);
        };
        const auto visit = [&](const Arc* arc) __attribute__((always_inline)) {
            const uint32_t to = arc->to;
            const uint32_t mark =
                state[to].stamp - openStamp;  // 0 open, 1 closed, else not reached
            if (mark == 1) return;
            Ponto& s = pontos[to];
            const int32_t g = gps_math::WrappingAdd(cg, arc->cost);
            uint32_t order;
            if (mark != 0) {
                // Not reached yet: any cost beats the reset gCost 2147483647.
                if (g == INT32_MAX) return;
                s.hCost = Cost(s.posicao, target);
                state[to].stamp = openStamp;
                order = enteredCount++;
            } else {
                if (g >= s.gCost) return;
                // Improved while open: the same entry order, so the same place among equal fCosts.
                // Its old key is the one this expansion holds back, or in the list.
                if (lowest != kNoKey && lowestArc->to == to) {
                    order = OpenList::EntryOrderOf(lowest);
                    lowest = kNoKey;
                } else {
                    order = entryOrder[to];
                    open.Remove(OpenList::Key(s.fCost(), order));
                }
            }
            s.origem = &c;
            s.gCost = g;
            const uint64_t key = OpenList::Key(s.fCost(), order);
            if (key < lowest) {
                if (lowest != kNoKey) {
                    enter(lowestArc, lowest);
                    open.Push(lowest);
                }
                lowest = key;
                lowestArc = arc;
            } else {
                enter(arc, key);
                open.Push(key);
            }
        };
        if (onward != kNoOnward) {
            // Every other arc of ci leads back to a point that reached it, expanded and so closed:
            // only this one can give a key, and the others are skipped without a test.
            visit(arcs + onward);
        } else {
            for (const Arc *arc = arcs + state[ci].firstArc, *end = arcs + state[ci + 1].firstArc;
                 arc != end; ++arc)
                visit(arc);
        }
        // MenorFCost: the held key when it is below the list's lowest (an empty list's top is
        // above every key), else the list's lowest, whose place the held key takes.
        const uint64_t top = open.Top();
        if (lowest < top) {
            ci = lowestArc->to;
            onward = lowestArc->onward;
            continue;
        }
        if (top == kNoKey) {
            m_closedCount = static_cast<std::size_t>(closedEnd - fechada);
            return false;
        }
        if (lowest == kNoKey) {
            open.Pop();
        } else {
            enter(lowestArc, lowest);
            open.ReplaceTop(lowest);
        }
        const Entry entry = entered[OpenList::EntryOrderOf(top)];
        ci = entry.node;
        onward = entry.onward;
        *runsEnd++ = {static_cast<uint32_t>(closedEnd - fechada), entry.parentAt};
    }
    m_closedCount = static_cast<std::size_t>(closedEnd - fechada);
    m_runCount = static_cast<std::size_t>(runsEnd - runs);
    // The destination's origem: the point expanded last, or the one its key in the list names.
    m_goalParentAt = m_closedCount == 0 ? kNoPlace
                     : destino.origem == fechada[m_closedCount - 1]
                         ? static_cast<uint32_t>(m_closedCount - 1)
                         : entered[entryOrder[goal]].parentAt;
    return true;
}

void RoadGraph::RetornarCaminho(Ponto& destino, std::vector<Ponto*>& caminho) const {
    // Walked from the destination back into the end of the graph's own room, then copied in one
    // piece. Where the chain is as the last search left it, it runs back through listaFechada in
    // runs of points each reached from the one expanded just before it, so each run is copied
    // whole; a chain that leaves the last search's points is followed origem by origem. An origem
    // chain never repeats a point (each link leads to a point expanded in the same search or a
    // later one), so it fits.
    Ponto* const* const fechada = m_fechada.data();
    Ponto** const end = m_route.data() + m_route.size();
    Ponto** first = end;
    *--first = &destino;
    Ponto* next = destino.origem;
    uint32_t at = m_goalParentAt;
    std::size_t run = m_runCount;
    while (next) {
        if (at >= m_closedCount || fechada[at] != next) {
            for (; next; next = next->origem) {
                assert(first != m_route.data() &&
                       "RoadGraph::RetornarCaminho: an origem chain repeats");
                *--first = next;
            }
            break;
        }
        while (m_runs[run - 1].start > at)
            --run;
        const Run r = m_runs[run - 1];
        for (std::size_t k = at + 1; k-- > r.start;)
            *--first = fechada[k];
        next = fechada[r.start]->origem;
        at = r.parentAt;
    }
    caminho.assign(first, end);
}

}  // namespace game
