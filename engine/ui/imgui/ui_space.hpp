#pragma once
// The interface's space: elements lay out in a window of `layout` units, which is the window
// (in points) divided by `scale`, so an interface made for 1280x720 fills any window the same
// way, larger or smaller.

#include <algorithm>

#include "engine/core/math.hpp"
#include "engine/render/rect.hpp"

namespace engine::imgui {

inline constexpr float kReferenceWidth = 1280.0f;
inline constexpr float kReferenceHeight = 720.0f;

struct UiSpace {
    float scale = 1.0f;  // window points per interface unit
    Vec2 layout{kReferenceWidth, kReferenceHeight};

    // The space of a window of `points`: the reference size fitted inside it.
    static UiSpace ForWindow(Vec2 points) {
        UiSpace s;
        const float fit = std::min(points.x / kReferenceWidth, points.y / kReferenceHeight);
        s.scale = fit > 0 ? fit : 1.0f;
        s.layout = points / s.scale;
        return s;
    }
    Vec2 ToLayout(Vec2 points) const { return points / scale; }
    Rect ToPoints(Rect r) const {
        return {r.x * scale, r.y * scale, r.width * scale, r.height * scale};
    }
};

}  // namespace engine::imgui
