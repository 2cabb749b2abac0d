#pragma once
// Pieces several models share: beams between two points, wheels (tyre and rim), and the kit's
// standard materials.

#include <glm/glm.hpp>

#include <string>

#include "tools/artkit/glb_writer.hpp"
#include "tools/artkit/shaper.hpp"

namespace artkit {

// A square beam of `thickness` from `a` to `b`.
void Beam(Shaper& s, glm::vec3 a, glm::vec3 b, float thickness);

// Rim designs: the car's own, and the wheel shop's.
enum class RimStyle { Spokes, Disc, Star, Steel };

// A wheel centred at the origin, its axle along X: a rounded tyre and a rim on the side given
// by `outside` (+1: +X faces out, -1: -X), in material `material` with vertex colours.
// With `hubDetail`, the hub and the rim's design go there instead.
void Wheel(Shaper& s, int material, float radius, float width, float outside,
           RimStyle style = RimStyle::Spokes, unsigned rimColor = 0, Shaper* hubDetail = nullptr);

// A wheel as node `name` of `doc` under `parent` at `at`: the tyre and the rim's disc, with the
// hub and the rim's design in a child node `name`+"Hub" drawn only near the camera; its index.
int AddWheel(GlbDocument& doc, const std::string& name, int parent, glm::vec3 at, int material,
             float radius, float width, float outside, RimStyle style = RimStyle::Spokes,
             unsigned rimColor = 0);

}  // namespace artkit
