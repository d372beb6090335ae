// The basic memory manager: the xCBasicAllocator operations behind the interface.
#include "Common/Kernel/Memory/xMemoryManager.h"

#include "Common/Kernel/Memory/xBasicAllocator.h"

// Forwards each manager call to the matching static xCBasicAllocator operation, so the one global
// manager keeps no state of its own. constinit makes the compiler initialise it statically, so a
// static constructor in another source file that calls GetBasic finds the object ready.
constinit xCBasicMemoryManager g_oBasicMemMgr;

xCBasicMemoryManager* xIMemoryManager::GetBasic()
{
    return &g_oBasicMemMgr;
}

void* xCBasicMemoryManager::Allocate(unsigned size, unsigned alignment)
{
    return xCBasicAllocator::Allocate(size, alignment);
}

void* xCBasicMemoryManager::Reallocate(void* block, unsigned oldSize, unsigned newSize, unsigned alignment)
{
    return xCBasicAllocator::Reallocate(block, oldSize, newSize, alignment);
}

void xCBasicMemoryManager::Deallocate(void* block)
{
    xCBasicAllocator::Deallocate(block);
}

void xCBasicMemoryManager::Deallocate(void* block, unsigned size)
{
    xCBasicAllocator::Deallocate(block, size);
}

void xCBasicMemoryManager::Deallocate(void* block, unsigned size, unsigned alignment)
{
    xCBasicAllocator::Deallocate(block, size, alignment);
}
