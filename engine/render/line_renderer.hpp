#pragma once
// Draws a ribbon through a list of points: its width along the line comes from a curve times a
// multiplier; it faces the camera or lies in the plane of its object's Z axis (a route drawn
// flat on the road). Data only here; the desktop app builds and draws the ribbon.

#include <span>

#include "engine/core/array.hpp"
#include "engine/core/asset.hpp"
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/render/animation_curve.hpp"
#include "engine/render/material.hpp"

namespace engine {

// View: the ribbon turns to face the camera. TransformZ: the ribbon's face looks along the
// object's Z axis, so an object tilted 90 degrees about X lays it flat.
enum class LineAlignment { View, TransformZ };
std::span<const EnumEntry> EnumEntriesOf(LineAlignment);

class LineRenderer : public Behaviour {
  public:
    bool useWorldSpace = true;  // false: points are local to the object
    AnimationCurve widthCurve = AnimationCurve::Constant(1.0f);
    float widthMultiplier = 1.0f;  // world units
    Color startColor;
    Color endColor;
    AssetRef<Material> material;
    LineAlignment alignment = LineAlignment::View;
    int numCornerVertices = 0;  // extra vertices rounding each corner
    int numCapVertices = 0;     // extra vertices rounding each end
    bool castShadows = true;
    bool receiveShadows = true;

    int positionCount() const { return m_positions.size(); }
    // Grows with zero points or drops the last ones.
    void SetPositionCount(int count);
    // Replaces the points; no allocation when the count does not grow.
    void SetPositions(std::span<const Vec3> points);
    // An index outside the line writes one error line and changes nothing.
    void SetPosition(int index, Vec3 point);
    Vec3 GetPosition(int index) const;
    std::span<const Vec3> positions() const { return m_positions.items(); }

    // The width at `t` along the line (0 first point, 1 last point), world units.
    float WidthAt(float t) const { return widthCurve.Evaluate(t) * widthMultiplier; }

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<LineRenderer>& t);

  private:
    Array<Vec3> m_positions;
};

}  // namespace engine
