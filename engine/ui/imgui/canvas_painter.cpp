/*
 * Draws the world's canvases into one borderless ImGui window that fills the viewport, and feeds
 * slider and text input back to the components. Paint stores the frame's space, hovered object and
 * pressed object in members, sorts the canvases, finds the covered objects, then walks each
 * canvas's object tree. Buttons and texts are only drawn here, while sliders and input fields are
 * live ImGui widgets laid over their rectangles. A font must be set before such widgets or texts
 * are painted.
 */
#include "engine/ui/imgui/canvas_painter.hpp"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <string_view>

#include "engine/core/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_rect.hpp"

namespace engine::imgui {
namespace {

ImU32 Rgba(float r, float g, float b, float a = 1.0f) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(r, g, b, a));
}

ImU32 ToImGui(const Color& c) {
    return Rgba(c.r, c.g, c.b, c.a);
}

ImVec2 Min(Rect r) {
    return {r.x, r.y};
}
ImVec2 Max(Rect r) {
    return {r.x + r.width, r.y + r.height};
}

// Keeps the number of characters of a text field to its limit while ImGui edits it.
int LimitCharacters(ImGuiInputTextCallbackData* data) {
    const auto* field = static_cast<const InputField*>(data->UserData);
    if (field->characterLimit <= 0) return 0;
    const std::string_view text(data->Buf, static_cast<std::size_t>(data->BufTextLen));
    // The excess is cut from the end, wherever the player typed. DeleteChars counts bytes, not
    // characters: with a limit of 3, "ação" (6 bytes) keeps "açã" (5 bytes), so 1 byte is deleted
    // at position 5.
    const std::string_view kept = Utf8Prefix(text, field->characterLimit);
    if (kept.size() < text.size())
        data->DeleteChars(static_cast<int>(kept.size()),
                          static_cast<int>(text.size() - kept.size()));
    return 0;
}

}  // namespace

void CanvasPainter::Paint(World& world, const UiSpace& space, const SceneObject* hovered,
                          const SceneObject* pressed) {
    // The painters below read these members, so they are set before any tree is walked.
    m_space = space;
    m_hovered = hovered;
    m_pressed = pressed;
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(viewport->Pos);
    ImGui::SetNextWindowSize(viewport->Size);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    // NoBringToFrontOnFocus keeps a click on the interface from raising this window over others,
    // and NoBackground leaves the 3D view visible.
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                                   ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                                   ImGuiWindowFlags_NoBringToFrontOnFocus |
                                   ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav |
                                   ImGuiWindowFlags_NoScrollWithMouse;
    ImGui::Begin("##interface", nullptr, flags);
    ImGui::PopStyleVar(2);
    UiScene::Of(world).InDrawOrder(m_canvases);
    // Must run before the walk, because PaintTree asks it about each object that has a rectangle.
    m_covers.Find(world, space.layout);
    for (const Canvas* canvas : m_canvases)
        PaintTree(canvas->gameObject(), *canvas);
    ImGui::End();
}

// Paints an object before its children, so children lie over their parent. An inactive or
// destroyed object ends the walk for its whole subtree, whereas a covered one skips only its own
// parts and its children are still visited.
void CanvasPainter::PaintTree(SceneObject& object, const Canvas& canvas) {
    if (!object.activeInHierarchy() || object.isDestroyed()) return;
    const UiRect* rect = object.GetComponent<UiRect>();
    if (rect && !m_covers.Hidden(object)) {
        const Rect r = m_space.ToPoints(rect->ScreenRect(m_space.layout));
        // A zero or negative scale factor counts as 1, so texts and widgets keep a usable size.
        const float canvasScale = canvas.scaleFactor > 0 ? canvas.scaleFactor : 1.0f;
        if (const Button* b = object.GetComponent<Button>()) PaintButton(*b, r);
        // The font takes 60% of the height, up to a cap: at scale 1 a 20-point-high widget gets
        // 12, a 40-point-high one gets 18 rather than 24.
        const float widgetFont = std::min(r.height * 0.6f, 18.0f * canvasScale * m_space.scale);
        if (Slider* s = object.GetComponent<Slider>()) PaintSlider(*s, r, widgetFont);
        if (InputField* f = object.GetComponent<InputField>()) PaintInputField(*f, r, widgetFont);
        if (const Text* t = object.GetComponent<Text>(); t && t->enabled())
            PaintText(*t, r, canvasScale);
    }
    for (const auto& child : object.children()) {
        // A canvas inside a canvas draws in its own turn.
        if (const Canvas* nested = child->GetComponent<Canvas>(); nested && nested->enabled())
            continue;
        PaintTree(*child, canvas);
    }
}

void CanvasPainter::PaintButton(const Button& button, Rect r) {
    ImDrawList* draw = ImGui::GetWindowDrawList();
    const SceneObject* self = &button.gameObject();
    const bool clickable = button.IsClickable();
    const bool over = clickable && m_hovered == self;
    // Looks held only while the pointer is still over the button where the press began; dragging
    // off drops the look.
    const bool held = over && m_pressed == self;
    const ImU32 fill = !clickable ? Rgba(0.74f, 0.74f, 0.74f, 0.85f)
                       : held     ? Rgba(0.70f, 0.78f, 0.93f)
                       : over     ? Rgba(0.90f, 0.94f, 1.00f)
                                  : Rgba(0.97f, 0.97f, 0.97f);
    const ImU32 edge = clickable ? Rgba(0.45f, 0.50f, 0.58f) : Rgba(0.55f, 0.55f, 0.55f, 0.85f);
    const float rounding = std::min(6.0f * m_space.scale, r.height * 0.5f);
    draw->AddRectFilled(Min(r), Max(r), fill, rounding);
    draw->AddRect(Min(r), Max(r), edge, rounding, 0, std::max(1.0f, m_space.scale));
}

