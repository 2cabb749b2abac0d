/*
 * Gives the scene tests their own component, record and enum types, under the names that scene
 * files use. The Describe functions list the fields and operations a file may name, and the
 * registration objects at the end tie each type to its name during static initialisation, before
 * the tests run.
 */
#include "tests/engine/scene/scene_test_types.hpp"

#include <sstream>

#include "engine/core/registration.hpp"

namespace scene_test {

namespace {
constexpr EnumEntry kMoods[] = {{"calm", 0}, {"angry", 1}};
}

// The argument only selects the overload. The span views a static array, so it stays valid after
// the return.
std::span<const EnumEntry> EnumEntriesOf(Mood) {
    return kMoods;
}

void Entry::Describe(TypeBuilder<Entry>& t) {
    t.Field("object", &Entry::object).Field("chance", &Entry::chance);
    t.Field("weights", &Entry::weights);
}

// Default stream formatting drops trailing zeros: 2.5f gives "Scale 2.5" and 3.0f gives "Scale 3".
void Probe::Scale(float f) {
    std::ostringstream s;
    s << "Scale " << f;
    calls.push_back(s.str());
}

void Probe::Describe(TypeBuilder<Probe>& t) {
    // The order shows in error messages: the refusal test expects "flag, count" and the operations
    // from Ping to Toggle in this order.
    t.Field("flag", &Probe::flag)
        .Field("count", &Probe::count)
        .Field("speed", &Probe::speed)
        .Field("label", &Probe::label)
        .Field("offset", &Probe::offset)
        .Field("turn", &Probe::turn)
        .Field("tint", &Probe::tint)
        .Field("mask", &Probe::mask)
        .Field("other", &Probe::other)
        .Field("where", &Probe::where)
        .Field("peer", &Probe::peer)
        .Field("anyBehaviour", &Probe::anyBehaviour)
        .Field("anything", &Probe::anything)
        .Field("paint", &Probe::paint)
        .Field("picture", &Probe::picture)
        .Field("sound", &Probe::sound)
        .Field("mood", &Probe::mood)
        .Field("prices", &Probe::prices)
        .Field("objects", &Probe::objects)
        .Field("entries", &Probe::entries)
        .Field("colors", &Probe::colors)
        .Field("paints", &Probe::paints)
        .Field("icons", &Probe::icons)
        .Op("Ping", &Probe::Ping)
        .Op("Add", &Probe::Add)
        .Op("Scale", &Probe::Scale)
        .Op("Name", &Probe::Name)
        .Op("Pick", &Probe::Pick)
        .Op("Toggle", &Probe::Toggle);
}

// Adds no field or operation of its own; the base link is what lets "#c/TestProbe" find this
// subclass.
void ProbeChild::Describe(TypeBuilder<ProbeChild>& t) {
    t.Base<Probe>();
}

namespace {
const engine::Registration<Entry> kEntry("TestEntry");
const engine::Registration<Probe> kProbe("TestProbe");
const engine::Registration<ProbeChild> kProbeChild("TestProbeChild");
}  // namespace

}  // namespace scene_test
