// Storage policy and bit copies of the bit vector.
#include "Common/Kernel/Containers/xBitsVector.h"

#include "Common/Kernel/Memory/xBasicAllocator.h"
#include "Common/Kernel/Memory/xMemUtils.h"

#include <cstring>

namespace
{
// The length counts bits while the capacity counts bytes. Storage is resized in SetLength, on
// which Add and CopyFrom rely, and an allocated block has at least 8 bytes.
constexpr xUInt c_uMinCapacity = 8;
constexpr unsigned c_uAlignment = 4;
} // namespace

void xCBitsVector::Clear()
{
    if (m_pData)
        xCBasicAllocator::Deallocate(m_pData, m_uCapacity, c_uAlignment);
    m_pData = nullptr;
    m_uCapacity = 0;
    m_uLength = 0;
}

void xCBitsVector::_Reallocate(xUInt capacity)
{
    m_pData = static_cast<xUInt8*>(m_pData ? xCBasicAllocator::Reallocate(m_pData, m_uCapacity, capacity, c_uAlignment)
                                           : xCBasicAllocator::Allocate(capacity, c_uAlignment));
    m_uCapacity = capacity;
}

void xCBitsVector::SetLength(xUInt bits)
{
    xUInt const uNeeded = _GetByteCount(bits);
    if (uNeeded > m_uCapacity)
    {
        // A first block above the minimum is sized exactly, later growth doubles: 200 bits need 25
        // bytes, so an empty vector gets 25, while a capacity of 8 goes to 16 and then 32.
        xUInt uCapacity = m_uCapacity ? m_uCapacity : (uNeeded > c_uMinCapacity ? uNeeded : c_uMinCapacity);
        while (uCapacity < uNeeded)
            uCapacity *= 2;
        _Reallocate(uCapacity);
    }
    else if (uNeeded < _GetByteCount(m_uLength))
    {
        if (uNeeded == 0)
        {
            Clear();
            return;
        }
        xUInt const uShrunk = uNeeded > c_uMinCapacity ? uNeeded : c_uMinCapacity;
        // From a capacity of 32, needing 17 bytes keeps the block because half of it is too small;
        // needing 16 shrinks it to 16.
        if (m_uCapacity / 2 >= uShrunk)
            _Reallocate(uShrunk);
    }
    m_uLength = bits;
}

void xCBitsVector::Add(void const* bits, xUInt count)
{
    if (!count)
        return;
    xUInt const uOld = m_uLength;
    // The source bits must not lie in this vector, since SetLength may move its storage.
    SetLength(uOld + count);
    xMemCopyBits(m_pData, uOld, bits, count);
}

void xCBitsVector::Get(void* out, xUInt first, xUInt count) const
{
    if (count)
        xMemCopyBits(out, m_pData, first, count);
}

void xCBitsVector::CopyFrom(xCBitsVector const& other)
{
    if (&other == this)
        return;
    if (!other.m_uLength)
    {
        Clear();
        return;
    }
    SetLength(other.m_uLength);
    std::memcpy(m_pData, other.m_pData, _GetByteCount(other.m_uLength));
}

void xCBitsVector::TransferFrom(xCBitsVector& other)
{
    // Without this check, Clear would free the very storage that is about to be taken over.
    if (&other == this)
        return;
    Clear();
    m_pData = other.m_pData;
    m_uCapacity = other.m_uCapacity;
    m_uLength = other.m_uLength;
    other.m_pData = nullptr;
    other.m_uCapacity = 0;
    other.m_uLength = 0;
}