void CanvasPainter::PaintSlider(Slider& slider, Rect r, float fontPixels) {
    // The label "##value" is the same for each slider, so the component's address keeps their
    // ImGui ids apart.
    ImGui::PushID(&slider);
    ImGui::SetWindowFontScale(fontPixels / m_font->FontSize);
    // ImGui makes a frame as high as the font plus twice this padding, so the slider fills its
    // rectangle: height 40 with font 18 gives padding 11, and 18 + 22 = 40.
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding,
                        ImVec2(4.0f, std::max(0.0f, (r.height - fontPixels) * 0.5f)));
    ImGui::PushStyleVar(ImGuiStyleVar_GrabMinSize, std::max(8.0f, r.height * 0.6f));
    ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, r.height * 0.5f);
    ImGui::PushStyleVar(ImGuiStyleVar_GrabRounding, r.height * 0.5f);
    ImGui::SetCursorScreenPos(Min(r));
    ImGui::SetNextItemWidth(r.width);
    ImGui::BeginDisabled(!(slider.interactable && slider.isActiveAndEnabled()));
    // ImGui edits a copy; the component changes only through UserSetValue, and only when the
    // player moved the slider.
    float value = slider.value();
    if (ImGui::SliderFloat("##value", &value, slider.minValue, slider.maxValue, ""))
        slider.UserSetValue(value);
    ImGui::EndDisabled();
    ImGui::PopStyleVar(4);
    ImGui::SetWindowFontScale(1.0f);
    ImGui::PopID();
}

void CanvasPainter::PaintInputField(InputField& field, Rect r, float fontPixels) {
    ImGui::PushID(&field);
    ImGui::SetWindowFontScale(fontPixels / m_font->FontSize);
    ImGui::PushStyleVar(
        ImGuiStyleVar_FramePadding,
        ImVec2(6.0f * m_space.scale, std::max(0.0f, (r.height - fontPixels) * 0.5f)));
    ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding,
                        std::min(4.0f * m_space.scale, r.height * 0.5f));
    ImGui::SetCursorScreenPos(Min(r));
    ImGui::SetNextItemWidth(r.width);
    ImGui::BeginDisabled(!(field.interactable && field.isActiveAndEnabled()));
    // One buffer serves all the fields, so it is refilled from the field before each use.
    m_edit.assign(field.text());
    const ImGuiInputTextFlags flags =
        field.characterLimit > 0 ? ImGuiInputTextFlags_CallbackEdit : ImGuiInputTextFlags_None;
    if (ImGui::InputTextWithHint("##text", field.placeholder.c_str(), &m_edit, flags,
                                 &LimitCharacters, &field)) {
        // The player's typing goes through the field's own operations.
        const std::string& old = field.text();
        // Compares the edited text with the old one. "ab" to "abc" types "c"; "abc" to "a" is a
        // run of backspaces; a change elsewhere, such as "abc" to "xbc", replaces the whole text.
        if (m_edit.size() > old.size() && m_edit.compare(0, old.size(), old) == 0) {
            field.Type(std::string_view(m_edit).substr(old.size()));
        } else if (m_edit.size() < old.size() && old.compare(0, m_edit.size(), m_edit) == 0) {
            // The field's text is read anew on each pass, and a refused Backspace ends the loop,
            // which could otherwise run forever.
            while (field.text().size() > m_edit.size())
                if (!field.Backspace()) break;
        } else {
            field.SetText(m_edit);
        }
    }
    // Asks about the last widget submitted, so no other widget may come between the input and this
    // line. Edits from the same frame have reached the field by then.
    if (ImGui::IsItemDeactivated()) field.EndEdit();
    ImGui::EndDisabled();
    ImGui::PopStyleVar(2);
    ImGui::SetWindowFontScale(1.0f);
    ImGui::PopID();
}

void CanvasPainter::PaintText(const Text& text, Rect r, float canvasScale) {
    if (text.text.empty()) return;
    const float px =
        std::max(1.0f, static_cast<float>(text.fontSize) * canvasScale * m_space.scale);
    // Relies on the alignment values running row by row from the top left: 5 gives column 2 and
    // row 1, which is right and middle.
    const int align = static_cast<int>(text.alignment);
    const int column = align % 3;  // left, centre, right
    const int row = align / 3;     // top, middle, bottom
    const std::string_view all = text.text;
    int lines = 1;
    for (char c : all)
        lines += c == '\n';
    // Each line is exactly one font size high. Two lines at 20 make a block of 40, which starts 30
    // below the top of a rectangle 100 high when centred.
    const float blockHeight = px * static_cast<float>(lines);
    float y = r.y;
    if (row == 1) y = r.y + (r.height - blockHeight) * 0.5f;
    if (row == 2) y = r.y + r.height - blockHeight;
    ImDrawList* draw = ImGui::GetWindowDrawList();
    const ImU32 colour = ToImGui(text.color);
    std::size_t start = 0;
    // The "<=" lets a final empty line through, matching the count above: "a\n" has size 2, so
    // start goes 0, 2, 3 and two lines are handled.
    while (start <= all.size()) {
        std::size_t end = all.find('\n', start);
        if (end == std::string_view::npos) end = all.size();
        const char* b = all.data() + start;
        const char* e = all.data() + end;
        const float width = m_font->CalcTextSizeA(px, 1e9f, 0.0f, b, e).x;
        float x = r.x;
        if (column == 1) x = r.x + (r.width - width) * 0.5f;
        if (column == 2) x = r.x + r.width - width;
        draw->AddText(m_font, px, ImVec2(x, y), colour, b, e);
        y += px;
        start = end + 1;
    }
}

}  // namespace engine::imgui
