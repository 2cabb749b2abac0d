/*
 * Answers whether one node of a directed graph reaches another by shrinking the graph to its
 * strongly connected components. Build numbers the components, lists the distinct successors of
 * each and, when there are few enough, spreads these into a table of bits. CanReach compares
 * component numbers first, then reads one bit or, without a table, walks the successor lists. The
 * table and the shortcuts all rest on successors having lower numbers. The walk writes to shared
 * scratch even though queries are const, so walking queries on one object must not overlap.
 */
#include "game/gps/road_reachability.hpp"

#include <algorithm>
#include <cassert>

namespace game {
namespace {

// Stands for both "no visit order yet" and "component not yet known"; real values stay below the
// node count and cannot equal it.
constexpr uint32_t kUnvisited = UINT32_MAX;

}  // namespace

void RoadReachability::Build(std::span<const uint32_t> firstArc, std::span<const uint32_t> targets,
                             uint32_t tableLimit) {
    assert(!firstArc.empty() && "RoadReachability::Build: firstArc needs one entry past the last");
    // Must come first: it also sizes m_componentArcs, from which componentCount() is read by every
    // later step.
    FindComponents(firstArc, targets);
    LinkComponents(firstArc, targets);
    // Cleared even when no table follows, since CanReach takes an empty table as the sign to walk.
    m_table.clear();
    m_rowWords = 0;
    if (componentCount() <= tableLimit) BuildTable();
    m_seen.assign(componentCount(), 0);
    m_stack.clear();
    // A walk pushes a component at most once, so this room is enough and queries never allocate.
    m_stack.reserve(componentCount());
    m_walk = 0;
}

// Tarjan's algorithm without recursion (a road graph can be a path of 100,000 points). A component
// is numbered when its root finishes, after every component it reaches: so successors of a
// component always carry lower numbers.
void RoadReachability::FindComponents(std::span<const uint32_t> firstArc,
                                      std::span<const uint32_t> targets) {
    const uint32_t n = static_cast<uint32_t>(firstArc.size() - 1);
    m_component.assign(n, kUnvisited);
    std::vector<uint32_t> order(n, kUnvisited);  // visit order
    std::vector<uint32_t> low(n, 0);
    std::vector<uint32_t> pending;  // visited, component not yet known
    struct Frame {
        uint32_t node;
        uint32_t arc;  // next arc to look at
    };
    std::vector<Frame> calls;
    uint32_t visited = 0, components = 0;
    for (uint32_t root = 0; root < n; ++root) {
        if (order[root] != kUnvisited) continue;
        order[root] = low[root] = visited++;
        pending.push_back(root);
        calls.push_back({root, firstArc[root]});
        while (!calls.empty()) {
            Frame& f = calls.back();
            const uint32_t v = f.node;
            if (f.arc < firstArc[v + 1]) {
                // The arc is advanced before any push: push_back may move the frames and leave `f`
                // dangling, so it is not used after that.
                const uint32_t w = targets[f.arc++];
                if (order[w] == kUnvisited) {
                    order[w] = low[w] = visited++;
                    pending.push_back(w);
                    // A target whose component is already known is skipped: it cannot lead back to
                    // v, and taking its lower order would wrongly keep v from being a root.
                    calls.push_back({w, firstArc[w]});
                } else if (m_component[w] == kUnvisited) {
                    low[v] = std::min(low[v], order[w]);  // w is still on the pending stack
                }
                continue;
            }
            calls.pop_back();
            if (!calls.empty()) low[calls.back().node] = std::min(low[calls.back().node], low[v]);
            // Only a component's root keeps its own order as its low; the nodes above it on
            // `pending` are its members. With arcs 0->1, 1->0 and 1->2, node 2 finishes first as
            // component 0, then 1 and 0 together form component 1.
            if (low[v] != order[v]) continue;
            uint32_t w;
            do {
                w = pending.back();
                pending.pop_back();
                m_component[w] = components;
            } while (w != v);
            ++components;
        }
    }
    m_componentArcs.assign(components + 1, 0);
}

void RoadReachability::LinkComponents(std::span<const uint32_t> firstArc,
                                      std::span<const uint32_t> targets) {
    const uint32_t n = static_cast<uint32_t>(firstArc.size() - 1);
    const uint32_t components = componentCount();
    // Edges between components, grouped by source, without repeats.
    std::vector<std::pair<uint32_t, uint32_t>> links;
    for (uint32_t v = 0; v < n; ++v)
        for (uint32_t a = firstArc[v]; a < firstArc[v + 1]; ++a) {
            const uint32_t from = m_component[v], to = m_component[targets[a]];
            if (from != to) links.push_back({from, to});
        }
    // Sorting groups links by source and puts repeats side by side, which both std::unique and the
    // single pass of `k` below need.
    std::sort(links.begin(), links.end());
    links.erase(std::unique(links.begin(), links.end()), links.end());
    m_next.clear();
    m_next.reserve(links.size());
    std::size_t k = 0;
    for (uint32_t c = 0; c < components; ++c) {
        // A component without links gets the same start as the next one, hence an empty range.
        m_componentArcs[c] = static_cast<uint32_t>(m_next.size());
        for (; k < links.size() && links[k].first == c; ++k)
            m_next.push_back(links[k].second);
    }
    m_componentArcs[components] = static_cast<uint32_t>(m_next.size());
}

// Row c = c itself and every row of its successors, which are lower and so already complete.
void RoadReachability::BuildTable() {
    const uint32_t components = componentCount();
    // Rounded up to whole words: 64 components take one word a row, 65 take two. Component 70 is
    // bit 6 of word 1.
    m_rowWords = (components + 63) / 64;
    m_table.assign(static_cast<std::size_t>(components) * m_rowWords, 0);
    for (uint32_t c = 0; c < components; ++c) {
        uint64_t* row = &m_table[static_cast<std::size_t>(c) * m_rowWords];
        row[c / 64] |= uint64_t{1} << (c % 64);
        for (uint32_t a = m_componentArcs[c]; a < m_componentArcs[c + 1]; ++a) {
            const uint64_t* next = &m_table[static_cast<std::size_t>(m_next[a]) * m_rowWords];
            for (uint32_t w = 0; w < m_rowWords; ++w)
                row[w] |= next[w];
        }
    }
}

bool RoadReachability::CanReach(uint32_t from, uint32_t to) const {
    assert(from < m_component.size() && to < m_component.size() &&
           "RoadReachability::CanReach: both nodes must be of the graph it was built from");
    const uint32_t a = m_component[from], b = m_component[to];
    if (a == b) return true;
    if (a < b) return false;  // a reaches only lower numbers
    if (!m_table.empty())
        return (m_table[static_cast<std::size_t>(a) * m_rowWords + b / 64] >> (b % 64)) & 1;
    return WalkComponents(a, b);
}

// Depth-first over the components from `from`, never into one numbered below `to` (it cannot
// lead back up to `to`).
bool RoadReachability::WalkComponents(uint32_t from, uint32_t to) const {
    // When the stamp wraps to 0, old marks could match new stamps, so all are wiped and counting
    // restarts at 1.
    if (++m_walk == 0) {
        std::fill(m_seen.begin(), m_seen.end(), 0);
        m_walk = 1;
    }
    m_stack.clear();
    m_stack.push_back(from);
    m_seen[from] = m_walk;
    while (!m_stack.empty()) {
        const uint32_t c = m_stack.back();
        m_stack.pop_back();
        for (uint32_t a = m_componentArcs[c]; a < m_componentArcs[c + 1]; ++a) {
            const uint32_t next = m_next[a];
            // `from` itself is never compared with `to`: CanReach calls this only when `from` is
            // the higher number.
            if (next == to) return true;
            if (next < to || m_seen[next] == m_walk) continue;
            m_seen[next] = m_walk;
            m_stack.push_back(next);
        }
    }
    return false;
}

}  // namespace game
