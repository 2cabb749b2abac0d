#pragma once
// The local ads SDK's ads as interface panels: the banner as a strip at the top or bottom, and
// an interstitial or rewarded ad as a panel over the whole screen with a close button. A
// rewarded ad shows the seconds left until it pays; closing it earlier pays nothing.

#include <optional>

#include "engine/render/rect.hpp"
#include "engine/ui/imgui/ui_space.hpp"

struct ImFont;

namespace engine::ads {
class LocalAdsSdk;
}

namespace engine::imgui {

class AdPanels {
  public:
    void SetFont(ImFont* font) { m_font = font; }

    // Where the shown banner lies (window points), and whether a full-screen ad covers all.
    std::optional<Rect> BannerRect(const ads::LocalAdsSdk& sdk, const UiSpace& space) const;
    bool FullScreenShown(const ads::LocalAdsSdk& sdk) const;

    // Inside an ImGui frame, after the interface: draws the panels; the close button closes
    // the full-screen ad.
    void Paint(ads::LocalAdsSdk& sdk, const UiSpace& space);
    // The full-screen ad's close button as last drawn (window points), nothing without one.
    const std::optional<Rect>& closeButton() const { return m_closeButton; }

  private:
    void PaintBanner(Rect r, const UiSpace& space);
    void PaintFullScreen(ads::LocalAdsSdk& sdk, const UiSpace& space);

    ImFont* m_font = nullptr;
    std::optional<Rect> m_closeButton;
};

}  // namespace engine::imgui
