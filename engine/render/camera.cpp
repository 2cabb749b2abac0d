/*
 * Picks and orders a world's cameras by depth. OnEnable and OnDisable enter and remove a camera in
 * the world's RenderScene, and Screen and InDrawOrder read that list, so a disabled camera is not
 * considered. Both skip cameras whose object is destroyed but which are still listed.
 */
#include "engine/render/camera.hpp"

#include <algorithm>

#include "engine/core/registration.hpp"
#include "engine/render/render_scene.hpp"

namespace engine {

Camera* Camera::Screen(World& world) {
    Camera* best = nullptr;
    // The strict comparison keeps the earlier camera in the list when depths are equal.
    for (Camera* c : RenderScene::Of(world).cameras())
        if (!c->gameObject().isDestroyed() && (!best || c->depth > best->depth)) best = c;
    return best;
}

void Camera::InDrawOrder(World& world, std::vector<Camera*>& out) {
    const auto& live = RenderScene::Of(world).cameras();
    // The caller's vector is reused, so its capacity carries over between calls.
    out.clear();
    for (Camera* c : live)
        if (!c->gameObject().isDestroyed()) out.push_back(c);
    // An insertion sort: stable, and a handful of cameras need no buffer (stable_sort would
    // allocate one every frame).
    for (std::size_t i = 1; i < out.size(); ++i)
        for (std::size_t k = i; k > 0 && out[k]->depth < out[k - 1]->depth; --k)
            std::swap(out[k], out[k - 1]);
}

Rect Camera::PixelRect(Vec2 windowSize) const {
    // A viewport of {0.5, 0, 0.5, 1} in a 1280 x 720 window gives {640, 0, 640, 720}.
    return {viewport.x * windowSize.x, viewport.y * windowSize.y, viewport.width * windowSize.x,
            viewport.height * windowSize.y};
}

void Camera::OnEnable() {
    // An object without a world has no scene to join.
    if (World* w = gameObject().world()) RenderScene::Of(*w).Add(*this);
}

void Camera::OnDisable() {
    if (World* w = gameObject().world()) RenderScene::Of(*w).Remove(*this);
}

void Camera::Describe(TypeBuilder<Camera>& t) {
    t.Summary(
        "A camera: depth, viewport and layers; the highest-depth enabled camera draws the screen.");
    t.Field("depth", &Camera::depth)
        .Field("viewport", &Camera::viewport)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("clearColor", &Camera::clearColor)
        .Field("drawSky", &Camera::drawSky)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize);
}

namespace {
const engine::Registration<Camera> kCamera("Camera");
}

}  // namespace engine
