/*
 * Loads, shows and replaces the banner, interstitial and rewarded ads of one manager that outlives
 * scene changes. Awake claims Dev and reads the settings, then Start initializes the SDK and
 * requests the first ads. A load's answer passes through OnMainThread to the main thread, where
 * Hold stores the ad in its field for a later show call. Showing an ad leads to the next load:
 * after the reward for a rewarded ad, a second after the call for an interstitial. The disableAds
 * flag stops Start, the show calls and the banner change on scene load.
 */
#include "game/ads/AdManager.hpp"

#include "engine/ads/local_ads_sdk.hpp"
#include "engine/core/log.hpp"
#include "engine/core/registration.hpp"
#include "engine/core/world.hpp"
#include "engine/scene/game_settings.hpp"

namespace game {

engine::Ref<AdManager> AdManager::Dev;

namespace {
// The manager owns the handles it holds: one it replaces is destroyed first. Two loads can be
// in flight at once (two show requests close together), and either answer may come first.
template <class Ad>
void Hold(std::shared_ptr<Ad>& held, std::shared_ptr<Ad> fresh) {
    // The second test matters when both handles are the same ad: destroying it would leave the
    // field holding a dead one.
    if (held && held != fresh) held->Destroy();
    held = std::move(fresh);
}
}  // namespace

template <class... Args>
std::function<void(Args...)> AdManager::OnMainThread(
    std::type_identity_t<std::function<void(AdManager&, Args...)>> body) {
    // The queue and the Ref are taken when the request is made, so the returned callback only has
    // to post and never touches the manager on the SDK's thread.
    std::shared_ptr<engine::MainThreadQueue> queue = engine::World::Current().mainThreadQueue();
    engine::Ref<AdManager> self(this);
    return [queue, self, body = std::move(body)](Args... args) {
        queue->Post([self, body, args...] {
            // The Ref is resolved when the queued job runs, not when the SDK answers. If the
            // manager is gone by then, the body is dropped, and with it any reward action it
            // carries.
            if (AdManager* m = self.get()) body(*m, args...);
        });
    };
}

void AdManager::Awake() {
    // A second manager leaves before it touches Dev, the settings or the scene listener, so the
    // first keeps its ads and its place. The flag makes Start return too, in case it still runs on
    // the duplicate.
    if (AdManager* live = Dev.get(); live && live != this) {
        m_duplicate = true;
        engine::Destroy(gameObject());
        return;
    }
    Dev = this;
    bannerID = engine::GameSettings::GetString("ads.bannerUnitId");
    interstitialID = engine::GameSettings::GetString("ads.interstitialUnitId");
    rewardedID = engine::GameSettings::GetString("ads.rewardedUnitId");
    interstitialKeyword = engine::GameSettings::GetString("ads.interstitialKeyword");
    engine::DontDestroyOnLoad(gameObject());
    engine::SceneManager::sceneLoaded().AddListener(
        *this, [this](engine::Scene scene, engine::LoadSceneMode mode) { LoadScene(scene, mode); });
}

void AdManager::Start() {
    if (m_duplicate || disableAds) return;
    engine::ads::Sdk().Initialize([] {});
    LoadRewardedAd();
    LoadInterstitialAd();
    // This banner does not update scenee. If the first scene's build index differs from it, the
    // next load of a scene with another index than scenee still makes a new banner.
    if (useBanner) BannerView();
}

void AdManager::BannerView() {
    // Destroying the old banner first lets callers use this as a refresh: repeated calls replace
    // the banner and do not stack several.
    if (bannerAd) bannerAd->Destroy();
    bannerAd = engine::ads::Sdk().CreateBanner(bannerID, engine::ads::AdSize::Banner(),
                                               engine::ads::AdPosition::Top);
    bannerAd->LoadAd(engine::ads::AdRequest{});
}

void AdManager::HideBanner(bool hide) {
    if (disableAds || !bannerAd) return;
    if (hide)
        bannerAd->Hide();
    else
        bannerAd->Show();
}

void AdManager::DestroyBannerAd() {
    if (!bannerAd) return;
    bannerAd->Destroy();
    // With the handle cleared, HideBanner does nothing until BannerView makes a new banner.
    bannerAd.reset();
}

// With ads disabled the action runs at once, without an ad. With ads enabled but none ready, it is
// dropped without running, so a caller must not wait for it.
void AdManager::ShowRewardedAd(std::function<void()> action) {
    if (disableAds) {
        if (action) action();
        return;
    }
    if (!rewardedAd || !rewardedAd->CanShowAd()) return;
    rewardedAd->Show(OnMainThread<engine::ads::Reward>(
        [action = std::move(action)](AdManager& m, engine::ads::Reward) {
            // The action comes before the reload, which destroys the ad just shown. Both run from
            // the main thread's queue, not inside the SDK's callback.
            if (action) action();
            m.LoadRewardedAd();
        }));
}

void AdManager::ShowInterstitial() {
    if (disableAds) return;
    if (interstitialAd && interstitialAd->CanShowAd())
        interstitialAd->Show();
    else
        engine::Log::Error("Interstitial ad is not ready yet.");
    // LoadInterstitialAd destroys the held ad, so it waits a second and does not run in the same
    // call as Show. It is also scheduled when no ad was ready, which makes each show request the
    // retry after a failed load.
    StartRoutine(Wait(1.0f, [this] { LoadInterstitialAd(); }));
}

void AdManager::OpenAdInspector() {
    engine::Log::Info("Opening Ad inspector.");
    engine::ads::Sdk().OpenAdInspector(OnMainThread<std::optional<engine::ads::AdError>>(
        [](AdManager&, std::optional<engine::ads::AdError> error) {
            if (error)
                engine::Log::Info("Ad inspector failed to open with error: " + error->message);
            else
                engine::Log::Info("Ad inspector opened successfully.");
        }));
}

void AdManager::LoadRewardedAd() {
    // The old ad goes before the request, so while the load is in flight the field is empty and
    // ShowRewardedAd finds nothing to show.
    if (rewardedAd) {
        rewardedAd->Destroy();
        rewardedAd.reset();
    }
    using Ad = std::shared_ptr<engine::ads::RewardedAd>;
    using Error = std::optional<engine::ads::AdError>;
    engine::ads::Sdk().LoadRewarded(
        rewardedID, engine::ads::AdRequest{},
        OnMainThread<Ad, Error>([](AdManager& m, Ad ad, Error error) {
            if (!ad || error) {
                // Not retried: the player gets no rewarded ad until the next run.
                engine::Log::Error("RewardedAd failed to load" +
                                   (error ? error->message : std::string()));
                return;
            }
            Hold(m.rewardedAd, std::move(ad));
        }));
}

void AdManager::LoadInterstitialAd() {
    if (interstitialAd) {
        interstitialAd->Destroy();
        interstitialAd.reset();
    }
    using Ad = std::shared_ptr<engine::ads::InterstitialAd>;
    using Error = std::optional<engine::ads::AdError>;
    engine::ads::Sdk().LoadInterstitial(
        interstitialID, CreateAdRequest(),
        OnMainThread<Ad, Error>([](AdManager& m, Ad ad, Error error) {
            // A missing ad counts as a failure even without an error. The field is left as it is,
            // so an ad delivered by another load stays usable.
            if (!ad || error) {
                engine::Log::Error("InterstitialAd failed to load");
                return;
            }
            Hold(m.interstitialAd, std::move(ad));
        }));
}

// The action is taken by value: the coroutine's frame then owns it across the wait, after the
// caller's temporary is gone.
engine::Routine AdManager::Wait(float time, std::function<void()> action) {
    co_await engine::Wait(time);
    if (action) action();
}

engine::ads::AdRequest AdManager::CreateAdRequest() const {
    engine::ads::AdRequest request;
    // Only interstitial requests carry the keyword; the banner and rewarded loads pass a default
    // request.
    request.keywords.push_back(interstitialKeyword);
    return request;
}

void AdManager::LoadScene(engine::Scene scene, engine::LoadSceneMode) {
    // With scenee at 0, loading scene 2 makes a banner and stores 2; loading 2 again keeps that
    // banner, and going back to 0 makes another. While banners or ads are off, scenee keeps its
    // old value.
    if (scene.buildIndex != scenee && useBanner && !disableAds) {
        scenee = scene.buildIndex;
        BannerView();
    }
}

void AdManager::Describe(engine::TypeBuilder<AdManager>& t) {
    t.Summary(
        "The one ad manager of the game: banner, interstitial and rewarded ads through the ads "
        "SDK, reached through AdManager.Dev.");
    t.Field("useBanner", &AdManager::useBanner)
        .Field("disableAds", &AdManager::disableAds)
        .Field("scenee", &AdManager::scenee)
        .Op("BannerView", &AdManager::BannerView)
        .CalledBy(
            "the dealership's pick and chamarbanner, in code, through AdManager.Dev (a later "
            "scene's copy of the manager removes itself, so no scene binds it)")
        .Op("HideBanner", &AdManager::HideBanner)
        .CalledBy("the options screen, through AdManager.Dev, while it is open")
        .Op("DestroyBannerAd", &AdManager::DestroyBannerAd)
        .CalledBy("the options screen's banner switch, through AdManager.Dev")
        .Op("ShowInterstitial", &AdManager::ShowInterstitial)
        .CalledBy("ControlAd.InterCaller, through AdManager.Dev")
        .Op("OpenAdInspector", &AdManager::OpenAdInspector)
        .CalledBy(
            "the options screen's inspector button (development builds only), through "
            "AdManager.Dev");
}

namespace {
const engine::Registration<AdManager> kAdManager("AdManager");
}

}  // namespace game
