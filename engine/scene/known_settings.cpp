// The keys of config/settings.json and what each holds.

#include "engine/scene/game_settings.hpp"

namespace engine {
namespace {

// The order matters: a Choice setting is read as its index here, so "unknown" is 0 and "obtained"
// is 3. Adding a name anywhere but at the end changes the number of those after it.
constexpr std::string_view kConsentStatus[] = {"unknown", "notRequired", "required", "obtained"};

// Each row is a dotted key, its kind and, where needed, its range and choices. Rows that give no
// range leave both bounds at 0, which has no meaning for kinds other than Int and Float. The
// consent status row writes two zeros only to reach the choices field behind them.
constexpr SettingSpec kSpecs[] = {
    {"ads.bannerUnitId", SettingKind::AdUnitId},
    {"ads.interstitialUnitId", SettingKind::AdUnitId},
    {"ads.rewardedUnitId", SettingKind::AdUnitId},
    {"ads.interstitialKeyword", SettingKind::String},
    {"ads.consentTestDeviceId", SettingKind::DeviceId},
    {"links.videoChannel", SettingKind::WebAddress},
    {"links.instagram", SettingKind::WebAddress},
    {"links.tiktok", SettingKind::WebAddress},
    {"links.supportForm", SettingKind::WebAddress},
    {"bonusCode", SettingKind::Secret},
    {"graphics.qualityLevels", SettingKind::QualityLevels},
    {"graphics.defaultQualityLevel", SettingKind::Int, 0, 63},
    {"adsSimulation.fillProbability.banner", SettingKind::Float, 0, 1},
    {"adsSimulation.fillProbability.interstitial", SettingKind::Float, 0, 1},
    {"adsSimulation.fillProbability.rewarded", SettingKind::Float, 0, 1},
    {"adsSimulation.loadLatencySeconds", SettingKind::Float, 0, 600},
    {"adsSimulation.failureError", SettingKind::String},
    {"adsSimulation.callbacksFromAnotherThread", SettingKind::Bool},
    {"adsSimulation.consentStatus", SettingKind::Choice, 0, 0, kConsentStatus},
    {"adsSimulation.consentFormAvailable", SettingKind::Bool},
    {"adsSimulation.rewardedAdSeconds", SettingKind::Float, 0, 600},
    {"controls.fullScreenKey", SettingKind::String},
    {"controls.gamepadDeadZone", SettingKind::Float, 0, 0.9f},
    {"controls.gamepad.a", SettingKind::String},
    {"controls.gamepad.b", SettingKind::String},
    {"controls.gamepad.x", SettingKind::String},
    {"controls.gamepad.y", SettingKind::String},
    {"controls.gamepad.back", SettingKind::String},
    {"controls.gamepad.start", SettingKind::String},
    {"controls.gamepad.leftShoulder", SettingKind::String},
    {"controls.gamepad.rightShoulder", SettingKind::String},
    {"interface.safeArea.left", SettingKind::Float, 0, 200},
    {"interface.safeArea.top", SettingKind::Float, 0, 200},
    {"interface.safeArea.right", SettingKind::Float, 0, 200},
    {"interface.safeArea.bottom", SettingKind::Float, 0, 200},
    {"development.moneyKeys", SettingKind::Bool},
    {"development.adInspector", SettingKind::Bool},
    {"development.debugOverlay", SettingKind::Bool},
};

}  // namespace

// The span points into a constant table that lives as long as the program, so callers may keep it.
std::span<const SettingSpec> SettingSpecs() {
    return kSpecs;
}

// Compares the whole dotted key, case included: "ads.bannerUnitID" finds nothing and gives null,
// so callers must test the pointer. The first match wins, so a second row with the same key would
// never be reached.
const SettingSpec* FindSettingSpec(std::string_view key) {
    for (const SettingSpec& s : kSpecs)
        if (s.key == key) return &s;
    return nullptr;
}

}  // namespace engine
