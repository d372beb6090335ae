// The dynamic place holder: a value in the holder's own area or in a basic block.
#include "Common/Kernel/Memory/xPlaceHolder.h"

#include "Common/Kernel/Memory/xBasicAllocator.h"

// Moves a value's storage between the holder's own area and a basic block; m_pStorage alone tells
// which is in use. The area's first bytes hold either the value or the block's size and alignment,
// so that record is written only once m_pStorage has left the area, and _Release reads it to give
// the block back.
void _xCDynamicPlaceHolder::_Resize(xCSizeAlign const& wanted, xCSizeAlign const& inPlace, _xUPlace& place)
{
    if (wanted.m_uSize <= inPlace.m_uSize && wanted.m_uAlignment <= inPlace.m_uAlignment)
    {
        _Release(place);
        return;
    }
    if (IsInPlace(place))
    {
        m_pStorage = _Allocate(wanted.m_uSize, wanted.m_uAlignment);
        place.m_oBlock = wanted;
        return;
    }
    xCSizeAlign const oCurrent = place.m_oBlock;
    if (wanted.m_uAlignment > oCurrent.m_uAlignment)
    {
        // The old block goes before the new one is taken, so nothing is carried over.
        _Deallocate(m_pStorage, oCurrent.m_uSize);
        m_pStorage = _Allocate(wanted.m_uSize, wanted.m_uAlignment);
        place.m_oBlock = wanted;
    }
    else if (wanted.m_uSize >= oCurrent.m_uSize)
    {
        // The stronger alignment is kept: a 64/16 block asked for 100/8 becomes 100/16. A smaller
        // request leaves the block as it is.
        m_pStorage = _Reallocate(m_pStorage, oCurrent.m_uSize, wanted.m_uSize, oCurrent.m_uAlignment);
        place.m_oBlock.m_uSize = wanted.m_uSize;
    }
}

void _xCDynamicPlaceHolder::_Release(_xUPlace& place)
{
    if (IsInPlace(place))
        return;
    _Deallocate(m_pStorage, place.m_oBlock.m_uSize);
    m_pStorage = place.m_abBytes;
}

xByte* _xCDynamicPlaceHolder::_Allocate(unsigned size, unsigned alignment)
{
    return static_cast<xByte*>(xCBasicAllocator::Allocate(size, alignment));
}

xByte* _xCDynamicPlaceHolder::_Reallocate(xByte* block, unsigned oldSize, unsigned newSize, unsigned alignment)
{
    return static_cast<xByte*>(xCBasicAllocator::Reallocate(block, oldSize, newSize, alignment));
}

void _xCDynamicPlaceHolder::_Deallocate(xByte* block, unsigned size)
{
    xCBasicAllocator::Deallocate(block, size);
}
