// Cylindrical coordinates around the vertical axis: the heading in the
// ground plane from +Z towards +X, the height and the distance from the axis.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Kernel/xTypes/xTypes.h"

class xCMetaClass;
class xISerializer;

class xCCylindrical
{
    xMETA_CLASS(xCCylindrical, xCNullClass, 0x001CBAE3);

public:
    // Declares the reflected members.
    static void StaticConstructor(xCMetaClass& meta);

    static constexpr xUInt c_uClassId = c_u32MetaClassId;

    static const xCCylindrical Null;

    constexpr xCCylindrical() : m_fLongitude(0.0f), m_fHeight(0.0f), m_fRadius(0.0f) {}
    constexpr xCCylindrical(xFloat longitude, xFloat height, xFloat radius)
        : m_fLongitude(longitude), m_fHeight(height), m_fRadius(radius)
    {
    }

    // Longitude, then latitude or height, then radius, unnamed; the name is not used.
    bool Serialize(xISerializer& serializer, char const* name);

    xFloat m_fLongitude;
    xFloat m_fHeight;
    xFloat m_fRadius;
};

inline constexpr xCCylindrical xCCylindrical::Null{};
