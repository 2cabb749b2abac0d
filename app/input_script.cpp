/*
 * Turns script text into checked, time-ordered steps and plays them against a world.
 * ParseInputScript() does the checking that needs no world: times, actions, argument counts, key
 * names and numbers. LoadInputScript() feeds it a file and logs the faults. Run() then advances
 * the script's clock and hands each due step to Perform(), which looks up objects and components
 * at that moment and relies on the earlier checks. A walk or a drive becomes m_task, and while it
 * is set neither the clock nor the next step moves on.
 */
#include "app/input_script.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "app/script_drivers.hpp"
#include "engine/core/file_read.hpp"
#include "engine/core/input.hpp"
#include "engine/core/log.hpp"
#include "engine/core/registration.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/input_field.hpp"

namespace app {
namespace {

// The argument counts leave out the time and the action word.
struct ActionShape {
    std::string_view name;
    std::size_t minArgs, maxArgs;
};
// Counts alone do not settle every case: walk allows 1 to 3 here, and the parser turns down 2
// later.
constexpr ActionShape kActions[] = {
    {"tap", 1, 1},  {"hold", 1, 1},  {"release", 1, 1}, {"axis", 2, 2}, {"click", 1, 1},
    {"call", 3, 4}, {"load", 1, 1},  {"log", 0, 64},    {"shot", 1, 1}, {"type", 2, 64},
    {"walk", 1, 3}, {"drive", 1, 2}, {"mark", 1, 1},    {"quit", 0, 0}};

// The whole word must be a number: for "5m" strtod() stops at the m, so `end` is not at the
// terminator and the word is refused. Negative values pass, as offsets need them.
bool ParseNumber(const std::string& word, double& out) {
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    return !word.empty() && end && *end == '\0' && std::isfinite(out);
}

// The range test also refuses "nan", which fails every comparison, and "inf", which is not below
// the limit.
bool ParseSeconds(const std::string& word, double& out) {
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    return !word.empty() && end && *end == '\0' && out >= 0 && out < 1e7;
}

bool ParseAxisValue(const std::string& word, float& out) {
    char* end = nullptr;
    out = std::strtof(word.c_str(), &end);
    return !word.empty() && end && *end == '\0' && std::isfinite(out);
}

// Keys are written as the engine names them; "left shift" is written left_shift.
std::string KeyWord(std::string word) {
    // Needed because a line is split at blanks, which would cut a two-word key name in half.
    std::replace(word.begin(), word.end(), '_', ' ');
    return word;
}

// Converts a script word to the kind of argument an operation declares. `ok` turns false when a
// number does not fill the whole word, so "12x" is no Int. A Bool is true for "true" or "1" and
// false for any other word. An Object is looked up in the current world at the time of the call,
// so its result depends on when the step runs.
engine::OpArg ArgFor(engine::ArgKind kind, const std::string& word, bool& ok) {
    ok = true;
    switch (kind) {
        case engine::ArgKind::None:
            return engine::OpArg::None();
        case engine::ArgKind::Bool:
            return engine::OpArg::Bool(word == "true" || word == "1");
        case engine::ArgKind::Int: {
            int v = 0;
            auto [p, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
            ok = ec == std::errc() && p == word.data() + word.size();
            return engine::OpArg::Int(v);
        }
        case engine::ArgKind::Float: {
            char* end = nullptr;
            const float v = std::strtof(word.c_str(), &end);
            ok = !word.empty() && end && *end == '\0';
            return engine::OpArg::Float(v);
        }
        case engine::ArgKind::String:
            return engine::OpArg::String(word);
        case engine::ArgKind::Object:
            return engine::OpArg::ObjectArg(engine::World::Current().Find(word));
    }
    ok = false;
    return {};
}

}  // namespace

// Reads on after a faulty line, so one pass reports the faults of the whole script, the first one
// found on each line. Blank and comment-only lines are skipped but still counted, which keeps the
// line numbers in messages true to the file.
std::optional<std::vector<ScriptStep>> ParseInputScript(std::string_view text,
                                                        std::string_view label,
                                                        std::vector<std::string>& errors) {
    std::vector<ScriptStep> steps;
    std::istringstream in{std::string(text)};
    std::string raw;
    // The caller's list may already hold errors; comparing sizes at the end tells whether this
    // call added one.
    const std::size_t before = errors.size();
    for (int lineNo = 1; std::getline(in, raw); ++lineNo) {
        // The cut is made at the first # wherever it stands, so the text of a log or type step
        // cannot contain one.
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        std::vector<std::string> w;
        for (std::string word; words >> word;)
            w.push_back(word);
        if (w.empty()) continue;
        const std::string where = std::string(label) + ":" + std::to_string(lineNo) + ": ";
        ScriptStep step;
        step.line = lineNo;
        if (!ParseSeconds(w[0], step.at)) {
            errors.push_back(where + "a step starts with its time in game seconds, not '" + w[0] +
                             "'");
            continue;
        }
        if (w.size() < 2) {
            errors.push_back(where + "no action after the time");
            continue;
        }
        // "2.0 axis Horizontal -0.5" gives at 2.0, action "axis" and args "Horizontal" and "-0.5";
        // the axis check below then stores -0.5 in axisValue.
        step.action = w[1];
        step.args.assign(w.begin() + 2, w.end());
        const auto shape =
            std::find_if(std::begin(kActions), std::end(kActions),
                         [&](const ActionShape& a) { return a.name == step.action; });
        if (shape == std::end(kActions)) {
            errors.push_back(
                where + "unknown action '" + step.action +
                "' (tap, hold, release, axis, click, type, call, load, log, shot, walk, drive, "
                "mark, quit)");
            continue;
        }
        if (step.args.size() < shape->minArgs || step.args.size() > shape->maxArgs) {
            errors.push_back(
                where + "'" + step.action + "' takes " + std::to_string(shape->minArgs) +
                (shape->maxArgs != shape->minArgs ? " to " + std::to_string(shape->maxArgs) : "") +
                " arguments");
            continue;
        }
        bool numbers = true;
        // Starts at 1 because the first argument is the object's name. For actions other than walk
        // and drive the loop does not run and `numbers` stays true.
        for (std::size_t n = 1;
             n < step.args.size() && (step.action == "walk" || step.action == "drive"); ++n) {
            double unused = 0;
            numbers = numbers && ParseNumber(step.args[n], unused);
        }
        // An offset needs both parts: "walk door 2" is refused, while "walk door" and "walk door 2
        // 0.5" pass.
        if (!numbers || (step.action == "walk" && step.args.size() == 2)) {
            errors.push_back(where + "'" + step.action +
                             "' takes an object's name, then numbers (walk: an offset dx dz; "
                             "drive: seconds)");
            continue;
        }
        // Checked here because Perform() dereferences the result of KeyFromName() without a test.
        const bool keyAction =
            step.action == "tap" || step.action == "hold" || step.action == "release";
        if (keyAction && !engine::KeyFromName(KeyWord(step.args[0]))) {
            errors.push_back(where + "unknown key '" + step.args[0] + "'");
            continue;
        }
        if (step.action == "axis" && !ParseAxisValue(step.args[1], step.axisValue)) {
            errors.push_back(where + "an axis value is a number, not '" + step.args[1] + "'");
            continue;
        }
        steps.push_back(std::move(step));
    }
    if (errors.size() != before) return std::nullopt;
    // Steps may be written out of order. The sort has to be stable so that steps with equal times
    // run in the order they were written, such as a hold and a release both at 1.0.
    std::stable_sort(steps.begin(), steps.end(),
                     [](const ScriptStep& a, const ScriptStep& b) { return a.at < b.at; });
    return steps;
}

// The steps must already be in time order, since Run() stops at the first one that is not yet due.
InputScript::InputScript(std::vector<ScriptStep> steps) : m_steps(std::move(steps)) {}

std::optional<InputScript> LoadInputScript(const std::string& path) {
    // 4 shifted left by 20 bits is 4,194,304 bytes, or 4 MiB.
    constexpr std::size_t kMaxScriptBytes = std::size_t{4} << 20;
    std::string text, error;
    if (!engine::ReadWholeFile(path, text, error, kMaxScriptBytes, "an input script")) {
        engine::Log::Error("script " + path + " " + error);
        return std::nullopt;
    }
    std::vector<std::string> errors;
    auto steps = ParseInputScript(text, path, errors);
    for (const auto& e : errors)
        engine::Log::Error(e);
    if (!steps) return std::nullopt;
    return InputScript(std::move(*steps));
}

// The first call finds m_lastFrame at -1 and adds nothing, so steps at time 0 run before the first
// frame. With frames of 0.02 s each later call adds 20,000 microseconds, and a step at 1.0 runs
// once 50 frames have passed. A second call within the same frame adds no time.
void InputScript::Run(engine::World& world) {
    // The clock counts the frames stepped since the last call, at their real length, except
    // while a walk or a drive holds it.
    if (m_lastFrame >= 0 && world.frameCount() != m_lastFrame && !m_task)
        m_clockUs += std::llround(double(world.unscaledDeltaTime()) * 1e6);
    // Updated while a task runs as well, or the frames it took would count as one more frame of
    // clock time after it ends.
    m_lastFrame = world.frameCount();
    // A task that ends here lets the call go on, so steps already due are performed before the
    // next frame.
    if (m_task) {
        if (!m_task->Step(world)) return;
        m_failedTasks += m_task->failed;
        m_task.reset();
    }
    const double now = clock();
    // The small margin keeps a step from slipping a frame through rounding in the seconds. The
    // loop stops as soon as a step starts a task, so a log at the same time as a walk waits for
    // the walk to end.
    while (!m_task && m_next < m_steps.size() && m_steps[m_next].at <= now + 1e-9)
        Perform(world, m_steps[m_next++]);
}

// Uses argument counts and key names without testing them, so steps must have passed
// ParseInputScript() or meet the same rules. A missing object, button, text box or operation
// writes an error line and the script carries on; it does not count in failedTasks().
void InputScript::Perform(engine::World& world, const ScriptStep& step) {
    const std::string where = "script line " + std::to_string(step.line) + ": ";
    const auto& a = step.args;
    if (step.action == "tap") {
        world.input().TapKey(*engine::KeyFromName(KeyWord(a[0])));
    } else if (step.action == "hold" || step.action == "release") {
        world.input().SetKey(*engine::KeyFromName(KeyWord(a[0])), step.action == "hold");
    } else if (step.action == "axis") {
        world.input().SetAxisValue(a[0], step.axisValue);
    } else if (step.action == "click") {
        engine::SceneObject* o = world.Find(a[0]);
        engine::Button* button = o ? o->GetComponent<engine::Button>() : nullptr;
        if (!button)
            engine::Log::Error(where + "no active object '" + a[0] + "' with a button");
        else if (!button->Click())
            engine::Log::Info(where + "the button on '" + a[0] + "' ignores clicks now");
    } else if (step.action == "type") {
        // Typing and ending the edit make one step: EndEdit() is called only if Type() accepted
        // the text.
        engine::SceneObject* o = world.Find(a[0]);
        engine::InputField* field = o ? o->GetComponent<engine::InputField>() : nullptr;
        std::string text;
        // The words after the object's name are joined again, so "Ana" and "Maria" become "Ana
        // Maria"; wider gaps in the script are lost.
        for (std::size_t n = 1; n < a.size(); ++n)
            text += (n > 1 ? " " : "") + a[n];
        if (!field)
            engine::Log::Error(where + "no active object '" + a[0] + "' with a text box");
        else if (!field->Type(text) || !field->EndEdit())
            engine::Log::Info(where + "the text box '" + a[0] + "' takes no typing now");
    } else if (step.action == "call") {
        engine::SceneObject* o = world.Find(a[0]);
        const engine::TypeInfo* type = engine::TypeRegistry::Instance().Find(a[1]);
        engine::Component* c = o && type ? o->GetComponent(*type) : nullptr;
        // A component was found only if the type was, so `type` needs no test of its own here.
        const engine::OpInfo* op = c ? type->FindOp(a[2]) : nullptr;
        if (!op) {
            engine::Log::Error(where + "no operation " + a[1] + "." + a[2] +
                               " on an active object '" + a[0] + "'");
            return;
        }
        bool ok = true;
        const engine::OpArg arg = ArgFor(op->arg, a.size() > 3 ? a[3] : std::string(), ok);
        // A missing word reaches ArgFor() as an empty string, which a String argument would
        // accept, so the count is tested too. An operation without an argument ignores an extra
        // word.
        if (!ok || (op->arg != engine::ArgKind::None && a.size() < 4)) {
            engine::Log::Error(where + a[1] + "." + a[2] + " takes " +
                               engine::ArgKindName(op->arg));
            return;
        }
        op->call(*c, arg);
    } else if (step.action == "load") {
        engine::SceneManager::LoadScene(a[0]);
    } else if (step.action == "shot") {
        if (takeShot) {
            takeShot(a[0]);
        } else if (!m_saidNoShots) {
            m_saidNoShots = true;
            engine::Log::Info(where + "shot " + a[0] + ": no window here, so no pictures");
        }
    } else if (step.action == "walk" || step.action == "drive") {
        // These seconds apply unless a drive names its own; a walk has no argument for them.
        double dx = 0, dz = 0, seconds = step.action == "walk" ? 60 : 300;
        if (step.action == "walk" && a.size() == 3) {
            ParseNumber(a[1], dx);
            ParseNumber(a[2], dz);
        }
        if (step.action == "drive" && a.size() == 2) ParseNumber(a[1], seconds);
        m_task = step.action == "walk"
                     ? WalkTo(a[0], engine::Vec3(float(dx), 0, float(dz)), float(seconds))
                     : DriveTo(a[0], float(seconds));
        // The first step is taken at once: a task that ends right here holds up neither the clock
        // nor the other steps due in this Run().
        if (m_task->Step(world)) {  // already there
            m_failedTasks += m_task->failed;
            m_task.reset();
        }
    } else if (step.action == "mark") {
        engine::Log::Info("mark: " + a[0]);
        if (onMark) onMark(a[0]);
    } else if (step.action == "quit") {
        engine::Application::Quit();
    } else if (step.action == "log") {
        std::string text;
        for (const auto& w : a)
            text += (text.empty() ? "" : " ") + w;
        engine::Log::Info(text);
    }
}

}  // namespace app
