#include "game/control/entraresaircarro.hpp"

#include "engine/core/registration.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"

namespace game {

void entraresaircarro::Describe(engine::TypeBuilder<entraresaircarro>& t) {
    t.Summary(
        "Gets the player into and out of a vehicle: cameras, screens, the walker and the marker.");
    t.Field("Player", &entraresaircarro::Player)
        .Field("conjuntodoplayer", &entraresaircarro::conjuntodoplayer)
        .Field("Player_carro_moto", &entraresaircarro::Player_carro_moto)
        .Field("botaosaircarro", &entraresaircarro::botaosaircarro)
        .Field("botaoentrarcarro", &entraresaircarro::botaoentrarcarro)
        .Field("cuboentrarcarro", &entraresaircarro::cuboentrarcarro)
        .Field("cubosaircarro", &entraresaircarro::cubosaircarro)
        .Field("cameracarro", &entraresaircarro::cameracarro)
        .Field("canvascarro", &entraresaircarro::canvascarro)
        .Field("cuboplayer", &entraresaircarro::cuboplayer)
        .Op("entrar_carro", &entraresaircarro::entrar_carro)
        .CalledBy("its enter button, wired on its first frame")
        .Op("sair_carro", &entraresaircarro::sair_carro)
        .CalledBy("its exit button, wired on its first frame");
}

namespace {
const engine::Registration<entraresaircarro> kentraresaircarro("entraresaircarro");
}  // namespace

void entraresaircarro::Start() {
    cuboplayer.Reset(engine::FindWithTag("cuboplayer"));
    botaosaircarro->onClick.AddListener(*this, [this] { sair_carro(); });
    botaoentrarcarro->onClick.AddListener(*this, [this] { entrar_carro(); });
    // A vehicle that wakes up while the player drives another one leaves the marker where it is.
    const engine::SceneObject* onFoot = conjuntodoplayer.get();
    if (!onFoot || onFoot->activeInHierarchy()) PutMarkerUnder(Player);
    RememberMarkerOffset();
}

void entraresaircarro::entrar_carro() {
    RememberMarkerOffset();
    PutMarkerUnder(Player_carro_moto);
    cameracarro->SetActive(true);
    canvascarro->SetActive(true);
    conjuntodoplayer->SetActive(false);
    Player_carro_moto->SetActive(true);
    cuboentrarcarro->SetActive(false);
}

void entraresaircarro::sair_carro() {
    PutMarkerUnder(Player);
    cameracarro->SetActive(false);
    canvascarro->SetActive(false);
    conjuntodoplayer->SetActive(true);
    Player_carro_moto->SetActive(false);
    if (const engine::SceneObject* exit = cubosaircarro.get())
        Player->transform().SetPosition(ExitPosition(exit->transform().position()));
    else
        cubosaircarro.ReportIfEmpty();  // the character stays where it was
    // The character stayed behind while driving: the marker takes back the offset it had from
    // it, instead of keeping the distance driven.
    engine::SceneObject* marker = cuboplayer.get();
    const engine::SceneObject* character = Player.get();
    if (marker && character && m_markerOffsetKnown && marker->parent() == character) {
        marker->transform().SetLocalPosition(m_markerLocalPosition);
        marker->transform().SetLocalRotation(m_markerLocalRotation);
    }
    cuboentrarcarro->SetActive(true);
}

// The exit point, unless something solid (a wall, a car parked alongside) stands there: then the
// same point on the vehicle's other side, when that one is free. The walker is never put into a
// wall or another car.
engine::Vec3 entraresaircarro::ExitPosition(engine::Vec3 exit) const {
    if (!Occupied(exit)) return exit;
    const engine::Transform& vehicle = transform();
    engine::Vec3 local = vehicle.InverseTransformPoint(exit);
    local.x = -local.x;
    const engine::Vec3 other = vehicle.TransformPoint(local);
    return Occupied(other) ? exit : other;
}

bool entraresaircarro::Occupied(engine::Vec3 feet) const {
    constexpr float kRadius = 0.3f;
    for (float height : {0.6f, 1.3f}) {
        engine::Physics::OverlapSphere(feet + engine::Vec3(0, height, 0), kRadius, m_found);
        for (const engine::Collider* c : m_found) {
            const engine::SceneObject& o = c->gameObject();
            if (&o != &gameObject() && !o.IsDescendantOf(gameObject())) return true;
        }
    }
    return false;
}

void entraresaircarro::PutMarkerUnder(const engine::Ref<engine::SceneObject>& parent) {
    engine::SceneObject* marker = cuboplayer.get();
    if (!marker) return;  // no marker in the scene: the switch runs without it
    engine::SceneObject* p = parent.get();
    if (!p) {
        parent.ReportIfEmpty();  // the marker stays where it is
        return;
    }
    marker->SetParent(p, true);
}

void entraresaircarro::RememberMarkerOffset() {
    const engine::SceneObject* marker = cuboplayer.get();
    const engine::SceneObject* character = Player.get();
    if (!marker || !character || marker->parent() != character) return;
    m_markerLocalPosition = marker->transform().localPosition();
    m_markerLocalRotation = marker->transform().localRotation();
    m_markerOffsetKnown = true;
}

}  // namespace game
