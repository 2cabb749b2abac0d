// The ES build draws what the desktop build draws: the same scene, rendered by both programs in
// the screenshot mode, gives the same picture within a small tolerance per pixel.

#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "tests/app/display.hpp"
#include "tests/app/program_run.hpp"

namespace {

struct Picture {
    int width = 0, height = 0;
    std::unique_ptr<unsigned char, decltype(&stbi_image_free)> rgb{nullptr, stbi_image_free};
};

Picture Load(const std::filesystem::path& file) {
    Picture p;
    int channels = 0;
    p.rgb.reset(stbi_load(file.c_str(), &p.width, &p.height, &channels, 3));
    return p;
}

// Screenshot of `scene` by `program` after `seconds` of game time, with fresh stored settings.
Picture Shoot(const std::string& program, const std::filesystem::path& folder, const char* scene,
              const char* seconds) {
    const auto data = folder / "data";
    std::filesystem::remove_all(data);
    const auto shot = folder / "shot.png";
    std::filesystem::remove(shot);
    const app_test::ProgramRun run = app_test::RunProgram(
        "SDL_AUDIODRIVER=dummy", program,
        std::string("play --seed 7 --screenshot ") + shot.string() + " --seconds " + seconds +
            " --scene " + scene + " --data-dir " + data.string());
    EXPECT_EQ(run.status, 0) << program << ": " << run.output;
    return Load(shot);
}

TEST(GlesPicture, TheEsBuildDrawsTheScenesAsTheDesktopBuildDoes) {
    std::string why;
    if (!app_test::EnsureDisplay(why)) GTEST_SKIP() << why;
    const std::string desktop = AVENIDA_DESKTOP_PROGRAM;
    if (!std::filesystem::exists(desktop))
        GTEST_SKIP() << "no desktop build at " << desktop << " (build the dev preset first)";
    const auto folder = app_test::TempFolder("gles-picture");

    // The city has lit and shadowed shapes, textures, the interface's text and buttons; the
    // demo a route ribbon and a second camera's viewport.
    for (const char* scene : {"city", "render-demo"}) {
        SCOPED_TRACE(scene);
        const Picture es = Shoot(AVENIDA_PROGRAM, folder / "es", scene, "1");
        const Picture gl = Shoot(desktop, folder / "gl", scene, "1");
        ASSERT_TRUE(es.rgb && gl.rgb) << "both screenshots read back";
        ASSERT_EQ(es.width, gl.width);
        ASSERT_EQ(es.height, gl.height);
        // Today the two agree within 1 of 255 everywhere; edges may differ a little more where
        // a driver rasterises the two APIs' multisampling differently.
        const int values = es.width * es.height * 3;
        long total = 0;
        int largest = 0, off = 0;
        for (int i = 0; i < values; ++i) {
            const int d = std::abs(es.rgb.get()[i] - gl.rgb.get()[i]);
            total += d;
            largest = std::max(largest, d);
            off += d > 2;
        }
        EXPECT_LE(off, values / 1000)
            << "colour values more than 2 of 255 apart (largest " << largest << ")";
        EXPECT_LE(static_cast<double>(total) / values, 0.5) << "mean difference per value";
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
