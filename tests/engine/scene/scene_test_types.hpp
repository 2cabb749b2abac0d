#pragma once
// Components and records registered only for the scene tests: one field of every kind the
// registry knows, and operations of every argument kind that note their calls.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/array.hpp"
#include "engine/core/asset.hpp"
#include "engine/core/component.hpp"
#include "engine/core/layer_mask.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/material.hpp"
#include "engine/render/texture.hpp"

namespace scene_test {

using namespace engine;

enum class Mood { Calm, Angry };
std::span<const EnumEntry> EnumEntriesOf(Mood);

// A record inside an array, as a traffic template entry.
struct Entry {
    Ref<SceneObject> object;
    float chance = 0;
    Array<int> weights;
    static void Describe(TypeBuilder<Entry>& t);
};

class Probe : public Behaviour {
  public:
    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string label;
    Vec3 offset{0};
    Quat turn = math::Identity();
    Color tint;
    LayerMask mask;
    Ref<SceneObject> other;
    Ref<Transform> where;
    Ref<Probe> peer;
    Ref<Behaviour> anyBehaviour;
    Ref<Component> anything;
    AssetRef<Material> paint;
    AssetRef<Texture> picture;
    AssetRef<AudioClip> sound;
    Mood mood = Mood::Calm;
    Array<float> prices;
    Array<Ref<SceneObject>> objects;
    Array<Entry> entries;
    Array<Color> colors;
    Array<AssetRef<Material>> paints;
    Array<Ref<Transform>> icons;

    // Calls, in order: "Ping", "Add 3", "Scale 0.5", "Name x", "Pick b", "Toggle true".
    std::vector<std::string> calls;
    static inline int awakes = 0;

    void Awake() override { ++awakes; }
    void Ping() { calls.push_back("Ping"); }
    void Add(int n) { calls.push_back("Add " + std::to_string(n)); }
    void Scale(float f);
    void Name(std::string_view s) { calls.push_back("Name " + std::string(s)); }
    void Pick(SceneObject* o) { calls.push_back("Pick " + (o ? o->name() : std::string("none"))); }
    void Toggle(bool b) { calls.push_back(std::string("Toggle ") + (b ? "true" : "false")); }

    static void Describe(TypeBuilder<Probe>& t);
};

// A subclass registered with its base, so "#id/TestProbe" finds it.
class ProbeChild : public Probe {
  public:
    static void Describe(TypeBuilder<ProbeChild>& t);
};

}  // namespace scene_test
