// Pools of fixed-size objects (map nodes, list elements) under one global mutex.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"

#include <new>
#include <utility>

class xCFastMutex;

// One pool of objects of one size. Objects come from blocks of 16 to 256
// objects and go back to the heap only when the pool is terminated; freed
// objects are reused last-in first-out. Every operation but the underscored
// destroyers and Terminate holds g_oFreeAllocatorsProtect.
class xCFreeAllocator
{
public:
    // A free object's first word links it to the next free one.
    struct xSObject
    {
        xSObject* m_pNext;
    };
    // The head of a pool block; the objects follow at the first multiple of 32
    // at least 16 bytes after its start.
    struct xSBlock
    {
        xSBlock* m_pNext;
        xSObject* m_pFirstObject;
    };

    // An object size of 0 marks an unclaimed pool.
    constexpr xCFreeAllocator() = default;
    constexpr explicit xCFreeAllocator(unsigned objectSize) : m_uObjectSize(objectSize) {}
    xCFreeAllocator(xCFreeAllocator const&) = delete;
    xCFreeAllocator& operator=(xCFreeAllocator const&) = delete;

    // The pool of the table for that size, claimed if need be; null when the
    // size is 0 or all 32 pools are claimed by other sizes.
    static xCFreeAllocator* GetOrRequest(unsigned objectSize);

    // The object's memory is not cleared. Null only when the heap is exhausted.
    void* Allocate();
    void Deallocate(void* object);

    // The block whose object area holds the object, null when none does.
    xSBlock* _FindObjectBlock(xSObject* object);
    // Without lock: every block back to the heap, the counters to 0; the size stays.
    void _DestroyAllBlocks();
    // Without lock: every block back to the heap and the record zeroed, so the slot is free again.
    void Terminate();

    static void InitializeAll();
    static void TerminateAll();
    static bool AllInitialized();

    // Objects per block for an object size: 1024 / size, within 16 to 256.
    static unsigned GetBlockObjectCount(unsigned objectSize);

    unsigned GetObjectSize() const { return m_uObjectSize; }
    unsigned GetFreeCount() const { return m_uFreeCount; }
    unsigned GetObjectCount() const { return m_uObjectCount; }
    unsigned GetBlockCount() const { return m_uBlockCount; }
    xSBlock* GetBlocks() const { return m_pBlocks; }

private:
    void _CreateBlock();
    unsigned _GetObjectStride() const;

    xSBlock* m_pBlocks = nullptr;
    xSObject* m_pFreeHead = nullptr;
    unsigned m_uFreeCount = 0;
    unsigned m_uObjectCount = 0;
    unsigned m_uBlockCount = 0;
    unsigned m_uObjectSize = 0;
};

inline constexpr unsigned c_uFreeAllocatorsCount = 32;
extern xCFreeAllocator g_aFreeAllocators[c_uFreeAllocatorsCount];
// Guards every pool and the table (non-recursive; plain stores for the first
// thread while no other thread uses the pools, else one compare-exchange to
// take and a release store to give back).
extern xCFastMutex g_oFreeAllocatorsProtect;
// True between the memory start-up and shut-down.
extern bool g_bFreeAllocatorsAllInitialized;

// The start-up (true) and shut-down (false) function of the pools.
void _xInitTermAllFreeAlloctors(bool start);

// The handle through which a container reaches the pool of its node size.
// The pool is claimed at the first Allocate, not at construction. When the
// table has no pool left for the size, the handle serves its objects from the
// basic allocator instead.
class xCFreeAllocatorProxy
{
public:
    explicit xCFreeAllocatorProxy(unsigned objectSize);
    xCFreeAllocatorProxy(xCFreeAllocatorProxy const& other);
    explicit xCFreeAllocatorProxy(xCFreeAllocator& pool);
    ~xCFreeAllocatorProxy() {}

    void Clear();
    void* Allocate();
    // The proxy must have allocated before.
    void Deallocate(void* object);

    xCFreeAllocator* GetPool() const { return m_pPool; }
    unsigned GetObjectSize() const { return m_uObjectSize; }
    // True once the table refused a pool and the objects come from the basic allocator.
    bool UsesBasicAllocator() const;

private:
    xCFreeAllocator* m_pPool;
    unsigned m_uObjectSize;
};

// The typed handle: objects of the size of T.
template <class T>
class xCTFreeAllocatorProxy : public xCFreeAllocatorProxy
{
public:
    xCTFreeAllocatorProxy() : xCFreeAllocatorProxy(sizeof(T)) {}

    template <class... A>
    T* New(A&&... args)
    {
        return ::new (Allocate()) T(std::forward<A>(args)...);
    }
    // Runs the destructor and gives the memory back to the pool.
    void Delete(T& object)
    {
        object.~T();
        Deallocate(&object);
    }
};
