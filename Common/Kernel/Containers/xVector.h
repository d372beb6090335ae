// The engine's growable array. Capacities follow fixed rules (8, 16, 32... on
// growth; halving back towards the count on shrink, never below 8 until empty),
// and trivially copyable elements are copied and moved as bytes.
#pragma once

#include "Common/Kernel/Diagnostics/xAndroidInterrupt.h"
#include "Common/Kernel/Diagnostics/xIndexCheck.h"
#include "Common/Kernel/Memory/xBasicAllocator.h"
#include "Common/Kernel/Containers/xBuffer.h"
#include "Common/Kernel/xTypes/xTypes.h"

#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

template <class T, class A = xCBasicAllocator, unsigned alignment = 0>
class xCTVector
{
public:
    xCTVector() : m_uCount(0), m_pData(nullptr), m_uCapacity(0), m_uShrinkCount(0) {}
    xCTVector(xCTVector const& other) : xCTVector() { CopyFrom(other.m_pData, other.m_uCount); }
    xCTVector(xCTVector&& other) : xCTVector() { TransferFrom(other); }
    ~xCTVector() { Clear(); }

    xCTVector& operator=(xCTVector const& other)
    {
        if (this != &other)
            CopyFrom(other.m_pData, other.m_uCount);
        return *this;
    }
    xCTVector& operator=(xCTVector&& other)
    {
        if (this != &other)
            TransferFrom(other);
        return *this;
    }

    unsigned GetCount() const { return m_uCount; }
    unsigned GetCapacity() const { return m_uCapacity; }
    bool IsEmpty() const { return m_uCount == 0; }
    T* GetData() { return m_pData; }
    T const* GetData() const { return m_pData; }

    // Checked in the sanitizer build (xIndexCheck.h).
    T& operator[](xTIndex index) { return m_pData[_xCheckArrayIndex(index, m_uCount)]; }
    T const& operator[](xTIndex index) const { return m_pData[_xCheckArrayIndex(index, m_uCount)]; }

    T* begin() { return m_pData; }
    T* end() { return m_pData + m_uCount; }
    T const* begin() const { return m_pData; }
    T const* end() const { return m_pData + m_uCount; }

    operator xCTBuffer<T>() { return xCTBuffer<T>(m_pData, m_uCount); }
    operator xCTBuffer<T const>() const { return xCTBuffer<T const>(m_pData, m_uCount); }

    // The index of the first element equal to the value (==), all ones when none is.
    unsigned Find(T const& value) const;

    // Appending. New default elements are zeroed bytes for trivial types.
    T& Add();
    T& AddCopy(T const& value);
    T& InsertLastCopy(T const& value) { return AddCopy(value); }
    T* AddCopyRange(T const* source, unsigned count);
    T* InsertLastCopyRange(T const* source, unsigned count) { return AddCopyRange(source, count); }
    T& AddCopyIfNotFound(T const& value);

    // Inserting at an index; later elements move up. _Insert leaves the new
    // slots unconstructed for the caller to fill.
    T* _Insert(unsigned index, unsigned count);
    T& Insert(unsigned index);
    T& InsertCopy(unsigned index, T const& value);
    T* InsertCopyRange(unsigned index, T const* source, unsigned count);
    T* InsertN(unsigned index, unsigned count);

    // Sets the count with the growth rule; the new slots are not constructed.
    void _Grow(unsigned count);
    // Grows with default elements or cuts the end. With exact, storage that
    // must grow, or a shorter length, gets room for exactly count elements.
    void SetLength(unsigned count, bool exact);

    void Remove(unsigned index);
    void RemoveLast();
    // Sets the count with the shrink rule; the caller has destroyed the elements beyond it.
    void _Shrink(unsigned count);

    // Assigns over the existing elements, then constructs or destroys the difference.
    void CopyFrom(T const* source, unsigned count);
    // Takes the other's elements and storage; the other is left empty without storage.
    void TransferFrom(xCTVector& other);
    void Clear();
    // Destroys the elements and keeps the storage, for a vector refilled
    // to about the same length again and again.
    void ClearKeepingStorage();

private:
    static constexpr unsigned c_uAlignment = alignment ? alignment : alignof(T);
    static constexpr bool c_bBytes = std::is_trivially_copyable_v<T>;
    static constexpr unsigned c_uMinCapacity = 8;

    // Out of line, so that AddCopy's common path stays small enough to inline.
    [[gnu::noinline]] T& _AddCopyGrowing(T const& value);
    bool _Overlaps(T const* source, unsigned count) const;
    void _Reserve(xUInt64 needed);
    void _ApplyShrinkRule();
    void _Reallocate(xUInt64 capacity);

