#pragma once
// A camera on a scene object: what part of the window it fills, which layers it sees and how.
// Cameras draw in rising depth; the enabled camera on an active object with the highest depth
// draws last and so owns the screen.

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/layer_mask.hpp"
#include "engine/core/math.hpp"
#include "engine/render/rect.hpp"

namespace engine {

class World;

class Camera : public Behaviour {
  public:
    float depth = 0;
    Rect viewport{0, 0, 1, 1};  // fractions of the window, origin top left
    LayerMask cullingMask = LayerMask::Everything();
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color clearColor{0.19f, 0.30f, 0.47f, 1.0f};
    // A sky behind the scene instead of the plain clear colour: the clear colour overhead,
    // warm haze at the horizon, and the distance fogged into that haze (perspective cameras).
    bool drawSky = false;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view's height, world units

    // The camera that owns the screen in `world`, or null. Among equal depths the one switched
    // on first wins.
    static Camera* Screen(World& world);
    // Every enabled camera on an active object, in drawing order (rising depth).
    static void InDrawOrder(World& world, std::vector<Camera*>& out);

    // The viewport in pixels of a window of `size`.
    Rect PixelRect(Vec2 windowSize) const;
    bool Sees(int layer) const { return cullingMask.Contains(layer); }

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<Camera>& t);
};

}  // namespace engine
