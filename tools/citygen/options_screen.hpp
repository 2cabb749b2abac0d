#pragma once
// The options screen (the pause menu) that the menu and the city both carry: graphics, music and
// effects volume, the controls, the consent form, the banner switch, the developer's buttons and,
// in the city, the way back to the main menu. It lies over every other screen and takes the
// clicks while open.

#include <string>

#include "tools/citygen/scene_file.hpp"

namespace citygen {

struct OptionsPlace {
    // "#id/Menu" of the scene's scene loader; empty: no way back to the main menu (the menu).
    std::string menuLoader;
    // "#id/Dinheiro" for the developer's money button; empty: none.
    std::string money;
};

// Adds the object "options" (OptionsScreen and its own graficos2) and its canvas. Buttons open it
// with OpenOptions().
void BuildOptionsScreen(Scene& s, const OptionsPlace& place);
Json OpenOptions();

// The music of a scene: a looping tune on the music channel.
void BuildMusic(Scene& s);

}  // namespace citygen
