// Pools of fixed-size objects: the 32-pool table, its mutex and the proxies.
#include "Common/Kernel/Memory/xFreeAllocator.h"

#include "Common/Kernel/Memory/xBasicAllocator.h"
#include "Common/Kernel/Application/xGlobalFunction.h"
#include "Common/Kernel/Threads/xFastMutex.h"

#include <cstddef>
#include <cstring>

// The records and the mutex are constant-initialised, so pools serve
// containers built during static initialisation.
constinit xCFreeAllocator g_aFreeAllocators[c_uFreeAllocatorsCount];
constinit xCFastMutex g_oFreeAllocatorsProtect;
constinit bool g_bFreeAllocatorsAllInitialized = false;

namespace
{
// Marks proxies whose object size found no pool in the table.
constinit xCFreeAllocator g_oBasicFallbackPool;

constexpr unsigned c_uBlockObjectsBytes = 1024;
constexpr unsigned c_uBlockObjectsMin = 16;
constexpr unsigned c_uBlockObjectsMax = 256;
// Room for the two head words and the padding up to the first multiple of 32.
constexpr unsigned c_uBlockOverhead = 40;
constexpr unsigned c_uBlockAlignment = 8;
constexpr xUIntPtr c_uObjectsAlignment = 32;
constexpr unsigned c_uFallbackAlignment = alignof(std::max_align_t);

class xCPoolsLock
{
public:
    xCPoolsLock() { g_oFreeAllocatorsProtect.Lock(); }
    ~xCPoolsLock() { g_oFreeAllocatorsProtect.Unlock(); }
    xCPoolsLock(xCPoolsLock const&) = delete;
    xCPoolsLock& operator=(xCPoolsLock const&) = delete;
};

// Objects of sizes that are not multiples of a pointer leave the links unaligned.
xCFreeAllocator::xSObject* GetNextObject(xCFreeAllocator::xSObject const* object)
{
    xCFreeAllocator::xSObject* pNext;
    std::memcpy(&pNext, object, sizeof(pNext));
    return pNext;
}

void SetNextObject(xCFreeAllocator::xSObject* object, xCFreeAllocator::xSObject* next)
{
    // The free object's first bytes hold the link.
    std::memcpy(static_cast<void*>(object), &next, sizeof(next));
}
} // namespace

xCFreeAllocator* xCFreeAllocator::GetOrRequest(unsigned objectSize)
{
    if (objectSize == 0)
        return nullptr;
    xCPoolsLock oLock;
    xCFreeAllocator* pUnclaimed = nullptr;
    for (xCFreeAllocator& oPool : g_aFreeAllocators)
    {
        if (oPool.m_uObjectSize == objectSize)
            return &oPool;
        if (!pUnclaimed && oPool.m_uObjectSize == 0)
            pUnclaimed = &oPool;
    }
    // A full table is where the device answered the kernel's null reference;
    // here the caller gets null and falls back to the basic allocator.
    if (pUnclaimed)
        pUnclaimed->m_uObjectSize = objectSize;
    return pUnclaimed;
}

void* xCFreeAllocator::Allocate()
{
    xCPoolsLock oLock;
    if (m_uFreeCount == 0) [[unlikely]]
    {
        _CreateBlock();
        if (m_uFreeCount == 0)
            return nullptr;
    }
    xSObject* const pObject = m_pFreeHead;
    m_pFreeHead = GetNextObject(pObject);
    --m_uFreeCount;
    return pObject;
}

void xCFreeAllocator::Deallocate(void* object)
{
    xCPoolsLock oLock;
    xSObject* const pObject = static_cast<xSObject*>(object);
    SetNextObject(pObject, m_pFreeHead);
    m_pFreeHead = pObject;
    ++m_uFreeCount;
}

unsigned xCFreeAllocator::GetBlockObjectCount(unsigned objectSize)
{
    unsigned const uCount = c_uBlockObjectsBytes / objectSize;
    if (uCount < c_uBlockObjectsMin)
        return c_uBlockObjectsMin;
    if (uCount > c_uBlockObjectsMax)
        return c_uBlockObjectsMax;
    return uCount;
}

unsigned xCFreeAllocator::_GetObjectStride() const
{
    return m_uObjectSize < sizeof(xSObject) ? unsigned(sizeof(xSObject)) : m_uObjectSize;
}

