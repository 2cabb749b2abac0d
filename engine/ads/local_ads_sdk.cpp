/*
 * Stands in for a real ads SDK inside the process, with fill chances, delays and errors taken from
 * settings. Requests do not answer at once: After queues them with a due time, and Tick, run at
 * each frame's end by the world's service, moves the clock and fires those due. Answers then pass
 * through Deliver, which runs the caller's callback in place or on a worker thread. The queue of
 * pending answers and the ad on screen have no lock and belong to the ticking thread; the mutex
 * guards just the worker's hand-over.
 */
#include "engine/ads/local_ads_sdk.hpp"

#include <algorithm>

#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "engine/scene/game_settings.hpp"

namespace engine::ads {

// ---- the ads handed out
// --------------------------------------------------------------------------

struct LocalAdsSdk::LocalBanner final : BannerView, std::enable_shared_from_this<LocalBanner> {
    // A plain pointer back to the SDK, which must therefore outlive any use of the ad.
    LocalAdsSdk* sdk;
    std::string unitId;
    AdSize size;
    AdPosition position;
    bool loaded = false;
    // True from the start, so a banner appears as soon as it has loaded, without a call to Show.
    bool visible = true;
    bool destroyed = false;

    void LoadAd(const AdRequest&) override {
        if (destroyed) return;
        sdk->m_loadRequests[static_cast<int>(AdFormat::Banner)]++;
        // The weak reference lets a banner die while its load is pending; the answer then does
        // nothing. A reload that finds no fill also clears an earlier success.
        std::weak_ptr<LocalBanner> self = shared_from_this();
        sdk->After(sdk->m_settings.loadLatencySeconds, [self, this_sdk = sdk] {
            if (auto b = self.lock())
                b->loaded = !b->destroyed && this_sdk->Fills(this_sdk->m_settings.bannerFill);
        });
    }
    void Show() override { visible = true; }
    void Hide() override { visible = false; }
    void Destroy() override { destroyed = true; }
};

// Created only once a load has succeeded, so it needs no loaded flag. It can be shown once;
// Destroy prevents a later Show but does not close an ad already on screen.
struct LocalAdsSdk::LocalInterstitial final : InterstitialAd {
    LocalAdsSdk* sdk;
    std::string unitId;
    bool shown = false;
    bool destroyed = false;

    bool CanShowAd() const override { return !shown && !destroyed; }
    void Show() override {
        if (!CanShowAd()) return;
        shown = true;
        sdk->ShowFullScreen(AdFormat::Interstitial, unitId, nullptr);
    }
    void Destroy() override { destroyed = true; }
};

struct LocalAdsSdk::LocalRewarded final : RewardedAd {
    LocalAdsSdk* sdk;
    std::string unitId;
    bool shown = false;
    bool destroyed = false;

