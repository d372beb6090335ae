// Storage for values: a size and alignment pair, a holder that keeps a value
// in its own area or in a basic block, and raw storage for one object.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"

#include <new>

class xCSizeAlign
{
public:
    xUInt32 m_uSize;
    xUInt32 m_uAlignment;
};

// The size and alignment of a pointer.
inline constexpr xCSizeAlign c_oPointerSizeAlign = {sizeof(void*), alignof(void*)};

// The storage pointer of a value that lives either in the holder's in-place
// area (whose capacity its owner knows) or in a basic block. While it lives in
// a block, the start of the in-place area records the block's size and alignment.
// The owner gives a block back before it goes (_Release).
class _xCDynamicPlaceHolder
{
public:
    // The start of an owner's in-place area.
    union _xUPlace
    {
        xCSizeAlign m_oBlock;
        xByte m_abBytes[sizeof(xCSizeAlign)];
    };

    explicit _xCDynamicPlaceHolder(_xUPlace& place) : m_pStorage(place.m_abBytes) {}
    _xCDynamicPlaceHolder(_xCDynamicPlaceHolder const&) = delete;
    _xCDynamicPlaceHolder& operator=(_xCDynamicPlaceHolder const&) = delete;

    xByte* GetStorage() const { return m_pStorage; }
    bool IsInPlace(_xUPlace const& place) const { return m_pStorage == place.m_abBytes; }

    // Makes the storage fit the wanted size and alignment: in place when they
    // fit the in-place capacity, else in a block. The content is kept only when
    // a block grows with an alignment it already has.
    void _Resize(xCSizeAlign const& wanted, xCSizeAlign const& inPlace, _xUPlace& place);
    // Gives a block back, if any, and points at the in-place area.
    void _Release(_xUPlace& place);

    static xByte* _Allocate(unsigned size, unsigned alignment);
    static xByte* _Reallocate(xByte* block, unsigned oldSize, unsigned newSize, unsigned alignment);
    static void _Deallocate(xByte* block, unsigned size);

private:
    xByte* m_pStorage;
};

// Raw storage of the size and alignment of one T. It never constructs or
// destroys a T: its owner constructs the T in it and destroys it.
template <class T>
class xCTObjectPlaceHolder
{
public:
    void* GetStorage() { return m_abStorage; }
    void const* GetStorage() const { return m_abStorage; }
    // The T that the owner constructed in the storage.
    T* Get() { return std::launder(reinterpret_cast<T*>(m_abStorage)); }
    T const* Get() const { return std::launder(reinterpret_cast<T const*>(m_abStorage)); }

private:
    alignas(T) xByte m_abStorage[sizeof(T)];
};
