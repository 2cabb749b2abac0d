#pragma once
// What the flag-driven trigger panels share (ENTRARCAR, OffCanvas, chamarcanvas): a collider with
// the panel's tag sets ToDentro on entering its zone and clears it on leaving, and every frame the
// panel is shown exactly while ToDentro is set. Other tags change nothing.

#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"

namespace game {

class TriggerPanel : public engine::Behaviour {
  public:
    bool ToDentro = false;                     // a collider with the tag is inside
    engine::Ref<engine::SceneObject> Canvas1;  // the panel

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void Update() override;

  protected:
    // The tag this panel reacts to, compared exactly.
    virtual std::string_view PanelTag() const = 0;
};

}  // namespace game
