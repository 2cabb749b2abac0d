#include "engine/render/gl/gpu_mesh.hpp"

#include <cstddef>

#include "engine/render/gl/gl_api.hpp"

namespace engine::gl {

GpuMesh::~GpuMesh() {
    if (m_vao) glDeleteVertexArrays(1, &m_vao);
    if (m_vbo) glDeleteBuffers(1, &m_vbo);
    if (m_ibo) glDeleteBuffers(1, &m_ibo);
}

void GpuMesh::Create() {
    glGenVertexArrays(1, &m_vao);
    glGenBuffers(1, &m_vbo);
    glGenBuffers(1, &m_ibo);
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ibo);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
}

void GpuMesh::Upload(const MeshData& mesh, bool streamed) {
    if (!m_vao) Create();
    const GLenum usage = streamed ? GL_STREAM_DRAW : GL_STATIC_DRAW;
    const long vertexBytes = static_cast<long>(mesh.vertices.size() * sizeof(Vertex));
    const long indexBytes = static_cast<long>(mesh.indices.size() * sizeof(uint32_t));
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    // Grow the buffers when needed; otherwise refill them in place.
    if (vertexBytes > m_vertexCapacity) {
        glBufferData(GL_ARRAY_BUFFER, vertexBytes, mesh.vertices.data(), usage);
        m_vertexCapacity = vertexBytes;
    } else if (vertexBytes > 0) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, vertexBytes, mesh.vertices.data());
    }
    if (indexBytes > m_indexCapacity) {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, indexBytes, mesh.indices.data(), usage);
        m_indexCapacity = indexBytes;
    } else if (indexBytes > 0) {
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, indexBytes, mesh.indices.data());
    }
    glBindVertexArray(0);
    m_indexCount = static_cast<int>(mesh.indices.size());
}

void GpuMesh::Draw() const {
    if (m_indexCount == 0) return;
    glBindVertexArray(m_vao);
    glDrawElements(GL_TRIANGLES, m_indexCount, GL_UNSIGNED_INT, nullptr);
}

}  // namespace engine::gl
