/*
 * Creates one scene object per line at start, then passes route points, the connector's two ends
 * and the on/off switch on to those lines. Start has to run first: until then both references are
 * null, and the other methods test them and do nothing.
 */
#include "game/gps/RouteDrawer.hpp"

#include "engine/core/registration.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"

namespace game {

void RouteDrawer::Describe(engine::TypeBuilder<RouteDrawer>& t) {
    t.Summary("Draws the GPS route and the connector to the player as flat ribbons.");
    t.Field("materialLinha", &RouteDrawer::materialLinha)
        .Field("larguraLinha", &RouteDrawer::larguraLinha)
        .Op("AtivarLinhas", &RouteDrawer::AtivarLinhas)
        .Op("DesativarLinhas", &RouteDrawer::DesativarLinhas);
}

namespace {
const engine::Registration<RouteDrawer> kRouteDrawer("RouteDrawer");
}  // namespace

void RouteDrawer::Start() {
    // Equal keys at 0 and 1 keep the width constant along a line. The curve must be filled before
    // MakeLine, which assigns it to each line; no later method reads larguraLinha again.
    curva = engine::AnimationCurve{};
    curva.AddKey(0.0f, larguraLinha);
    curva.AddKey(1.0f, larguraLinha);
    line = &MakeLine("LineRenderer");
    line2 = &MakeLine("LineRenderer2");
    // The connector has two points from the outset, so LinhaPlayer can write indices 0 and 1
    // without setting a count.
    line2->SetPositionCount(2);
}

engine::LineRenderer& RouteDrawer::MakeLine(const char* objectName) {
    engine::SceneObject& o = engine::World::Current().CreateObject(objectName);
    o.SetLayer(kLayer);
    o.transform().SetEulerAngles({90.0f, 0.0f, 0.0f});
    auto& l = o.AddComponent<engine::LineRenderer>();
    l.widthCurve = curva;
    l.material = materialLinha;
    l.numCornerVertices = 4;
    l.numCapVertices = 4;
    l.alignment = engine::LineAlignment::TransformZ;
    l.castShadows = false;
    l.receiveShadows = false;
    return l;
}

void RouteDrawer::OnDestroy() {
    // Destroys the whole object, which MakeLine created just to carry this line.
    if (auto* l = line.get()) engine::Destroy(l->gameObject());
    if (auto* l = line2.get()) engine::Destroy(l->gameObject());
}

void RouteDrawer::DesenharRota(std::span<const engine::Vec3> posicoes) {
    if (auto* l = line.get()) l->SetPositions(posicoes);
}

void RouteDrawer::LinhaPlayer(engine::Vec3 player, engine::Vec3 ponto0) {
    if (auto* l = line2.get()) {
        l->SetPosition(0, player);
        l->SetPosition(1, ponto0);
    }
}

void RouteDrawer::AtivarLinhas() {
    if (auto* l = line.get()) l->SetEnabled(true);
    if (auto* l = line2.get()) l->SetEnabled(true);
}

void RouteDrawer::DesativarLinhas() {
    if (auto* l = line.get()) l->SetEnabled(false);
    if (auto* l = line2.get()) l->SetEnabled(false);
}

}  // namespace game