    bool CanShowAd() const override { return !shown && !destroyed; }
    // A refused call drops onReward without running it.
    void Show(std::function<void(Reward)> onReward) override {
        if (!CanShowAd()) return;
        shown = true;
        sdk->ShowFullScreen(AdFormat::Rewarded, unitId, std::move(onReward));
    }
    void Destroy() override { destroyed = true; }
};

struct LocalAdsSdk::LocalForm final : ConsentForm {
    LocalAdsSdk* sdk;
    void Show(Completion onDismissed) override {
        sdk->m_consentFormsShown++;
        // The player answers the form at once; consent is then obtained.
        sdk->After(0, [s = sdk, done = std::move(onDismissed)] {
            // Set before the callback is delivered, so onDismissed already reads Obtained.
            s->m_consentStatus = ConsentStatus::Obtained;
            s->Deliver([done] { done(std::nullopt); });
        });
    }
};

// ---- the SDK
// -------------------------------------------------------------------------------------

LocalAdsSettings LocalAdsSettings::FromGameSettings() {
    LocalAdsSettings s;
    const GameSettingsTable& t = GameSettings::table();
    // A missing key keeps the default that the settings struct came with.
    auto number = [&](std::string_view key, float fallback) {
        return t.Has(key) ? t.GetFloat(key) : fallback;
    };
    s.bannerFill = number("adsSimulation.fillProbability.banner", s.bannerFill);
    s.interstitialFill = number("adsSimulation.fillProbability.interstitial", s.interstitialFill);
    s.rewardedFill = number("adsSimulation.fillProbability.rewarded", s.rewardedFill);
    s.loadLatencySeconds = number("adsSimulation.loadLatencySeconds", s.loadLatencySeconds);
    // Despite the key's name, this length applies to interstitials as well.
    s.fullScreenSeconds = number("adsSimulation.rewardedAdSeconds", s.fullScreenSeconds);
    if (t.Has("adsSimulation.failureError"))
        s.failureError = t.GetString("adsSimulation.failureError");
    if (t.Has("adsSimulation.callbacksFromAnotherThread"))
        s.callbacksFromAnotherThread = t.GetBool("adsSimulation.callbacksFromAnotherThread");
    if (t.Has("adsSimulation.consentFormAvailable"))
        s.consentFormAvailable = t.GetBool("adsSimulation.consentFormAvailable");
    if (t.Has("adsSimulation.consentStatus")) {
        // Choices, in order: unknown, notRequired, required, obtained.
        s.consentStatus =
            static_cast<ConsentStatus>(std::clamp(t.GetInt("adsSimulation.consentStatus"), 0, 3));
    }
    return s;
}

// The seed and the status are read from m_settings because the parameter has been moved from.
// Members are initialised in declaration order, so m_settings has to be declared before the other
// two.
LocalAdsSdk::LocalAdsSdk(LocalAdsSettings settings)
    : m_settings(std::move(settings)),
      m_random(m_settings.seed),
      m_consentStatus(m_settings.consentStatus) {}

// Callbacks already handed to the worker still run before the join returns; answers still in
// m_pending are dropped. It must not run on the worker itself, which cannot join its own thread.
LocalAdsSdk::~LocalAdsSdk() {
    {
        // Setting the flag under the lock keeps the worker from missing the wake-up between its
        // check and its sleep.
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    if (m_worker.joinable()) m_worker.join();
}

// Counts from the last Tick's time: at 10.0 a delay of 0.5 falls due at 10.5. Even a delay of 0
// waits for a Tick. The sequence number keeps equal due times in the order asked.
void LocalAdsSdk::After(double seconds, std::function<void()> fire) {
    m_pending.push_back({m_now + std::max(0.0, seconds), m_seq++, std::move(fire)});
}

// A chance of 0 does not fill, as the draw is not below 0, and 1 or more fills even on a draw of
// exactly 1. The draw comes first, so each call advances the random sequence whatever the chance.
bool LocalAdsSdk::Fills(float chance) {
    return m_random.Range(0.0f, 1.0f) < chance || chance >= 1.0f;
}

void LocalAdsSdk::Deliver(std::function<void()> callback) {
    if (!m_settings.callbacksFromAnotherThread) {
        callback();
        return;
    }
    {
        std::lock_guard lock(m_mutex);
        // The worker starts with the first callback that needs it.
        if (!m_worker.joinable()) m_worker = std::thread([this] { WorkerLoop(); });
        m_work.push_back(std::move(callback));
    }
    m_wake.notify_one();
}

void LocalAdsSdk::WorkerLoop() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [&] { return m_stop || !m_work.empty(); });
        // Stops only with an empty queue, so shutdown drains what was queued.
        if (m_work.empty() && m_stop) return;
        auto work = std::move(m_work.front());
        m_work.pop_front();
        // Marked busy under the same lock as the pop; otherwise WaitForCallbacks could see an
        // empty queue while a callback is still to run.
        m_busy = true;
        // Unlocked while the callback runs, so that others can queue work meanwhile.
        lock.unlock();
        work();
        lock.lock();
        m_busy = false;
        if (m_work.empty()) m_idle.notify_all();
    }
}

// Waits for callbacks already delivered to the worker, not for answers that still need a Tick.
// Called from a callback on the worker it would wait forever, since m_busy stays set until that
// callback returns.
void LocalAdsSdk::WaitForCallbacks() {
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [&] { return m_work.empty() && !m_busy; });
}

