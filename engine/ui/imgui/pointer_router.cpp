/*
 * Turns touches, the mouse or a scripted pointer into presses on interface elements. QueueTouches
 * only records what happened; FeedImGui passes the primary pointer to ImGui, and Dispatch later
 * delivers it from ImGui's state and the further fingers from their own slots. The primary finger
 * thus goes through ImGui, while the others never touch its input.
 */
#include "engine/ui/imgui/pointer_router.hpp"

#include <imgui.h>

#include "engine/core/world.hpp"

namespace engine::imgui {

using platform::TouchEvent;

// A lifted finger is no longer found, even while its release still waits in the slot.
PointerRouter::Finger* PointerRouter::FindFinger(int64_t id) {
    for (Finger& f : m_fingers)
        if (f.used && f.id == id) return &f;
    return nullptr;
}

PointerRouter::Finger& PointerRouter::NewFinger(int64_t id) {
    // A slot is free only once its release has been delivered; taking it earlier would lose that
    // pointer up.
    for (Finger& f : m_fingers)
        if (!f.used && !f.pointer.pressed() && !f.releaseAt) {
            f.id = id;
            f.used = true;
            f.pressAt.reset();
            return f;
        }
    // Pointer ids: 0 is the primary pointer, further fingers count up from 1.
    Finger& f = m_fingers.emplace_back();
    // The size is read after the slot was added, so the first further finger gets id 1.
    f.pointer = UiPointer(static_cast<int>(m_fingers.size()));
    f.id = id;
    f.used = true;
    return f;
}

void PointerRouter::QueueTouches(std::span<const TouchEvent> touches) {
    for (const TouchEvent& t : touches) {
        const bool primary = m_primaryFinger && *m_primaryFinger == t.finger;
        switch (t.phase) {
            case TouchEvent::Phase::Down:
                // While a scripted pointer is set, new fingers become further fingers instead of
                // the primary one.
                if (!m_primaryFinger && !m_scripted) {
                    m_primaryFinger = t.finger;
                    m_fingerPosition = t.position;
                    m_fingerFedDown = false;
                    m_fingerLifted = false;
                } else if (!primary) {
                    NewFinger(t.finger).pressAt = t.position;
                }
                break;
            case TouchEvent::Phase::Move:
                if (primary)
                    m_fingerPosition = t.position;
                else if (Finger* f = FindFinger(t.finger))
                    f->moveTo = t.position;
                break;
            case TouchEvent::Phase::Up:
                if (primary) {
                    m_fingerPosition = t.position;
                    // The finger stays primary until FeedImGui has reported the lift, so another
                    // finger landing before that gets its own slot.
                    m_fingerLifted = true;
                } else if (Finger* f = FindFinger(t.finger)) {
                    f->releaseAt = t.position;
                    // Frees the id at once, while releaseAt keeps the slot taken until Dispatch.
                    f->used = false;
                }
                break;
        }
    }
}

void PointerRouter::FeedImGui() {
    ImGuiIO& io = ImGui::GetIO();
    if (m_scripted) {
        io.MousePos = {m_scripted->position.x, m_scripted->position.y};
        io.MouseDown[0] = m_scripted->down;
        return;
    }
    // With no finger down, the mouse state from the SDL backend stands.
    if (!m_primaryFinger) return;
    io.MousePos = {m_fingerPosition.x, m_fingerPosition.y};
    // ImGui sees a finger down for at least one frame, even a tap that came up at once.
    if (m_fingerLifted && m_fingerFedDown) {
        io.MouseDown[0] = false;
        m_primaryFinger.reset();
        return;
    }
    io.MouseDown[0] = true;
    m_fingerFedDown = true;
}

std::optional<Vec2> PointerRouter::primaryPosition() const {
    // ImGui marks a missing mouse with an invalid position.
    if (!ImGui::IsMousePosValid()) return std::nullopt;
    const ImVec2 p = ImGui::GetIO().MousePos;
    return Vec2{p.x, p.y};
}

void PointerRouter::DispatchPrimary(World& world, const UiSpace& space, const PressCover& cover) {
    const ImGuiIO& io = ImGui::GetIO();
    const std::optional<Vec2> at = primaryPosition();
    if (io.MouseClicked[0] && at && !cover.Covers(*at))
        m_primary.Press(world, space.ToLayout(*at), space.layout);
    else if (io.MouseDown[0] && at)
        m_primary.Move(world, space.ToLayout(*at));
    // Releases are not checked against the cover, so a press begun before an ad appeared still
    // ends. Without a held handler there is nothing to release.
    if (io.MouseReleased[0] && m_primary.pressed()) {
        // A pointer that left the window releases over nothing: pointer up, no click.
        const Vec2 p = at ? space.ToLayout(*at) : Vec2{-1e9f, -1e9f};
        m_primary.Release(world, p, space.layout);
    }
}

void PointerRouter::Dispatch(World& world, const UiSpace& space, const PressCover& cover) {
    DispatchPrimary(world, space, cover);
    // Press, move and release go out in that order, so a whole tap can be delivered in one frame.
    // Of several moves only the last position is kept.
    for (Finger& f : m_fingers) {
        if (f.pressAt) {
            if (!cover.Covers(*f.pressAt))
                f.pointer.Press(world, space.ToLayout(*f.pressAt), space.layout);
            f.pressAt.reset();
        }
        if (f.moveTo) {
            f.pointer.Move(world, space.ToLayout(*f.moveTo));
            f.moveTo.reset();
        }
        if (f.releaseAt) {
            f.pointer.Release(world, space.ToLayout(*f.releaseAt), space.layout);
            f.releaseAt.reset();
        }
    }
}

}  // namespace engine::imgui
