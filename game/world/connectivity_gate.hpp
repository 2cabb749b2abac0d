#pragma once
// What the two connectivity gates (CheckConnection, checarConeccao) share: a group of controls
// shown only while the device has internet access.

#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"

namespace game {

// Online (carrier data or a local network): `conected` set, the group shown, `notConected`
// cleared. Offline: the other way round. A group that no longer exists is left alone.
void ShowWhileOnline(bool& conected, bool& notConected,
                     const engine::Ref<engine::SceneObject>& gated);

}  // namespace game
