#pragma once
// Our own ads SDK: it fills, fails and answers after a delay as its settings say, runs in game
// time, and can deliver its callbacks from a thread of its own, as a real network SDK does. The
// desktop app draws its banner and full-screen ads as interface panels (banner(), fullScreen());
// without a window a shown ad ends by itself after `fullScreenSeconds` (a rewarded ad then pays),
// or earlier when told to close (no reward).

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/ads/ads_sdk.hpp"
#include "engine/core/random.hpp"

namespace engine::ads {

struct LocalAdsSettings {
    float bannerFill = 1.0f;  // chance, 0 to 1, that a load fills
    float interstitialFill = 1.0f;
    float rewardedFill = 1.0f;
    float loadLatencySeconds = 0.5f;  // game seconds from a request to its answer
    std::string failureError = "No fill.";
    bool callbacksFromAnotherThread = true;
    ConsentStatus consentStatus = ConsentStatus::Required;
    bool consentFormAvailable = true;
    std::string consentUpdateError;  // empty: the update succeeds
    std::string consentFormLoadError;
    std::string adInspectorError;
    float fullScreenSeconds = 5.0f;  // how long a shown interstitial or rewarded ad runs
    uint64_t seed = 1;

    // The "adsSimulation" values of the game's settings.
    static LocalAdsSettings FromGameSettings();
};

enum class AdFormat { Banner, Interstitial, Rewarded };

class LocalAdsSdk final : public AdsSdk, public ConsentService {
  public:
    explicit LocalAdsSdk(LocalAdsSettings settings = {});
    ~LocalAdsSdk() override;

    // AdsSdk
    void Initialize(std::function<void()> done) override;
    std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size,
                                             AdPosition position) override;
    void LoadInterstitial(const std::string& unitId, const AdRequest& request,
                          InterstitialLoaded done) override;
    void LoadRewarded(const std::string& unitId, const AdRequest& request,
                      RewardedLoaded done) override;
    void OpenAdInspector(Completion closed) override;
    ConsentService& consent() override { return *this; }

    // ConsentService
    void RequestConsentInfoUpdate(const ConsentRequestParameters& params, Completion done) override;
    bool IsConsentFormAvailable() const override;
    void LoadConsentForm(ConsentFormLoaded done) override;
    ConsentStatus consentStatus() const override;

    // Advances the simulation to `gameSeconds`: answers due loads, ends full-screen ads.
    void Tick(double gameSeconds);
    // Blocks until every callback handed to the SDK's thread has run (tests, shutdown).
    void WaitForCallbacks();

    // What the app draws. A banner that is loaded, shown and not destroyed:
    struct BannerState {
        std::string unitId;
        AdSize size;
        AdPosition position;
    };
    std::optional<BannerState> banner() const;
    struct FullScreenState {
        AdFormat format;
        std::string unitId;
        double secondsLeft;
    };
    std::optional<FullScreenState> fullScreen() const;
    // The player closes the full-screen ad now: a rewarded ad closed early pays nothing.
    void CloseFullScreen();

    // What tests look at.
    bool initialized() const { return m_initialized; }
    int loadRequests(AdFormat format) const { return m_loadRequests[static_cast<int>(format)]; }
    int bannersCreated() const { return m_bannersCreated; }
    const LocalAdsSettings& settings() const { return m_settings; }
    LocalAdsSettings& settings() { return m_settings; }
    const ConsentRequestParameters& lastConsentRequest() const { return m_lastConsentRequest; }
    int consentFormsShown() const { return m_consentFormsShown; }
    int consentFormLoads() const { return m_consentFormLoads; }

  private:
    struct LocalBanner;
    struct LocalInterstitial;
    struct LocalRewarded;
    struct LocalForm;
    friend struct LocalBanner;
    friend struct LocalInterstitial;
    friend struct LocalRewarded;
    friend struct LocalForm;

    void After(double seconds, std::function<void()> fire);
    void Deliver(std::function<void()> callback);
    bool Fills(float chance);
    void ShowFullScreen(AdFormat format, const std::string& unitId,
                        std::function<void(Reward)> onReward);
    void WorkerLoop();

    LocalAdsSettings m_settings;
    Pcg32 m_random;
    double m_now = 0;
    uint64_t m_seq = 0;
    struct Pending {
        double due;
        uint64_t seq;
        std::function<void()> fire;
    };
    std::vector<Pending> m_pending;
    bool m_initialized = false;
    int m_loadRequests[3] = {0, 0, 0};
    int m_bannersCreated = 0;
    std::vector<std::weak_ptr<LocalBanner>> m_banners;
    struct Showing {
        AdFormat format;
        std::string unitId;
        double endsAt;
        std::function<void(Reward)> onReward;
    };
    std::optional<Showing> m_showing;
    ConsentStatus m_consentStatus;
    ConsentRequestParameters m_lastConsentRequest;
    int m_consentFormsShown = 0;
    int m_consentFormLoads = 0;

    // The SDK's own thread for callbacks.
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<std::function<void()>> m_work;
    bool m_busy = false;
    bool m_stop = false;
    std::thread m_worker;
};

// The current world's ads SDK: a LocalAdsSdk made from the game settings unless another was
// installed. The world ticks it at the end of every frame.
AdsSdk& Sdk();
// The current world's SDK if it is the local one (the app draws its ads), else null.
LocalAdsSdk* Local();
void InstallSdk(std::unique_ptr<AdsSdk> sdk);

}  // namespace engine::ads
