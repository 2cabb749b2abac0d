#pragma once
// Counts the heap allocations made through operator new in the traffic test program, for the
// test that holds driving traffic to "nothing allocated once warm".

namespace traffic_test {
long AllocationCount();
}
