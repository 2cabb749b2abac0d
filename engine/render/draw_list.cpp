/*
 * Empties and totals one view's draw list; clearing keeps the vectors' capacity, so refilling them
 * seldom needs to allocate.
 */
#include "engine/render/draw_list.hpp"

namespace engine {

void DrawList::Clear() {
    instances.clear();
    opaque.clear();
    seeThrough.clear();
    renderers = 0;
    ribbons = 0;
}

int DrawList::triangles() const {
    int n = 0;
    for (const DrawCommand& c : opaque)
        n += c.triangles();
    for (const DrawCommand& c : seeThrough)
        n += c.triangles();
    return n;
}

}  // namespace engine
