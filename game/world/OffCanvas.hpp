#pragma once
// A panel shown while a vehicle ("Player") is inside the zone.

#include "game/world/trigger_panel.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class OffCanvas : public TriggerPanel {
  public:
    static void Describe(engine::TypeBuilder<OffCanvas>& t);

  protected:
    std::string_view PanelTag() const override { return "Player"; }
};

}  // namespace game
