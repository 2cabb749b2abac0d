#pragma once
// Draws the GPS route as two flat ribbons over the roads: the route line through every route
// point and the connector line from the player to the route's first point. Both lie flat (their
// objects are tilted 90 degrees about X and the lines face the object's Z axis) on layer 11.

#include <span>

#include "engine/core/asset.hpp"
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/render/animation_curve.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/material.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class RouteDrawer : public engine::Behaviour {
  public:
    static constexpr int kLayer = 11;

    engine::AssetRef<engine::Material> materialLinha;  // both lines
    float larguraLinha = 2.0f;  // width of both lines, world units; editor range 0.1 to 30

    // Init: creates the "LineRenderer" and "LineRenderer2" objects and their lines.
    void Start() override;
    // The lines belong to the drawer: they go when it goes.
    void OnDestroy() override;

    // The route line gets exactly these points, in order.
    void DesenharRota(std::span<const engine::Vec3> posicoes);
    // The connector line runs from `player` to `ponto0`.
    void LinhaPlayer(engine::Vec3 player, engine::Vec3 ponto0);
    void AtivarLinhas();
    void DesativarLinhas();

    // The two lines once Init has run (null before).
    engine::LineRenderer* Line() const { return line.get(); }
    engine::LineRenderer* Line2() const { return line2.get(); }

    static void Describe(engine::TypeBuilder<RouteDrawer>& t);

  private:
    engine::LineRenderer& MakeLine(const char* objectName);

    engine::AnimationCurve curva;
    engine::Ref<engine::LineRenderer> line;   // the route
    engine::Ref<engine::LineRenderer> line2;  // origin to the route's first point
};

}  // namespace game