    static void _ConstructDefault(T* target, unsigned count);
    static void _CopyConstruct(T* target, T const* source, unsigned count);
    static void _Destroy(T* target, unsigned count);
    static void _Move(T* target, T* source, unsigned count);

    // The count, then the data: reflection reads every vector through that
    // prefix (xSBufferView), on 32-bit targets as on 64-bit ones.
    unsigned m_uCount;
    T* m_pData;
    unsigned m_uCapacity;
    // The count at or below which the shrink rule acts: half a capacity of
    // 16 or more, else 0. One compare with memory keeps RemoveLast as short
    // as a plain decrement; on 64-bit targets the member fills the padding
    // after m_uCapacity.
    unsigned m_uShrinkCount;
};

// The byte size of a block of the given number of elements; a block larger than
// the allocator can express stops the program instead of wrapping to a short block.
inline unsigned _xVectorBlockSize(xUInt64 capacity, unsigned elementSize)
{
    xUInt64 const uSize = capacity * elementSize;
    if (uSize > xCt::uMax)
        xFATAL_STOP();
    return unsigned(uSize);
}

template <class T, class A, unsigned alignment>
unsigned xCTVector<T, A, alignment>::Find(T const& value) const
{
    for (unsigned i = 0; i < m_uCount; ++i)
        if (m_pData[i] == value)
            return i;
    return xCt::uMax;
}

template <class T, class A, unsigned alignment>
T& xCTVector<T, A, alignment>::Add()
{
    _Reserve(xUInt64(m_uCount) + 1);
    T* pNew = m_pData + m_uCount;
    _ConstructDefault(pNew, 1);
    ++m_uCount;
    return *pNew;
}

template <class T, class A, unsigned alignment>
T& xCTVector<T, A, alignment>::AddCopy(T const& value)
{
    // Read once: the element's store may alias the counts (an int member).
    // The slot's address is formed before the test, so that in a loop of
    // additions the data pointer stays in a register past the store.
    unsigned const uCount = m_uCount;
    T* const pNew = m_pData + uCount;
    if (uCount == m_uCapacity)
        return _AddCopyGrowing(value);
    if constexpr (std::is_trivially_copyable_v<T>)
        std::memcpy(static_cast<void*>(pNew), static_cast<void const*>(&value), sizeof(T));
    else
        ::new (static_cast<void*>(pNew)) T(value);
    m_uCount = uCount + 1;
    return *pNew;
}

template <class T, class A, unsigned alignment>
T& xCTVector<T, A, alignment>::_AddCopyGrowing(T const& value)
{
    T* pNew;
    if (_Overlaps(&value, 1))
    {
        // Growing moves the value away before it is copied.
        T oCopy(value);
        _Reserve(xUInt64(m_uCount) + 1);
        pNew = ::new (static_cast<void*>(m_pData + m_uCount)) T(std::move(oCopy));
    }
    else
    {
        _Reserve(xUInt64(m_uCount) + 1);
        pNew = ::new (static_cast<void*>(m_pData + m_uCount)) T(value);
    }
    ++m_uCount;
    return *pNew;
}

template <class T, class A, unsigned alignment>
T* xCTVector<T, A, alignment>::AddCopyRange(T const* source, unsigned count)
{
    if (_Overlaps(source, count))
    {
        xCTVector oCopy;
        oCopy.CopyFrom(source, count);
        return AddCopyRange(oCopy.m_pData, count);
    }
    _Reserve(xUInt64(m_uCount) + count);
    T* pFirst = m_pData + m_uCount;
    _CopyConstruct(pFirst, source, count);
    m_uCount += count;
    return pFirst;
}

template <class T, class A, unsigned alignment>
T& xCTVector<T, A, alignment>::AddCopyIfNotFound(T const& value)
{
    unsigned const uIndex = Find(value);
    return uIndex != xCt::uMax ? m_pData[uIndex] : AddCopy(value);
}

template <class T, class A, unsigned alignment>
T* xCTVector<T, A, alignment>::_Insert(unsigned index, unsigned count)
{
    _Reserve(xUInt64(m_uCount) + count);
    T* pFirst = m_pData + index;
    _Move(pFirst + count, pFirst, m_uCount - index);
    m_uCount += count;
    return pFirst;
}

template <class T, class A, unsigned alignment>
T& xCTVector<T, A, alignment>::Insert(unsigned index)
{
    T* pNew = _Insert(index, 1);
    _ConstructDefault(pNew, 1);
    return *pNew;
}

