#pragma once
// What one view (a camera, or a shadow cascade) draws, worked out without a GPU: draw commands,
// each one mesh drawn with one material at one or more places (instances). Renderers of the
// same mesh and the same look share one command; static scenery comes as merged batches.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/mesh.hpp"

namespace engine {

class Material;

struct DrawInstance {
    Mat4 model{1};
    glm::mat3 normal{1};  // turns normals: the inverse transpose of the model's 3x3
    Vec4 color{1};        // linear: the material's colour (white for static batches, baked in)
};

struct DrawCommand {
    const Mesh* mesh = nullptr;
    // The mesh's owner when it is a shared asset (its GPU copy goes when it does); null for
    // meshes that outlive every frame (built-in shapes).
    const std::shared_ptr<Mesh>* owner = nullptr;
    const Material* material = nullptr;  // the look; instances carry their own colour
    uint32_t firstInstance = 0;          // into DrawList::instances
    uint32_t instanceCount = 0;
    bool twoSided = false;
    bool receiveShadows = true;  // and lies where the shadow map reaches (views' draws)
    bool streamed = false;       // refilled every frame (line ribbons)
    float distance = 0;          // from the eye along the view, of the nearest instance

    int triangles() const { return mesh ? mesh->data.triangleCount() * int(instanceCount) : 0; }
};

struct DrawList {
    std::vector<DrawInstance> instances;
    std::vector<DrawCommand> opaque;      // in drawing order: by look, then near to far
    std::vector<DrawCommand> seeThrough;  // far to near
    int renderers = 0;                    // mesh renderers drawn (a batch counts what it holds)
    int ribbons = 0;                      // line renderers drawn

    void Clear();
    int drawCalls() const { return static_cast<int>(opaque.size() + seeThrough.size()); }
    int triangles() const;
};

}  // namespace engine
