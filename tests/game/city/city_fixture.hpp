#pragma once
// The city scene of the repository, loaded into a world of its own and stepped with the fixed
// 0.02 s step. Stored settings start as a returning player's: some money and the pickup owned.
// Error lines logged while the city loads and runs are collected for the tests to check. The ads
// SDK is a fresh local one whose answers come on the main thread.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/math.hpp"
#include "engine/core/world.hpp"

namespace city_test {

inline constexpr float kStartMoney = 5000;

class CityFixture : public ::testing::Test {
  protected:
    void SetUp() override;

    void Seconds(float seconds) { world.Advance(seconds, engine::World::kFixedDeltaTime); }
    // Any object of the scene by name, switched on or off (searches see active ones only).
    engine::SceneObject& Object(const std::string& name);
    template <class T>
    T& Get(const std::string& name) {
        T* c = Object(name).GetComponent<T>();
        if (!c) throw std::logic_error(name + " has no component of the type asked for");
        return *c;
    }
    bool Shown(const std::string& name) { return Object(name).activeInHierarchy(); }
    // Clicks a button of the interface; false when the button ignores the click (hidden).
    bool Click(const std::string& name);
    // A template of the scene by name.
    engine::SceneObject& Template(const std::string& name);
    // Walks the player up to the vehicle's door (its exit point) and presses the enter button.
    void GetIn(const std::string& car);
    // Puts the player's body at `at` facing `yawDegrees` (a scripted walk or drive).
    void Place(const std::string& name, engine::Vec3 at, float yawDegrees);
    // The car at the base of a zone (or any object), a little above the ground.
    void DriveTo(const std::string& car, const std::string& where, float yaw = 0);
    void WalkTo(const std::string& where);
    // Clicks, then lets a frame pass so the screens re-assert their state.
    void Press(const std::string& button);
    // The error lines logged so far, one per line.
    std::string Errors() const;

    engine::LogCapture log;
    engine::World world;
};

}  // namespace city_test
