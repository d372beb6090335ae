// The six navigation flag bits in one byte: the value type in which objects
// store polygon flags.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Kernel/xTypes/xTypes.h"

class xCMetaClass;
class xISerializer;

class xCDetourFlagSet
{
    xMETA_CLASS(xCDetourFlagSet, xCNullClass, 0xE1F6u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCDetourFlagSet() = default;
    xCDetourFlagSet(xCDetourFlagSet const&) = default;
    xCDetourFlagSet& operator=(xCDetourFlagSet const&) = default;
    explicit xCDetourFlagSet(xUInt8 flags) : m_u8Flags(flags) {}

    xUInt8 GetFlags() const { return m_u8Flags; }
    void SetFlags(xUInt8 flags) { m_u8Flags = flags; }
    // An index of 8 or more changes nothing.
    void SetFlag(unsigned index, bool on);
    bool GetFlag(unsigned index) const { return index < 8 && (m_u8Flags & (1u << index)) != 0; }
    void SetAllTrue() { m_u8Flags = 0x3F; }
    void SetAllFalse() { m_u8Flags = 0; }
    void FlipAllFlags() { m_u8Flags = xUInt8(~m_u8Flags & 0x3F); }
    void FlipFlags(xCDetourFlagSet const& other) { m_u8Flags = xUInt8((m_u8Flags ^ other.m_u8Flags) & 0x3F); }
    xCColor ComputeColor() const;

    // A 32-bit version (1), the byte, and from version 1 a spare byte.
    bool Serialize(xISerializer& serializer, char const* name);
    // The same form for a bare byte.
    static bool SerializeByte(xISerializer& serializer, xUInt8& flags);

    xUInt8 m_u8Flags = 0;
};

static_assert(sizeof(xCDetourFlagSet) == 1, "a flag set is one byte");
