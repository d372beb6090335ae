// Draws of random vectors; components are drawn in the order x, y, z (the
// argument order of a constructor call is unspecified, so each is a statement).
#include "Common/Math/Values/xRandVec.h"

xCVec2 xCRandVec2::Get()
{
    xCVec2 v;
    v.m_fX = m_oRandom.GetFloat(m_fMin, m_fMax);
    v.m_fY = m_oRandom.GetFloat(m_fMin, m_fMax);
    return v;
}

xCVec3 xCRandVec3::Get()
{
    return GetBetween(m_oRandom, xCVec3(m_fMin), xCVec3(m_fMax));
}

xCVec3 xCRandVec3::GetBetween(xCRandom& r, xCVec3 const& a, xCVec3 const& b)
{
    xCVec3 v;
    v.m_fX = r.GetFloat(a.m_fX, b.m_fX);
    v.m_fY = r.GetFloat(a.m_fY, b.m_fY);
    v.m_fZ = r.GetFloat(a.m_fZ, b.m_fZ);
    return v;
}

xCVec3 xCRandVec3::GetAround(xCRandom& r, xCVec3 const& centre, xCVec3 const& spread)
{
    xCVec3 v;
    v.m_fX = r.GetFloatAround(centre.m_fX, spread.m_fX);
    v.m_fY = r.GetFloatAround(centre.m_fY, spread.m_fY);
    v.m_fZ = r.GetFloatAround(centre.m_fZ, spread.m_fZ);
    return v;
}
