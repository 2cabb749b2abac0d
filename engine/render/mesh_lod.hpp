#pragma once
// A coarser copy of a mesh for drawing it far away: faces of one colour run together and lose the
// edges and bevels too small to see there, while the borders between colours stay where they are.

#include "engine/render/mesh.hpp"

namespace engine {

// Fills `out` with `in` simplified so that its surface moves no more than about `maxError`
// units; each triangle flat, its normal turned the way its corners' normals point. Where
// nothing can go, `out` is a copy of `in`.
void CoarserCopy(const MeshData& in, float maxError, MeshData& out);

}  // namespace engine
