// The sphere: centre, radius and the squared radius kept beside it.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Math/Values/xVec3.h"

class xCImDrawOpt;
class xCImRenderer;
class xCMatrix4;
class xCMetaClass;
class xISerializer;

class xCSphere
{
    xMETA_CLASS(xCSphere, xCNullClass, 0x001CBACE);

public:
    // Declares the reflected members.
    static void StaticConstructor(xCMetaClass& meta);

    static constexpr xUInt c_uClassId = c_u32MetaClassId;

    static const xCSphere Null;

    constexpr xCSphere() = default;
    constexpr xCSphere(xCVec3 const& centre, xFloat radius)
        : m_v3Center(centre), m_fRadius(radius), m_fSquareRadius(radius * radius)
    {
    }

    xFloat GetRadius() const { return m_fRadius; }
    xFloat GetSquareRadius() const { return m_fSquareRadius; }
    void SetRadius(xFloat r)
    {
        m_fRadius = r;
        m_fSquareRadius = r * r;
    }
    // The sphere with the segment a-b as diameter.
    void SetContains(xCVec3 const& a, xCVec3 const& b);
    // The sphere through the apex and the rim of the cone's base.
    void SetContainsCone(xCVec3 const& apex, xCVec3 const& axis, xFloat halfAngle, xFloat length);
    // A point inside, spread evenly by volume, drawn from lrand48.
    xCVec3 ComputeRandomPoint() const;
    // The renderer's sphere, under m moved locally to the centre.
    void ImDraw(xCMatrix4 const& m, xCImRenderer const& renderer, xCImDrawOpt const& opt) const;

    // Centre, radius, squared radius, unnamed; false at the first failure.
    bool Serialize(xISerializer& serializer, char const* name);

    xCVec3 m_v3Center;
    xFloat m_fRadius = 0.0f;
    // Equal to m_fRadius² except in a sphere read from data that says otherwise.
    xFloat m_fSquareRadius = 0.0f;
};

inline constexpr xCSphere xCSphere::Null{};
