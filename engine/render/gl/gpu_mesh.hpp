#pragma once
// Triangles in GL buffers with the renderer's vertex layout, drawn once per instance: the
// instances' data (model matrix, normal matrix, colour) come from an instance buffer at a given
// offset. Static meshes are uploaded once; streamed meshes (ribbons) are refilled every draw,
// reusing their buffers.

#include <cstddef>

#include "engine/render/mesh.hpp"

namespace engine::gl {

class GpuMesh {
  public:
    GpuMesh() = default;
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    // Replaces the contents (`streamed`: expect a new upload every frame).
    void Upload(const MeshData& mesh, bool streamed);
    // Draws `count` instances whose DrawInstance records start `offset` bytes into the array
    // buffer `instances`.
    void Draw(unsigned instances, std::size_t offset, int count) const;
    int indexCount() const { return m_indexCount; }

  private:
    void Create();
    unsigned m_vao = 0, m_vbo = 0, m_ibo = 0;
    int m_indexCount = 0;
    long m_vertexCapacity = 0, m_indexCapacity = 0;  // bytes in the buffers
};

}  // namespace engine::gl