template <class T, class A, unsigned alignment>
T& xCTVector<T, A, alignment>::InsertCopy(unsigned index, T const& value)
{
    if (_Overlaps(&value, 1))
    {
        // Opening the slot moves the value before it is copied.
        T oCopy(value);
        return InsertCopy(index, oCopy);
    }
    T* pNew = _Insert(index, 1);
    ::new (static_cast<void*>(pNew)) T(value);
    return *pNew;
}

template <class T, class A, unsigned alignment>
T* xCTVector<T, A, alignment>::InsertCopyRange(unsigned index, T const* source, unsigned count)
{
    if (_Overlaps(source, count))
    {
        xCTVector oCopy;
        oCopy.CopyFrom(source, count);
        return InsertCopyRange(index, oCopy.m_pData, count);
    }
    T* pFirst = _Insert(index, count);
    _CopyConstruct(pFirst, source, count);
    return pFirst;
}

template <class T, class A, unsigned alignment>
T* xCTVector<T, A, alignment>::InsertN(unsigned index, unsigned count)
{
    T* pFirst = _Insert(index, count);
    _ConstructDefault(pFirst, count);
    return pFirst;
}

template <class T, class A, unsigned alignment>
void xCTVector<T, A, alignment>::_Grow(unsigned count)
{
    _Reserve(count);
    m_uCount = count;
}

template <class T, class A, unsigned alignment>
void xCTVector<T, A, alignment>::SetLength(unsigned count, bool exact)
{
    if (count > m_uCount)
    {
        if (!exact)
            _Reserve(count);
        else if (m_uCapacity < count)
            _Reallocate(count);
        _ConstructDefault(m_pData + m_uCount, count - m_uCount);
        m_uCount = count;
    }
    else if (count < m_uCount)
    {
        _Destroy(m_pData + count, m_uCount - count);
        m_uCount = count;
        if (exact)
            _Reallocate(count);
        else
            _ApplyShrinkRule();
    }
}

template <class T, class A, unsigned alignment>
void xCTVector<T, A, alignment>::Remove(unsigned index)
{
    T* pElement = m_pData + index;
    _Destroy(pElement, 1);
    _Move(pElement, pElement + 1, m_uCount - index - 1);
    --m_uCount;
    _ApplyShrinkRule();
}

template <class T, class A, unsigned alignment>
void xCTVector<T, A, alignment>::RemoveLast()
{
    unsigned const uCount = m_uCount - 1;
    _Destroy(m_pData + uCount, 1);
    m_uCount = uCount;
    if (uCount <= m_uShrinkCount) [[unlikely]]
        _ApplyShrinkRule();
}

template <class T, class A, unsigned alignment>
void xCTVector<T, A, alignment>::_Shrink(unsigned count)
{
    m_uCount = count;
    _ApplyShrinkRule();
}

template <class T, class A, unsigned alignment>
void xCTVector<T, A, alignment>::CopyFrom(T const* source, unsigned count)
{
    unsigned const uCommon = count < m_uCount ? count : m_uCount;
    if constexpr (c_bBytes)
    {
        if (uCommon)
            std::memmove(static_cast<void*>(m_pData), source, uCommon * sizeof(T));
    }
    else
    {
        for (unsigned i = 0; i < uCommon; ++i)
            m_pData[i] = source[i];
    }

    if (count > m_uCount)
    {
        _Reserve(count);
        _CopyConstruct(m_pData + m_uCount, source + m_uCount, count - m_uCount);
        m_uCount = count;
    }
    else if (count < m_uCount)
    {
        _Destroy(m_pData + count, m_uCount - count);
        m_uCount = count;
        _ApplyShrinkRule();
    }
}

template <class T, class A, unsigned alignment>
void xCTVector<T, A, alignment>::TransferFrom(xCTVector& other)
{
    Clear();
    m_uCount = other.m_uCount;
    m_pData = other.m_pData;
    m_uCapacity = other.m_uCapacity;
    m_uShrinkCount = other.m_uShrinkCount;
    other.m_uShrinkCount = 0;
    other.m_uCount = 0;
    other.m_pData = nullptr;
    other.m_uCapacity = 0;
}

template <class T, class A, unsigned alignment>
void xCTVector<T, A, alignment>::Clear()
{
    _Destroy(m_pData, m_uCount);
    m_uCount = 0;
    _Reallocate(0);
}

template <class T, class A, unsigned alignment>
void xCTVector<T, A, alignment>::ClearKeepingStorage()
{
    _Destroy(m_pData, m_uCount);
    m_uCount = 0;
}

template <class T, class A, unsigned alignment>
bool xCTVector<T, A, alignment>::_Overlaps(T const* source, unsigned count) const
{
    xUIntPtr const uSource = reinterpret_cast<xUIntPtr>(source);
    xUIntPtr const uData = reinterpret_cast<xUIntPtr>(m_pData);
    return count && m_uCount && uSource < uData + m_uCount * sizeof(T) && uSource + count * sizeof(T) > uData;
}

