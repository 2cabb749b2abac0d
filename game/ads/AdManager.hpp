#pragma once
// The one process-wide owner of the game's ads: a banner at the top of the screen, a full-screen
// interstitial and a rewarded ad whose completion runs the caller's action. It lives on an object
// of the first scene that holds it, survives every load, and is reached through `Dev`. SDK
// callbacks may come from another thread: each is handed to the main thread before it touches
// a field.

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/ads/ads_sdk.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_manager.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class AdManager : public engine::Behaviour {
  public:
    static engine::Ref<AdManager> Dev;

    // Ad unit ids and the interstitial's keyword: game settings, read on creation.
    std::string bannerID;
    std::string interstitialID;
    std::string rewardedID;
    std::string interstitialKeyword;

    std::shared_ptr<engine::ads::BannerView> bannerAd;
    std::shared_ptr<engine::ads::InterstitialAd> interstitialAd;
    std::shared_ptr<engine::ads::RewardedAd> rewardedAd;

    bool useBanner = false;
    bool disableAds = false;
    int scenee = 0;  // build index for which the scene-change path last made a banner

    void Awake() override;
    void Start() override;

    void BannerView();
    void HideBanner(bool hide);
    void DestroyBannerAd();
    void ShowRewardedAd(std::function<void()> action);
    void ShowInterstitial();
    void OpenAdInspector();

    static void Describe(engine::TypeBuilder<AdManager>& t);

  private:
    void LoadRewardedAd();
    void LoadInterstitialAd();
    engine::Routine Wait(float time, std::function<void()> action);
    engine::ads::AdRequest CreateAdRequest() const;
    void LoadScene(engine::Scene scene, engine::LoadSceneMode mode);
    // Wraps an SDK callback so that its body runs on the main thread, and only while this
    // manager exists.
    template <class... Args>
    std::function<void(Args...)> OnMainThread(
        std::type_identity_t<std::function<void(AdManager&, Args...)>> body);

    bool m_duplicate = false;
};

}  // namespace game
