#include "engine/ui/imgui/ui_fonts.hpp"

#include <imgui.h>

#include "engine/core/file_read.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/project_files.hpp"

namespace engine::imgui {

std::filesystem::path InterfaceFontFile() {
    const auto data = FindProjectFolder("data");
    return data ? *data / "fonts" / kInterfaceFontName
                : std::filesystem::path("data") / "fonts" / kInterfaceFontName;
}

ImFont* LoadInterfaceFont() {
    return LoadInterfaceFont(InterfaceFontFile());
}

ImFont* LoadInterfaceFont(const std::filesystem::path& file) {
    ImGuiIO& io = ImGui::GetIO();
    // Latin letters with their accents (Portuguese, Spanish, German) and the euro sign.
    static const ImWchar kRanges[] = {0x0020, 0x00FF, 0x0100, 0x017F, 0x20AC, 0x20AC, 0};
    std::string fault = FileFault(file);
    if (fault.empty()) {
        ImFontConfig config;
        config.OversampleH = 2;
        config.OversampleV = 2;
        if (ImFont* f =
                io.Fonts->AddFontFromFileTTF(file.c_str(), kBakedFontSize, &config, kRanges))
            return f;
        fault = "not a font ImGui can read";
    }
    Log::Error("Interface font: '" + file.string() + "' cannot be used (" + fault +
               "); the built-in font is used");
    ImFontConfig config;
    config.SizePixels = kBakedFontSize;
    return io.Fonts->AddFontDefault(&config);
}

}  // namespace engine::imgui
