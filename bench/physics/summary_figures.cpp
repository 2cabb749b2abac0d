/*
 * Files each benchmark's figures under its name: successive repetitions overwrite one another
 * until a median replaces them, and lookups read what is left.
 */
#include "bench/physics/summary_figures.hpp"

namespace physics_bench {

using Run = benchmark::BenchmarkReporter::Run;

void SummaryFigures::Add(const Run& run) {
    if (run.error_occurred) return;
    const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
    if (run.run_type != Run::RT_Iteration && !median) return;  // mean, stddev, cv
    // Leaving out options such as repeats gives the repetitions and their median the same key.
    std::string name = run.run_name.function_name;
    if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
    Entry& entry = m_entries[name];
    if (entry.isMedian && !median) return;  // a later run of the same name keeps the median

    auto counter = [&](const char* key) {
        auto it = run.counters.find(key);
        return it == run.counters.end() ? 0.0 : static_cast<double>(it->second);
    };
    // Comes in the run's own time unit, so it is milliseconds only for benchmarks registered with
    // kMillisecond.
    entry.figures.frameMs = run.GetAdjustedRealTime();
    entry.figures.stepMs = counter("step_ms");
    entry.figures.raysMs = counter("rays_ms");
    entry.figures.nsPerRay = counter("ns_per_ray");
    entry.isMedian = median;
}

const SummaryFigures::Figures* SummaryFigures::Find(const std::string& name) const {
    auto it = m_entries.find(name);
    // Points into a map node: later Adds keep it valid but may change its figures.
    return it == m_entries.end() ? nullptr : &it->second.figures;
}

}  // namespace physics_bench
