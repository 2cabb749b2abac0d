/*
 * Keeps one mesh in a vertex array with its own vertex and index buffers, and draws it instanced
 * from a buffer the caller supplies. The first Upload makes the GL objects and fixes the
 * per-vertex layout; later ones only refill or grow the buffers. Draw then points the per-instance
 * attributes at the caller's data, so one instance buffer can serve many meshes.
 */
#include "engine/render/gl/gpu_mesh.hpp"

#include "engine/render/draw_list.hpp"
#include "engine/render/gl/gl_api.hpp"
#include "engine/render/gl/shaders.hpp"

namespace engine::gl {
namespace {

const void* At(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

}  // namespace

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
    // The vertex array remembers this binding, which is how Draw finds the indices without binding
    // them.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ibo);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(shaders::kPosition);
    glVertexAttribPointer(shaders::kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          At(offsetof(Vertex, position)));
    glEnableVertexAttribArray(shaders::kNormal);
    glVertexAttribPointer(shaders::kNormal, 3, GL_FLOAT, GL_FALSE, stride,
                          At(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(shaders::kUv);
    glVertexAttribPointer(shaders::kUv, 2, GL_FLOAT, GL_FALSE, stride, At(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(shaders::kColor);
    glVertexAttribPointer(shaders::kColor, 4, GL_FLOAT, GL_FALSE, stride,
                          At(offsetof(Vertex, color)));
    // The instance's attributes advance once per instance; Draw points them at the data.
    for (int a = shaders::kModel; a <= shaders::kTint; ++a) {
        glEnableVertexAttribArray(static_cast<GLuint>(a));
        glVertexAttribDivisor(static_cast<GLuint>(a), 1);
    }
    glBindVertexArray(0);
}

void GpuMesh::Upload(const MeshData& mesh, bool streamed) {
    if (!m_vao) Create();
    const GLenum usage = streamed ? GL_STREAM_DRAW : GL_STATIC_DRAW;
    const long vertexBytes = static_cast<long>(mesh.vertices.size() * sizeof(Vertex));
    const long indexBytes = static_cast<long>(mesh.indices.size() * sizeof(uint32_t));
    // Comes before the index upload: the index buffer binding belongs to the vertex array, so with
    // another one bound its indices would be overwritten.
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
    // Limits what a draw reads: when 120 indices follow 300, the first 480 of 1200 bytes are
    // rewritten and the old rest is ignored.
    m_indexCount = static_cast<int>(mesh.indices.size());
}

void GpuMesh::Draw(unsigned instances, std::size_t offset, int count) const {
    if (m_indexCount == 0 || count <= 0) return;
    glBindVertexArray(m_vao);
    // Each attribute pointer records the buffer bound when it is set, so this must come before
    // them.
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    const auto stride = static_cast<GLsizei>(sizeof(DrawInstance));
    // One attribute per matrix column of four floats: column 2 starts 32 bytes into the model.
    for (int c = 0; c < 4; ++c)
        glVertexAttribPointer(static_cast<GLuint>(shaders::kModel + c), 4, GL_FLOAT, GL_FALSE,
                              stride, At(offset + offsetof(DrawInstance, model) + 16 * c));
    // Three packed floats per column here, so column 2 starts at 24 bytes.
    for (int c = 0; c < 3; ++c)
        glVertexAttribPointer(static_cast<GLuint>(shaders::kNormalMatrix + c), 3, GL_FLOAT,
                              GL_FALSE, stride,
                              At(offset + offsetof(DrawInstance, normal) + 12 * c));
    glVertexAttribPointer(shaders::kTint, 4, GL_FLOAT, GL_FALSE, stride,
                          At(offset + offsetof(DrawInstance, color)));
    // The first instance was already chosen by `offset` in the pointers above; null starts at the
    // index buffer's first byte.
    glDrawElementsInstanced(GL_TRIANGLES, m_indexCount, GL_UNSIGNED_INT, nullptr, count);
}

}  // namespace engine::gl
