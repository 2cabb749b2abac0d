#pragma once
// The three camera rigs that TrocaCam and TrocaCammotovlog cycle through.

#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"

namespace game {

// View numbers of 3 or more start the cycle again at 0; negative ones are left alone.
inline int WrapCameraView(int view) {
    return view >= 3 ? 0 : view;
}

// Shows the rig of `view` (0, 1 or 2) and hides the other two. Any other number changes nothing.
inline void ShowCameraRig(int view, const engine::Ref<engine::SceneObject>& camera1,
                          const engine::Ref<engine::SceneObject>& camera2,
                          const engine::Ref<engine::SceneObject>& camera3) {
    if (view < 0 || view > 2) return;
    camera1->SetActive(view == 0);
    camera2->SetActive(view == 1);
    camera3->SetActive(view == 2);
}

}  // namespace game
