#pragma once
// The game's interface drawn through Dear ImGui over the 3D view: the canvases and their
// elements laid out in a 1280x720 space fitted to the window (ui_space.hpp), the local ads SDK's
// panels on top. The mouse, every finger and an optional scripted pointer reach the elements as
// pointer down / up and clicks. Its header names no ImGui or SDL type.

#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/platform/sdl/event_pump.hpp"
#include "engine/ui/imgui/pointer_router.hpp"
#include "engine/ui/imgui/ui_space.hpp"

namespace engine {
class World;
namespace platform {
class Window;
}
}  // namespace engine

namespace engine::imgui {

class ImGuiInterface {
  public:
    ImGuiInterface();
    ~ImGuiInterface();
    ImGuiInterface(const ImGuiInterface&) = delete;
    ImGuiInterface& operator=(const ImGuiInterface&) = delete;

    // Starts ImGui and its SDL and OpenGL backends on `window` (its context current).
    bool Init(platform::Window& window, std::string& error);

    // Every raw event of the window (the event pump's hook), and the frame's touches.
    void HandleEvent(const void* sdlEvent);
    void HandleTouches(std::span<const platform::TouchEvent> touches);
    // Replaces the primary pointer with a scripted one until called with nothing.
    void SetScriptedPointer(std::optional<ScriptedPointer> pointer);

    // One interface frame into the current framebuffer: pointer presses reach the elements,
    // then the canvases and the ad panels are drawn. A window taller than wide shows only a
    // notice to turn the phone, over everything, and holds the game paused
    // (PauseReason::Portrait) until it is landscape again: the game is never squeezed.
    void Frame(World& world);
    bool portrait() const { return m_portrait; }

    // True while a text field is being edited: keys belong to it, not to the game.
    bool wantsKeyboard() const;
    // The layout of the last frame (window points per interface unit, layout size).
    const UiSpace& space() const { return m_space; }
    // The full-screen ad's close button in the last frame (window points), if one was shown.
    std::optional<Rect> adCloseButton() const;

  private:
    struct Impl;
    void PaintTurnNotice();

    std::unique_ptr<Impl> m_impl;
    UiSpace m_space;
    bool m_portrait = false;
};

}  // namespace engine::imgui
