// Blocks of zero-terminated texts closed by an extra zero.
#include "Common/Kernel/Memory/xSzzBlock.h"

// Builds and measures runs of zero-terminated texts in one vector. That vector is either empty or
// ends in two zeros, and the insert methods depend on it: they write in front of the last zero, or
// lay down a complete block when there is none yet.
template <class T>
T const* xCTSzzBlock<T>::_GetEmptyString()
{
    static T const c_aEmpty[2] = {0, 0};
    return c_aEmpty;
}

template <class T>
unsigned xCTSzzBlock<T>::ComputeBlockLength(T const* block)
{
    unsigned i = 0;
    // For "ab\0c\0\0" this stops at i = 4 and the answer is 6.
    while (block[i] != 0 || block[i + 1] != 0)
        ++i;
    return i + 2;
}

template <class T>
void xCTSzzBlock<T>::CopyFromBlock(T const* block)
{
    m_vBlock.CopyFrom(block, ComputeBlockLength(block));
}

template <class T>
void xCTSzzBlock<T>::InsertLastBlock(T const* block)
{
    if (block[0] == 0)
        return;
    if (IsEmpty())
    {
        CopyFromBlock(block);
        return;
    }
    // The texts go in front of the closing zero, which stays last.
    m_vBlock.InsertCopyRange(m_vBlock.GetCount() - 1, block, ComputeBlockLength(block) - 1);
}

template <class T>
void xCTSzzBlock<T>::_InsertLastBuffer(T const* text, unsigned length)
{
    if (IsEmpty())
    {
        m_vBlock.AddCopyRange(text, length);
        m_vBlock.AddCopy(T(0));
        m_vBlock.AddCopy(T(0));
        return;
    }
    unsigned const uAt = m_vBlock.GetCount() - 1;
    m_vBlock.InsertCopyRange(uAt, text, length);
    // Adding "c" to "ab\0\0" puts it at index 3 and its zero at 4, giving "ab\0c\0\0".
    m_vBlock.InsertCopy(uAt + length, T(0));
}

template class xCTSzzBlock<char>;
template class xCTSzzBlock<wchar_t>;
