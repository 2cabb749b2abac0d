#pragma once
// Pieces several models share: beams between two points, wheels (tyre and rim), and the kit's
// standard materials.

#include <glm/glm.hpp>

#include "tools/artkit/shaper.hpp"

namespace artkit {

// A square beam of `thickness` from `a` to `b`.
void Beam(Shaper& s, glm::vec3 a, glm::vec3 b, float thickness);

// Rim designs: the car's own, and the wheel shop's.
enum class RimStyle { Spokes, Disc, Star, Steel };

// A wheel centred at the origin, its axle along X: a rounded tyre and a rim on the side given
// by `outside` (+1: +X faces out, -1: -X), in material `material` with vertex colours.
void Wheel(Shaper& s, int material, float radius, float width, float outside,
           RimStyle style = RimStyle::Spokes, unsigned rimColor = 0);

}  // namespace artkit
