#pragma once
// What the renderer draws this frame: the cameras, mesh renderers and line renderers that are
// enabled on active objects, in the order they were switched on. Components keep it up to date
// from OnEnable and OnDisable, so drawing never walks the whole scene. Static mesh renderers
// (isStatic, not see-through) go into the static batches; the others are drawn one by one.

#include <vector>

#include "engine/core/world.hpp"
#include "engine/render/static_batches.hpp"

namespace engine {

class Camera;
class MeshRenderer;
class LineRenderer;

class RenderScene : public System {
  public:
    static RenderScene& Of(World& world) { return world.Service<RenderScene>(); }

    const std::vector<Camera*>& cameras() const { return m_cameras; }
    // Every enabled mesh renderer, static or not.
    const std::vector<MeshRenderer*>& meshRenderers() const { return m_meshes; }
    // Those drawn one by one: every enabled mesh renderer not held by the static batches.
    const std::vector<MeshRenderer*>& movingMeshRenderers() const { return m_moving; }
    const std::vector<LineRenderer*>& lineRenderers() const { return m_lines; }
    StaticBatches& staticBatches() { return m_static; }

    void Add(Camera& c) { m_cameras.push_back(&c); }
    void Remove(Camera& c) { Erase(m_cameras, &c); }
    void Add(MeshRenderer& r);
    void Remove(MeshRenderer& r);
    void Add(LineRenderer& r) { m_lines.push_back(&r); }
    void Remove(LineRenderer& r) { Erase(m_lines, &r); }

  private:
    template <class T>
    static void Erase(std::vector<T*>& list, T* item) {
        std::erase(list, item);
    }
    std::vector<Camera*> m_cameras;
    std::vector<MeshRenderer*> m_meshes;
    std::vector<MeshRenderer*> m_moving;
    std::vector<LineRenderer*> m_lines;
    StaticBatches m_static;
};

}  // namespace engine
