// The allocation hooks of Detour and Recast: through the engine's allocator,
// the hint ignored. Apart from the adapter's header, as Recast's allocation
// header needs the library's own folder on the include path.
#pragma once

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/RecastAlloc.h>

#include <cstddef>

namespace xDetour
{
// A size beyond the engine's 32-bit argument fails (null).
void* DtAlloc(std::size_t size, dtAllocHint hint);
// A null block is not released.
void DtFree(void* block);
void* RcAlloc(std::size_t size, rcAllocHint hint);
void RcFree(void* block);
} // namespace xDetour
