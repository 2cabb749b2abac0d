// The world's services: the shared generator, keyboard input, quality levels, web addresses.

#include <gtest/gtest.h>

#include <set>

#include "engine/core/input.hpp"
#include "engine/core/log.hpp"
#include "engine/core/registration.hpp"
#include "engine/core/world.hpp"

namespace {

TEST(Random, RangesKeepTheirBoundsAndASeedRepeatsTheSequence) {
    engine::World world;
    engine::Random::Seed(42);
    std::set<int> ints;
    float lo = 1, hi = 0;
    for (int i = 0; i < 20000; ++i) {
        // The upper bound of the integer form is excluded: 0 to 38 gives the 38 values 0 to 37.
        // With 20000 draws each value comes up about 526 times, so missing one by chance is
        // practically impossible.
        ints.insert(engine::Random::Range(0, 38));
        const float f = engine::Random::Range(2.0f, 3.0f);
        lo = std::min(lo, f);
        hi = std::max(hi, f);
        // Unlike the integer form, the float form may return its upper bound.
        EXPECT_GE(f, 2.0f);
        EXPECT_LE(f, 3.0f);
    }
    EXPECT_EQ(ints.size(), 38u);
    EXPECT_EQ(*ints.begin(), 0);
    EXPECT_EQ(*ints.rbegin(), 37);
    EXPECT_EQ(engine::Random::Range(5, 5), 5) << "an empty range gives its lower bound";

    // Seeding again with the same number must restart the sequence, so the first draw after each
    // seed is equal.
    engine::Random::Seed(7);
    const int a = engine::Random::Range(0, 1000000);
    engine::Random::Seed(7);
    EXPECT_EQ(engine::Random::Range(0, 1000000), a);
}

// Adds the booleans up as 0 or 1, so each total is the number of frames in which the key was seen
// down or held.
class KeyWatcher : public engine::Behaviour {
  public:
    int downs = 0, held = 0;
    void Update() override {
        downs += engine::Input::GetKeyDown("e");
        held += engine::Input::GetKey("e");
    }
};

TEST(Input, AKeyGoesDownInExactlyOneFrame) {
    engine::World world;
    auto& w = world.CreateObject("w").AddComponent<KeyWatcher>();
    // A tap counts as one frame down and held. The two further steps must add nothing.
    engine::Input::TapKey("e");
    for (int i = 0; i < 3; ++i)
        world.Step(0.02f);
    EXPECT_EQ(w.downs, 1);
    EXPECT_EQ(w.held, 1);

    // The key now stays down for all three frames: one more press makes 2 downs, and three more
    // held frames make 1 + 3 = 4.
    engine::Input::SetKey(engine::Key::E, true);
    for (int i = 0; i < 3; ++i)
        world.Step(0.02f);
    EXPECT_EQ(w.downs, 2);
    EXPECT_EQ(w.held, 4);
    EXPECT_FALSE(engine::KeyFromName("no such key").has_value());
}

TEST(Quality, LevelsChangeOnlyToExistingIndices) {
    engine::World world;
    // Index 5 is used next, so with fewer than six levels the test stops here.
    ASSERT_GE(engine::QualitySettings::levels().size(), 6u);
    // Moves away from 0 first, so that reading 0 afterwards shows a real change.
    engine::QualitySettings::SetQualityLevel(5);
    engine::QualitySettings::SetQualityLevel(0);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0);
    // Starts after the valid changes, so the one line counted comes from the refused index.
    engine::LogCapture log;
    engine::QualitySettings::SetQualityLevel(6);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(log.lines().size(), 1u);
}

// The scheme is accepted in either case, but it must open the string and be followed by a host,
// and a space or line break anywhere refuses the address. A refusal returns false, logs one line
// and never calls the opener.
TEST(Application, OnlyWebAddressesReachTheOpener) {
    engine::World world;
    std::vector<std::string> opened;
    engine::Application::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    struct Case {
        const char* url;
        bool opens;
    };
    for (Case c :
         {Case{"https://www.youtube.com/@avenida", true}, Case{"HTTP://example.org/a?b=c", true},
          Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
          Case{"https://", false}, Case{"https://a.b/x y", false}, Case{"-https://x", false},
          Case{"https://x.org/\n--help", false}}) {
        engine::LogCapture log;
        EXPECT_EQ(engine::Application::OpenURL(c.url), c.opens) << c.url;
        EXPECT_EQ(log.lines().size(), c.opens ? 0u : 1u) << c.url;
    }
    EXPECT_EQ(opened.size(), 2u);
}

TEST(Application, ReachabilityComesFromTheProbe) {
    engine::World world;
    auto state = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    // The probe captures the variable by reference, so the second check shows that the probe is
    // asked again on each call and that no earlier answer is kept.
    engine::Application::SetReachabilityProbe([&] { return state; });
    EXPECT_EQ(engine::Application::internetReachability(), state);
    state = engine::NetworkReachability::NotReachable;
    EXPECT_EQ(engine::Application::internetReachability(),
              engine::NetworkReachability::NotReachable);
}

}  // namespace
