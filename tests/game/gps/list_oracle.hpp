#pragma once
// The plain list form of the GPS's nearest-point lookup and route search, written line for line
// from the game's rules, kept here as the oracle the fast forms are checked against: a linear scan
// for the nearest point, and A* whose open and closed lists are insertion-ordered lists with
// linear membership tests, a linear scan for the lowest fCost (first one wins ties) and a reset
// of every node before each search. Compile with -ffp-contract=off, like the game.

#include <vector>

#include "engine/core/array.hpp"
#include "engine/core/math.hpp"
#include "game/gps/Point.hpp"

namespace gps_oracle {

// Whether a directed path leads from point `from` to point `to` (a point reaches itself): a
// plain breadth-first walk over the neighbours.
bool Reaches(const engine::Array<game::Point>& points, int from, int to);

class ListGraph {
  public:
    // `points` must hold only neighbour indices inside the points.
    explicit ListGraph(const engine::Array<game::Point>& points);
    ListGraph(const ListGraph&) = delete;
    ListGraph& operator=(const ListGraph&) = delete;

    // Index of the nearest point, or -1 for the empty point the scan starts from.
    int FindNearestPoint(engine::Vec3 position) const;

    // The list-form search. `expanded` gets the closed list (in order), `route` the route from
    // `inicio` to `destino` when one is found (true); both are replaced.
    bool FindRoute(int inicio, int destino, std::vector<int>& expanded, std::vector<int>& route);

    // What the last search left in point `i`: gCost 2147483647 and origem -1 when it did not
    // reach it (hCost is then whatever an earlier search gave it).
    struct Costs {
        int gCost = 0;
        int hCost = 0;
        int origem = -1;
    };
    Costs CostsOf(int i) const;

    // Times a point already in the open list got a cheaper cost, over every search so far.
    long improvedWhileOpen() const { return m_improvedWhileOpen; }
    int size() const { return static_cast<int>(m_nodes.size()); }

  private:
    struct Node {
        Node* origem = nullptr;
        std::vector<Node*> Destinos;
        engine::Vec3 posicao{0};
        int peso = 0;
        int gCost = 0;
        int hCost = 0;
        int fCost() const;
    };
    static int CalcularDistancia(const Node& origem, const Node& destino);
    static Node* MenorFCost(const std::vector<Node*>& lista);
    static bool Contains(const std::vector<Node*>& lista, const Node* n);
    int IndexOf(const Node* n) const { return static_cast<int>(n - m_nodes.data()); }

    std::vector<Node> m_nodes;
    std::vector<Node*> listaAberta;
    std::vector<Node*> listaFechada;
    long m_improvedWhileOpen = 0;
};

}  // namespace gps_oracle
