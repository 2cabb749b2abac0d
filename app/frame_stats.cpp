/*
 * Gathers one sample per frame and turns them into a short text report. Add drops the warm-up
 * frames; for each figure Report copies one field of the samples into a column, At picks a value
 * from it by rank, and Line formats the result. Reporting changes nothing in the stored samples.
 */
#include "app/frame_stats.hpp"

#include <algorithm>
#include <cstdio>

namespace app {
namespace {

// The value at `fraction` (0.5: the median) of the sorted values.
template <class T>
T At(std::vector<T> values, double fraction) {
    // Also guards the size minus one below, which would wrap round on an empty list.
    if (values.empty()) return T{};
    // The nearest rank, so the result is a value that was measured, not an average of two. With 10
    // values, 0.5 gives index 5, 0.9 gives 8 (8.6 cut down) and 1.0 gives 9, the largest. The
    // fraction must lie between 0 and 1.
    const auto k =
        static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    // Puts only the k-th value in its sorted place, which is cheaper than a full sort; it reorders
    // the list, so the values are taken as a copy.
    std::nth_element(values.begin(), values.begin() + static_cast<long>(k), values.end());
    return values[k];
}

template <class T, class F>
std::vector<T> Column(const std::vector<FrameSample>& samples, F field) {
    std::vector<T> out;
    out.reserve(samples.size());
    for (const FrameSample& s : samples)
        out.push_back(field(s));
    return out;
}

std::string Line(const char* format, auto... values) {
    // At most 255 characters of a line are kept, so the text that names the run has to be short.
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, format, values...);
    return buffer;
}

}  // namespace

void FrameStats::Add(const FrameSample& sample) {
    // Counts before comparing: samples 1 to 30 are dropped and the 31st is the first one kept.
    if (++m_seen <= kWarmUpFrames) return;
    m_samples.push_back(sample);
}

std::string FrameStats::Report(const std::string& what) const {
    if (m_samples.empty()) return "stats: too few frames to report (the first 30 are left out)\n";
    auto ms = [&](auto field, double fraction) {
        return At(Column<double>(m_samples, field), fraction) * 1000.0;
    };
    const auto frame = [](const FrameSample& s) { return s.frame; };
    const auto calls = Column<int>(m_samples, [](const FrameSample& s) { return s.drawCalls; });
    const auto tris = Column<int>(m_samples, [](const FrameSample& s) { return s.triangles; });
    std::string out;
    out += Line("stats: %d frames (the first %d left out), %s\n", frames(), kWarmUpFrames,
                what.c_str());
    out += Line("stats: frame median %.2f ms, 90%% within %.2f ms, slowest %.2f ms\n",
                ms(frame, 0.5), ms(frame, 0.9), ms(frame, 1.0));
    // Each median is taken from its own column and may come from a different frame, so the four
    // need not add up to the frame median.
    out += Line(
        "stats: median split: update %.2f ms, physics %.2f ms, drawing %.2f ms, present %.2f ms\n",
        ms([](const FrameSample& s) { return s.update; }, 0.5),
        ms([](const FrameSample& s) { return s.physics; }, 0.5),
        ms([](const FrameSample& s) { return s.drawing; }, 0.5),
        ms([](const FrameSample& s) { return s.present; }, 0.5));
    out += Line("stats: draw calls median %d (most %d), triangles median %d (most %d)\n",
                At(calls, 0.5), At(calls, 1.0), At(tris, 0.5), At(tris, 1.0));
    return out;
}

}  // namespace app
