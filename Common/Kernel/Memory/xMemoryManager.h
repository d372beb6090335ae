// The memory-manager interface over the basic block format, and its basic implementation.
#pragma once

class xCBasicMemoryManager;

class _xIMemoryManager
{
public:
    constexpr _xIMemoryManager() = default;
    virtual ~_xIMemoryManager() {}
};

// Blocks handed out by one manager go back to the same manager.
class xIMemoryManager : public _xIMemoryManager
{
public:
    constexpr xIMemoryManager() = default;

    virtual void* Allocate(unsigned size, unsigned alignment) = 0;
    virtual void* Reallocate(void* block, unsigned oldSize, unsigned newSize, unsigned alignment) = 0;
    virtual void Deallocate(void* block) = 0;
    virtual void Deallocate(void* block, unsigned size) = 0;
    virtual void Deallocate(void* block, unsigned size, unsigned alignment) = 0;

    // The global basic manager.
    static xCBasicMemoryManager* GetBasic();
};

// The xCBasicAllocator operations behind the interface.
class xCBasicMemoryManager : public xIMemoryManager
{
public:
    constexpr xCBasicMemoryManager() = default;

    void* Allocate(unsigned size, unsigned alignment) override;
    void* Reallocate(void* block, unsigned oldSize, unsigned newSize, unsigned alignment) override;
    void Deallocate(void* block) override;
    void Deallocate(void* block, unsigned size) override;
    void Deallocate(void* block, unsigned size, unsigned alignment) override;
};

extern xCBasicMemoryManager g_oBasicMemMgr;
