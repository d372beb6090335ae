// Texture mips: ownership of the bytes and their stored form.
#include "Common/Render/Resources/xTextureMip.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Memory/xBasicAllocator.h"

// Holds one heap block per mip, and every path keeps a null pointer paired with size 0.
// Constructors and moves hand the block to a single owner, and Serialize replaces it on loading.
xREGISTER_CLASS(xCTextureMip);

xCTextureMip::xCTextureMip() : m_pBytes(nullptr), m_u32Size(0) {}

// The size initialiser reads m_pBytes, so the pointer must stay declared before the size in the
// class.
xCTextureMip::xCTextureMip(xUInt32 size)
    : m_pBytes(static_cast<xUInt8*>(xCBasicAllocator::Allocate(size, 4))), m_u32Size(m_pBytes ? size : 0)
{
}

xCTextureMip::xCTextureMip(xUInt8* bytes, xUInt32 size) : m_pBytes(bytes), m_u32Size(bytes ? size : 0) {}

xCTextureMip::~xCTextureMip() { _Free(); }

xCTextureMip::xCTextureMip(xCTextureMip&& other) noexcept : m_pBytes(other.m_pBytes), m_u32Size(other.m_u32Size)
{
    other.m_pBytes = nullptr;
    other.m_u32Size = 0;
}

xCTextureMip& xCTextureMip::operator=(xCTextureMip&& other) noexcept
{
    // Without this test a self-move would free the block and lose the bytes.
    if (&other != this)
    {
        _Free();
        m_pBytes = other.m_pBytes;
        m_u32Size = other.m_u32Size;
        // The source must forget the block, or its destructor would free it a second time.
        other.m_pBytes = nullptr;
        other.m_u32Size = 0;
    }
    return *this;
}

void xCTextureMip::_Free()
{
    if (m_pBytes)
        xCBasicAllocator::Deallocate(m_pBytes);
    m_pBytes = nullptr;
    m_u32Size = 0;
}

bool xCTextureMip::Serialize(xISerializer& serializer)
{
    // Going through a local leaves the mip untouched when reading the count fails.
    unsigned uSize = m_u32Size;
    if (!serializer.Serialize(uSize, "Size"))
        return false;
    if (!serializer.IsSaving())
    {
        // Freed before the limit check, so a refused count or failed allocation leaves an empty
        // mip, not the old bytes.
        _Free();
        if (uSize > c_u32MaxSerializedLength)
        {
            xLog(xSLogLevel::Error, "xTextureMip", "mip of %u bytes refused: damaged data", uSize);
            return false;
        }
        m_pBytes = static_cast<xUInt8*>(xCBasicAllocator::Allocate(uSize, 4));
        if (!m_pBytes)
            return false;
        m_u32Size = uSize;
    }
    return serializer.Serialize(static_cast<void*>(m_pBytes), m_u32Size, "LockedData");
}