// Out of line, so that Allocate stays small enough to inline into the proxy.
[[gnu::noinline]] void xCFreeAllocator::_CreateBlock()
{
    if (m_uObjectSize == 0)
        return;
    unsigned const uCount = GetBlockObjectCount(m_uObjectSize);
    unsigned const uStride = _GetObjectStride();
    xUInt64 const uBytes = xUInt64(uCount) * uStride + c_uBlockOverhead;
    if (uBytes > xCt::uMax)
        return;
    void* const pMemory = xCBasicAllocator::Allocate(unsigned(uBytes), c_uBlockAlignment);
    if (!pMemory)
        return;

    xByte* const pStart = static_cast<xByte*>(pMemory);
    xUIntPtr const uStart = reinterpret_cast<xUIntPtr>(pStart);
    xUIntPtr const uFirst = (uStart + sizeof(xSBlock) + c_uObjectsAlignment - 1) & ~(c_uObjectsAlignment - 1);
    xByte* const pFirst = pStart + (uFirst - uStart);

    xSBlock* const pBlock = ::new (pMemory) xSBlock{m_pBlocks, reinterpret_cast<xSObject*>(pFirst)};
    m_pBlocks = pBlock;
    for (unsigned i = 0; i < uCount; ++i)
    {
        xSObject* const pObject = reinterpret_cast<xSObject*>(pFirst + std::size_t(i) * uStride);
        SetNextObject(pObject, m_pFreeHead);
        m_pFreeHead = pObject;
    }
    m_uFreeCount += uCount;
    m_uObjectCount += uCount;
    ++m_uBlockCount;
}

xCFreeAllocator::xSBlock* xCFreeAllocator::_FindObjectBlock(xSObject* object)
{
    xCPoolsLock oLock;
    if (m_uObjectSize == 0)
        return nullptr;
    xUIntPtr const uObject = reinterpret_cast<xUIntPtr>(object);
    xUIntPtr const uAreaSize = xUIntPtr(GetBlockObjectCount(m_uObjectSize)) * _GetObjectStride();
    for (xSBlock* pBlock = m_pBlocks; pBlock; pBlock = pBlock->m_pNext)
    {
        xUIntPtr const uFirst = reinterpret_cast<xUIntPtr>(pBlock->m_pFirstObject);
        if (uObject >= uFirst && uObject < uFirst + uAreaSize)
            return pBlock;
    }
    return nullptr;
}

void xCFreeAllocator::_DestroyAllBlocks()
{
    xSBlock* pBlock = m_pBlocks;
    while (pBlock)
    {
        xSBlock* const pNext = pBlock->m_pNext;
        xCBasicAllocator::Deallocate(pBlock);
        pBlock = pNext;
    }
    m_pBlocks = nullptr;
    m_pFreeHead = nullptr;
    m_uFreeCount = 0;
    m_uObjectCount = 0;
    m_uBlockCount = 0;
}

void xCFreeAllocator::Terminate()
{
    if (m_uObjectSize == 0)
        return;
    _DestroyAllBlocks();
    m_uObjectSize = 0;
}

void xCFreeAllocator::InitializeAll()
{
    xCPoolsLock oLock;
    g_bFreeAllocatorsAllInitialized = true;
}

void xCFreeAllocator::TerminateAll()
{
    xCPoolsLock oLock;
    for (xCFreeAllocator& oPool : g_aFreeAllocators)
        oPool.Terminate();
    g_bFreeAllocatorsAllInitialized = false;
}

bool xCFreeAllocator::AllInitialized()
{
    return g_bFreeAllocatorsAllInitialized;
}

// Runs first at start-up and last at shut-down.
void _xInitTermAllFreeAlloctors(bool start)
{
    if (start)
        xCFreeAllocator::InitializeAll();
    else
        xCFreeAllocator::TerminateAll();
}

static xCGlobalFunction s_oInitTermAllFreeAlloctors(&_xInitTermAllFreeAlloctors, xSGlobalFunctionPriority::eMemory,
                                                    "_xInitTermAllFreeAlloctors");

xCFreeAllocatorProxy::xCFreeAllocatorProxy(unsigned objectSize) : m_pPool(nullptr), m_uObjectSize(objectSize) {}

xCFreeAllocatorProxy::xCFreeAllocatorProxy(xCFreeAllocatorProxy const& other)
    : m_pPool(other.m_pPool), m_uObjectSize(other.m_uObjectSize)
{
}

xCFreeAllocatorProxy::xCFreeAllocatorProxy(xCFreeAllocator& pool)
    : m_pPool(&pool), m_uObjectSize(pool.GetObjectSize())
{
}

void xCFreeAllocatorProxy::Clear()
{
    m_pPool = nullptr;
}

void* xCFreeAllocatorProxy::Allocate()
{
    // A pool that a shut-down terminated lost its size (and another size may
    // have claimed it since): a kernel started again asks the table anew.
    if (!m_pPool || (!UsesBasicAllocator() && m_pPool->GetObjectSize() != m_uObjectSize))
    {
        m_pPool = xCFreeAllocator::GetOrRequest(m_uObjectSize);
        if (!m_pPool)
            m_pPool = &g_oBasicFallbackPool;
    }
    if (UsesBasicAllocator())
        return xCBasicAllocator::Allocate(m_uObjectSize, c_uFallbackAlignment);
    return m_pPool->Allocate();
}

void xCFreeAllocatorProxy::Deallocate(void* object)
{
    if (UsesBasicAllocator())
        xCBasicAllocator::Deallocate(object);
    else
        m_pPool->Deallocate(object);
}

bool xCFreeAllocatorProxy::UsesBasicAllocator() const
{
    return m_pPool == &g_oBasicFallbackPool;
}
