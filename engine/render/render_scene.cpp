/*
 * Sorts enabled mesh renderers into static batches or the list drawn one by one, and takes them
 * out again.
 */
#include "engine/render/render_scene.hpp"

#include "engine/render/mesh_renderer.hpp"

namespace engine {

void RenderScene::Add(MeshRenderer& r) {
    m_meshes.push_back(&r);
    const Material& m = r.sharedMaterial ? *r.sharedMaterial : *DefaultMaterial();
    if (r.isStatic && !IsSeeThrough(m))
        m_static.Add(r);
    else
        m_moving.push_back(&r);
}

void RenderScene::Remove(MeshRenderer& r) {
    Erase(m_meshes, &r);
    // Asks the batches rather than testing isStatic again, since the flag or material may have
    // changed since Add.
    if (m_static.Holds(r))
        m_static.Remove(r);
    else
        Erase(m_moving, &r);
}

}  // namespace engine
