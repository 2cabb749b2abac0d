#pragma once
// The geometry of the built-in shapes, centred on the object: a 1x1x1 box, a cylinder of
// diameter 1 and height 2 along Y, a 10x10 plane facing up and a sphere of diameter 1. Every
// triangle winds so that (b - a) x (c - a) points out of the shape, along its normals.

#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace engine {

MeshData BuildShape(MeshShape shape);
// The shape as a mesh asset, made once and shared by every renderer drawing it.
const Mesh& BuiltInShape(MeshShape shape);

// The radius of a sphere around the shape's centre that holds all of it (unit scale).
float ShapeRadius(MeshShape shape);

}  // namespace engine
