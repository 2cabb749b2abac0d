/*
 * Draws place indexes and moves job objects onto a chosen place; PlaceOnDestination finds the
 * place through PlaceAt and sends trigger and GPS target to the same point.
 */
#include "game/jobs/job_places.hpp"

#include "engine/core/random.hpp"

namespace game {

int DrawIndex(int count) {
    // The upper bound is excluded: a count of 38 gives 0 to 37.
    return engine::Random::Range(0, count);
}

engine::SceneObject* PlaceAt(ObjectList& places, long index) {
    engine::SceneObject& place = *places[index];
    return place.IsNullObject() ? nullptr : &place;
}

void PlaceOnDestination(ObjectList& places, long index, engine::Ref<engine::SceneObject>& trigger,
                        engine::Ref<engine::SceneObject>& gps) {
    if (engine::SceneObject* place = PlaceAt(places, index))
        MoveTo(place->transform().position(), trigger, gps);
}

}  // namespace game
