#pragma once
// What the renderer draws this frame: the cameras, mesh renderers and line renderers that are
// enabled on active objects, in the order they were switched on. Components keep it up to date
// from OnEnable and OnDisable, so drawing never walks the whole scene.

#include <vector>

#include "engine/core/world.hpp"

namespace engine {

class Camera;
class MeshRenderer;
class LineRenderer;

class RenderScene : public System {
  public:
    static RenderScene& Of(World& world) { return world.Service<RenderScene>(); }

    const std::vector<Camera*>& cameras() const { return m_cameras; }
    const std::vector<MeshRenderer*>& meshRenderers() const { return m_meshes; }
    const std::vector<LineRenderer*>& lineRenderers() const { return m_lines; }

    void Add(Camera& c) { m_cameras.push_back(&c); }
    void Remove(Camera& c) { Erase(m_cameras, &c); }
    void Add(MeshRenderer& r) { m_meshes.push_back(&r); }
    void Remove(MeshRenderer& r) { Erase(m_meshes, &r); }
    void Add(LineRenderer& r) { m_lines.push_back(&r); }
    void Remove(LineRenderer& r) { Erase(m_lines, &r); }

  private:
    template <class T>
    static void Erase(std::vector<T*>& list, T* item) {
        std::erase(list, item);
    }
    std::vector<Camera*> m_cameras;
    std::vector<MeshRenderer*> m_meshes;
    std::vector<LineRenderer*> m_lines;
};

}  // namespace engine
