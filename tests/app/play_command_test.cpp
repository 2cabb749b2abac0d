// `avenida play` as a player or a script runs it: without a display it says so in one line and
// plays headless; with --screenshot it renders game time and writes the window as a PNG; a
// script plays in the window too, its `shot` steps saving pictures, and ends with the script.

#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/app/display.hpp"
#include "tests/app/program_run.hpp"

namespace {

using app_test::ProgramRun;
using app_test::TempFolder;

ProgramRun RunProgram(const std::string& environment, const std::string& arguments) {
    return app_test::RunProgram(environment, AVENIDA_PROGRAM, arguments);
}

TEST(PlayCommand, WithoutADisplayItSaysSoOnceAndPlaysHeadless) {
    const auto data = TempFolder("no-display");
    const ProgramRun run = RunProgram("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER",
                                      "play --seconds 0.5 --data-dir " + data.string());
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("avenida: no display (neither DISPLAY nor WAYLAND_DISPLAY is set): "
                              "running the headless runner instead\n"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("headless run: 25 frames, 0.50 game seconds"), std::string::npos)
        << run.output;
    std::filesystem::remove_all(data);
}

TEST(PlayCommand, ScreenshotModeWritesTheWindowAsAPng) {
    std::string why;
    if (!app_test::EnsureDisplay(why)) GTEST_SKIP() << why;
    const auto data = TempFolder("screenshot");
    const auto shot = data / "shot.png";
    const ProgramRun run =
        RunProgram("SDL_AUDIODRIVER=dummy", "play --screenshot " + shot.string() +
                                                " --seconds 1 --scene render-demo --stats "
                                                "--data-dir " +
                                                data.string());
    ASSERT_EQ(run.status, 0) << run.output;
    // --stats: 50 frames, the first 30 left out, and what the renderer sent.
    EXPECT_NE(run.output.find("stats: 20 frames (the first 30 left out), 1280x720, quality"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("stats: median split: update "), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("stats: draw calls median 0 "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("1.00 game seconds, scene 'render-demo'"), std::string::npos)
        << run.output;
    // The line naming the context says which API this build draws with.
    const std::string api =
        AVENIDA_GLES ? "GL version \"OpenGL ES 3" : "(asked for OpenGL 3.3 core)";
    EXPECT_NE(run.output.find(api), std::string::npos) << run.output;
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(shot.c_str(), &w, &h, &channels, 3);
    ASSERT_TRUE(pixels) << "the PNG reads back";
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    // The scene's minimap camera clears the top right quarter-square black and shows the
    // route's blue ribbon in it; the main view below it is the lit road.
    int black = 0, blue = 0;
    for (int y = 0; y < 180; ++y)
        for (int x = 960; x < 1280; ++x) {
            const unsigned char* p = pixels + (y * w + x) * 3;
            black += p[0] < 8 && p[1] < 8 && p[2] < 8;
            blue += p[2] > 150 && p[0] < 120;
        }
    EXPECT_GT(black, 320 * 180 * 8 / 10);
    EXPECT_GT(blue, 200);
    const unsigned char* road = pixels + (600 * w + 640) * 3;
    EXPECT_GT(road[0] + road[1] + road[2], 150) << "the road in front of the camera is lit";
    stbi_image_free(pixels);
    std::filesystem::remove_all(data);
}

TEST(PlayCommand, AScriptPlaysInTheWindowWhereItsShotsSaveFramesAndHeadlessWhereTheyAreSkipped) {
    std::string why;
    if (!app_test::EnsureDisplay(why)) GTEST_SKIP() << why;
    const auto data = TempFolder("script");
    const auto script = data / "options.txt";
    std::ofstream(script) << "0.5 click menu-options   # the menu's options: the game pauses\n"
                             "0.6 shot "
                          << (data / "options.png").string() << "\n";
    const ProgramRun run = RunProgram("SDL_AUDIODRIVER=dummy", "play --script " + script.string() +
                                                                   " --data-dir " + data.string());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("shot: " + (data / "options.png").string()), std::string::npos)
        << run.output;
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load((data / "options.png").c_str(), &w, &h, &channels, 3);
    ASSERT_TRUE(pixels) << "the shot reads back";
    EXPECT_EQ(w, 1280);
    int light = 0;  // the options panel's plates over the middle of the screen
    for (int x = 300; x < 980; x += 4)
        light += pixels[(360 * w + x) * 3] > 150;
    EXPECT_GT(light, 100);
    stbi_image_free(pixels);

    const ProgramRun headless = RunProgram(
        "", "play --headless --script " + script.string() + " --data-dir " + data.string());
    EXPECT_EQ(headless.status, 0) << headless.output;
    EXPECT_NE(headless.output.find("no window here, so no pictures"), std::string::npos);
    EXPECT_NE(headless.output.find("headless run: 81 frames, 0.50 game seconds"), std::string::npos)
        << "31 frames reach the last step, one second more ends it; paused from 0.5 s: "
        << headless.output;
    std::filesystem::remove_all(data);
}

}  // namespace
