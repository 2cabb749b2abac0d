#pragma once
// The root of a set of interface elements, drawn over the 3D view. A switched-off canvas is
// neither drawn nor clicked. Canvases with a higher sort order draw on top.

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/world.hpp"

namespace engine {

class Canvas : public Behaviour {
  public:
    int sortOrder = 0;
    float scaleFactor = 1.0f;  // window pixels per interface unit

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<Canvas>& t);
};

// The canvases that are switched on, in the order they were switched on.
class UiScene : public System {
  public:
    static UiScene& Of(World& world) { return world.Service<UiScene>(); }
    const std::vector<Canvas*>& canvases() const { return m_canvases; }
    // Drawing order: rising sort order, equal orders in the order they were switched on.
    void InDrawOrder(std::vector<Canvas*>& out) const;

    void Add(Canvas& c) { m_canvases.push_back(&c); }
    void Remove(Canvas& c) { std::erase(m_canvases, &c); }

  private:
    std::vector<Canvas*> m_canvases;
};

}  // namespace engine
