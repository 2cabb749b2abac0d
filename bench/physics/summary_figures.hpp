#pragma once
// The figures of the physics benchmark's summary table, one set per benchmark: the median of its
// repetitions when it was repeated (--benchmark_repetitions), else its one run.

#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace physics_bench {

class SummaryFigures {
  public:
    struct Figures {
        double frameMs = 0, stepMs = 0, raysMs = 0, nsPerRay = 0;
    };

    // Takes a run as the reporter hands it over: repetitions first, then their aggregates.
    void Add(const benchmark::BenchmarkReporter::Run& run);
    // By benchmark name without its options: "physics/Frame/Engine/1000". Null when not run.
    const Figures* Find(const std::string& name) const;
    bool empty() const { return m_entries.empty(); }

  private:
    struct Entry {
        Figures figures;
        bool isMedian = false;
    };
    std::map<std::string, Entry> m_entries;
};

}  // namespace physics_bench
