/*
 * Moves `player` to a set place when a collider with the right tag stays in the trigger. The tag
 * is tested on that collider, not on `player`, so the two may be different objects.
 */
#include "game/world/CAIRNOLIMBO.hpp"

#include "engine/core/registration.hpp"
#include "engine/physics/collider.hpp"

namespace game {

void CAIRNOLIMBO::Describe(engine::TypeBuilder<CAIRNOLIMBO>& t) {
    t.Summary("The limbo under the map: puts an object with its tag back at a safe place.");
    t.Field("player", &CAIRNOLIMBO::player)
        .Field("lugarpraguinchar", &CAIRNOLIMBO::lugarpraguinchar)
        .Field("tagobj", &CAIRNOLIMBO::tagobj);
}

namespace {
const engine::Registration<CAIRNOLIMBO> kCAIRNOLIMBO("CAIRNOLIMBO");
}  // namespace

void CAIRNOLIMBO::OnTriggerStay(engine::Collider& other) {
    // Tested first, so other colliders neither move the player nor cause a report about an empty
    // place.
    if (!other.CompareTag(tagobj)) return;
    const engine::SceneObject* place = lugarpraguinchar.get();
    if (!place) {
        lugarpraguinchar.ReportIfEmpty();  // nothing is moved
        return;
    }
    player->transform().SetPosition(place->transform().position());
}

}  // namespace game
