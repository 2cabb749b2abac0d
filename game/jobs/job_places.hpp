#pragma once
// What the delivery and tow jobs share: a place index drawn from the engine's shared generator,
// and the job's objects moved onto the world position of one of the scene's places.

#include "engine/core/array.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"
#include "game/stores/scene_data.hpp"

namespace game {

using ObjectArray = ObjectList;  // the jobs' older name for a scene's list of objects

// Every delivery job's scene holds this many destinations; each start draws one of them.
inline constexpr int kDestinosEntrega = 38;

// A uniform index from 0 to `count - 1`, from the engine's shared generator.
int DrawIndex(int count);

// The object at `places[index]`, or null after the one error line of the array or the entry.
engine::SceneObject* PlaceAt(ObjectList& places, long index);

// Puts each object, in the order given, at `position` (world); rotations are left alone.
template <class... Refs>
void MoveTo(engine::Vec3 position, Refs&... objects) {
    (objects->transform().SetPosition(position), ...);
}

// The delivery trigger, then the GPS target, moved onto destination `index` of `places`. A
// missing destination moves nothing.
void PlaceOnDestination(ObjectList& places, long index, engine::Ref<engine::SceneObject>& trigger,
                        engine::Ref<engine::SceneObject>& gps);

}  // namespace game
