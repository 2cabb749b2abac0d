// The city's textures and materials: few and shared, so that the whole town draws with a handful
// of materials. Colours are linear (the renderer lights them).

#include <cmath>

#include "tools/citygen/city.hpp"

namespace citygen {
namespace mat {

std::string Facade(int n) {
    return "Facade" + std::to_string(n);
}

std::string Paint(int n) {
    return "Paint" + std::to_string(n + 1);
}

std::string Icon(const std::string& what) {
    return "Icon-" + what;
}

std::string BuildingFacade(int n) {
    return "BuildingFacade" + std::to_string(n);
}

}  // namespace mat

namespace {

Json Standard(Json colour, double metallic, double gloss) {
    return {{"shader", "Standard"},
            {"color", std::move(colour)},
            {"floats", {{"_Metallic", metallic}, {"_Glossiness", gloss}}}};
}

Json Unlit(Json colour) {
    return {{"shader", "Unlit/Color"}, {"color", std::move(colour)}};
}

Json Textured(Json colour, const std::string& texture, double gloss) {
    Json m = Standard(std::move(colour), 0, gloss);
    m["mainTexture"] = texture;
    return m;
}

Json Pattern(const char* content, Json a, Json b, int cell) {
    return {{"width", 64},
            {"height", 64},
            {"content", content},
            {"color", std::move(a)},
            {"secondColor", std::move(b)},
            {"cellSize", cell}};
}

// The linear colour of a palette colour (sRGB 0xRRGGBB).
Json Srgb(unsigned hex, double alpha = 1.0) {
    auto channel = [&](int shift) {
        const double c = double((hex >> shift) & 255) / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return Colour(channel(16), channel(8), channel(0), alpha);
}

// A colour of the hue circle (0..1), as a car paint would look.
Json Hue(double h, double saturation, double value) {
    const double r = std::fabs(h * 6 - 3) - 1, g = 2 - std::fabs(h * 6 - 2),
                 b = 2 - std::fabs(h * 6 - 4);
    auto c = [&](double x) {
        x = x < 0 ? 0 : x > 1 ? 1 : x;
        return value * (1 - saturation + saturation * x);
    };
    return Colour(c(r), c(g), c(b));
}

}  // namespace

void BuildMaterials(City& city) {
    Scene& s = city.scene;
    using namespace mat;
    // The ground in the palette's colours (docs/art.md), all equally matte, so that the
    // renderer merges them (and the models' matte "Surface") into one draw per block.
    constexpr double kMatte = 0.15;
    s.Material(kAsphalt, Standard(Srgb(0x3A3D42), 0, kMatte));
    s.Material(kConcrete, Standard(Srgb(0xB9B4A8), 0, kMatte));
    s.Material(kSidewalk, Standard(Srgb(0xC9C5BA), 0, kMatte));
    s.Material(kKerb, Standard(Srgb(0xA8A39A), 0, kMatte));
    s.Material(kLine, Standard(Srgb(0xF2C14E), 0, kMatte));
    s.Material(kStopLine, Standard(Srgb(0xF5F5F5), 0, kMatte));
    s.Material(kMarkWhite, Standard(Srgb(0xF5F5F5), 0, kMatte));
    s.Material(kGrass, Standard(Srgb(0x7BB661), 0, kMatte));
    s.Material(kSand, Standard(Srgb(0xEBD9A6), 0, kMatte));
    s.Material(kWater, Standard(Srgb(0x57C3D8, 0.85), 0, 0.92));
    // The sea: the model's own shallows-to-deep colours, moved by the waves.
    s.Material(kSeaWater, {{"shader", "Water"}, {"color", Colour(1, 1, 1)}});
    const unsigned facades[kBuildingFacades] = {0xF2E3C6, 0xF7B267, 0xF4845F, 0x7EC4CF,
                                                0xB8E0D2, 0xFFFFFF, 0xE9D985};
    for (int n = 0; n < kBuildingFacades; ++n)
        s.Material(BuildingFacade(n), Standard(Srgb(facades[n]), 0, kMatte));
    s.Material(kTrunk, Standard(Srgb(0x7A5230), 0, kMatte));
    s.Material(kLeaves, Standard(Srgb(0x4F9D4A), 0, kMatte));
    s.Material(kPole, Standard(Colour(0.3, 0.31, 0.33), 0.8, 0.5));
    s.Material(kLamp, Unlit(Colour(1.0, 0.92, 0.7)));
    s.Material(kRedLamp, Unlit(Colour(1.0, 0.08, 0.05)));
    s.Material(kGreenLamp, Unlit(Colour(0.1, 1.0, 0.3)));
    s.Material(kLightHead, Standard(Colour(0.04, 0.04, 0.04), 0.2, 0.4));
    s.Material(kTyre, Standard(Colour(0.03, 0.03, 0.03), 0, 0.3));
    s.Material(kGlass, Standard(Colour(0.05, 0.08, 0.12), 0.3, 0.9));
    s.Material(kRoute, Unlit(Colour(0.1, 0.55, 1.0, 0.8)));
    s.Material(kZone, Unlit(Colour(0.2, 1.0, 0.35, 0.3)));
    s.Material(kBeacon, Unlit(Colour(1.0, 0.85, 0.1, 0.45)));
    s.Material(kSkin, Standard(Colour(0.75, 0.52, 0.38), 0, 0.3));
    s.Material(kWood, Standard(Colour(0.42, 0.26, 0.12), 0, 0.2));
    s.Material(kIron, Standard(Colour(0.35, 0.36, 0.38), 0.9, 0.45));
    s.Material(kGold, Standard(Colour(0.9, 0.7, 0.25), 1.0, 0.8));
    s.Material(kRoof, Standard(Colour(0.18, 0.17, 0.16), 0, 0.2));
    s.Material(kSign, Standard(Colour(0.9, 0.9, 0.88), 0, 0.3));

    // The walking player's clothes: the clothing store swaps their textures.
    s.Texture("Shirt0", Pattern("solid", Colour(0.85, 0.15, 0.12), Colour(0, 0, 0), 8));
    s.Texture("Shirt1", Pattern("stripes", Colour(0.95, 0.95, 0.95), Colour(0.1, 0.2, 0.6), 8));
    s.Texture("Shirt2", Pattern("checker", Colour(0.1, 0.5, 0.2), Colour(0.9, 0.85, 0.2), 16));
    s.Texture("Shirt3", Pattern("solid", Colour(0.1, 0.1, 0.12), Colour(0, 0, 0), 8));
    s.Texture("Shorts0", Pattern("solid", Colour(0.12, 0.2, 0.5), Colour(0, 0, 0), 8));
    s.Texture("Shorts1", Pattern("stripes", Colour(0.9, 0.9, 0.9), Colour(0.05, 0.05, 0.05), 16));
    s.Texture("Shorts2", Pattern("solid", Colour(0.45, 0.35, 0.2), Colour(0, 0, 0), 8));
    s.Material(kShirt, Textured(Colour(1, 1, 1), "Shirt0", 0.2));
    s.Material(kShorts, Textured(Colour(1, 1, 1), "Shorts0", 0.2));

    // The speaker boxes' covers: the sound shop's texture picker swaps them.
    s.Texture("Speaker0", Pattern("solid", Colour(0.05, 0.05, 0.05), Colour(0, 0, 0), 8));
    s.Texture("Speaker1", Pattern("checker", Colour(0.8, 0.1, 0.1), Colour(0.05, 0.05, 0.05), 8));
    s.Texture("Speaker2", Pattern("stripes", Colour(0.1, 0.4, 0.9), Colour(0.9, 0.9, 0.9), 8));
    s.Texture("Speaker3", Pattern("checker", Colour(0.9, 0.75, 0.1), Colour(0.1, 0.1, 0.1), 4));
    s.Material(kSpeaker, Textured(Colour(1, 1, 1), "Speaker0", 0.5));

    // Facades: windows as a checker or as columns, over a few wall colours.
    const double walls[kFacades][3] = {{0.55, 0.5, 0.42},  {0.35, 0.36, 0.4}, {0.6, 0.36, 0.26},
                                       {0.7, 0.68, 0.6},   {0.3, 0.42, 0.5},  {0.5, 0.3, 0.3},
                                       {0.62, 0.58, 0.35}, {0.25, 0.27, 0.3}};
    for (int n = 0; n < kFacades; ++n) {
        const auto& w = walls[n];
        const std::string tex = "Windows" + std::to_string(n);
        // Windows: the wall darkened towards a bluish glass, in cells a few metres across.
        s.Texture(tex, Pattern(n % 2 ? "stripes" : "checker", Colour(w[0], w[1], w[2]),
                               Colour(w[0] * 0.4 + 0.05, w[1] * 0.4 + 0.07, w[2] * 0.4 + 0.1),
                               n % 2 ? 4 : 4));
        s.Material(Facade(n), Textured(Colour(1, 1, 1), tex, 0.35));
    }
    // The dealership's 25 vehicles each have a paint.
    for (int n = 0; n < kPaints; ++n)
        s.Material(Paint(n), Standard(Hue(std::fmod(n * 0.382, 1.0), n % 5 == 4 ? 0.1 : 0.8,
                                          n % 5 == 4 ? 0.9 : 0.75),
                                      0.55, 0.75));
    const std::pair<const char*, Json> icons[] = {
        {"player", Colour(1.0, 1.0, 1.0)},   {"target", Colour(1.0, 0.85, 0.1)},
        {"fuel", Colour(1.0, 0.45, 0.05)},   {"dealer", Colour(0.2, 0.45, 1.0)},
        {"workshop", Colour(0.6, 0.6, 0.6)}, {"jobs", Colour(0.1, 0.8, 0.2)},
        {"house", Colour(0.7, 0.3, 0.9)},    {"shops", Colour(1.0, 0.4, 0.7)},
        {"beach", Colour(0.1, 0.9, 0.9)},    {"home", Colour(1.0, 1.0, 0.6)},
        {"car", Colour(0.95, 0.15, 0.15)}};
    for (const auto& [what, colour] : icons)
        s.Material(Icon(what), Unlit(colour));
}

}  // namespace citygen
