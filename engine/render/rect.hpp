#pragma once
// A rectangle (x, y, width, height) and the two small records scene files give for flat values:
// "Rect" {"x", "y", "width", "height"} and "Vec2" {"x", "y"}.

#include "engine/core/math.hpp"

namespace engine {

template <class T>
class TypeBuilder;

struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    // Half-open: the left and top edges belong to the rectangle, the right and bottom do not.
    bool Contains(Vec2 p) const {
        return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height;
    }
    friend bool operator==(const Rect&, const Rect&) = default;

    static void Describe(TypeBuilder<Rect>& t);
};

}  // namespace engine
