// The count of allocations that xAllocationCount.h keeps, for the other
// files of a program that read it.
#pragma once

#include <atomic>

inline std::atomic<long> g_lBenchAllocations{0};
