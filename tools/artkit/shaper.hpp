#pragma once
// Building flat-shaded low-poly shapes for the art kit: every face gets its own vertices (one
// flat light and colour per face), every material its own primitive, and a stack of frames
// places the pieces. Faces are convex and flat; each is wound to face the way asked for.

#include <initializer_list>
#include <span>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "tools/artkit/glb_writer.hpp"

namespace artkit {

// The linear colour of an sRGB hex colour (0xRRGGBB), as the palette gives them.
glm::vec4 Srgb(unsigned hex, float alpha = 1.0f);

class Shaper {
  public:
    // Pieces go to material `material` in colour `color` (linear) until changed.
    void Use(int material, glm::vec4 color = glm::vec4(1));
    void Color(glm::vec4 color) { m_color = color; }

    // Places what follows: moved, turned and scaled within the current frame; Pop undoes it.
    void Push(glm::vec3 offset, glm::quat rotation = glm::quat(1, 0, 0, 0),
              glm::vec3 scale = glm::vec3(1));
    void Pop();

    // A convex, flat face, facing away from `inside`.
    void Face(std::span<const glm::vec3> corners, glm::vec3 inside);
    void Face(std::initializer_list<glm::vec3> corners, glm::vec3 inside);
    // A flat face facing along `normal` (a thin sheet: a lamp's glass, a stripe, a sign).
    void Sheet(std::initializer_list<glm::vec3> corners, glm::vec3 normal);

    // A box of `size` centred at `centre`; with `bevel` > 0 its edges are chamfered that much.
    void Box(glm::vec3 centre, glm::vec3 size, float bevel = 0);
    // A convex side view, (z forward, y up) points, extruded across X from -halfWidth to
    // +halfWidth, its side edges chamfered by `bevel`.
    void Extrude(std::span<const glm::vec2> profile, float halfWidth, float bevel = 0);
    // A solid turned about `axis` through `centre`: `profile` is a closed loop of (distance
    // from the axis, position along it) points, anticlockwise, the solid on its left.
    void Lathe(glm::vec3 centre, glm::vec3 axis, std::span<const glm::vec2> profile, int sides,
               float turn = 0);
    // A cylinder along `axis` centred at `centre`, flat caps.
    void Cylinder(glm::vec3 centre, glm::vec3 axis, float radius, float length, int sides);
    // A cone or frustum along +Y from `base`: radius `bottom` at the base, `top` at `height`.
    void Cone(glm::vec3 base, float bottom, float top, float height, int sides);
    // A low-poly ball: an icosahedron (detail 0, 20 faces) or once subdivided (detail 1, 80).
    void Ball(glm::vec3 centre, glm::vec3 radii, int detail = 0);

    // The primitives made so far, one per material used; the shaper is emptied.
    std::vector<GlbPrimitive> Take();
    bool empty() const;

  private:
    void Emit(std::vector<glm::vec3>& world, glm::vec3 facing);

    glm::mat4 m_frame{1};
    std::vector<glm::mat4> m_stack;
    int m_material = 0;
    glm::vec4 m_color{1};
    std::vector<GlbPrimitive> m_byMaterial;
};

}  // namespace artkit
