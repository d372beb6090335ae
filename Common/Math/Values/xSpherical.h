// Spherical coordinates around an origin: the heading in the ground plane
// from +Z towards +X, the elevation above that plane and the distance.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Kernel/xTypes/xTypes.h"

class xCMetaClass;
class xISerializer;

class xCRandom;
class xCVec3;

class xCSpherical
{
    xMETA_CLASS(xCSpherical, xCNullClass, 0x001CBADD);

public:
    // Declares the reflected members.
    static void StaticConstructor(xCMetaClass& meta);

    static constexpr xUInt c_uClassId = c_u32MetaClassId;

    static const xCSpherical Null;

    constexpr xCSpherical() : m_fLongitude(0.0f), m_fLatitude(0.0f), m_fRadius(0.0f) {}
    // The longitude is reduced by 2π keeping its sign, the latitude clamped
    // to ±π/2; the radius is kept.
    xCSpherical(xFloat longitude, xFloat latitude, xFloat radius);

    // From Cartesian coordinates; the longitude lies in [0, 2π] (the +Z
    // direction gives 2π) and vectors shorter than 1e-6 give all zeros.
    void Set(xCVec3 const& v);

    // A random direction of radius 1. The latitude is not clamped and spans
    // [−π, π]: two unit draws from r.
    void RandomizeOnSphere(xCRandom& r);
    // The same, then a third draw for a radius in [0, maxRadius].
    void RandomizeOnSphere(xCRandom& r, xFloat maxRadius);

    // Longitude, then latitude or height, then radius, unnamed; the name is not used.
    bool Serialize(xISerializer& serializer, char const* name);

    xFloat m_fLongitude;
    xFloat m_fLatitude;
    xFloat m_fRadius;
};

inline constexpr xCSpherical xCSpherical::Null{};
