// The once-only error lines for empty references and indices outside arrays. The holder is found
// by address among the registered fields of the current world's components, so a Ref costs no
// more than a pointer and a handle, and the line still names the component, field and object.

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/array.hpp"
#include "engine/core/asset.hpp"
#include "engine/core/log.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/world.hpp"

namespace engine::detail {
namespace {

struct Holder {
    Handle component;
    std::string description;  // "SelectionCar.Veiculos on 'dealer'"
};

std::unordered_set<const void*>& ScratchAddresses() {
    static auto* set = new std::unordered_set<const void*>();
    return *set;
}

// Address -> holder, for addresses already looked up (the lookup walks every component).
std::unordered_map<const void*, Holder>& Known() {
    static auto* map = new std::unordered_map<const void*, Holder>();
    return *map;
}

std::set<std::tuple<uint32_t, uint32_t, std::string>>& Reported() {
    static auto* set = new std::set<std::tuple<uint32_t, uint32_t, std::string>>();
    return *set;
}

std::string Demangle(const std::type_info& t) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> d(
        abi::__cxa_demangle(t.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && d ? d.get() : t.name();
    if (name.rfind("engine::", 0) == 0) name = name.substr(8);
    if (name.rfind("game::", 0) == 0) name = name.substr(6);
    return name;
}

std::optional<Holder> FindHolder(const void* address) {
    auto& known = Known();
    if (auto it = known.find(address); it != known.end() && Object::IsLive(it->second.component))
        return it->second;
    World* world = World::TryCurrent();
    if (!world) return std::nullopt;
    std::optional<Holder> found;
    world->ForEachObject([&](SceneObject& o) {
        if (found) return;
        for (const auto& c : o.components()) {
            if (!c->type()) continue;
            if (auto field = registry::FieldNameAt(*c->type(), c.get(), address)) {
                found =
                    Holder{c->handle(), c->TypeName() + "." + *field + " on '" + o.name() + "'"};
                return;
            }
        }
    });
    if (found) {
        if (known.size() >= 4096) known.clear();  // a cache: long runs keep it small
        known[address] = *found;
    }
    return found;
}

// True the first time a fault is seen at this place.
bool FirstTime(const std::optional<Holder>& holder, const std::string& what) {
    const Handle h = holder ? holder->component : Handle{};
    return Reported()
        .insert({h.index, h.generation, holder ? holder->description + what : what})
        .second;
}

}  // namespace

void MarkScratch(const void* address) {
    ScratchAddresses().insert(address);
}

void ReportEmptyReference(const void* address, const std::type_info& target) {
    if (ScratchAddresses().count(address)) return;  // already reported as a bad index
    const auto holder = FindHolder(address);
    const std::string type = Demangle(target);
    if (!FirstTime(holder, "empty " + type)) return;
    if (holder)
        Log::Error(holder->description + " refers to no " + type +
                   ": the step that uses it is skipped");
    else
        Log::Error("a reference to a " + type +
                   " that refers to nothing was used: the step is skipped");
}

void ReportBadIndex(const void* arrayAddress, long index, std::size_t size) {
    const auto holder = FindHolder(arrayAddress);
    if (!FirstTime(holder, "index")) return;
    const std::string where = holder ? holder->description : std::string("an array");
    Log::Error(where + " has no entry " + std::to_string(index) + " (it holds " +
               std::to_string(size) + "): the step is skipped");
}

void ReportEmptyAsset(const void* address, const std::type_info& target) {
    const auto holder = FindHolder(address);
    const std::string type = Demangle(target);
    if (!FirstTime(holder, "asset " + type)) return;
    if (holder)
        Log::Error(holder->description + " has no " + type + ": the step that uses it is skipped");
    else
        Log::Error("an empty " + type + " was used: the step is skipped");
}

}  // namespace engine::detail
