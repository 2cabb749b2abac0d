#pragma once
// Counts every heap allocation of the program it is linked into (it replaces operator new), for
// tests and benchmarks that hold a frame, a search or a step to "nothing allocated once warm".
// Add tests/support/allocation_counter.cpp to the program's sources.

namespace avenida_testing {

long AllocationCount();

}  // namespace avenida_testing
