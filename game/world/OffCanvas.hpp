#pragma once
// A panel shown while a vehicle ("Player") is inside the zone.

#include "engine/core/registration.hpp"
#include "game/world/trigger_panel.hpp"

namespace game {

class OffCanvas : public TriggerPanel {
  public:
    static void Describe(engine::TypeBuilder<OffCanvas>& t);

  protected:
    std::string_view PanelTag() const override { return "Player"; }
};

}  // namespace game
