#pragma once
// Pointer presses on the interface: which element lies under a point, and delivery of pointer
// down / up to the components of that element (on-screen pedals override OnPointerDown and
// OnPointerUp). The desktop app and tests drive it the same way.
//
// The element under a point is the topmost raycast target containing it: canvases with a higher
// sort order above lower ones, later elements of a canvas above earlier ones. Its events go to
// the nearest object, from the element up to its canvas, that carries a component other than
// the passive UiRect, Text and Canvas (so a label inside a button hands its press to the button).

#include "engine/core/input.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"

namespace engine {

class World;

// The topmost raycast target under `point` (window pixels), or null.
SceneObject* UiElementAt(World& world, Vec2 point, Vec2 windowSize);
// The object that handles the events of element `hit` (see above); null when none does.
SceneObject* UiEventTarget(SceneObject& hit);

// Calls OnPointerDown / OnPointerUp on every enabled component of an active object.
void SendPointerDown(SceneObject& object, const PointerEvent& event);
void SendPointerUp(SceneObject& object, const PointerEvent& event);

// One pointer (the mouse or one finger). A press on the free part of the screen, where no
// element lies, drags the view instead: its moves go to the world's input as the look drag.
class UiPointer {
  public:
    explicit UiPointer(int pointerId = 0) : m_pointerId(pointerId) {}

    // A press at `point`: the element's handler gets pointer down. Returns the handler or null.
    SceneObject* Press(World& world, Vec2 point, Vec2 windowSize);
    // The pointer is now at `point` (interface units): a view drag adds the move to the input.
    void Move(World& world, Vec2 point);
    // The release: the pressed handler gets pointer up (wherever the pointer now is); when the
    // release is over the same handler, its button (if any) is clicked. True on a click.
    bool Release(World& world, Vec2 point, Vec2 windowSize);

    SceneObject* pressed() const { return m_pressed.get(); }
    bool draggingView() const { return m_draggingView; }

  private:
    int m_pointerId;
    Ref<SceneObject> m_pressed;
    bool m_draggingView = false;
    Vec2 m_lastPoint{0};
};

}  // namespace engine
