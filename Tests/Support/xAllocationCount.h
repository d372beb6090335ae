// The engine's allocations in a program, counted by replacing the
// global operator new and delete. Include it in one file of the program only.
#pragma once

#include "Tests/Support/xAllocationCountValue.h"

#include <cstddef>
#include <cstdlib>
#include <new>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpragmas"
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size)
{
    ++g_lBenchAllocations;
    if (void* const pBlock = std::malloc(size ? size : 1))
        return pBlock;
    throw std::bad_alloc();
}
void operator delete(void* block) noexcept
{
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}
#pragma GCC diagnostic pop
