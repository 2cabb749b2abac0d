// Input scripts: parsing, faults, and steps reaching the world on time, paused or not.

#include <gtest/gtest.h>

#include "app/input_script.hpp"
#include "engine/core/input.hpp"
#include "engine/core/log.hpp"
#include "engine/core/registration.hpp"
#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/input_field.hpp"

namespace {

// Records what a script causes, key presses with their frame number and Ping calls with their
// argument, in one list, so a test can check the order as well as the content.
class Recorder : public engine::Behaviour {
  public:
    std::vector<std::string> seen;
    void Update() override {
        if (engine::Input::GetKeyDown("e"))
            seen.push_back("e@" + std::to_string(engine::Time::frameCount()));
    }
    void Ping(int n) { seen.push_back("ping " + std::to_string(n)); }
    // A script's call step gives the type and the operation as text, so both the name registered
    // below and "Ping" must match what the scripts here write.
    static void Describe(engine::TypeBuilder<Recorder>& t) { t.Op("Ping", &Recorder::Ping); }
};
const engine::Registration<Recorder> kRecorder("ScriptTestRecorder");

TEST(InputScript, MalformedLinesAreRefusedWithOneLineEach) {
    std::vector<std::string> errors;
    const char* text =
        "# a comment\n"
        "1.0 tap e\n"
        "soon tap e\n"
        "2.0 dance\n"
        "3.0 tap nosuchkey\n"
        "4.0 axis Horizontal\n"
        "5.0 axis Horizontal abc\n"
        "6.0 axis Horizontal 0.5x\n";
    EXPECT_FALSE(app::ParseInputScript(text, "drive.txt", errors).has_value());
    ASSERT_EQ(errors.size(), 6u);
    EXPECT_EQ(errors[0].rfind("drive.txt:3: ", 0), 0u);
    EXPECT_NE(errors[1].find("unknown action 'dance'"), std::string::npos);
    EXPECT_NE(errors[2].find("unknown key"), std::string::npos);
    EXPECT_NE(errors[3].find("takes 2 arguments"), std::string::npos);
    EXPECT_EQ(errors[4], "drive.txt:7: an axis value is a number, not 'abc'");
    // The whole word has to be a number; a numeric start such as 0.5 is not enough.
    EXPECT_EQ(errors[5], "drive.txt:8: an axis value is a number, not '0.5x'");
}

TEST(InputScript, TheStepsThatActForThePlayerRefuseMalformedArguments) {
    struct Case {
        const char* line;
        const char* error;
    };
    // Each case is a single line, so exactly one error is due and one bad line is enough to refuse
    // the script. A walk with a name alone parses in the next test, while a name with one lone
    // number is refused here.
    const Case cases[] = {
        {"1 type name-field", "'type' takes 2 to 64 arguments"},
        {"1 walk car0 2", "'walk' takes an object's name, then numbers"},
        {"1 walk car0 2 north", "'walk' takes an object's name, then numbers"},
        {"1 drive gps-target soon", "'drive' takes an object's name, then numbers"},
        {"1 mark", "'mark' takes 1 arguments"},
        {"1 quit now", "'quit' takes 0 arguments"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<std::string> errors;
        EXPECT_FALSE(app::ParseInputScript(c.line, "s", errors).has_value());
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    }
}

// The walk and the drive are well formed and fail only when they run: no object is called
// "nowhere", and the player has no car. Each failure is logged and counted, and the script still
// goes on to its last mark.
TEST(InputScript, TypingEndsTheEditMarksComeInOrderAndAWalkOrDriveThatCannotGoGivesUp) {
    std::vector<std::string> errors;
    auto steps = app::ParseInputScript(
        "0.02 type name Ana Maria\n"
        "0.04 mark typed\n"
        "0.06 walk nowhere\n"
        "0.07 drive name 5\n"
        "0.08 mark after\n",
        "s", errors);
    ASSERT_TRUE(steps) << (errors.empty() ? "" : errors[0]);
    engine::World world;
    auto& field = world.CreateObject("name").AddComponent<engine::InputField>();
    std::string ended;
    // Only the end-of-edit event fills `ended`, so the check below shows that typing also finishes
    // the edit, with the space between the two words kept.
    field.onEndEdit.AddListener([&](const std::string& text) { ended = text; });
    app::InputScript script(std::move(*steps));
    std::vector<std::string> marks;
    script.onMark = [&](const std::string& mark) { marks.push_back(mark); };
    engine::LogCapture log;
    // The frame limit keeps the test from hanging if a step never finishes.
    for (int i = 0; i < 20 && !script.finished(); ++i) {
        script.Run(world);
        world.Step(0.02f);
    }
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(ended, "Ana Maria");
    EXPECT_EQ(marks, (std::vector<std::string>{"typed", "after"}));
    EXPECT_EQ(script.failedTasks(), 2);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "script walk: no active object 'nowhere'"));
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "script drive: the player drives no car"));
}

TEST(InputScript, StepsRunInTheFirstFrameAtTheirTime) {
    std::vector<std::string> errors;
    // The call is written before the tap but has the later time; the expected order below shows
    // that steps run by time, not by their place in the text.
    auto steps = app::ParseInputScript(
        "0.10 call board ScriptTestRecorder Ping 7\n"
        "0.04 tap e\n"
        "0.20 click start\n"
        "0.20 hold left_shift\n",
        "s", errors);
    ASSERT_TRUE(steps) << (errors.empty() ? "" : errors[0]);
    engine::World world;
    auto& board = world.CreateObject("board");
    auto& rec = board.AddComponent<Recorder>();
    int clicks = 0;
    world.CreateObject("start").AddComponent<engine::Button>().onClick.AddListener(
        [&] { ++clicks; });
    app::InputScript script(std::move(*steps));
    engine::LogCapture log;
    for (int i = 0; i < 20; ++i) {
        // Run comes before Step so that a key pressed by the script is seen by the Update of the
        // same frame.
        script.Run(world);
        world.Step(0.02f);
    }
    EXPECT_TRUE(script.finished());
    // The first Run is at time 0, so 0.04 is reached at the third, hence e@3. The single entry
    // also shows that a tap counts as a key press in one frame only.
    EXPECT_EQ(rec.seen, (std::vector<std::string>{"e@3", "ping 7"}));
    EXPECT_EQ(clicks, 1);
    // A hold has no release of its own, so the key is still down after the script has finished.
    EXPECT_TRUE(engine::Input::GetKey(engine::Key::LeftShift));
    EXPECT_TRUE(log.lines().empty());
}

TEST(InputScript, TheScriptsClockRunsOnWhileTheGameIsPaused) {
    std::vector<std::string> errors;
    auto steps = app::ParseInputScript("0.10 tap e\n", "s", errors);
    ASSERT_TRUE(steps);
    engine::World world;
    auto& rec = world.CreateObject("board").AddComponent<Recorder>();
    // Paused before the first Run, so every frame of this test is a paused one.
    world.SetPaused(engine::PauseReason::Menu, true);
    app::InputScript script(std::move(*steps));
    for (int i = 0; i < 10; ++i) {
        script.Run(world);
        world.Step(0.02f);
    }
    EXPECT_EQ(rec.seen, (std::vector<std::string>{"e@6"})) << "a paused game's frames count too";
    EXPECT_EQ(world.timeUs(), 0);
    // The clock starts at 0 on the first Run, so ten Runs span nine steps of 0.02, giving 0.18. In
    // the same way 0.10 is reached at the sixth Run, hence e@6, while game time stays at 0.
    EXPECT_DOUBLE_EQ(script.clock(), 0.18);
}

}  // namespace