void LocalAdsSdk::Initialize(std::function<void()> done) {
    // Set at once, while done waits for the next Tick; done may be empty.
    m_initialized = true;
    After(0, [this, done = std::move(done)] {
        if (done) Deliver(done);
    });
}

std::shared_ptr<BannerView> LocalAdsSdk::CreateBanner(const std::string& unitId, AdSize size,
                                                      AdPosition position) {
    auto banner = std::make_shared<LocalBanner>();
    banner->sdk = this;
    banner->unitId = unitId;
    banner->size = size;
    banner->position = position;
    // The list holds weak references: the caller's pointer keeps the banner alive, and dropping it
    // takes the banner off the screen.
    m_banners.push_back(banner);
    m_bannersCreated++;
    return banner;
}

void LocalAdsSdk::LoadInterstitial(const std::string& unitId, const AdRequest&,
                                   InterstitialLoaded done) {
    m_loadRequests[static_cast<int>(AdFormat::Interstitial)]++;
    After(m_settings.loadLatencySeconds, [this, unitId, done = std::move(done)] {
        // The chance is drawn when the answer falls due, not when the load is asked for. The
        // callback gets either an ad or an error, and the other is empty.
        if (Fills(m_settings.interstitialFill)) {
            auto ad = std::make_shared<LocalInterstitial>();
            ad->sdk = this;
            ad->unitId = unitId;
            Deliver([done, ad] { done(ad, std::nullopt); });
        } else {
            Deliver([done, error = AdError{m_settings.failureError}] { done(nullptr, error); });
        }
    });
}

void LocalAdsSdk::LoadRewarded(const std::string& unitId, const AdRequest&, RewardedLoaded done) {
    m_loadRequests[static_cast<int>(AdFormat::Rewarded)]++;
    After(m_settings.loadLatencySeconds, [this, unitId, done = std::move(done)] {
        if (Fills(m_settings.rewardedFill)) {
            auto ad = std::make_shared<LocalRewarded>();
            ad->sdk = this;
            ad->unitId = unitId;
            Deliver([done, ad] { done(ad, std::nullopt); });
        } else {
            Deliver([done, error = AdError{m_settings.failureError}] { done(nullptr, error); });
        }
    });
}

void LocalAdsSdk::OpenAdInspector(Completion closed) {
    After(0, [this, closed = std::move(closed)] {
        std::optional<AdError> error;
        if (!m_settings.adInspectorError.empty()) error = AdError{m_settings.adInspectorError};
        Deliver([closed, error] { closed(error); });
    });
}

void LocalAdsSdk::RequestConsentInfoUpdate(const ConsentRequestParameters& params,
                                           Completion done) {
    // The parameters are only remembered; they do not influence the answer or the consent status.
    m_lastConsentRequest = params;
    After(m_settings.loadLatencySeconds, [this, done = std::move(done)] {
        std::optional<AdError> error;
        if (!m_settings.consentUpdateError.empty()) error = AdError{m_settings.consentUpdateError};
        Deliver([done, error] { done(error); });
    });
}

bool LocalAdsSdk::IsConsentFormAvailable() const {
    return m_settings.consentFormAvailable;
}

void LocalAdsSdk::LoadConsentForm(ConsentFormLoaded done) {
    m_consentFormLoads++;
    After(m_settings.loadLatencySeconds, [this, done = std::move(done)] {
        if (!m_settings.consentFormLoadError.empty()) {
            Deliver(
                [done, error = AdError{m_settings.consentFormLoadError}] { done(nullptr, error); });
            return;
        }
        auto form = std::make_shared<LocalForm>();
        form->sdk = this;
        Deliver([done, form] { done(form, std::nullopt); });
    });
}

ConsentStatus LocalAdsSdk::consentStatus() const {
    return m_consentStatus;
}

// Replaces an ad already on screen, whose reward callback is then lost. It keeps its own copy of
// the unit id, so the ad object may go away meanwhile.
void LocalAdsSdk::ShowFullScreen(AdFormat format, const std::string& unitId,
                                 std::function<void(Reward)> onReward) {
    m_showing = Showing{format, unitId, m_now + m_settings.fullScreenSeconds, std::move(onReward)};
}

