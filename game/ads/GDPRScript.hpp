#pragma once
// The consent prompt: on its first frame it asks the ads SDK's consent service whether consent is
// needed and, when a form is available and consent is required, loads and shows it. Built with
// debug settings (the European Economic Area, one hashed test device from the game settings) on
// every run.

#include <memory>
#include <optional>

#include "engine/ads/ads_sdk.hpp"
#include "engine/core/component.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class GDPRScript : public engine::Behaviour {
  public:
    std::shared_ptr<engine::ads::ConsentForm> _consentForm;

    void Start() override;

    void OnConsentInfoUpdated(std::optional<engine::ads::AdError> error);
    void LoadConsentForm();
    void OnLoadConsentForm(std::shared_ptr<engine::ads::ConsentForm> form,
                           std::optional<engine::ads::AdError> error);
    void OnShowForm(std::optional<engine::ads::AdError> error);
    // The options screen's "consent form": shows the kept form whatever the consent status, so
    // the player can change the answer; with no form kept it says so in one line.
    void ShowFormAgain();

    static void Describe(engine::TypeBuilder<GDPRScript>& t);

  private:
    // Runs an SDK completion on the main thread, while this component exists.
    template <class... Args>
    std::function<void(Args...)> OnMainThread(void (GDPRScript::*handler)(Args...));
};

}  // namespace game
