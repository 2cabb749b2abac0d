#pragma once
// The options screen, which is also the pause menu: graphics quality, music and effects volume,
// the controls, the ads consent form again, the banner on or off (where ads are on), the ads
// SDK's inspector (development builds only) and, in the city, the way back to the main menu,
// asked first. While it is open the game stands still (the world's menu pause) and the banner
// is hidden. Escape (a phone's back button) opens it, steps back from a page, and closes it.

#include <string>

#include "engine/core/array.hpp"
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"

namespace engine {
template <class T>
class TypeBuilder;
class Slider;
class Text;
}  // namespace engine

namespace game {

class OptionsScreen : public engine::Behaviour {
  public:
    // Stored settings: the two volumes (floats, 0 to 1) and the banner switch (1.0: off).
    static constexpr const char* kMusicKey = "volumeMusica";
    static constexpr const char* kEffectsKey = "volumeEfeitos";
    static constexpr const char* kBannerOffKey = "bannerDesligado";
    static constexpr float kDefaultMusic = 0.6f;
    static constexpr float kDefaultEffects = 1.0f;

    engine::Ref<engine::SceneObject> screen;        // everything of the screen, shown while open
    engine::Ref<engine::SceneObject> mainPage;      // the options themselves
    engine::Ref<engine::SceneObject> controlsPage;  // how to play
    engine::Ref<engine::SceneObject> leavePage;     // "back to the main menu?"
    engine::Ref<engine::Slider> musicSlider;
    engine::Ref<engine::Slider> effectsSlider;
    engine::Ref<engine::SceneObject> bannerRow;  // shown only while the ads are on
    engine::Ref<engine::SceneObject> bannerOnButton;
    engine::Ref<engine::SceneObject> bannerOffButton;
    engine::Ref<engine::SceneObject> adInspectorButton;  // shown with development.adInspector
    engine::Ref<engine::SceneObject> developerRow;       // shown with development.moneyKeys
    // The six graphics buttons' labels: the current level's is drawn in `markColour`.
    engine::Array<engine::Ref<engine::Text>> qualityLabels;
    engine::Color markColour{0.1f, 0.45f, 0.95f, 1.0f};
    engine::Color plainColour{0.08f, 0.09f, 0.11f, 1.0f};
    bool pauseWhileOpen = true;

    // After the ad manager's own start (its banner), so a stored "banner off" wins.
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Open();
    void Close();
    // Escape and the back button: closed -> open; a page -> the options; the options -> closed.
    void Back();
    void ShowControls();
    void ShowOptions();
    void AskLeave();
    void SetMusicVolume(float volume);
    void SetEffectsVolume(float volume);
    void BannerOn();
    void BannerOff();
    void ShowConsentForm();
    void OpenAdInspector();

    bool isOpen() const { return m_open; }

    static void Describe(engine::TypeBuilder<OptionsScreen>& t);

  private:
    void ShowPage(engine::SceneObject* page);
    void ShowBannerState();
    bool AdsOn() const;

    bool m_open = false;
};

}  // namespace game
