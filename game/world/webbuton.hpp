#pragma once
// The menu's links to the maker's pages: a video channel, two social profiles and the support
// form. The addresses are game settings ("links.*"), opened in the system browser. A link that
// cannot be opened (no browser on the machine) says so on screen in `linkNotice`, when set.

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/text.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class webbuton : public engine::Behaviour {
  public:
    void btnYT();
    void btnInsta();
    void btntiktok();
    void btnsuporte();

    engine::Ref<engine::Text> linkNotice;  // optional: what the player reads when a link fails

    static constexpr const char* kNoBrowser =
        "Este aparelho não tem navegador para abrir o link (falta o xdg-open)";

    static void Describe(engine::TypeBuilder<webbuton>& t);

  private:
    void OpenSetting(const char* key);
};

}  // namespace game
