// The ad manager, the reward adapter and buttons, and the consent prompt, against the local ads
// SDK with its callbacks coming from its own thread.

#include <gtest/gtest.h>

#include <thread>

#include "engine/ads/local_ads_sdk.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/scene/game_settings.hpp"
#include "game/ads/AdManager.hpp"
#include "game/ads/ControlAd.hpp"
#include "game/ads/GDPRScript.hpp"
#include "game/ads/chamarbanner.hpp"
#include "game/ads/rewardbotao.hpp"
#include "game/state/DataGame.hpp"

namespace {

using engine::ads::AdFormat;
using engine::ads::LocalAdsSdk;
using game::AdManager;
using game::ControlAd;

// Fixture for the ad tests: a fresh world beside a newly installed local SDK that answers from its
// own thread. MakeManager adds an ad manager and Settle moves time on. Each frame first steps the
// world, then waits for the SDK's callbacks, so whatever they queue for the main thread runs in
// the next step. Rewards and Consent build on it with their own components.
class Ads : public ::testing::Test {
  protected:
    void SetUp() override {
        // These statics outlive a test, so they are cleared before and after each one; otherwise
        // money or a waiting reward would carry over.
        game::DataGame::ResetStatics();
        ControlAd::visualizacaoreward = false;
        engine::ads::LocalAdsSettings s;
        // At 0.02 s a frame, a load takes about 5 frames and a full-screen ad about 50; the waits
        // in the tests are chosen around these two figures.
        s.loadLatencySeconds = 0.1f;
        s.fullScreenSeconds = 1.0f;
        s.callbacksFromAnotherThread = true;
        auto owned = std::make_unique<LocalAdsSdk>(s);
        // The raw pointer is taken before the move, because ownership passes to InstallSdk and
        // `owned` is empty afterwards.
        sdk = owned.get();
        engine::ads::InstallSdk(std::move(owned));
    }
    void TearDown() override {
        game::DataGame::ResetStatics();
        ControlAd::visualizacaoreward = false;
    }

    AdManager& MakeManager(bool disableAds, bool useBanner = false) {
        engine::SceneObject& o = world.CreateObject("ads");
        // The object is inactive while the component is added, so both flags are set before the
        // manager becomes active and can read them.
        o.SetActive(false);
        auto& m = o.AddComponent<AdManager>();
        m.disableAds = disableAds;
        m.useBanner = useBanner;
        o.SetActive(true);
        return m;
    }
    // Steps frames, letting the SDK's thread finish each frame's callbacks, so tests are exact.
    void Settle(float seconds) {
        // Adding 0.5 rounds to the nearest whole frame, since a float division may land just under
        // it: 0.98 s gives 49.5, cut to 49 frames.
        for (int i = 0, n = static_cast<int>(seconds / 0.02f + 0.5f); i < n; ++i) {
            world.Step(0.02f);
            sdk->WaitForCallbacks();
        }
    }

