#pragma once
// Graphics quality levels: a list from the game's settings (at least six) and the current index.
// The renderer reads what the current level asks of it.

#include <string>
#include <vector>

namespace engine {

struct QualityLevel {
    std::string name;
    float resolutionScale = 1.0f;  // 0.25 to 1: fraction of the window's pixels drawn
    bool shadows = true;
    int shadowMapSize = 1024;
    float drawDistance = 500.0f;  // world units
    int msaa = 0;                 // samples per pixel for smooth edges: 0 (off), 2, 4 or 8
};

std::vector<QualityLevel> DefaultQualityLevels();

class QualityState {
  public:
    QualityState();
    std::vector<QualityLevel> levels;
    int current = 0;
    int defaultLevel = 0;
};

class QualitySettings {
  public:
    static int GetQualityLevel();
    // An index outside the list changes nothing and writes one error line.
    static void SetQualityLevel(int index);
    static const QualityLevel& current();
    static const std::vector<QualityLevel>& levels();
    // Replaces the list (from the game's settings) and makes `defaultIndex` current.
    static void SetLevels(std::vector<QualityLevel> levels, int defaultIndex);
};

}  // namespace engine
