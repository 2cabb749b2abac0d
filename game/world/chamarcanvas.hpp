#pragma once
// A panel shown while a collider with the tag `nometag` is inside the zone. Its close button
// clears the flag, so the panel stays closed until that collider leaves and comes back.

#include <string>

#include "engine/core/ref.hpp"
#include "engine/ui/button.hpp"
#include "game/world/trigger_panel.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class chamarcanvas : public TriggerPanel {
  public:
    std::string nometag;                           // the tag to react to
    engine::Ref<engine::Button> desativaracanvas;  // the panel's close button

    void Start() override;

    void todentrof();
    void todentroNAO();

    static void Describe(engine::TypeBuilder<chamarcanvas>& t);

  protected:
    std::string_view PanelTag() const override { return nometag; }
};

}  // namespace game
