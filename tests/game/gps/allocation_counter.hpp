#pragma once
// Counts every heap allocation of the GPS test program, for the tests that hold the per-frame
// step and the search to "nothing allocated once warm".

namespace gps_test {
long AllocationCount();
}
