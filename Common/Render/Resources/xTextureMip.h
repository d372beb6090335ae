// One extra mip level carried in a texture file: its bytes and their count.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/xTypes/xTypes.h"

class xCTextureMip : public xISerializable
{
    xMETA_CLASS(xCTextureMip, xISerializable, 0x0000CAA6u);

public:
    xCTextureMip();
    // Allocates that many bytes (uninitialised); none when memory is short.
    explicit xCTextureMip(xUInt32 size);
    // Takes the bytes, which came from xCBasicAllocator.
    xCTextureMip(xUInt8* bytes, xUInt32 size);
    ~xCTextureMip() override;
    xCTextureMip(xCTextureMip&& other) noexcept;
    xCTextureMip& operator=(xCTextureMip&& other) noexcept;
    xCTextureMip(xCTextureMip const&) = delete;
    xCTextureMip& operator=(xCTextureMip const&) = delete;

    // The byte count, then the bytes as the raw block "LockedData"; a count
    // above the serialised-length limit fails the load.
    bool Serialize(xISerializer& serializer) override;

    xUInt8* GetBytes() const { return m_pBytes; }
    xUInt32 GetSize() const { return m_u32Size; }

private:
    void _Free();

    xUInt8* m_pBytes;
    xUInt32 m_u32Size;
};