    engine::World world;
    // Not owned; the installed SDK is held elsewhere.
    LocalAdsSdk* sdk = nullptr;
};

TEST_F(Ads, WithAdsDisabledARewardRunsAtOnceAndNothingElseHappens) {
    AdManager& m = MakeManager(true, true);
    Settle(1.0f);
    EXPECT_FALSE(sdk->initialized());
    EXPECT_EQ(sdk->loadRequests(AdFormat::Rewarded) + sdk->loadRequests(AdFormat::Interstitial), 0);
    int runs = 0;
    m.ShowRewardedAd([&] { ++runs; });
    EXPECT_EQ(runs, 1) << "inside the call";
    // Capturing starts only after the reward, so the empty log speaks for the interstitial request
    // alone.
    engine::LogCapture log;
    m.ShowInterstitial();
    Settle(2.0f);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(sdk->loadRequests(AdFormat::Interstitial), 0);
    m.BannerView();
    EXPECT_EQ(sdk->bannersCreated(), 1) << "a direct banner request still makes a banner";
}

TEST_F(Ads, AnEarnedRewardRunsOnceOnTheMainThreadBeforeTheNextLoad) {
    AdManager& m = MakeManager(false);
    Settle(0.5f);
    ASSERT_TRUE(m.rewardedAd && m.rewardedAd->CanShowAd());
    ASSERT_EQ(sdk->loadRequests(AdFormat::Rewarded), 1);

    const auto mainThread = std::this_thread::get_id();
    int runs = 0, loadsSeenByAction = -1;
    bool onMainThread = false;
    m.ShowRewardedAd([&] {
        ++runs;
        // Sampled inside the action: a count still at 1 proves the replacement load had not been
        // requested when the reward was paid.
        loadsSeenByAction = sdk->loadRequests(AdFormat::Rewarded);
        onMainThread = std::this_thread::get_id() == mainThread;
    });
    m.ShowRewardedAd([&] { ++runs; });  // the shown ad cannot be shown again
    Settle(0.98f);                      // the ad runs one second
    EXPECT_EQ(runs, 0);
    // The reward comes from the SDK's thread at the end of this frame; it waits for the next.
    world.Step(0.02f);
    sdk->WaitForCallbacks();
    EXPECT_EQ(runs, 0)
        << "a reward from another thread touches nothing before the main thread runs it";
    // Frame 51 after the show. The first 49 leave the ad running, the 50th brings the reward from
    // the SDK's thread, and this one runs the queued action.
    world.Step(0.02f);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(onMainThread);
    EXPECT_EQ(loadsSeenByAction, 1) << "the action runs before the spent ad is replaced";
    EXPECT_EQ(sdk->loadRequests(AdFormat::Rewarded), 2);
    m.ShowRewardedAd([&] { ++runs; });  // the replacement is still loading
    Settle(1.5f);
    EXPECT_EQ(runs, 1);
}

TEST_F(Ads, AClosedRewardedAdPaysNothingAndIsNotReplaced) {
    AdManager& m = MakeManager(false);
    Settle(0.5f);
    int runs = 0;
    m.ShowRewardedAd([&] { ++runs; });
    Settle(0.2f);
    // Closed 0.2 s into a one-second ad, before the reward is earned; the wait that follows is
    // long enough for a late reward or reload to show itself.
    sdk->CloseFullScreen();
    Settle(2.0f);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(sdk->loadRequests(AdFormat::Rewarded), 1);
}

// Timeline from the first request: the second comes at 0.4 s, the count is still 1 at 0.96 s, 2 at
// 1.02 s (first reload) and 3 at 1.42 s (the reload due at 1.4 s).
TEST_F(Ads, EveryInterstitialRequestReloadsOneSecondLater) {
    AdManager& m = MakeManager(false);
    Settle(0.5f);
    ASSERT_EQ(sdk->loadRequests(AdFormat::Interstitial), 1);
    engine::LogCapture log;
    m.ShowInterstitial();  // shown
    Settle(0.4f);
    m.ShowInterstitial();  // within the second: nothing left to show
    EXPECT_EQ(log.Count("Interstitial ad is not ready yet."), 1);
    Settle(0.56f);
    EXPECT_EQ(sdk->loadRequests(AdFormat::Interstitial), 1);
    Settle(0.06f);
    EXPECT_EQ(sdk->loadRequests(AdFormat::Interstitial), 2);
    Settle(0.4f);
    EXPECT_EQ(sdk->loadRequests(AdFormat::Interstitial), 3) << "two requests, two reloads";
}

TEST_F(Ads, AnInterstitialReplacedByALaterAnswerIsDestroyedFirst) {
    // Two show requests 0.2 s apart start two reloads; with slow answers both are in flight at
    // once, and the second answer replaces the ad the first one brought.
    sdk->settings().loadLatencySeconds = 0.5f;
    // Made after the latency is changed, so its first load also takes 0.5 s, hence the 0.6 s wait.
    // Shows at 0 and 0.2 s then reload at about 1.0 and 1.2 s, answered at about 1.5 and 1.7 s.
    AdManager& m = MakeManager(false);
    Settle(0.6f);
    m.ShowInterstitial();
    Settle(0.2f);
    m.ShowInterstitial();
    Settle(1.3f);  // the first reload is answered, the second still in flight
    ASSERT_EQ(sdk->loadRequests(AdFormat::Interstitial), 3);
    // A shared copy keeps the first ad alive after the manager drops it, so its state can still be
    // checked below.
    const std::shared_ptr<engine::ads::InterstitialAd> first = m.interstitialAd;
    ASSERT_TRUE(first && first->CanShowAd());
    Settle(0.4f);
    ASSERT_TRUE(m.interstitialAd);
    EXPECT_NE(m.interstitialAd, first);
    EXPECT_FALSE(first->CanShowAd()) << "the replaced interstitial was destroyed";
    EXPECT_TRUE(m.interstitialAd->CanShowAd());
}

TEST_F(Ads, FailedLoadsLogTheirLinesAndTheRewardedOneIsNotRetried) {
    sdk->settings().rewardedFill = 0;
    sdk->settings().interstitialFill = 0;
    sdk->settings().failureError = "No fill.";
    engine::LogCapture log;
    MakeManager(false);
    Settle(5.0f);
    // The two literals join with no space between them, so the text looked for is "RewardedAd
    // failed to loadNo fill."
    EXPECT_EQ(log.Count("RewardedAd failed to load"
                        "No fill."),
              1);
    EXPECT_EQ(log.Count("InterstitialAd failed to load"), 1);
    EXPECT_EQ(sdk->loadRequests(AdFormat::Rewarded), 1);
}

TEST_F(Ads, TheBannerFollowsChangesOfBuildIndexOnly) {
    world.scenes().list = {{"zero", "", 0}, {"three", "", 3}, {"five", "", 5}};
    // Each scene builds to nothing, so the loads need no scene files and only the build index, the
    // last value in the list, differs.
    world.scenes().preparer = [](const engine::SceneInfo&) -> std::optional<engine::SceneBuild> {
        return [](engine::World&) {};
    };
    MakeManager(false, true);
    Settle(0.1f);
    const int atStart = sdk->bannersCreated();
    EXPECT_EQ(atStart, 1);
    struct Case {
        const char* scene;
        int banners;
    };
    // Loading "zero" first adds no banner to the one from the start, and neither does the repeated
    // "five"; each real change of index adds one, ending at 4.
    for (Case c :
         {Case{"zero", 1}, Case{"three", 2}, Case{"five", 3}, Case{"five", 3}, Case{"zero", 4}}) {
        world.LoadSceneNow(c.scene);
        Settle(0.1f);
        EXPECT_EQ(sdk->bannersCreated(), c.banners) << c.scene;
    }
    // Gives the last banner time to finish loading, as the 0.1 s after each scene load is no
    // longer than the load latency.
    Settle(0.2f);
    EXPECT_TRUE(sdk->banner().has_value()) << "the last banner loaded and shows";
}

TEST_F(Ads, ASecondManagerRemovesItself) {
    AdManager& first = MakeManager(false);
    MakeManager(false);
    Settle(0.1f);
    EXPECT_EQ(AdManager::Dev.get(), &first);
    int holders = 0;
    world.ForEachObject(
        [&](engine::SceneObject& o) { holders += o.GetComponent<AdManager>() != nullptr; });
    EXPECT_EQ(holders, 1);
    EXPECT_EQ(sdk->loadRequests(AdFormat::Rewarded), 1) << "the duplicate loads nothing";
}

// Adds a manager with ads disabled and a ControlAd. Rewards then run inside the call, so these
// tests see how a reward reaches the buttons without any ad's timing.
class Rewards : public Ads {
  protected:
    // The base set-up goes first: it resets the statics and installs the SDK before the manager is
    // created.
    void SetUp() override {
        Ads::SetUp();
        MakeManager(true);
        control = &world.CreateObject("control").AddComponent<ControlAd>();
    }
    game::rewardbotao& MakeButton() {
        auto& b = world.CreateObject("button").AddComponent<game::rewardbotao>();
        b.anuncio = *control;
        return b;
    }
    ControlAd* control = nullptr;
};

TEST_F(Rewards, EachPressPaysFiveHundredInTheNextFrame) {
    auto& button = MakeButton();
    world.Step(0.02f);
    button.chamaranuncio();
    EXPECT_EQ(game::DataGame::Result, 0.0f);
    world.Step(0.02f);
    EXPECT_EQ(game::DataGame::Result, 500.0f);
    button.chamaranuncio();
    world.Step(0.02f);
    EXPECT_EQ(game::DataGame::Result, 1000.0f);
}

// A reward is one shared flag, not one per button: the first waiting button to see it takes it,
// giving 500 rather than 1000. Which button wins is left open.
TEST_F(Rewards, TwoWaitingButtonsAndOneRewardPayOnce) {
    auto& a = MakeButton();
    auto& b = MakeButton();
    world.Step(0.02f);
    a.clickbotao = b.clickbotao = true;  // both pressed while no ad was ready
    control->PremioCaller(0);            // a shop's reward
    world.Step(0.02f);
    EXPECT_EQ(game::DataGame::Result, 500.0f);
    EXPECT_NE(a.clickbotao, b.clickbotao) << "the other button keeps waiting";
}

TEST_F(Rewards, ARewardNobodyTakesLastsFiveSeconds) {
    world.Step(0.02f);
    engine::LogCapture log;
    control->PremioCaller(0);
    EXPECT_TRUE(ControlAd::visualizacaoreward);
    // 249 frames, one short of five seconds; the two frames after it cross the limit. The last six
    // seconds would reveal a second expiry, so the line must be logged just once.
    Settle(4.98f);
    EXPECT_TRUE(ControlAd::visualizacaoreward);
    Settle(0.04f);
    EXPECT_FALSE(ControlAd::visualizacaoreward);
    Settle(6.0f);
    EXPECT_EQ(log.Count("visualizador desativado"), 1);
}

TEST_F(Rewards, WithoutAManagerNothingHappens) {
    engine::Destroy(AdManager::Dev->gameObject());
    // Lets the destruction take effect before the callers look for a manager.
    world.Step(0.02f);
    control->PremioCaller(0);
    control->InterCaller();
    // With a manager, even one with ads disabled, a direct request makes a banner, so a count of 0
    // here comes from its absence.
    auto& banner = world.CreateObject("banner").AddComponent<game::chamarbanner>();
    (void)banner;
    Settle(0.1f);
    EXPECT_FALSE(ControlAd::visualizacaoreward);
    EXPECT_EQ(sdk->bannersCreated(), 0);
}

class Consent : public Ads {
  protected:
    // Needs no ad manager. Three seconds are 150 frames, ample for an update, a form load and a
    // second load at 0.1 s each.
    void Run() {
        world.CreateObject("gdpr").AddComponent<game::GDPRScript>();
        Settle(3.0f);
    }
};

TEST_F(Consent, AFailedUpdateLogsOneErrorAndLoadsNoForm) {
    sdk->settings().consentUpdateError = "Network error.";
    engine::LogCapture log;
    Run();
    // Asserted on the whole log, so an extra line of any level fails the test too.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Network error."));
    EXPECT_EQ(sdk->consentFormsShown(), 0);
    const auto& request = sdk->lastConsentRequest();
    EXPECT_EQ(request.debugSettings.geography, engine::ads::DebugGeography::EEA);
    EXPECT_FALSE(request.tagForUnderAgeOfConsent);
    EXPECT_EQ(request.debugSettings.testDeviceHashedIds.size(), 1u);
}

TEST_F(Consent, ARequiredFormIsShownAndDismissingItLoadsExactlyOneMore) {
    // Once dismissed, consent is obtained: the fresh form is kept without being shown.
    Run();
    EXPECT_EQ(sdk->consentFormsShown(), 1);
    EXPECT_EQ(sdk->consentFormLoads(), 2);
}

// Builds its own world and SDK inside the loop, so the second status starts with nothing left from
// the first. The form must be loaded and kept, yet never shown.
TEST(ConsentStatus, ObtainedOrNotRequiredKeepsTheFormUnshown) {
    for (auto status :
         {engine::ads::ConsentStatus::Obtained, engine::ads::ConsentStatus::NotRequired}) {
        engine::World world;
        engine::ads::LocalAdsSettings s;
        s.consentStatus = status;
        s.loadLatencySeconds = 0.1f;
        auto owned = std::make_unique<LocalAdsSdk>(s);
        LocalAdsSdk* sdk = owned.get();
        engine::ads::InstallSdk(std::move(owned));
        auto& gdpr = world.CreateObject("gdpr").AddComponent<game::GDPRScript>();
        for (int i = 0; i < 100; ++i) {
            world.Step(0.02f);
            sdk->WaitForCallbacks();
        }
        EXPECT_NE(gdpr._consentForm, nullptr);
        EXPECT_EQ(sdk->consentFormsShown(), 0);
    }
}

}  // namespace
