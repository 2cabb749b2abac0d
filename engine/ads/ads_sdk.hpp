#pragma once
// The mobile ads SDK role: start-up; banner, interstitial and rewarded ads loaded by ad unit id;
// can-show, show and destroy; reward and close callbacks; the ad inspector; the consent service.
// Callbacks may arrive on any thread: callers hand them to the main thread before they touch
// game state (World::mainThreadQueue()).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::ads {

struct AdError {
    std::string message;
};

// A load request: the SDK's default request has no keywords.
struct AdRequest {
    std::vector<std::string> keywords;
};

struct AdSize {
    int width = 320;
    int height = 50;
    static AdSize Banner() { return {320, 50}; }
};

enum class AdPosition { Top, Bottom };

struct Reward {
    std::string type;
    double amount = 0;
};

class BannerView {
  public:
    virtual ~BannerView() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
};

class InterstitialAd {
  public:
    virtual ~InterstitialAd() = default;
    // True for a loaded ad until it has been shown once (and not destroyed).
    virtual bool CanShowAd() const = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;
};

class RewardedAd {
  public:
    virtual ~RewardedAd() = default;
    virtual bool CanShowAd() const = 0;
    // `onReward` runs when the player has watched to the end; never when the ad is closed early.
    virtual void Show(std::function<void(Reward)> onReward) = 0;
    virtual void Destroy() = 0;
};

using InterstitialLoaded =
    std::function<void(std::shared_ptr<InterstitialAd>, std::optional<AdError>)>;
using RewardedLoaded = std::function<void(std::shared_ptr<RewardedAd>, std::optional<AdError>)>;
using Completion = std::function<void(std::optional<AdError>)>;

// Consent for personalised ads.
enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };
enum class DebugGeography { Disabled = 0, EEA = 1, NotEEA = 2 };

struct ConsentDebugSettings {
    DebugGeography geography = DebugGeography::Disabled;
    std::vector<std::string> testDeviceHashedIds;
};

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    ConsentDebugSettings debugSettings;
};

class ConsentForm {
  public:
    virtual ~ConsentForm() = default;
    virtual void Show(Completion onDismissed) = 0;
};

using ConsentFormLoaded = std::function<void(std::shared_ptr<ConsentForm>, std::optional<AdError>)>;

class ConsentService {
  public:
    virtual ~ConsentService() = default;
    virtual void RequestConsentInfoUpdate(const ConsentRequestParameters& params,
                                          Completion done) = 0;
    virtual bool IsConsentFormAvailable() const = 0;
    virtual void LoadConsentForm(ConsentFormLoaded done) = 0;
    virtual ConsentStatus consentStatus() const = 0;
};

class AdsSdk {
  public:
    virtual ~AdsSdk() = default;
    virtual void Initialize(std::function<void()> done) = 0;
    virtual std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size,
                                                     AdPosition position) = 0;
    virtual void LoadInterstitial(const std::string& unitId, const AdRequest& request,
                                  InterstitialLoaded done) = 0;
    virtual void LoadRewarded(const std::string& unitId, const AdRequest& request,
                              RewardedLoaded done) = 0;
    virtual void OpenAdInspector(Completion closed) = 0;
    virtual ConsentService& consent() = 0;
};

}  // namespace engine::ads
