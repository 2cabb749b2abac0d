#pragma once
// A mesh's triangles for a depth-only pass: corners at the same place share one vertex, since
// such a pass reads positions alone. The low-poly models give every face its own vertices (flat
// shading), so this keeps about a third of them for the shadow map; simplified within a fraction
// of a shadow texel, the shapes need about half their triangles there.

#include <cstdint>
#include <vector>

#include "engine/render/mesh.hpp"

namespace engine {

// Fills `out` with `in`'s triangles, in order and wound as they were, over one vertex for each
// place (and colour, with `byColour`), which is the first corner welded into it. Only corners
// whose faces look away from each other, as the two sides of a sheet, keep a vertex each.
void WeldCorners(const MeshData& in, bool byColour, MeshData& out);

// WeldCorners by place alone: what a depth-only pass needs.
void WeldPositions(const MeshData& in, MeshData& out);

// The indices of `mesh`'s triangles with edges collapsed while its surface moves no more than
// about `maxError` units, over the same vertices; with `lockBorders`, open edges (where two
// colours of a welded mesh meet, the outline of a sheet) stay put. Empty when nothing can go.
std::vector<uint32_t> SimplifiedIndices(const MeshData& mesh, float maxError, bool lockBorders);

// Collapses edges of a welded mesh while its surface moves no more than about `maxError` units,
// keeping its vertices where they were (unused ones stay). Flat faces lose their inner
// vertices, sharp corners and the outlines of sheets stay; a mesh that cannot give up any
// triangle is left as it was.
void SimplifyForDepth(MeshData& mesh, float maxError);

}  // namespace engine
