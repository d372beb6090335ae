// The flag set's bits, colour and stored form.
#include "Common/Navigation/Detour/xDetourFlagSet.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Navigation/Detour/xDetourFlags.h"

// Edits, colours and stores a byte of flag bits, with SerializeByte giving the same stored form to
// objects that hold a bare byte.
xREGISTER_CLASS(xCDetourFlagSet);

void xCDetourFlagSet::StaticConstructor(xCMetaClass&) {}

void xCDetourFlagSet::SetFlag(unsigned index, bool on)
{
    if (index >= 8)
        return;
    // Setting index 2 on 0x01 gives 0x05. Bits 6 and 7 can be set too, but ComputeColor masks them
    // out.
    if (on)
        m_u8Flags = xUInt8(m_u8Flags | (1u << index));
    else
        m_u8Flags = xUInt8(m_u8Flags & ~(1u << index));
}

xCColor xCDetourFlagSet::ComputeColor() const
{
    return _xDetourComputeColorDefault(xUInt8(m_u8Flags & c_u8DetourFlagsMask));
}

bool xCDetourFlagSet::Serialize(xISerializer& serializer, char const*)
{
    return SerializeByte(serializer, m_u8Flags);
}

bool xCDetourFlagSet::SerializeByte(xISerializer& serializer, xUInt8& flags)
{
    unsigned uVersion = 1;
    if (!serializer.Serialize(uVersion, nullptr) || !serializer.Serialize(flags, nullptr))
        return false;
    // When loading, the version has just been replaced by the stored one; version 0 ends after the
    // flag byte.
    if (uVersion == 0)
        return true;
    xUInt8 u8Spare = 0;
    return serializer.Serialize(u8Spare, nullptr);
}
