/*
 * Places and draws the local SDK's test ads with ImGui, asking the SDK on each call what is shown.
 * Paint picks one panel per frame: the full-screen ad if there is one, otherwise the banner. The
 * rectangle of the close button is the one result kept between calls, and pressing that button is
 * passed back to the SDK. A font must be set before the first Paint that has an ad to draw.
 */
#include "engine/ui/imgui/ad_panels.hpp"

#include <imgui.h>

#include <cmath>
#include <cstdio>

#include "engine/ads/local_ads_sdk.hpp"

namespace engine::imgui {
namespace {

ImU32 Rgba(float r, float g, float b, float a = 1.0f) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(r, g, b, a));
}

}  // namespace

// Works in window points: SDK size times scale, centred across, flush with the top or bottom edge.
// A 320 x 50 banner at scale 2 in a 400 x 800 layout is 640 x 100 points; at the bottom it lies at
// x = (800 - 640) / 2 = 80, y = 1600 - 100 = 1500.
std::optional<Rect> AdPanels::BannerRect(const ads::LocalAdsSdk& sdk, const UiSpace& space) const {
    const auto banner = sdk.banner();
    if (!banner) return std::nullopt;
    const float w = static_cast<float>(banner->size.width) * space.scale;
    const float h = static_cast<float>(banner->size.height) * space.scale;
    const Vec2 window = space.layout * space.scale;
    const float y = banner->position == ads::AdPosition::Top ? 0.0f : window.y - h;
    return Rect{(window.x - w) * 0.5f, y, w, h};
}

bool AdPanels::FullScreenShown(const ads::LocalAdsSdk& sdk) const {
    return sdk.fullScreen().has_value();
}

void AdPanels::Paint(ads::LocalAdsSdk& sdk, const UiSpace& space) {
    // Cleared first so that a frame without a full-screen ad leaves no stale button behind.
    m_closeButton.reset();
    // A full-screen ad covers everything, the banner too.
    if (FullScreenShown(sdk))
        PaintFullScreen(sdk, space);
    else if (const auto r = BannerRect(sdk, space))
        PaintBanner(*r, space);
}

// Uses the foreground draw list, which ImGui draws over its windows, so the strip needs no window
// of its own. Text sizes follow the banner's height and so scale with it.
void AdPanels::PaintBanner(Rect r, const UiSpace& space) {
    ImDrawList* draw = ImGui::GetForegroundDrawList();
    const ImVec2 a(r.x, r.y), b(r.x + r.width, r.y + r.height);
    draw->AddRectFilledMultiColor(a, b, Rgba(0.99f, 0.85f, 0.30f), Rgba(0.99f, 0.70f, 0.25f),
                                  Rgba(0.95f, 0.55f, 0.20f), Rgba(0.97f, 0.75f, 0.28f));
    draw->AddRect(a, b, Rgba(0.45f, 0.30f, 0.10f), 0, 0, std::max(1.0f, space.scale));
    const float px = r.height * 0.36f;
    const char* label = "Test ad - Avenida";
    const ImVec2 size = m_font->CalcTextSizeA(px, 1e9f, 0, label);
    draw->AddText(m_font, px,
                  ImVec2(r.x + (r.width - size.x) * 0.5f, r.y + (r.height - size.y) * 0.5f),
                  Rgba(0.20f, 0.12f, 0.05f), label);
    const float tag = r.height * 0.22f;
    draw->AddText(m_font, tag, ImVec2(r.x + 3 * space.scale, r.y + 2 * space.scale),
                  Rgba(0.20f, 0.12f, 0.05f, 0.8f), "Ad");
}

void AdPanels::PaintFullScreen(ads::LocalAdsSdk& sdk, const UiSpace& space) {
    // Dereferenced without a check: call this only after FullScreenShown has returned true.
    const auto shown = sdk.fullScreen();
    const bool rewarded = shown->format == ads::AdFormat::Rewarded;
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(viewport->Pos);
    ImGui::SetNextWindowSize(viewport->Size);
    // Asked for on each frame, so the ad's window stays in front of the interface window.
    ImGui::SetNextWindowFocus();
    ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(0.08f, 0.10f, 0.16f, 0.96f));
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoNav;
    ImGui::Begin("##fullScreenAd", nullptr, flags);
    // Begin has already drawn the background, so the colour can go before any widget follows.
    ImGui::PopStyleColor();

    const ImVec2 size = viewport->Size;
    ImDrawList* draw = ImGui::GetWindowDrawList();
    const float title = 44.0f * space.scale;
    const char* heading = rewarded ? "Rewarded ad" : "Advertisement";
    const ImVec2 headingSize = m_font->CalcTextSizeA(title, 1e9f, 0, heading);
    const ImVec2 origin = viewport->Pos;
    draw->AddText(m_font, title,
                  ImVec2(origin.x + (size.x - headingSize.x) * 0.5f, origin.y + size.y * 0.35f),
                  Rgba(1, 1, 1), heading);

    char line[96];
    // Rounded up, so 4.2 seconds left reads 5 and 0 appears only when no time is left.
    const int seconds = static_cast<int>(std::ceil(shown->secondsLeft));
    if (rewarded)
        std::snprintf(line, sizeof line, "Reward in %d s", seconds);
    else
        std::snprintf(line, sizeof line, "Ends in %d s", seconds);
    const float body = 24.0f * space.scale;
    const ImVec2 lineSize = m_font->CalcTextSizeA(body, 1e9f, 0, line);
    draw->AddText(
        m_font, body,
        ImVec2(origin.x + (size.x - lineSize.x) * 0.5f, origin.y + size.y * 0.35f + title * 1.4f),
        Rgba(0.85f, 0.88f, 0.95f), line);

    // The close button, top right, as on a phone.
    const float buttonFont = 20.0f * space.scale;
    // Both the measuring and the button use the window's font scale, so it is set before them and
    // put back to 1 afterwards.
    ImGui::SetWindowFontScale(buttonFont / m_font->FontSize);
    const char* closeLabel = rewarded ? "Close (no reward)" : "Close";
    const ImVec2 labelSize = ImGui::CalcTextSize(closeLabel);
    const ImVec2 buttonSize(labelSize.x + 24.0f * space.scale, labelSize.y + 14.0f * space.scale);
    const ImVec2 corner(origin.x + size.x - buttonSize.x - 16.0f * space.scale,
                        origin.y + 16.0f * space.scale);
    ImGui::SetCursorScreenPos(corner);
    m_closeButton = Rect{corner.x, corner.y, buttonSize.x, buttonSize.y};
    if (ImGui::Button(closeLabel, buttonSize)) sdk.CloseFullScreen();
    ImGui::SetWindowFontScale(1.0f);
    ImGui::End();
}

}  // namespace engine::imgui
