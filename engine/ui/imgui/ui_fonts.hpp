#pragma once
// The interface's font: a scalable system font (DejaVu Sans where it is installed) baked large
// once, so texts of any size are drawn by shrinking it; ImGui's own font where none is found.

struct ImFont;

namespace engine::imgui {

// The size the font is baked at, in pixels.
inline constexpr float kBakedFontSize = 32.0f;

// Adds the font to the current ImGui context's atlas and returns it.
ImFont* LoadInterfaceFont();

}  // namespace engine::imgui
