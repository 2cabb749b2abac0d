#pragma once
// The one shared random generator of the current world (PCG32: the same sequence on every
// platform for a seed). Tests seed it.

#include <cstdint>

namespace engine {

class Random {
  public:
    static void Seed(uint64_t seed);
    // Uniform integer from lo included to hiExclusive excluded; lo when the range is empty.
    static int Range(int lo, int hiExclusive);
    // Uniform float from lo to hiInclusive, both ends included.
    static float Range(float lo, float hiInclusive);
    static float value() { return Range(0.0f, 1.0f); }
    static uint32_t NextUInt();
};

// The generator itself, for code that wants its own stream.
class Pcg32 {
  public:
    explicit Pcg32(uint64_t seed = 0x853c49e6748fea9bULL) { Seed(seed); }
    void Seed(uint64_t seed);
    uint32_t Next();
    int Range(int lo, int hiExclusive);
    float Range(float lo, float hiInclusive);

  private:
    uint64_t m_state = 0;
    uint64_t m_inc = 0;
};

}  // namespace engine
