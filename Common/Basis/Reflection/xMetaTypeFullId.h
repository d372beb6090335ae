// The full identity of a reflected type: a short sequence of type ids, each
// marked constant or not, which tells apart types built from the same classes
// (a constant value, a pointer to a class, a container of pointers...).
#pragma once

#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Strings/xStringFormat.h"
#include "Common/Kernel/xTypes/xTypes.h"

class xCMetaTypeFullId
{
public:
    static constexpr unsigned c_uCapacity = 8;

    xCMetaTypeFullId() { Clear(); }

    // Equal when all eight entries and the low eight marks are equal; the
    // entries beyond the count are 0, so the counts need no comparison.
    bool operator==(xCMetaTypeFullId const& other) const;
    bool operator!=(xCMetaTypeFullId const& other) const { return !(*this == other); }

    void Clear();
    // A ninth entry cannot be described: appending one is a fatal stop.
    xCMetaTypeFullId& Append(xUInt32 id, bool isConst);
    xCMetaTypeFullId& Append(xCMetaTypeFullId const& other);

    unsigned GetCount() const { return m_u8Count; }
    xUInt32 GetId(unsigned index) const { return m_au32Ids[index]; }
    bool IsConst(unsigned index) const { return (m_u16ConstMarks >> index) & 1u; }
    // A 32-bit digest of the entries and marks, for hashed lookups.
    xUInt32 ComputeHash() const;

private:
    xUInt32 m_au32Ids[c_uCapacity];
    xUInt16 m_u16ConstMarks;
    xUInt8 m_u8Count;
};

// The same as Append(id, isConst); returns the identity.
xCMetaTypeFullId& _xAppendFullId(xCMetaTypeFullId& fullId, xUInt32 id, bool isConst);

// The entries in the unsigned-integer format of the parameter, separated by
// one space; the marks are not printed. The first entry is printed even when
// the identity is empty, which so prints "0".
template <class TChar>
struct xSTStringFormat<xCMetaTypeFullId, TChar>
{
    static void Format(xCMetaTypeFullId const& fullId, xCTString<TChar>& out, xITypeFormatParam& param)
    {
        xSTStringFormat<unsigned int, TChar>::Format(fullId.GetId(0), out, param);
        for (unsigned i = 1; i < fullId.GetCount(); ++i)
        {
            out._AddChar(TChar(' '));
            xSTStringFormat<unsigned int, TChar>::Format(fullId.GetId(i), out, param);
        }
    }
};
