#include "engine/ui/imgui/ui_fonts.hpp"

#include <imgui.h>

#include <cstring>

#include "engine/core/asset_read.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/project_files.hpp"

namespace engine::imgui {
namespace {

constexpr std::size_t kMaxFontBytes = 16u << 20;

// "no such file" out of ReadAsset's "cannot be read (no such file)"; other errors as they are.
std::string Reason(const std::string& error) {
    constexpr std::string_view kPrefix = "cannot be read (";
    if (error.rfind(kPrefix, 0) == 0 && error.back() == ')')
        return error.substr(kPrefix.size(), error.size() - kPrefix.size() - 1);
    return error;
}

}  // namespace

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
    std::string bytes, fault;
    if (!ReadAsset(file, bytes, fault, kMaxFontBytes, "a font")) {
        fault = Reason(fault);
    } else {
        ImFontConfig config;
        config.OversampleH = 2;
        config.OversampleV = 2;
        // The atlas keeps the font's bytes and frees them with ImGui's own allocator.
        void* data = ImGui::MemAlloc(bytes.size());
        std::memcpy(data, bytes.data(), bytes.size());
        if (ImFont* f = io.Fonts->AddFontFromMemoryTTF(data, static_cast<int>(bytes.size()),
                                                       kBakedFontSize, &config, kRanges))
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
