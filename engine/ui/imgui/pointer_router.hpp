#pragma once
// Where the interface's pointers come from and where their presses go. The primary pointer is
// the mouse, or the first finger on the screen, or a scripted pointer (tests, demos); it also
// drives ImGui's widgets. Every further finger is a pointer of its own, so two thumbs can hold
// two on-screen pedals. Presses and releases reach the elements through engine::UiPointer:
// pointer down / up on the element's handler, and a click when the release is over it.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/platform/sdl/event_pump.hpp"
#include "engine/ui/imgui/ui_space.hpp"
#include "engine/ui/ui_pointer.hpp"

namespace engine {
class World;
}

namespace engine::imgui {

// A pointer driven by code: where it is and whether it is pressed.
struct ScriptedPointer {
    Vec2 position{0};  // window points, origin top left
    bool down = false;
};

// What covers the interface this frame: presses there do not reach its elements.
struct PressCover {
    bool everything = false;   // a full-screen ad
    std::optional<Rect> rect;  // a banner, window points
    bool Covers(Vec2 p) const { return everything || (rect && rect->Contains(p)); }
};

class PointerRouter {
  public:
    void QueueTouches(std::span<const platform::TouchEvent> touches);
    void SetScripted(std::optional<ScriptedPointer> pointer) { m_scripted = pointer; }

    // Between the ImGui platform backend's new frame and ImGui's: puts the primary pointer
    // into ImGui's input when it is a finger or scripted.
    void FeedImGui();
    // After ImGui's new frame: presses (except where `cover` lies) and releases reach the
    // interface elements.
    void Dispatch(World& world, const UiSpace& space, const PressCover& cover);

    // The primary pointer this frame, window points; nothing when there is none.
    std::optional<Vec2> primaryPosition() const;
    // The handler the primary pointer holds pressed, or null.
    SceneObject* pressed() const { return m_primary.pressed(); }

  private:
    struct Finger {
        int64_t id = 0;
        UiPointer pointer{1};
        std::optional<Vec2> pressAt;
        std::optional<Vec2> moveTo;
        std::optional<Vec2> releaseAt;
        bool used = false;
    };
    void DispatchPrimary(World& world, const UiSpace& space, const PressCover& cover);
    Finger* FindFinger(int64_t id);
    Finger& NewFinger(int64_t id);

    std::optional<ScriptedPointer> m_scripted;
    // The finger that is the primary pointer.
    std::optional<int64_t> m_primaryFinger;
    Vec2 m_fingerPosition{0};
    bool m_fingerFedDown = false;  // ImGui has seen it down
    bool m_fingerLifted = false;   // it has come up
    UiPointer m_primary{0};
    std::vector<Finger> m_fingers;  // further fingers; slots are reused
};

}  // namespace engine::imgui
