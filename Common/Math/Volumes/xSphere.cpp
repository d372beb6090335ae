// The sphere's constructions and random points.
#include "Common/Math/Volumes/xSphere.h"

#include "Common/Kernel/Values/xRandom48.h"
#include "Common/Math/Values/xSpherical.h"

#include <cmath>

void xCSphere::SetContains(xCVec3 const& a, xCVec3 const& b)
{
    xCVec3 const vHalf = (b - a) / 2.0f;
    m_v3Center = a + vHalf;
    m_fSquareRadius = vHalf.GetSquareNorm();
    m_fRadius = std::sqrt(m_fSquareRadius);
}

void xCSphere::SetContainsCone(xCVec3 const& apex, xCVec3 const& axis, xFloat halfAngle, xFloat length)
{
    xFloat const t = std::tan(halfAngle);
    xFloat const r = 0.5f * length * (t * t + 1.0f);
    m_v3Center = apex + axis * r;
    SetRadius(r);
}

xCVec3 xCSphere::ComputeRandomPoint() const
{
    constexpr xFloat c_fPi = 3.14159265f;
    xFloat const fU = static_cast<xFloat>(xRandom48() % 1000) * 0.001f;
    xFloat const fV = static_cast<xFloat>(xRandom48() % 1000) * 0.001f;
    xFloat const fW = static_cast<xFloat>(xRandom48() % 1000) * 0.001f;
    xFloat const fDistance = m_fRadius * static_cast<xFloat>(std::pow(static_cast<double>(fU), 0.3333333432674408));
    xCVec3 vOffset;
    vOffset.Set(xCSpherical(2.0f * c_fPi * fV, c_fPi * fW - c_fPi / 2.0f, fDistance));
    return m_v3Center + vOffset;
}
