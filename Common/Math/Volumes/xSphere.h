// The sphere: centre, radius and the squared radius kept beside it.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Math/Values/xVec3.h"

class xCSphere
{
public:
    static constexpr xUInt c_uClassId = 0x001CBACE;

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
    // A point inside, spread evenly by volume, drawn from xRandom48.
    xCVec3 ComputeRandomPoint() const;

    xCVec3 m_v3Center;
    xFloat m_fRadius = 0.0f;
    // Equal to m_fRadius² except in a sphere read from data that says otherwise.
    xFloat m_fSquareRadius = 0.0f;
};

inline constexpr xCSphere xCSphere::Null{};
