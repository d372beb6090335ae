// The request word of a resource load: copied into each resource it loads and
// part of the resource's identity in its library.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"

class xCRscRequest
{
public:
    enum : xUInt32
    {
        eInstall = 1u << 0,         // install the resource after loading it
        eNoCooking = 1u << 3,       // never load a cooked variant
        eSearchAllArchives = 1u << 4 // a missing entry is looked for by file name in every archive
    };

    static xCRscRequest const Default;         // 1
    static xCRscRequest const DefaultAsync;    // 3
    static xCRscRequest const DefaultMaterial; // 5
    static xCRscRequest const* const UiIcon;   // points at a request of 1

    xCRscRequest() : m_u32Flags(0) {}
    explicit xCRscRequest(unsigned int flags) : m_u32Flags(flags) {}

    xUInt32 GetFlags() const { return m_u32Flags; }
    bool HasFlags(xUInt32 flags) const { return (m_u32Flags & flags) == flags; }
    bool operator==(xCRscRequest const& other) const { return m_u32Flags == other.m_u32Flags; }
    bool operator!=(xCRscRequest const& other) const { return m_u32Flags != other.m_u32Flags; }

    xUInt32 m_u32Flags;
};
