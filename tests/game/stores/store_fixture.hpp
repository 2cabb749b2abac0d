#pragma once
// A small world for store and workshop tests: objects built in code, buttons and texts made in
// one line, frames stepped with a fixed time step, scene operations pressed by their registered
// names, and every shared static put back around each test.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/ads/local_ads_sdk.hpp"
#include "engine/core/registration.hpp"
#include "engine/core/world.hpp"
#include "engine/settings/stored_settings.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/text.hpp"
#include "game/ads/AdManager.hpp"
#include "game/ads/ControlAd.hpp"
#include "game/state/DataGame.hpp"
#include "game/stores/SelectionCar.hpp"
#include "game/stores/escolhercarro.hpp"
#include "game/stores/scene_data.hpp"

namespace store_test {

using engine::Ref;
using engine::SceneObject;
using engine::StoredSettings;
using game::DataGame;
using game::ObjectList;

class StoreFixture : public ::testing::Test {
  protected:
    void SetUp() override { ResetStatics(); }
    void TearDown() override {
        m_world.reset();
        ResetStatics();
    }
    // A fresh world and fresh statics, for the next case of a table.
    void Restart() {
        m_world.reset();
        ResetStatics();
        sdk = nullptr;
        m_world = std::make_unique<engine::World>();
    }
    engine::World& world() { return *m_world; }
    virtual void ResetStatics() {
        DataGame::ResetStatics();
        game::SelectionCar::ResetStatics();
        game::escolhercarro::ResetStatics();
        game::ControlAd::visualizacaoreward = false;
    }

    Ref<SceneObject> Object(std::string name, bool active = true) {
        SceneObject& o = world().CreateObject(std::move(name));
        o.SetActive(active);
        return o;
    }
    ObjectList Objects(const std::string& prefix, int count, bool active = true) {
        ObjectList list;
        for (int i = 0; i < count; ++i)
            list.push_back(Object(prefix + std::to_string(i), active));
        return list;
    }
    template <class T>
    T& Add(std::string name) {
        return world().CreateObject(std::move(name)).AddComponent<T>();
    }
    Ref<engine::Button> Button(std::string name) { return Add<engine::Button>(std::move(name)); }
    Ref<engine::Text> Text(std::string name) { return Add<engine::Text>(std::move(name)); }
    Ref<engine::Canvas> Canvas(std::string name) { return Add<engine::Canvas>(std::move(name)); }

    // The store of the game state, loading stored settings on its first frame.
    void AddDataStore() {
        SceneObject& o = world().CreateObject("data");
        o.SetTag("DATA");
        o.AddComponent<DataGame>();
    }
    // The reward adapter over an ad manager. With ads disabled a reward is paid at once.
    game::ControlAd& AddAds(bool disableAds = true) {
        engine::ads::LocalAdsSettings s;
        s.loadLatencySeconds = 0.1f;
        s.fullScreenSeconds = 1.0f;
        s.callbacksFromAnotherThread = false;
        auto owned = std::make_unique<engine::ads::LocalAdsSdk>(s);
        sdk = owned.get();
        engine::ads::InstallSdk(std::move(owned));
        SceneObject& o = world().CreateObject("ads");
        o.SetActive(false);
        o.AddComponent<game::AdManager>().disableAds = disableAds;
        o.SetActive(true);
        return Add<game::ControlAd>("control ad");
    }

    void Frames(int count = 1) {
        for (int i = 0; i < count; ++i)
            world().Step(0.02f);
    }
    // A scene button bound to the operation by its registered name.
    static void Press(engine::Component& target, std::string_view op) {
        ASSERT_TRUE(engine::registry::CallOp(target, op)) << "no operation " << op;
    }
    static bool Shown(const Ref<SceneObject>& o) { return o->activeSelf(); }
    // Which entries of the list are shown, as a string of 0s and 1s ("0010").
    static std::string ShownEntries(const ObjectList& list) {
        std::string s;
        for (const Ref<SceneObject>& o : list)
            s += o->activeSelf() ? '1' : '0';
        return s;
    }
    static std::string OnlyEntry(int count, int shown) {
        std::string s(static_cast<std::size_t>(count), '0');
        if (shown >= 0 && shown < count) s[static_cast<std::size_t>(shown)] = '1';
        return s;
    }

    engine::ads::LocalAdsSdk* sdk = nullptr;

  private:
    std::unique_ptr<engine::World> m_world = std::make_unique<engine::World>();
};

}  // namespace store_test
