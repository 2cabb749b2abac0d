/*
 * Turns the stored road points into a searchable graph and guides the player along the route found
 * in it. Start builds the graph and has to run before LigarGPS, which picks the road points
 * nearest both ends, searches and switches the GPS on. From then on Update moves the connector
 * line, searches again or drops passed points, and ends the trip near the destination. The route
 * is a list of pointers to the graph's own nodes, shared by the search, the trimming and the
 * drawing.
 */
#include "game/gps/GPS.hpp"

#include <string>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/core/registration.hpp"
#include "engine/core/time.hpp"
#include "game/gps/PointEdit.hpp"
#include "game/gps/gps_math.hpp"

namespace game {
namespace {

// ((a.x * b.x) + (a.y * b.y)) + (a.z * b.z) in 32-bit floats.
float Dot(engine::Vec3 a, engine::Vec3 b) {
    const float xx = a.x * b.x;
    const float yy = a.y * b.y;
    const float zz = a.z * b.z;
    const float xy = xx + yy;
    return xy + zz;
}

}  // namespace

void GPS::Describe(engine::TypeBuilder<GPS>& t) {
    t.Summary(
        "The road graph, the route search and the navigation along the route while the player "
        "drives.");
    t.Field("gizmoSize", &GPS::gizmoSize)
        .Field("mostrarGizmos", &GPS::mostrarGizmos)
        .Field("alturaAutomatica", &GPS::alturaAutomatica)
        .Field("DirectionalGizmo", &GPS::DirectionalGizmo)
        .Field("points", &GPS::points)
        .Field("playerReal", &GPS::playerReal)
        .Field("playerIcone", &GPS::playerIcone)
        .Field("distanciadestino", &GPS::distanciadestino)
        .Op("LoadGPSData", &GPS::LoadGPSData)
        .CalledBy("the authoring step: the city's generator runs it over the city's road points")
        .Op("DesligarGPS", &GPS::DesligarGPS);
}

namespace {
const engine::Registration<GPS> kGPS("GPS");
}  // namespace

std::string GPS::Owner() const {
    return "GPS on '" + name() + "'";
}

void GPS::Start() {
    grafo.Build(points, Owner());
    // The buffers get room for a route through every point, so that later searches and drawings
    // need not grow them.
    const std::size_t n = grafo.pontos().size();
    rota.clear();
    rota.reserve(n);
    rotaNova.reserve(n);
    posicoes.reserve(n);
    routeDrawer = GetComponent<RouteDrawer>();
    if (!routeDrawer)
        engine::Log::Error(Owner() + ": no RouteDrawer on the same object; the route is not drawn");
    mostrarGizmos = false;
    // Arrival is tested on squared distances, which saves the square root: 20 units become 400.
    distanciadestinosqr = distanciadestino * distanciadestino;
    iniciado = true;
}

void GPS::Update() {
    const engine::Vec3 gpsPosition = transform().position();
    // The icon follows the player even with the GPS off, shifted by the GPS object's position: a
    // player at x = 110 and a GPS at x = 100 put it at x = 10.
    playerIcone->SetPosition(playerReal->position() - gpsPosition);
    playerIcone->SetForward(playerReal->forward());
    if (!gpsAtivado) return;
    // A destination switched off (the job that put it out has ended) finishes the trip: the
    // route and the connector go, on the street and on the minimap.
    if (const engine::Transform* goal = destinoT.get();
        goal && !goal->gameObject().activeInHierarchy()) {
        EndTrip();
        return;
    }

    const engine::Vec3 origin = origemT->position();
    if (RouteDrawer* drawer = routeDrawer.get()) {
        // With no route yet the connector has nowhere to go: it shrinks to the origin.
        drawer->LinhaPlayer(origin, rota.empty() ? origin : rota.front()->posicao);
    }
    tempo += engine::Time::deltaTime();

    // Arrival counts only once the route is down to its last point or empty, and is then tested
    // every frame, not at the slower pace of the checks below.
    if (rota.size() < 2) {
        if (gps_math::SqrDistance(origin, destinoT->position()) < distanciadestinosqr) EndTrip();
        return;
    }
    // With frames of 0.03 s the fourth one (0.12) gets through; the 0.02 left over is dropped by
    // the reset.
    if (tempo < limiteTempo) return;

    tempo = 0;
    const engine::Vec3 icon = playerIcone->position();
    if (Ponto* ahead = FindNearestPoint(origin)) {
        const engine::Vec3 toPoint = engine::math::Normalized(ahead->posicao - icon);
        // For unit vectors a product above 0.5 means the point lies within 60 degrees of the
        // icon's heading, so a nearest point behind the player starts no search. Without the test
        // against the route's first point, every check would repeat the same search.
        if (Dot(toPoint, playerIcone->forward()) > 0.5f && ahead != rota.front()) {
            // A failed search keeps the old route, and trimming waits for the next check either
            // way.
            FindRoute(ahead, FindNearestPoint(destinoT->position()));
            return;
        }
    }
    // The first point counts as passed once the icon is nearer the second point than the
    // first point is.
    const engine::Vec3 r0 = rota[0]->posicao;
    const engine::Vec3 r1 = rota[1]->posicao;
    // With the first point at x = 0, the second at x = 10 and the icon at x = 1, 81 is less than
    // 100 and the first point goes.
    if (gps_math::SqrDistance(icon, r1) < gps_math::SqrDistance(r1, r0)) {
        rota.erase(rota.begin());
        // Called directly because MostrarRota would skip the redraw when only one point is left.
        DrawRoute();
    }
}

// The route itself is kept, so Rota() still yields the last one until a later search replaces it.
void GPS::EndTrip() {
    gpsAtivado = false;
    if (RouteDrawer* drawer = routeDrawer.get()) drawer->DesativarLinhas();
}

// Checks every child before building anything, so one run reports all the problems and a refused
// one leaves the points untouched. A wrong index is logged but does not refuse the rebuild.
void GPS::LoadGPSData() {
    engine::SceneObject& self = gameObject();
    const int n = self.childCount();
    bool refused = false;
    for (int i = 0; i < n; ++i) {
        const engine::SceneObject& child = *self.child(i);
        const PointEdit* edit = child.GetComponent<PointEdit>();
        if (!edit) {
            engine::Log::Error(Owner() + ": LoadGPSData: child " + std::to_string(i) + " '" +
                               child.name() + "' has no PointEdit; points left as they were");
            refused = true;
            continue;
        }
        if (edit->index != i)
            engine::Log::Error(Owner() + ": LoadGPSData: PointEdit on child " + std::to_string(i) +
                               " '" + child.name() + "' has index " + std::to_string(edit->index) +
                               "; its neighbours' lists point elsewhere");
        for (int j = 0; j < edit->neighbours.size(); ++j) {
            if (!edit->neighbours.items()[static_cast<std::size_t>(j)]) {
                engine::Log::Error(Owner() + ": LoadGPSData: child " + std::to_string(i) + " '" +
                                   child.name() + "', neighbour " + std::to_string(j) +
                                   " is empty; points left as they were");
                refused = true;
            }
        }
    }
    if (refused) return;

    engine::Array<Point> built;
    built.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const PointEdit& edit = *self.child(i)->GetComponent<PointEdit>();
        Point& p = built.items()[static_cast<std::size_t>(i)];
        p.position = edit.position;
        p.weight = edit.weight;
        p.neighbours.resize(edit.neighbours.items().size());
    }
    for (int i = 0; i < n; ++i) {
        const PointEdit& edit = *self.child(i)->GetComponent<PointEdit>();
        auto& neighbours = built.items()[static_cast<std::size_t>(i)].neighbours.items();
        // Links are stored as the neighbour's own index field, not its child position, which is
        // why the two are compared above: neighbours with indices 0 and 5 give the list 0, 5.
        for (std::size_t j = 0; j < neighbours.size(); ++j)
            neighbours[j] = edit.neighbours.items()[j].get()->index;
    }
    points = std::move(built);
}

