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

enum ELibraryFunction
{
    LibraryFunctionFound,
    LibraryFunctionMissing,
    // A data symbol, or one the library only reaches through its own
    // dependencies: calling it would jump into data or into another library.
    LibraryFunctionNotOne
};
// The function the library (a dlopen handle) itself defines under the name;
// null unless found.
ELibraryFunction FindLibraryFunction(void* library, char const* name, void*& function);
} // namespace xLauncher
