#pragma once
// The interface's font: the game's own DejaVu Sans (data/fonts/) baked large once, so texts of
// any size are drawn by shrinking it; ImGui's own font, with one error line, when it is missing.

#include <filesystem>

struct ImFont;

namespace engine::imgui {

// The size the font is baked at, in pixels.
inline constexpr float kBakedFontSize = 32.0f;
inline constexpr const char* kInterfaceFontName = "DejaVuSans.ttf";

// data/fonts/DejaVuSans.ttf in the project's data folder.
std::filesystem::path InterfaceFontFile();

// Adds the font to the current ImGui context's atlas and returns it.
ImFont* LoadInterfaceFont();
// The same from another file (a test's); a file that cannot be used gives the built-in font.
ImFont* LoadInterfaceFont(const std::filesystem::path& file);

}  // namespace engine::imgui