void GPS::LigarGPS(engine::SceneObject* origem, engine::SceneObject* destino) {
    if (IsNullObject()) return;  // an empty `gps` reference, already reported by its holder
    if (!iniciado) {
        engine::Log::Error(Owner() + ": LigarGPS before the GPS's first frame; the GPS stays off");
        return;
    }
    if (!origem || !destino) {
        engine::Log::Error(Owner() + ": LigarGPS needs an origin and a destination object");
        return;
    }
    // Both ends must be set before gpsAtivado goes on, since Update reads their positions without
    // a test for the origin.
    origemT = &origem->transform();
    destinoT = &destino->transform();
    Ponto* inicio = FindNearestPoint(origem->transform().position());
    Ponto* fim = FindNearestPoint(destino->transform().position());
    FindRoute(inicio, fim);
    gpsAtivado = true;
    if (RouteDrawer* drawer = routeDrawer.get()) drawer->AtivarLinhas();
}

// The path is read back from the destination only after a successful search, and into the spare
// list, so a failure leaves the current route whole. The result points at the member itself: the
// next search or trim changes what the caller sees.
const std::vector<Ponto*>* GPS::FindRoute(Ponto* inicio, Ponto* destino) {
    if (!inicio || !destino) return nullptr;
    if (!grafo.FindRoute(*inicio, *destino)) return nullptr;
    RetornarCaminho(*destino, rotaNova);
    std::swap(rota, rotaNova);
    MostrarRota();
    return &rota;
}

void GPS::MostrarRota() {
    // Happens when both ends are nearest the same road point: there is no segment to draw.
    if (rota.size() < 2) return;
    DrawRoute();
}

void GPS::DrawRoute() {
    posicoes.clear();
    for (const Ponto* p : rota)
        posicoes.push_back(p->posicao);
    if (RouteDrawer* drawer = routeDrawer.get()) drawer->DesenharRota(posicoes);
}

}  // namespace game
