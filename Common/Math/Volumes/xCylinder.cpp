// The vertical cylinder's containment tests.
#include "Common/Math/Volumes/xCylinder.h"

#include <cmath>

namespace
{
// Within radius r of the vertical axis, per axis first, then round.
xBool IsWithinRadius(xFloat dx, xFloat dz, xFloat r)
{
    return std::fabs(dx) <= r && std::fabs(dz) <= r && dx * dx + dz * dz <= r * r;
}
} // namespace

xBool xCCylinder::Contains(xCVec3 const& p) const
{
    return p.m_fY >= m_v3Center.m_fY + m_fBottom && p.m_fY <= m_v3Center.m_fY + m_fTop &&
           IsWithinRadius(m_v3Center.m_fX - p.m_fX, m_v3Center.m_fZ - p.m_fZ, m_fRadius);
}

xBool xCCylinder::ContainsSphere(xCVec3 const& p, xFloat r) const
{
    return p.m_fY >= m_v3Center.m_fY + m_fBottom + r && p.m_fY <= m_v3Center.m_fY + m_fTop - r &&
           IsWithinRadius(m_v3Center.m_fX - p.m_fX, m_v3Center.m_fZ - p.m_fZ, m_fRadius - r);
}
