#include "game/world/webbuton.hpp"

#include <string_view>

#include "engine/core/application.hpp"
#include "engine/scene/game_settings.hpp"

namespace game {

void webbuton::Describe(engine::TypeBuilder<webbuton>& t) {
    t.Op("btnYT", &webbuton::btnYT)
        .Op("btnInsta", &webbuton::btnInsta)
        .Op("btntiktok", &webbuton::btntiktok)
        .Op("btnsuporte", &webbuton::btnsuporte);
}

static const engine::Registration<webbuton> kReg("webbuton");

namespace {
// The engine's opener takes http and https addresses only; anything else is one error line.
void OpenSetting(std::string_view key) {
    engine::Application::OpenURL(engine::GameSettings::GetString(key));
}
}  // namespace

void webbuton::btnYT() {
    OpenSetting("links.videoChannel");
}

void webbuton::btnInsta() {
    OpenSetting("links.instagram");
}

void webbuton::btntiktok() {
    OpenSetting("links.tiktok");
}

void webbuton::btnsuporte() {
    OpenSetting("links.supportForm");
}

}  // namespace game
