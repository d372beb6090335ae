// An opaque handle held for another party (a database back end's statement
// or context): a pointer that this code never dereferences.
#pragma once

class xCSafePtr
{
public:
    xCSafePtr() = default;
    explicit xCSafePtr(void* pointer) : m_pPointer(pointer) {}

    void* Get() const { return m_pPointer; }
    bool IsNull() const { return m_pPointer == nullptr; }

private:
    void* m_pPointer = nullptr;
};
