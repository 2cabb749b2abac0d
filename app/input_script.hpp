#pragma once
// Input scripts: what a player would do, at set times, played by the headless runner and by the
// window alike. One step a line, `<seconds> <action> <arguments>`; `#` starts a comment. The
// times are the script's own clock: the seconds of frames played, paused or not (so a script can
// open the pause menu and close it again).
//   1.0 tap e                 the key goes down for one frame
//   1.5 hold w / 4.0 release w
//   2.0 axis Horizontal -0.5  an analogue axis value, as a gamepad gives
//   3.0 click Start           clicks the button on the active object named Start
//   3.2 type name-field Ana Maria   types the words (one space between) into a text box, then Enter
//   3.5 call Job trabalharcarro trabalhar [arg]   an operation of a component, by name
//   6.0 load city             asks for a scene load
//   7.0 log any text          writes the text to the log
//   8.0 shot menu.png         the window's next frame saved as a PNG (headless: skipped, said once)
//   9.0 walk car0-exit-point [dx dz]   walks the character there (plus an offset in metres)
//   9.5 drive gps-target [seconds]     drives the player's car there along the GPS route
//  10.0 mark delivered        a named point of the script (the log says it; a test checks there)
//  11.0 quit                  ends the game as its quit button does
// A walk or a drive holds the clock until it is done, so the steps after it keep their spacing.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class World;
}

namespace app {

class ScriptTask;

struct ScriptStep {
    double at = 0;  // game seconds
    std::string action;
    std::vector<std::string> args;
    int line = 0;
    float axisValue = 0;  // an axis step's value, checked when the script is read
};

// Reads a script; nothing (with one error line per fault in `errors`) when a line is malformed.
std::optional<std::vector<ScriptStep>> ParseInputScript(std::string_view text,
                                                        std::string_view label,
                                                        std::vector<std::string>& errors);

class InputScript;
// Reads a script file; nothing, with its faults written as error lines, when it cannot be used.
std::optional<InputScript> LoadInputScript(const std::string& path);

// Plays a script against a world: call Run before each frame; it performs the steps that are due.
class InputScript {
  public:
    explicit InputScript(std::vector<ScriptStep> steps);
    void Run(engine::World& world);
    bool finished() const { return m_next >= m_steps.size() && !m_task; }
    // Seconds of frames played since the start.
    double clock() const { return static_cast<double>(m_clockUs) / 1e6; }

    // Set by a windowed run: `shot FILE` asks it for the next frame's picture in FILE.
    std::function<void(const std::string& file)> takeShot;
    // Called at each `mark NAME` step, after its log line.
    std::function<void(const std::string& name)> onMark;
    // Walks and drives that gave up (each wrote its error line).
    int failedTasks() const { return m_failedTasks; }

  private:
    void Perform(engine::World& world, const ScriptStep& step);
    std::vector<ScriptStep> m_steps;
    std::size_t m_next = 0;
    int64_t m_clockUs = 0;
    long m_lastFrame = -1;
    bool m_saidNoShots = false;
    std::shared_ptr<ScriptTask> m_task;  // a walk or a drive under way
    int m_failedTasks = 0;
};

}  // namespace app
