#include "engine/audio/audio_clip.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr EnumEntry kSoundNames[] = {
    {"silence", static_cast<int>(GeneratedSound::Silence)},
    {"engineHum", static_cast<int>(GeneratedSound::EngineHum)},
    {"horn", static_cast<int>(GeneratedSound::Horn)},
    {"startSound", static_cast<int>(GeneratedSound::StartSound)},
    {"tone", static_cast<int>(GeneratedSound::Tone)},
    {"tune", static_cast<int>(GeneratedSound::Tune)},
};

constexpr double kTau = 6.283185307179586;

double Wave(double hz, double t) {
    return std::sin(kTau * hz * t);
}

// Fades the first and last 10 ms so a one-shot starts and ends without a click.
double Edges(double t, double length) {
    const double fade = 0.01;
    double g = 1.0;
    if (t < fade) g = t / fade;
    if (length - t < fade) g = std::min(g, (length - t) / fade);
    return g;
}

// A light tune: four bars of eighth notes over a bass note a bar, eight seconds in all, so a
// clip whose length is a multiple of 8 seconds loops without a seam.
double Tune(double root, double t) {
    constexpr int R = 99;  // a rest
    static constexpr int kMelody[32] = {0,  4, 7, 12, 7, 4, R, 4, 2,  5, 9, 14, 9, 5, R, 5,
                                        -3, 0, 4, 9,  4, 0, R, 0, -5, 2, 7, 11, 7, 2, R, 7};
    static constexpr int kBass[4] = {0, 5, -3, -5};  // semitones from the root
    constexpr double kEighth = 0.25;                 // seconds
    const double loop = std::fmod(t, 32 * kEighth);
    const int step = std::min(31, static_cast<int>(loop / kEighth));
    const double inNote = loop - step * kEighth;
    double v = 0;
    if (kMelody[step] != R) {
        const double f = root * std::pow(2.0, kMelody[step] / 12.0);
        v += 0.3 * (Wave(f, t) + 0.3 * Wave(2 * f, t)) * std::exp(-inNote * 9.0) *
             std::min(1.0, inNote / 0.005);
    }
    const int bar = step / 8;
    const double inBar = loop - bar * 8 * kEighth;
    const double bass = root / 2 * std::pow(2.0, kBass[bar] / 12.0);
    v += 0.25 * Wave(bass, t) * std::exp(-inBar * 1.2) * std::min(1.0, inBar / 0.01);
    return v;
}

}  // namespace

std::span<const EnumEntry> EnumEntriesOf(GeneratedSound) {
    return kSoundNames;
}

float AudioClip::Sample(double t) const {
    if (!(t >= 0) || t >= length) return 0.0f;
    double v = 0;
    switch (sound) {
        case GeneratedSound::Silence:
            return 0.0f;
        case GeneratedSound::EngineHum: {
            // Three harmonics of a low firing note, beating at the cylinder rate.
            const double f = frequency > 0 ? frequency : 55.0;
            const double body = 0.55 * Wave(f, t) + 0.3 * Wave(2 * f, t) + 0.15 * Wave(3 * f, t);
            v = body * (0.8 + 0.2 * Wave(f / 7.0, t));
            break;
        }
        case GeneratedSound::Horn: {
            // Two close notes, clipped soft, as a car horn's pair of reeds.
            const double f = frequency > 0 ? frequency : 420.0;
            v = 0.5 * (std::tanh(3 * Wave(f, t)) + std::tanh(3 * Wave(f * 1.25, t))) / 2;
            v *= Edges(t, length);
            break;
        }
        case GeneratedSound::StartSound: {
            // A starter's pulses speeding up, then the engine catching.
            const double p = t / length;
            const double f = (frequency > 0 ? frequency : 45.0) * (1.0 + p);
            const double pulse = 0.5 + 0.5 * Wave(8.0 + 10.0 * p, t);
            v = (0.6 * Wave(f, t) + 0.25 * Wave(2 * f, t)) * (0.3 + 0.7 * p * pulse);
            v *= Edges(t, length);
            break;
        }
        case GeneratedSound::Tone:
            v = 0.5 * Wave(frequency > 0 ? frequency : 440.0, t) * Edges(t, length);
            break;
        case GeneratedSound::Tune:
            v = Tune(frequency > 0 ? frequency : 262.0, t);
            break;
    }
    return static_cast<float>(v);
}

}  // namespace engine
