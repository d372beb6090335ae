// The kernel's entry points: the start-up pass that reads the kernel's
// switches and runs every registered start-up function, and the shut-down pass.
#pragma once

template <class R>
class xCTCall0;

// Makes the calling thread the main thread, reads "-dev", "-demo", "-cmdline"
// from the command-line singleton, sorts the registry and starts every
// function that has not run. "-crash" then ends the process.
void xKernelMainInit();
// Stops every function that ran, last to first.
void xKernelMainTerminate();
// Start-up, the bound function when it is set (its result, else 0), shut-down.
// The argument count and array are not read.
int xKernelMain(int count, char const* const* arguments, xCTCall0<int> const& main);
