/*
 * Runs one ImGui context as the game's interface. Init builds the context, font and backends.
 * Between frames, raw SDL events go to ImGui's backend while touches and the scripted pointer wait
 * in the router. Frame then feeds the primary pointer to ImGui, starts its frame, sends presses to
 * the elements, paints canvases and ads, and renders. Init has to succeed before Frame is called,
 * since Frame uses the context, the window and both backends.
 */
#include "engine/ui/imgui/imgui_interface.hpp"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include "engine/ads/local_ads_sdk.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/sdl/window.hpp"
#include "engine/ui/imgui/ad_panels.hpp"
#include "engine/ui/imgui/canvas_painter.hpp"
#include "engine/ui/imgui/ui_fonts.hpp"
#include "engine/ui/ui_pointer.hpp"

namespace engine::imgui {

// Holds the members whose types the header keeps out. The window is borrowed: Frame reads its size
// each time, so it must outlive this object.
struct ImGuiInterface::Impl {
    ImGuiContext* context = nullptr;
    bool platformStarted = false;
    bool rendererStarted = false;
    platform::Window* window = nullptr;
    PointerRouter pointers;
    CanvasPainter painter;
    AdPanels ads;
    std::string glslVersion;

    // The backends shut down while their context still exists and is current. The two flags let a
    // half-finished Init clean up just what it started.
    ~Impl() {
        if (!context) return;
        ImGui::SetCurrentContext(context);
        if (rendererStarted) ImGui_ImplOpenGL3_Shutdown();
        if (platformStarted) ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext(context);
    }
};

ImGuiInterface::ImGuiInterface() : m_impl(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
ImGuiInterface::~ImGuiInterface() = default;

bool ImGuiInterface::Init(platform::Window& window, std::string& error) {
    Impl& m = *m_impl;
    m.window = &window;
    m.context = ImGui::CreateContext();
    // CreateContext makes the new context current only when there was none, so it is selected
    // explicitly.
    ImGui::SetCurrentContext(m.context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini beside the game
    io.LogFilename = nullptr;
    ImGui::StyleColorsLight();
    ImGuiStyle& style = ImGui::GetStyle();
    style.FrameBorderSize = 1.0f;
    style.Colors[ImGuiCol_FrameBg] = ImVec4(1, 1, 1, 0.95f);
    // The font joins the atlas before the first frame, when the OpenGL backend uploads the atlas
    // as a texture.
    ImFont* font = LoadInterfaceFont();
    m.painter.SetFont(font);
    m.ads.SetFont(font);

    // The #version line alone: ImGui's backend writes its own shader bodies.
    const std::string_view header = window.shaderHeader();
    // With no newline, find gives npos and the whole header is taken.
    m.glslVersion.assign(header.substr(0, header.find('\n')));
    m.platformStarted = ImGui_ImplSDL2_InitForOpenGL(static_cast<SDL_Window*>(window.sdlWindow()),
                                                     window.glContext());
    // The renderer is tried only after the platform backend started, so this one flag tells
    // whether both did.
    m.rendererStarted = m.platformStarted && ImGui_ImplOpenGL3_Init(m.glslVersion.c_str());
    if (!m.rendererStarted) {
        error = "the interface cannot start its ImGui backends";
        return false;
    }
    return true;
}

void ImGuiInterface::HandleEvent(const void* sdlEvent) {
    ImGui::SetCurrentContext(m_impl->context);
    ImGui_ImplSDL2_ProcessEvent(static_cast<const SDL_Event*>(sdlEvent));
}

void ImGuiInterface::HandleTouches(std::span<const platform::TouchEvent> touches) {
    m_impl->pointers.QueueTouches(touches);
}

void ImGuiInterface::SetScriptedPointer(std::optional<ScriptedPointer> pointer) {
    m_impl->pointers.SetScripted(pointer);
}

bool ImGuiInterface::wantsKeyboard() const {
    ImGui::SetCurrentContext(m_impl->context);
    return ImGui::GetIO().WantTextInput;
}

std::optional<Rect> ImGuiInterface::adCloseButton() const {
    return m_impl->ads.closeButton();
}

// The order matters: the router overrides the mouse state the SDL backend just wrote, and
// ImGui::NewFrame turns that state into the clicks and releases that Dispatch reads.
void ImGuiInterface::Frame(World& world) {
    Impl& m = *m_impl;
    ImGui::SetCurrentContext(m.context);
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    m.pointers.FeedImGui();
    ImGui::NewFrame();

    m_space = UiSpace::ForWindow(m.window->size());
    const bool portrait = m_space.layout.y > m_space.layout.x;
    // The pause is set only on a change. m_portrait starts false, so a window that opens upright
    // pauses the game in its first frame. A square window counts as landscape.
    if (portrait != m_portrait) {
        m_portrait = portrait;
        world.SetPaused(PauseReason::Portrait, portrait);
    }
    // Leaves before Dispatch, so no press reaches an element behind the notice.
    if (portrait) {
        PaintTurnNotice();
        ImGui::Render();
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
        return;
    }
    ads::LocalAdsSdk* sdk = ads::Local();
    // Without the ads SDK the cover stays empty and blocks nothing.
    PressCover cover;
    if (sdk) {
        cover.everything = m.ads.FullScreenShown(*sdk);
        cover.rect = m.ads.BannerRect(*sdk, m_space);
    }
    m.pointers.Dispatch(world, m_space, cover);

    // The handler under the primary pointer, for the buttons' hover look.
    const SceneObject* hovered = nullptr;
    if (const auto at = m.pointers.primaryPosition(); at && !cover.Covers(*at))
        if (SceneObject* hit = UiElementAt(world, m_space.ToLayout(*at), m_space.layout))
            hovered = UiEventTarget(*hit);
    // Painted after Dispatch, so a button pressed in this frame already looks pressed. The ads
    // follow, to lie on top.
    m.painter.Paint(world, m_space, hovered, m.pointers.pressed());
    if (sdk) m.ads.Paint(*sdk, m_space);

    // Phones show their keyboard only while a text field is edited.
    const bool typing = ImGui::GetIO().WantTextInput;
    // SDL is called only when its state differs from ImGui's wish, not every frame.
    if (typing != static_cast<bool>(SDL_IsTextInputActive())) {
        if (typing)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

// Over the whole window, opaque: the 3D view behind is not seen squeezed.
void ImGuiInterface::PaintTurnNotice() {
    ImDrawList* draw = ImGui::GetForegroundDrawList();
    const ImVec2 size = ImGui::GetIO().DisplaySize;
    draw->AddRectFilled(ImVec2(0, 0), size,
                        ImGui::ColorConvertFloat4ToU32(ImVec4(0.1f, 0.12f, 0.16f, 1)));
    const char* lines[] = {"Gire o aparelho", "O jogo é jogado na horizontal"};
    // Sizes follow the window's width: at 720x1280 the lines are 64.8 and 36 high, the first at y
    // 537.6 and the second 64.8 * 1.6 lower, at 641.28.
    const float px[] = {size.x * 0.09f, size.x * 0.05f};
    float y = size.y * 0.42f;
    for (int i = 0; i < 2; ++i) {
        ImFont* font = ImGui::GetFont();
        // A wrap width of 0 keeps each line whole, and the measured width centres it.
        const ImVec2 extent = font->CalcTextSizeA(px[i], 1e9f, 0.0f, lines[i]);
        draw->AddText(font, px[i], ImVec2((size.x - extent.x) / 2, y),
                      ImGui::ColorConvertFloat4ToU32(ImVec4(1, 1, 1, 1)), lines[i]);
        y += px[i] * 1.6f;
    }
}

}  // namespace engine::imgui
