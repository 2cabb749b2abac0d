#pragma once
// The menu's links to the maker's pages: a video channel, two social profiles and the support
// form. The addresses are game settings ("links.*"), opened in the system browser.

#include "engine/core/component.hpp"
#include "engine/core/registration.hpp"

namespace game {

class webbuton : public engine::Behaviour {
  public:
    void btnYT();
    void btnInsta();
    void btntiktok();
    void btnsuporte();

    static void Describe(engine::TypeBuilder<webbuton>& t);
};

}  // namespace game