// Closing early discards the reward callback unrun.
void LocalAdsSdk::CloseFullScreen() {
    m_showing.reset();
}

std::optional<LocalAdsSdk::BannerState> LocalAdsSdk::banner() const {
    // Newest first: of several banners that are loaded and visible, the last one created is
    // reported.
    for (auto it = m_banners.rbegin(); it != m_banners.rend(); ++it)
        if (auto b = it->lock())
            if (b->loaded && b->visible && !b->destroyed)
                return BannerState{b->unitId, b->size, b->position};
    return std::nullopt;
}

std::optional<LocalAdsSdk::FullScreenState> LocalAdsSdk::fullScreen() const {
    if (!m_showing) return std::nullopt;
    return FullScreenState{m_showing->format, m_showing->unitId,
                           std::max(0.0, m_showing->endsAt - m_now)};
}

void LocalAdsSdk::Tick(double gameSeconds) {
    m_now = gameSeconds;
    // Answers due now, in the order they were asked; an answer may ask again (that waits).
    std::stable_sort(m_pending.begin(), m_pending.end(), [](const Pending& a, const Pending& b) {
        return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
    // After the sort, the answers that are due form the front of the list.
    std::size_t due = 0;
    while (due < m_pending.size() && m_pending[due].due <= m_now)
        ++due;
    if (due > 0) {
        // Moved out before firing, because an answer may call After and grow m_pending, which
        // would invalidate iterators into it. Such new requests wait for the next Tick even with
        // no delay.
        std::vector<Pending> now(
            std::make_move_iterator(m_pending.begin()),
            std::make_move_iterator(m_pending.begin() + static_cast<long>(due)));
        m_pending.erase(m_pending.begin(), m_pending.begin() + static_cast<long>(due));
        for (auto& p : now)
            p.fire();
    }
    // Checked after the answers, so an ad that one of them has just opened with a length of 0 ends
    // in this same Tick.
    if (m_showing && m_now >= m_showing->endsAt) {
        Showing ended = std::move(*m_showing);
        // Cleared before the reward is paid, so the callback can open another ad without having it
        // wiped.
        m_showing.reset();
        if (ended.format == AdFormat::Rewarded && ended.onReward)
            Deliver([pay = std::move(ended.onReward)] { pay(Reward{"coins", 1}); });
    }
    std::erase_if(m_banners, [](const std::weak_ptr<LocalBanner>& w) { return w.expired(); });
}

// ---- the world's SDK
// -----------------------------------------------------------------------------

namespace {

// Holds one SDK per world. local points into sdk when that is the simulated one and is null
// otherwise, in which case FrameEnd does nothing.
class AdsService final : public System {
  public:
    std::unique_ptr<AdsSdk> sdk;
    LocalAdsSdk* local = nullptr;

    void FrameEnd() override {
        if (local) local->Tick(Time::timeAsDouble());
    }
};

AdsService& Service() {
    AdsService& s = World::Current().Service<AdsService>();
    // Made on first use, so an SDK installed earlier is kept and the game settings are read only
    // when needed.
    if (!s.sdk) {
        auto made = std::make_unique<LocalAdsSdk>(LocalAdsSettings::FromGameSettings());
        s.local = made.get();
        s.sdk = std::move(made);
    }
    return s;
}

}  // namespace

AdsSdk& Sdk() {
    return *Service().sdk;
}
LocalAdsSdk* Local() {
    return Service().local;
}

// Destroys the SDK held before, so references from Sdk() and Local() must not be kept across this
// call. After a null argument the next use makes a local SDK again.
void InstallSdk(std::unique_ptr<AdsSdk> sdk) {
    AdsService& s = World::Current().Service<AdsService>();
    // Taken before the move, which leaves the parameter null.
    s.local = dynamic_cast<LocalAdsSdk*>(sdk.get());
    s.sdk = std::move(sdk);
}

}  // namespace engine::ads
