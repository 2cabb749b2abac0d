#pragma once
// Draws the switched-on canvases through ImGui, in their drawing order, each element at its
// rectangle: a button's face (pressed, hovered or greyed when it ignores clicks), texts with their
// size, colour and alignment, text fields and sliders as ImGui widgets that the player edits
// (their changes go through InputField::Type / Backspace / EndEdit and Slider::UserSetValue, so
// a switched-off field or slider ignores them as it should). Colours are used as given, as
// screen colours.

#include <string>
#include <vector>

#include "engine/ui/imgui/ui_space.hpp"
#include "engine/ui/ui_cover.hpp"

struct ImFont;

namespace engine {
class World;
class SceneObject;
class Canvas;
class Button;
class Slider;
class InputField;
class Text;
}  // namespace engine

namespace engine::imgui {

class CanvasPainter {
  public:
    void SetFont(ImFont* font) { m_font = font; }

    // Inside an ImGui frame: one window over the whole display holding every canvas.
    // `hovered` is the element handler under the primary pointer and `pressed` the one it holds.
    void Paint(World& world, const UiSpace& space, const SceneObject* hovered,
               const SceneObject* pressed);

  private:
    void PaintTree(SceneObject& object, const Canvas& canvas);
    void PaintButton(const Button& button, Rect r);
    void PaintSlider(Slider& slider, Rect r, float fontPixels);
    void PaintInputField(InputField& field, Rect r, float fontPixels);
    void PaintText(const Text& text, Rect r, float canvasScale);

    ImFont* m_font = nullptr;
    UiSpace m_space;
    const SceneObject* m_hovered = nullptr;
    const SceneObject* m_pressed = nullptr;
    std::vector<Canvas*> m_canvases;  // reused
    UiCovers m_covers;                // what the panels hide this frame
    std::string m_edit;               // a text field's text while ImGui edits it
};

}  // namespace engine::imgui
