#pragma once
// Matrices and culling volumes of the renderer. The scene's axes are Y up, +Z forward, +X right;
// GL's eye space looks down -Z, so view matrices mirror Z (and triangles that face outward wind
// clockwise on screen).

#include "engine/core/math.hpp"
#include "engine/render/mesh.hpp"

namespace engine {

class Camera;

// World to eye space for an eye at `position` turned by `rotation`.
Mat4 ViewMatrix(Vec3 position, Quat rotation);

// The camera's projection for a viewport of `aspect` (width / height), its far plane cut to
// `farLimit`.
Mat4 ProjectionMatrix(const Camera& camera, float aspect, float farLimit);

// The six planes of a view-projection's volume; spheres wholly outside are culled.
class Frustum {
  public:
    explicit Frustum(const Mat4& viewProjection);
    bool Intersects(Vec3 centre, float radius) const;
    bool Intersects(const Bounds& box) const;

  private:
    Vec4 m_planes[6];
};

// The sun's view of the region that shadows cover: a square of `radius` around `centre`, its
// depth reaching `back` up the light for the casters there (three radii when 0). Snapped to
// whole texels of a map of `mapSize`, so shadow edges stay put while the camera moves.
struct LightSpace {
    Mat4 viewProjection{1};
    float texelWorld = 0;  // world units across one texel
    float depthRange = 1;  // world units from the near plane to the far one
};
LightSpace FitLightSpace(Vec3 toSun, Vec3 centre, float radius, int mapSize, float back = 0);

}  // namespace engine