template <class T, class A, unsigned alignment>
void xCTVector<T, A, alignment>::_Reserve(xUInt64 needed)
{
    if (needed <= m_uCapacity)
        return;
    xUInt64 uCapacity = m_uCapacity < 9 ? c_uMinCapacity : m_uCapacity;
    while (uCapacity < needed)
        uCapacity *= 2;
    _Reallocate(uCapacity);
}

template <class T, class A, unsigned alignment>
void xCTVector<T, A, alignment>::_ApplyShrinkRule()
{
    // Above half the capacity nothing can change (an empty vector is below it).
    if (m_uCount > m_uCapacity / 2)
        return;
    if (m_uCount == 0)
    {
        _Reallocate(0);
        return;
    }
    unsigned const uWanted = m_uCount > c_uMinCapacity ? m_uCount : c_uMinCapacity;
    if (m_uCapacity / 2 >= uWanted)
        _Reallocate(uWanted);
}

// Keeps the first count elements; the caller has destroyed any beyond the new capacity.
template <class T, class A, unsigned alignment>
void xCTVector<T, A, alignment>::_Reallocate(xUInt64 capacity)
{
    if (capacity == 0)
    {
        if (m_pData)
            A::Deallocate(m_pData, m_uCapacity * unsigned(sizeof(T)), c_uAlignment);
        m_pData = nullptr;
        m_uCapacity = 0;
        m_uShrinkCount = 0;
        return;
    }
    unsigned const uOldSize = m_uCapacity * unsigned(sizeof(T));
    unsigned const uNewSize = _xVectorBlockSize(capacity, sizeof(T));
    if constexpr (c_bBytes)
    {
        void* pBlock = m_pData ? A::Reallocate(m_pData, uOldSize, uNewSize, c_uAlignment)
                               : A::Allocate(uNewSize, c_uAlignment);
        m_pData = static_cast<T*>(pBlock);
    }
    else
    {
        // Class elements may point into themselves: they move by construction.
        T* pData = static_cast<T*>(A::Allocate(uNewSize, c_uAlignment));
        if (m_pData)
        {
            _Move(pData, m_pData, m_uCount);
            A::Deallocate(m_pData, uOldSize, c_uAlignment);
        }
        m_pData = pData;
    }
    m_uCapacity = unsigned(capacity);
    // Below 16 only emptying releases: the rule keeps 8 at least.
    m_uShrinkCount = m_uCapacity >= 2 * c_uMinCapacity ? m_uCapacity / 2 : 0;
}

template <class T, class A, unsigned alignment>
void xCTVector<T, A, alignment>::_ConstructDefault(T* target, unsigned count)
{
    if constexpr (c_bBytes && std::is_trivially_default_constructible_v<T>)
    {
        if (count)
            std::memset(static_cast<void*>(target), 0, count * sizeof(T));
    }
    else
    {
        for (unsigned i = 0; i < count; ++i)
            ::new (static_cast<void*>(target + i)) T();
    }
}

template <class T, class A, unsigned alignment>
void xCTVector<T, A, alignment>::_CopyConstruct(T* target, T const* source, unsigned count)
{
    if constexpr (c_bBytes)
    {
        if (count)
            std::memcpy(static_cast<void*>(target), source, count * sizeof(T));
    }
    else
    {
        for (unsigned i = 0; i < count; ++i)
            ::new (static_cast<void*>(target + i)) T(source[i]);
    }
}

template <class T, class A, unsigned alignment>
void xCTVector<T, A, alignment>::_Destroy(T* target, unsigned count)
{
    if constexpr (!std::is_trivially_destructible_v<T>)
    {
        for (unsigned i = 0; i < count; ++i)
            target[i].~T();
    }
}

// Moves count elements to raw slots that may overlap the source; the source
// slots are left raw.
template <class T, class A, unsigned alignment>
void xCTVector<T, A, alignment>::_Move(T* target, T* source, unsigned count)
{
    if (count == 0 || target == source)
        return;
    if constexpr (c_bBytes)
    {
        std::memmove(static_cast<void*>(target), source, count * sizeof(T));
    }
    else if (reinterpret_cast<xUIntPtr>(target) < reinterpret_cast<xUIntPtr>(source))
    {
        for (unsigned i = 0; i < count; ++i)
        {
            ::new (static_cast<void*>(target + i)) T(std::move(source[i]));
            source[i].~T();
        }
    }
    else
    {
        for (unsigned i = count; i-- > 0;)
        {
            ::new (static_cast<void*>(target + i)) T(std::move(source[i]));
            source[i].~T();
        }
    }
}
