/*
 * Finds routes over a road graph by plain linear scans. The constructor copies the points into
 * nodes linked by pointers, and FindRoute walks those, leaving costs and parents in them for
 * CostsOf to read until the next search. Ties are settled by list order, so the order of
 * insertion, removal and scanning is part of the result.
 */
#include "tests/game/gps/list_oracle.hpp"

#include <algorithm>
#include <cassert>
#include <climits>
#include <cstdint>

namespace gps_oracle {

bool Reaches(const engine::Array<game::Point>& points, int from, int to) {
    std::vector<char> seen(points.items().size(), 0);
    std::vector<int> next{from};
    seen[static_cast<std::size_t>(from)] = 1;
    // next is the queue and k its head. It grows inside the loop, so it is walked by index, and
    // marking a point when it is pushed keeps it from entering twice.
    for (std::size_t k = 0; k < next.size(); ++k) {
        if (next[k] == to) return true;
        for (int n : points.items()[static_cast<std::size_t>(next[k])].neighbours)
            if (!seen[static_cast<std::size_t>(n)]) {
                seen[static_cast<std::size_t>(n)] = 1;
                next.push_back(n);
            }
    }
    return false;
}

// The weight counts in the choice of the next node but is not added to gCost, so it does not build
// up along a route.
int ListGraph::Node::fCost() const {
    // Two's complement wrap, as 32-bit signed arithmetic on every target.
    const uint32_t sum =
        static_cast<uint32_t>(gCost) + static_cast<uint32_t>(hCost) + static_cast<uint32_t>(peso);
    return static_cast<int>(sum);
}

ListGraph::ListGraph(const engine::Array<game::Point>& points) {
    // Sized once before the second loop takes addresses; growing the vector later would leave the
    // Destinos pointers dangling.
    m_nodes.resize(points.items().size());
    for (std::size_t i = 0; i < m_nodes.size(); ++i) {
        m_nodes[i].posicao = points.items()[i].position;
        m_nodes[i].peso = points.items()[i].weight;
        m_nodes[i].Destinos.resize(points.items()[i].neighbours.items().size());
    }
    for (std::size_t i = 0; i < m_nodes.size(); ++i)
        for (std::size_t j = 0; j < m_nodes[i].Destinos.size(); ++j) {
            const int to = points.items()[i].neighbours.items()[j];
            assert(to >= 0 && static_cast<std::size_t>(to) < m_nodes.size());
            m_nodes[i].Destinos[j] = &m_nodes[static_cast<std::size_t>(to)];
        }
}

ListGraph::Costs ListGraph::CostsOf(int i) const {
    const Node& n = m_nodes[static_cast<std::size_t>(i)];
    return {n.gCost, n.hCost, n.origem ? IndexOf(n.origem) : -1};
}

int ListGraph::FindNearestPoint(engine::Vec3 position) const {
    int candidate = -1;
    float best = 3.4028235e38f;
    for (std::size_t i = 0; i < m_nodes.size(); ++i) {
        const engine::Vec3 d = position - m_nodes[i].posicao;
        const float squared = d.x * d.x + d.y * d.y + d.z * d.z;
        // Strictly less keeps the first of equally near points. A NaN or infinite distance fails
        // it too, so with no other points the result stays -1.
        if (squared < best) {
            candidate = static_cast<int>(i);
            best = squared;
        }
    }
    return candidate;
}

int ListGraph::CalcularDistancia(const Node& origem, const Node& destino) {
    const engine::Vec3 d = origem.posicao - destino.posicao;
    const float squared = d.x * d.x + d.y * d.y + d.z * d.z;
    // Written as a negation so that NaN also ends up here. 50000 apart squares to 2.5e9, past the
    // int range, and gives INT_MAX instead of an undefined cast.
    if (!(squared < 2147483648.0f)) return INT_MAX;
    return static_cast<int>(squared);
}

ListGraph::Node* ListGraph::MenorFCost(const std::vector<Node*>& lista) {
    Node* best = lista.front();
    for (Node* n : lista)
        if (n->fCost() < best->fCost()) best = n;
    return best;
}

bool ListGraph::Contains(const std::vector<Node*>& lista, const Node* n) {
    return std::find(lista.begin(), lista.end(), n) != lista.end();
}

bool ListGraph::FindRoute(int inicioIndex, int destinoIndex, std::vector<int>& expanded,
                          std::vector<int>& route) {
    Node* inicio = &m_nodes[static_cast<std::size_t>(inicioIndex)];
    Node* destino = &m_nodes[static_cast<std::size_t>(destinoIndex)];
    expanded.clear();
    route.clear();

    listaAberta.clear();
    listaFechada.clear();
    listaAberta.push_back(inicio);
    for (Node& n : m_nodes) {
        n.gCost = INT_MAX;
        n.origem = nullptr;
    }
    inicio->gCost = 0;
    inicio->hCost = CalcularDistancia(*inicio, *destino);

    while (!listaAberta.empty()) {
        Node* atual = MenorFCost(listaAberta);
        if (atual == destino) {
            for (Node* n : listaFechada)
                expanded.push_back(IndexOf(n));
            for (Node* n = destino; n; n = n->origem)
                route.push_back(IndexOf(n));
            std::reverse(route.begin(), route.end());
            return true;
        }
        listaAberta.erase(std::find(listaAberta.begin(), listaAberta.end(), atual));
        listaFechada.push_back(atual);
        for (Node* vizinho : atual->Destinos) {
            if (Contains(listaFechada, vizinho)) continue;
            // The sum wraps: 25 plus INT_MAX gives -2147483624, which then counts as cheaper.
            const int g =
                static_cast<int>(static_cast<uint32_t>(atual->gCost) +
                                 static_cast<uint32_t>(CalcularDistancia(*atual, *vizinho)));
            // An equal cost keeps the earlier parent. From the start an edge of INT_MAX is not
            // below the reset value, so that edge leaves the neighbour unreached.
            if (g < vizinho->gCost) {
                vizinho->origem = atual;
                vizinho->gCost = g;
                vizinho->hCost = CalcularDistancia(*vizinho, *destino);
                if (!Contains(listaAberta, vizinho))
                    listaAberta.push_back(vizinho);
                else
                    ++m_improvedWhileOpen;
            }
        }
    }
    for (Node* n : listaFechada)
        expanded.push_back(IndexOf(n));
    return false;
}

}  // namespace gps_oracle
