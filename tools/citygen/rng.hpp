#pragma once
// The generator's random numbers: SplitMix64, written out so that a seed gives the same city on
// every compiler and library (the standard distributions are not the same everywhere).

#include <cstdint>

namespace citygen {

class Rng {
  public:
    explicit Rng(uint64_t seed) : m_state(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}

    uint64_t Next() {
        uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 <= r < 1, from the top 53 bits.
    double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
    // lo <= r < hiExclusive.
    int Int(int lo, int hiExclusive) {
        const auto span = static_cast<uint64_t>(hiExclusive - lo);
        return lo + static_cast<int>(Next() % span);
    }
    bool Chance(double p) { return Unit() < p; }

  private:
    uint64_t m_state;
};

}  // namespace citygen
