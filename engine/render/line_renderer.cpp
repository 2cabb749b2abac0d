/*
 * Stores a line's points and keeps the component in its world's RenderScene while it is enabled.
 * The point methods work on m_positions alone and make no call to the scene; OnEnable and
 * OnDisable are the pair that does. Describe binds the fields to names for the type registry, and
 * the registration at the end ties the class to its own name.
 */
#include "engine/render/line_renderer.hpp"

#include "engine/core/log.hpp"
#include "engine/core/registration.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/render/render_scene.hpp"

namespace engine {
namespace {
constexpr EnumEntry kAlignmentNames[] = {
    {"view", static_cast<int>(LineAlignment::View)},
    {"transformZ", static_cast<int>(LineAlignment::TransformZ)},
};
}  // namespace

std::span<const EnumEntry> EnumEntriesOf(LineAlignment) {
    return kAlignmentNames;
}

void LineRenderer::SetPositionCount(int count) {
    // A negative count is clamped before the cast: -1 as a size_t would be a huge size, not an
    // empty line.
    m_positions.resize(static_cast<std::size_t>(count < 0 ? 0 : count));
}

void LineRenderer::SetPositions(std::span<const Vec3> points) {
    m_positions.items().assign(points.begin(), points.end());
}

void LineRenderer::SetPosition(int index, Vec3 point) {
    m_positions[index] = point;
}

Vec3 LineRenderer::GetPosition(int index) const {
    // A bad index gives the zero vector, which a caller cannot tell from a real point at the
    // origin.
    const Vec3* p = m_positions.TryGet(index);
    return p ? *p : Vec3(0);
}

void LineRenderer::OnEnable() {
    if (World* w = gameObject().world()) RenderScene::Of(*w).Add(*this);
}

void LineRenderer::OnDisable() {
    if (World* w = gameObject().world()) RenderScene::Of(*w).Remove(*this);
}

void LineRenderer::Describe(TypeBuilder<LineRenderer>& t) {
    t.Summary("Draws a line or a flat ribbon through points (the GPS route).");
    // m_positions is private, so this binding has to be made from inside the class.
    t.Field("positions", &LineRenderer::m_positions)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("widthCurve", &LineRenderer::widthCurve)
        .Field("widthMultiplier", &LineRenderer::widthMultiplier)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor)
        .Field("material", &LineRenderer::material)
        .Field("alignment", &LineRenderer::alignment)
        .Field("numCornerVertices", &LineRenderer::numCornerVertices)
        .Field("numCapVertices", &LineRenderer::numCapVertices)
        .Field("castShadows", &LineRenderer::castShadows)
        .Field("receiveShadows", &LineRenderer::receiveShadows);
}

namespace {
const engine::Registration<LineRenderer> kLineRenderer("LineRenderer");
}

}  // namespace engine
