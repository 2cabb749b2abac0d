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

// Interface units kept clear at each edge of the window (a phone's notch and rounded corners).
struct SafeArea {
    float left = 0, top = 0, right = 0, bottom = 0;
};

// The canvases that are switched on, in the order they were switched on, and the window's
// safe area, which elements laid out against the window stay inside.
class UiScene : public System {
  public:
    static UiScene& Of(World& world) { return world.Service<UiScene>(); }
    const SafeArea& safeArea() const { return m_safeArea; }
    void SetSafeArea(SafeArea area) { m_safeArea = area; }
    const std::vector<Canvas*>& canvases() const { return m_canvases; }
    // Drawing order: rising sort order, equal orders in the order they were switched on.
    void InDrawOrder(std::vector<Canvas*>& out) const;

    void Add(Canvas& c) { m_canvases.push_back(&c); }
    void Remove(Canvas& c) { std::erase(m_canvases, &c); }

  private:
    std::vector<Canvas*> m_canvases;
    SafeArea m_safeArea;
};

}  // namespace engine
