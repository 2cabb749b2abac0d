// The physics benchmark's summary table: which run of a benchmark it shows.

#include <gtest/gtest.h>

#include <vector>

#include "bench/physics/summary_figures.hpp"

namespace {

using physics_bench::SummaryFigures;
using BenchRun = benchmark::BenchmarkReporter::Run;

// One run of "physics/Frame/Engine/1000" that took `frameMs` a frame and `stepMs` a step.
BenchRun MakeRun(double frameMs, double stepMs, const char* aggregate = nullptr) {
    BenchRun r;
    r.run_name.function_name = "physics/Frame/Engine";
    r.run_name.args = "1000";
    r.run_name.min_time = "min_time:0.500";
    r.time_unit = benchmark::kMillisecond;
    r.iterations = 10;
    r.real_accumulated_time = frameMs / 1e3 * 10;
    r.counters["step_ms"] = stepMs;
    if (aggregate) {
        r.run_type = BenchRun::RT_Aggregate;
        r.aggregate_name = aggregate;
        r.iterations = 1;  // an aggregate's time is already per iteration
        r.real_accumulated_time = frameMs / 1e3;
    }
    return r;
}

TEST(PhysicsBenchSummary, ShowsTheMedianOfRepetitionsAndTheOneRunOtherwise) {
    struct Case {
        const char* name;
        std::vector<BenchRun> runs;  // in the order the reporter hands them over
        double frameMs, stepMs;
    };
    const Case cases[] = {
        {"one run", {MakeRun(2.5, 1.0)}, 2.5, 1.0},
        {"three repetitions, the last the slowest",
         {MakeRun(2.0, 1.0), MakeRun(1.0, 0.5), MakeRun(6.0, 3.0), MakeRun(3.0, 1.5, "mean"),
          MakeRun(2.0, 1.0, "median"), MakeRun(2.2, 1.1, "stddev"), MakeRun(0.7, 0.7, "cv")},
         2.0,
         1.0},
        {"aggregates only", {MakeRun(3.0, 1.5, "mean"), MakeRun(1.5, 0.75, "median")}, 1.5, 0.75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SummaryFigures figures;
        for (const BenchRun& r : c.runs)
            figures.Add(r);
        const SummaryFigures::Figures* f = figures.Find("physics/Frame/Engine/1000");
        ASSERT_NE(f, nullptr);
        EXPECT_NEAR(f->frameMs, c.frameMs, 1e-9);
        EXPECT_NEAR(f->stepMs, c.stepMs, 1e-9);
    }
}

}  // namespace
