#pragma once
// Counts every heap allocation of the GPS benchmark program, for the step benchmark, which holds
// the per-frame step to "nothing allocated once warm".

namespace gps_bench {
long AllocationCount();
}
