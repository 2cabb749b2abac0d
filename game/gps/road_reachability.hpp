#pragma once
// Which road points can reach which, worked out once when the graph is built: the strongly
// connected components of the directed graph (points that can all reach one another) and
// reachability between components. A query whose destination no path reaches is then answered
// in a few steps, instead of by a search that covers everything the start reaches.

#include <cstdint>
#include <span>
#include <vector>

namespace game {

class RoadReachability {
  public:
    // Components with at most this many components get a full table of which reaches which
    // (at most 2 MB); beyond it, a query walks the graph of components instead.
    static constexpr uint32_t kTableLimit = 4096;

    // `firstArc` has one entry per node and one more: node i's arc targets are
    // targets[firstArc[i]] .. targets[firstArc[i + 1] - 1]. Allocates only here.
    void Build(std::span<const uint32_t> firstArc, std::span<const uint32_t> targets,
               uint32_t tableLimit = kTableLimit);

    // Whether a directed path (of any length, including none) leads from `from` to `to`.
    // Allocates nothing.
    bool CanReach(uint32_t from, uint32_t to) const;

    uint32_t componentCount() const { return static_cast<uint32_t>(m_componentArcs.size()) - 1; }
    // A node's component. Components are numbered so that one reaches only lower numbers.
    uint32_t ComponentOf(uint32_t node) const { return m_component[node]; }

  private:
    void FindComponents(std::span<const uint32_t> firstArc, std::span<const uint32_t> targets);
    void LinkComponents(std::span<const uint32_t> firstArc, std::span<const uint32_t> targets);
    void BuildTable();
    bool WalkComponents(uint32_t from, uint32_t to) const;

    std::vector<uint32_t> m_component;      // by node
    std::vector<uint32_t> m_componentArcs;  // component c's successors: m_next[arcs[c]..arcs[c+1])
    std::vector<uint32_t> m_next;           // distinct successor components, each lower than c
    // With the table: row c holds one bit per component c reaches (itself included).
    std::vector<uint64_t> m_table;
    uint32_t m_rowWords = 0;
    // Without the table: scratch of the walk, marked with a per-query stamp.
    mutable std::vector<uint32_t> m_seen;
    mutable std::vector<uint32_t> m_stack;
    mutable uint32_t m_walk = 0;
};

}  // namespace game
