// Keeps every shared object loaded so far in memory until the process ends.
// The GL stack loads its driver at eglInitialize and unloads it (with LLVM,
// libxml2 and ICU behind it) at eglTerminate: blocks those libraries still
// hold then look leaked at exit, in a module that no longer exists, so a
// leak report can neither name nor suppress them. Kept loaded, their globals
// still reach their blocks and any report names the library.
#pragma once

namespace xLauncher
{
// Pins what is loaded now (glibc lets dlopen add RTLD_NODELETE to a loaded
// object); cheap when nothing was loaded since the last call. Thread-safe.
void KeepLoadedLibraries();
} // namespace xLauncher
