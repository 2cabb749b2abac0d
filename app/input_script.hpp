#pragma once
// Input scripts for the headless runner: what a player would do, at set game times. One step a
// line, `<seconds> <action> <arguments>`; `#` starts a comment.
//   1.0 tap e                 the key goes down for one frame
//   1.5 hold w / 4.0 release w
//   2.0 axis Horizontal -0.5  an analogue axis value, as a gamepad gives
//   3.0 click Start           clicks the button on the active object named Start
//   3.5 call Job trabalharcarro trabalhar [arg]   an operation of a component, by name
//   6.0 load city             asks for a scene load
//   7.0 log any text          writes the text to the log

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class World;
}

namespace app {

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

// Plays a script against a world: call Run before each frame; it performs the steps that are due.
class InputScript {
  public:
    explicit InputScript(std::vector<ScriptStep> steps);
    void Run(engine::World& world);
    bool finished() const { return m_next >= m_steps.size(); }

  private:
    void Perform(engine::World& world, const ScriptStep& step);
    std::vector<ScriptStep> m_steps;
    std::size_t m_next = 0;
};

}  // namespace app
