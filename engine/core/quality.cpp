/*
 * Reads and changes the graphics levels of the current world, which holds both the list and the
 * chosen index. The two setters keep that index inside the list, because current() uses it without
 * a check. Choosing a level here just stores the index.
 */
#include "engine/core/quality.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"

namespace engine {

std::vector<QualityLevel> DefaultQualityLevels() {
    return {
        {"Very Low", 0.5f, false, 512, 150, 0},  {"Low", 0.75f, false, 512, 250, 0},
        {"Medium", 1.0f, true, 1024, 350, 0},    {"High", 1.0f, true, 2048, 500, 2},
        {"Very High", 1.0f, true, 2048, 800, 4}, {"Ultra", 1.0f, true, 4096, 1200, 4},
    };
}

// Index 3 is "High" in the default list, counting from 0.
QualityState::QualityState() : levels(DefaultQualityLevels()), current(3), defaultLevel(3) {}

namespace {
QualityState& State() {
    return World::Current().quality();
}
}  // namespace

int QualitySettings::GetQualityLevel() {
    return State().current;
}

void QualitySettings::SetQualityLevel(int index) {
    QualityState& q = State();
    if (index < 0 || index >= static_cast<int>(q.levels.size())) {
        Log::Error("quality level " + std::to_string(index) + " does not exist (there are " +
                   std::to_string(q.levels.size()) + "); the level stays " +
                   std::to_string(q.current));
        return;
    }
    q.current = index;
}

const QualityLevel& QualitySettings::current() {
    return State().levels[static_cast<std::size_t>(State().current)];
}
const std::vector<QualityLevel>& QualitySettings::levels() {
    return State().levels;
}

void QualitySettings::SetLevels(std::vector<QualityLevel> levels, int defaultIndex) {
    // An empty list is ignored: no index into it would be valid, and the clamp's upper bound would
    // be -1.
    if (levels.empty()) return;
    QualityState& q = State();
    q.levels = std::move(levels);
    // With two levels, a defaultIndex of 5 becomes 1 and a negative one becomes 0.
    q.defaultLevel = std::clamp(defaultIndex, 0, static_cast<int>(q.levels.size()) - 1);
    q.current = q.defaultLevel;
}

}  // namespace engine
