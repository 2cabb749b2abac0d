#include "engine/ui/imgui/ui_fonts.hpp"

#include <imgui.h>

#include <filesystem>

namespace engine::imgui {

ImFont* LoadInterfaceFont() {
    ImGuiIO& io = ImGui::GetIO();
    // Latin letters with their accents (Portuguese, Spanish, German) and the euro sign.
    static const ImWchar kRanges[] = {0x0020, 0x00FF, 0x0100, 0x017F, 0x20AC, 0x20AC, 0};
    static const char* const kCandidates[] = {
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/TTF/DejaVuSans.ttf",
        "/system/fonts/Roboto-Regular.ttf",  // Android
    };
    std::error_code ec;
    for (const char* path : kCandidates) {
        if (!std::filesystem::exists(path, ec)) continue;
        ImFontConfig config;
        config.OversampleH = 2;
        config.OversampleV = 2;
        if (ImFont* f = io.Fonts->AddFontFromFileTTF(path, kBakedFontSize, &config, kRanges))
            return f;
    }
    ImFontConfig config;
    config.SizePixels = kBakedFontSize;
    return io.Fonts->AddFontDefault(&config);
}

}  // namespace engine::imgui
