// A block of zero-terminated texts stored one after another and closed by an
// extra zero ("ab\0c\0\0").
#pragma once

#include "Common/Kernel/Memory/xBasicAllocator.h"
#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Containers/xVector.h"

template <class T>
class xCTSzzBlock
{
public:
    bool IsEmpty() const { return m_vBlock.IsEmpty(); }
    // The block's first character; the static empty block when empty.
    T const* Szz() const { return IsEmpty() ? _GetEmptyString() : m_vBlock.GetData(); }
    // Two zero characters.
    static T const* _GetEmptyString();
    // The characters of a block up to and including its closing double zero
    // (2 for an empty block).
    static unsigned ComputeBlockLength(T const* block);

    // Replaces the content by a copy of the whole block.
    void CopyFromBlock(T const* block);
    // Appends every text of the block behind the existing texts.
    void InsertLastBlock(T const* block);
    // Appends one text and its terminating zero behind the existing texts.
    void InsertLastString(xCTStr<T> const& text) { _InsertLastBuffer(text.Sz(), text.GetLength()); }
    void _InsertLastBuffer(T const* text, unsigned length);

private:
    xCTVector<T, xCBasicAllocator, 0u> m_vBlock;
};

extern template class xCTSzzBlock<char>;
extern template class xCTSzzBlock<wchar_t>;
