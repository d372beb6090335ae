// The device layer's own log helpers: folder dumps and the backtrace frame
// collector. The log itself is declared by the kernel (xDeviceLog.h).
#pragma once

#include "Common/Kernel/Diagnostics/xDeviceLog.h"

#include <cstdint>

struct _Unwind_Context;

namespace xAndroid
{
// Logs "Content of storage dir <path>" and one "<path> : <name>" line per
// entry of a device folder, or "Can't storage open dir <path>".
void LogStorageDirContent(char const* path, int priority);
// The same over an asset folder of the package (file names only), with
// "Content of asset dir " and "Can't assert dir ".
void LogAssetDirContent(char const* path, int priority);

// Where a backtrace walk stores program counters: from current up to end.
struct xSBacktraceBuffer
{
    uintptr_t* m_pCurrent;
    uintptr_t* m_pEnd;
};
// The frame collector of a backtrace walk: stores each frame's program
// counter (above 1, lowest bit cleared); ends the walk when the buffer is full.
int xAndroidUnwindCallback(_Unwind_Context* context, void* buffer);
} // namespace xAndroid
