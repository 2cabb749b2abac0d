/*
 * Produces the PCG32 number stream and forwards the static Random calls to the current world's
 * generator. Both Range overloads draw from Next(), so a draw through Random also shifts what
 * later callers get.
 */
#include "engine/core/random.hpp"

#include "engine/core/world.hpp"

namespace engine {

void Pcg32::Seed(uint64_t seed) {
    m_state = 0;
    // The increment must be odd for the state to pass through all 2^64 values before repeating.
    m_inc = (seed << 1u) | 1u;
    Next();
    m_state += 0x853c49e6748fea9bULL ^ seed;
    Next();
}

uint32_t Pcg32::Next() {
    const uint64_t old = m_state;
    m_state = old * 6364136223846793005ULL + m_inc;
    const uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const uint32_t rot = static_cast<uint32_t>(old >> 59u);
    // Rotates right by rot; the mask makes the left shift 0 instead of 32 when rot is 0.
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
}

int Pcg32::Range(int lo, int hiExclusive) {
    if (hiExclusive <= lo) return lo;
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(hiExclusive) - lo);
    // Unbiased: reject the top sliver that does not divide evenly.
    const uint32_t limit = (0u - span) % span;
    // For a span of 10, limit is 2^32 mod 10 = 6: draws 0 to 5 are repeated, and the 4294967290
    // values left divide evenly.
    uint32_t r;
    do {
        r = Next();
    } while (r < limit);
    return static_cast<int>(static_cast<int64_t>(lo) + r % span);
}

float Pcg32::Range(float lo, float hiInclusive) {
    // 24 random bits over 2^24 - 1 steps: both ends can come out exactly.
    const float u = static_cast<float>(Next() >> 8) / 16777215.0f;
    return lo + (hiInclusive - lo) * u;
}

void Random::Seed(uint64_t seed) {
    World::Current().random().Seed(seed);
}
int Random::Range(int lo, int hiExclusive) {
    return World::Current().random().Range(lo, hiExclusive);
}
float Random::Range(float lo, float hiInclusive) {
    return World::Current().random().Range(lo, hiInclusive);
}
uint32_t Random::NextUInt() {
    return World::Current().random().Next();
}

}  // namespace engine
