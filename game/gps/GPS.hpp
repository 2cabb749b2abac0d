#pragma once
// The GPS: the road graph of the city (stored in `points`, one run-time node per point), the
// route search between the road points nearest two objects, and the navigation while the player
// drives: the icon follows the player, the route is searched again or trimmed every 0.1 s of
// on-time, and the GPS switches off on arrival. Needs a RouteDrawer on the same object.

#include <span>
#include <vector>

#include "engine/core/array.hpp"
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/transform.hpp"
#include "game/gps/Point.hpp"
#include "game/gps/Ponto.hpp"
#include "game/gps/RouteDrawer.hpp"
#include "game/gps/road_graph.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class GPS : public engine::Behaviour {
  public:
    static constexpr const char* kDistanciadestinoDescricao =
        "Distância mínima para considerar o destino como alcançado.";

    // Scene-editor display only; nothing at run time depends on them.
    float gizmoSize = 1.0f;  // editor range 0.2 to 30
    bool mostrarGizmos = true;
    float alturaAutomatica = 1.0f;
    engine::Ref<engine::SceneObject> DirectionalGizmo;

    engine::Array<Point> points;  // the stored road graph

    engine::Ref<engine::Transform> playerReal;  // the player in the world
    engine::Ref<engine::Transform>
        playerIcone;                 // follows playerReal; re-route tests measure from it
    float distanciadestino = 20.0f;  // arrival distance, world units

    // Builds the run-time graph from `points`, finds the RouteDrawer.
    void Start() override;
    // Icon, connector line, arrival, and every 0.1 s of on-time the re-route or trim check.
    void Update() override;

    // Authoring: rebuilds `points` from the PointEdit of each child, in child order. A child
    // without PointEdit, or an empty neighbour, refuses the whole rebuild with error lines.
    void LoadGPSData();

    // Switches the GPS on for a trip from `origem` to `destino` (followed as they move), after
    // searching the route between their nearest road points. Also starts a new trip while on.
    void LigarGPS(engine::SceneObject* origem, engine::SceneObject* destino);
    // Has no effect: the GPS switches itself off on arrival, and when the trip's destination
    // object is switched off (the job that put it out has ended).
    void DesligarGPS() {}

    // The road point nearest `position`; null when the graph has none (an empty map).
    Ponto* FindNearestPoint(engine::Vec3 position) { return grafo.FindNearestPoint(position); }
    int CalcularDistancia(const Ponto& origem, const Ponto& destino) const {
        return RoadGraph::CalcularDistancia(origem, destino);
    }
    // Searches from `inicio` to `destino`. On success replaces the route, draws it and yields
    // it; otherwise (no path, or a null point of an empty map) yields null and keeps the route.
    const std::vector<Ponto*>* FindRoute(Ponto* inicio, Ponto* destino);

    // Read access for the game's tools and tests.
    const std::vector<Ponto*>& Rota() const { return rota; }
    bool GpsAtivado() const { return gpsAtivado; }
    const RoadGraph& Grafo() const { return grafo; }
    RoadGraph& Grafo() { return grafo; }

    static void Describe(engine::TypeBuilder<GPS>& t);

  private:
    void RetornarCaminho(Ponto& destino, std::vector<Ponto*>& caminho) const {
        grafo.RetornarCaminho(destino, caminho);
    }
    // Hands the route's positions to the drawer; a route of fewer than two points draws nothing.
    void MostrarRota();
    void DrawRoute();
    // Off, both lines hidden.
    void EndTrip();
    std::string Owner() const;

    RoadGraph grafo;                     // pontos, listaAberta, listaFechada
    std::vector<Ponto*> rota;            // start first, destination last
    std::vector<Ponto*> rotaNova;        // the next route is built here, then swapped in
    std::vector<engine::Vec3> posicoes;  // reused for every drawing
    engine::Ref<engine::Transform> origemT;
    engine::Ref<engine::Transform> destinoT;
    engine::Ref<RouteDrawer> routeDrawer;
    float tempo = 0;           // on-time since the last re-route check, seconds
    float limiteTempo = 0.1f;  // seconds between re-route checks
    bool gpsAtivado = false;
    float distanciadestinosqr = 0;  // distanciadestino squared, fixed at the first frame
    bool iniciado = false;          // the first frame has run
};

}  // namespace game
