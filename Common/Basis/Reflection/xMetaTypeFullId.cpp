// The full identity of a reflected type.
#include "Common/Basis/Reflection/xMetaTypeFullId.h"

#include "Common/Kernel/Diagnostics/xAndroidInterrupt.h"

bool xCMetaTypeFullId::operator==(xCMetaTypeFullId const& other) const
{
    for (unsigned i = 0; i < c_uCapacity; ++i)
        if (m_au32Ids[i] != other.m_au32Ids[i])
            return false;
    return (m_u16ConstMarks & 0xFFu) == (other.m_u16ConstMarks & 0xFFu);
}

void xCMetaTypeFullId::Clear()
{
    for (unsigned i = 0; i < c_uCapacity; ++i)
        m_au32Ids[i] = 0;
    m_u16ConstMarks = 0;
    m_u8Count = 0;
}

xCMetaTypeFullId& xCMetaTypeFullId::Append(xUInt32 id, bool isConst)
{
    if (m_u8Count >= c_uCapacity)
        xFATAL_STOP();
    xUInt16 const u16Bit = xUInt16(1u << m_u8Count);
    m_au32Ids[m_u8Count] = id;
    m_u16ConstMarks = isConst ? xUInt16(m_u16ConstMarks | u16Bit) : xUInt16(m_u16ConstMarks & ~u16Bit);
    ++m_u8Count;
    return *this;
}

xCMetaTypeFullId& xCMetaTypeFullId::Append(xCMetaTypeFullId const& other)
{
    // Counted first: the other may be this identity.
    unsigned const uCount = other.m_u8Count;
    for (unsigned i = 0; i < uCount; ++i)
        Append(other.m_au32Ids[i], other.IsConst(i));
    return *this;
}

xUInt32 xCMetaTypeFullId::ComputeHash() const
{
    // FNV-1a over the used entries, then the marks.
    xUInt32 u32Hash = 2166136261u;
    for (unsigned i = 0; i < m_u8Count; ++i)
        u32Hash = (u32Hash ^ m_au32Ids[i]) * 16777619u;
    return (u32Hash ^ (m_u16ConstMarks & 0xFFu)) * 16777619u;
}

xCMetaTypeFullId& _xAppendFullId(xCMetaTypeFullId& fullId, xUInt32 id, bool isConst)
{
    return fullId.Append(id, isConst);
}
