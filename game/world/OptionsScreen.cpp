/*
 * Runs a paged overlay around one open flag, which governs the pause and the per-frame refresh.
 * Start applies the stored settings and leaves the screen closed; Open and Close then change the
 * flag, the pause and the banner together, and Back chooses between them. Volume and banner
 * choices are stored as they are made, so the next Start finds them. The ad manager is looked up
 * at each use, and the ad steps are skipped when there is none.
 */
#include "game/world/OptionsScreen.hpp"

#include "engine/audio/audio_system.hpp"
#include "engine/core/input.hpp"
#include "engine/core/log.hpp"
#include "engine/core/quality.hpp"
#include "engine/core/registration.hpp"
#include "engine/core/world.hpp"
#include "engine/scene/game_settings.hpp"
#include "engine/settings/stored_settings.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "game/ads/AdManager.hpp"
#include "game/ads/GDPRScript.hpp"

namespace game {

void OptionsScreen::Describe(engine::TypeBuilder<OptionsScreen>& t) {
    t.Summary(
        "The options screen and pause menu: graphics, volumes, controls, ads privacy, banner, and "
        "the way back to the main menu.");
    t.Field("screen", &OptionsScreen::screen)
        .Field("mainPage", &OptionsScreen::mainPage)
        .Field("controlsPage", &OptionsScreen::controlsPage)
        .Field("leavePage", &OptionsScreen::leavePage)
        .Field("musicSlider", &OptionsScreen::musicSlider)
        .Field("effectsSlider", &OptionsScreen::effectsSlider)
        .Field("bannerRow", &OptionsScreen::bannerRow)
        .Field("bannerOnButton", &OptionsScreen::bannerOnButton)
        .Field("bannerOffButton", &OptionsScreen::bannerOffButton)
        .Field("adInspectorButton", &OptionsScreen::adInspectorButton)
        .Field("developerRow", &OptionsScreen::developerRow)
        .Field("qualityLabels", &OptionsScreen::qualityLabels)
        .Field("markColour", &OptionsScreen::markColour)
        .Field("plainColour", &OptionsScreen::plainColour)
        .Field("pauseWhileOpen", &OptionsScreen::pauseWhileOpen)
        .Op("Open", &OptionsScreen::Open)
        .Op("Close", &OptionsScreen::Close)
        .Op("Back", &OptionsScreen::Back)
        .CalledBy("Escape and a phone's back button, from its own per-frame step")
        .Op("ShowControls", &OptionsScreen::ShowControls)
        .Op("ShowOptions", &OptionsScreen::ShowOptions)
        .Op("AskLeave", &OptionsScreen::AskLeave)
        .Op("SetMusicVolume", &OptionsScreen::SetMusicVolume)
        .Op("SetEffectsVolume", &OptionsScreen::SetEffectsVolume)
        .Op("BannerOn", &OptionsScreen::BannerOn)
        .Op("BannerOff", &OptionsScreen::BannerOff)
        .Op("ShowConsentForm", &OptionsScreen::ShowConsentForm)
        .Op("OpenAdInspector", &OptionsScreen::OpenAdInspector)
        .StartOrder(100);
}

namespace {
const engine::Registration<OptionsScreen> kOptionsScreen("OptionsScreen");
}  // namespace

namespace {

// HasKey tells a volume stored as 0 from one never stored: a muted 0 stays 0, while a missing
// music key gives 0.6.
float StoredVolume(const char* key, float fallback) {
    return engine::StoredSettings::HasKey(key) ? engine::StoredSettings::GetFloat(key) : fallback;
}

// An unset reference is skipped, so a scene can leave out optional rows and buttons.
void Show(engine::Ref<engine::SceneObject>& object, bool on) {
    if (object) object->SetActive(on);
}

}  // namespace

void OptionsScreen::Start() {
    // The stored volumes, on the sound and on the sliders (without calling their listeners).
    const float music = StoredVolume(kMusicKey, kDefaultMusic);
    const float effects = StoredVolume(kEffectsKey, kDefaultEffects);
    auto& audio = engine::AudioSystem::Of(engine::World::Current());
    audio.SetChannelVolume(engine::AudioChannel::Music, music);
    audio.SetChannelVolume(engine::AudioChannel::Effects, effects);
    if (musicSlider) musicSlider->SetValueWithoutNotify(music);
    if (effectsSlider) effectsSlider->SetValueWithoutNotify(effects);

    // Only exactly 1.0 counts as off; BannerOff writes that value and BannerOn writes 0.0.
    if (engine::StoredSettings::GetFloat(kBannerOffKey) == 1.0f)
        if (AdManager* ads = AdManager::Dev.get()) ads->DestroyBannerAd();
    Show(adInspectorButton, engine::GameSettings::GetBool("development.adInspector"));
    Show(developerRow, engine::GameSettings::GetBool("development.moneyKeys"));
    // Cleared directly and not through Close, which would also tell the ad manager to unhide the
    // banner.
    m_open = false;
    Show(screen, false);
}

void OptionsScreen::Update() {
    // Read before the open test, because Escape must also work while the screen is closed.
    if (engine::Input::GetKeyDown(engine::Key::Escape)) Back();
    if (!m_open) return;
    // The level is read again each frame, so a change made elsewhere shows too. Label i stands for
    // level i: at level 2 the third label gets markColour and the rest plainColour.
    const int current = engine::QualitySettings::GetQualityLevel();
    for (int i = 0; i < qualityLabels.size(); ++i)
        if (engine::Text* label = qualityLabels[i].get())
            label->color = i == current ? markColour : plainColour;
    ShowBannerState();
}

void OptionsScreen::OnDestroy() {
    // Leaving the scene with the screen open must not leave the next scene standing still.
    if (m_open && pauseWhileOpen)
        if (engine::World* w = engine::World::TryCurrent())
            w->SetPaused(engine::PauseReason::Menu, false);
}

// Calling this while already open requests no second pause but does return to the main page. The
// pause test needs the old flag, so it comes before m_open is set.
void OptionsScreen::Open() {
    if (!m_open && pauseWhileOpen)
        engine::World::Current().SetPaused(engine::PauseReason::Menu, true);
    m_open = true;
    Show(screen, true);
    ShowPage(mainPage.get());
    ShowBannerState();
    // The banner sits at the top of the screen, over the options.
    if (AdManager* ads = AdManager::Dev.get()) ads->HideBanner(true);
}

// The pause is lifted only if the screen was open, so a stray call leaves the menu pause alone;
// the flag must be read before it is cleared. The banner is unhidden either way.
void OptionsScreen::Close() {
    if (m_open && pauseWhileOpen)
        engine::World::Current().SetPaused(engine::PauseReason::Menu, false);
    m_open = false;
    Show(screen, false);
    if (AdManager* ads = AdManager::Dev.get()) ads->HideBanner(false);
}

// From the controls page, the first call returns to the options and the second closes the screen.
// With no mainPage set, an open screen closes at once.
void OptionsScreen::Back() {
    if (!m_open)
        Open();
    else if (mainPage && !mainPage->activeSelf())
        ShowOptions();
    else
        Close();
}

// Turns on the requested page and turns off the others, so at most one shows. A null page turns
// off every page that is set.
void OptionsScreen::ShowPage(engine::SceneObject* page) {
    for (engine::Ref<engine::SceneObject>* p : {&mainPage, &controlsPage, &leavePage})
        if (engine::SceneObject* o = p->get()) o->SetActive(o == page);
}

void OptionsScreen::ShowControls() {
    ShowPage(controlsPage.get());
}

void OptionsScreen::ShowOptions() {
    ShowPage(mainPage.get());
}

void OptionsScreen::AskLeave() {
    ShowPage(leavePage.get());
}

void OptionsScreen::SetMusicVolume(float volume) {
    engine::AudioSystem::Of(engine::World::Current())
        .SetChannelVolume(engine::AudioChannel::Music, volume);
    // Only the stored copy is clamped here: a volume of 1.2 is saved as 1.0.
    engine::StoredSettings::SetFloat(kMusicKey, std::clamp(volume, 0.0f, 1.0f));
}

void OptionsScreen::SetEffectsVolume(float volume) {
    engine::AudioSystem::Of(engine::World::Current())
        .SetChannelVolume(engine::AudioChannel::Effects, volume);
    engine::StoredSettings::SetFloat(kEffectsKey, std::clamp(volume, 0.0f, 1.0f));
}

bool OptionsScreen::AdsOn() const {
    const AdManager* ads = AdManager::Dev.get();
    return ads && !ads->disableAds;
}

void OptionsScreen::ShowBannerState() {
    const bool off = engine::StoredSettings::GetFloat(kBannerOffKey) == 1.0f;
    Show(bannerRow, AdsOn());
    Show(bannerOnButton, off);
    Show(bannerOffButton, !off);
}

// The choice is stored even when ads are disabled or there is no manager. A banner is created only
// if none exists, and passing m_open keeps it hidden behind the open screen until Close.
void OptionsScreen::BannerOn() {
    engine::StoredSettings::SetFloat(kBannerOffKey, 0.0f);
    if (AdManager* ads = AdManager::Dev.get(); ads && !ads->disableAds) {
        if (!ads->bannerAd) ads->BannerView();
        ads->HideBanner(m_open);
    }
    ShowBannerState();
}

void OptionsScreen::BannerOff() {
    engine::StoredSettings::SetFloat(kBannerOffKey, 1.0f);
    if (AdManager* ads = AdManager::Dev.get()) ads->DestroyBannerAd();
    ShowBannerState();
}

void OptionsScreen::ShowConsentForm() {
    // The consent prompt lives beside the ad manager, on the first scene's surviving object.
    if (GDPRScript* consent = engine::World::Current().FindObjectOfType<GDPRScript>())
        consent->ShowFormAgain();
    else
        engine::Log::Info("OptionsScreen: no consent prompt in the game; nothing to show");
}

void OptionsScreen::OpenAdInspector() {
    // Tested here as well as in Start, since hiding the button does not stop this operation from
    // being called another way.
    if (!engine::GameSettings::GetBool("development.adInspector")) return;
    if (AdManager* ads = AdManager::Dev.get()) ads->OpenAdInspector();
}

}  // namespace game
