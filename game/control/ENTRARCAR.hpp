#pragma once
// The enter panel of a vehicle: shown while the walking character ("PERSON") stands in the
// vehicle's entry zone, hidden at once when the zone is switched off.

#include "game/world/trigger_panel.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class ENTRARCAR : public TriggerPanel {
  public:
    // The panel goes off; ToDentro keeps its value, so the panel shows again in the zone's first
    // frame after it is switched back on.
    void OnDisable() override;

    static void Describe(engine::TypeBuilder<ENTRARCAR>& t);

  protected:
    std::string_view PanelTag() const override { return "PERSON"; }
};

}  // namespace game
