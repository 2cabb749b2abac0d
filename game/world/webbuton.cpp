#include "game/world/webbuton.hpp"

#include <string>

#include "engine/core/application.hpp"
#include "engine/core/registration.hpp"
#include "engine/scene/game_settings.hpp"

namespace game {

void webbuton::Describe(engine::TypeBuilder<webbuton>& t) {
    t.Summary("Opens the maker's pages in the browser.");
    t.Field("linkNotice", &webbuton::linkNotice)
        .Op("btnYT", &webbuton::btnYT)
        .Op("btnInsta", &webbuton::btnInsta)
        .Op("btntiktok", &webbuton::btntiktok)
        .Op("btnsuporte", &webbuton::btnsuporte);
}

namespace {
const engine::Registration<webbuton> kwebbuton("webbuton");
}  // namespace

// The engine's opener takes http and https addresses only; anything else is one error line. A
// well-formed address that still does not open means there is no browser to open it in.
void webbuton::OpenSetting(const char* key) {
    const std::string& url = engine::GameSettings::GetString(key);
    if (engine::Application::OpenURL(url)) {
        if (linkNotice) linkNotice->text.clear();
        return;
    }
    if (linkNotice && engine::Application::IsWebAddress(url)) linkNotice->text = kNoBrowser;
}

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
