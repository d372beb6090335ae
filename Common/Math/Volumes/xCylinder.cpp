// The vertical cylinder's containment tests.
#include "Common/Math/Volumes/xCylinder.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Math/Drawing/xImRenderer.h"

#include <cmath>

namespace
{
// Within radius r of the vertical axis, per axis first, then round.
xBool IsWithinRadius(xFloat dx, xFloat dz, xFloat r)
{
    // The per-axis tests also reject a negative r, whose square would lose the sign: radius 1 less
    // a sphere of 3 gives r = -2, and a point on the axis would pass 0 <= 4.
    return std::fabs(dx) <= r && std::fabs(dz) <= r && dx * dx + dz * dz <= r * r;
}
} // namespace

xBool xCCylinder::Contains(xCVec3 const& p) const
{
    // With Inverted, the lower limit lies far above the upper one, so no height passes.
    return p.m_fY >= m_v3Center.m_fY + m_fBottom && p.m_fY <= m_v3Center.m_fY + m_fTop &&
           IsWithinRadius(m_v3Center.m_fX - p.m_fX, m_v3Center.m_fZ - p.m_fZ, m_fRadius);
}

xBool xCCylinder::ContainsSphere(xCVec3 const& p, xFloat r) const
{
    // Both ends move inwards by r. A sphere taller than the cylinder leaves an empty range: bottom
    // 0, top 2 and r 1.5 ask for a y offset of at least 1.5 and at most 0.5.
    return p.m_fY >= m_v3Center.m_fY + m_fBottom + r && p.m_fY <= m_v3Center.m_fY + m_fTop - r &&
           IsWithinRadius(m_v3Center.m_fX - p.m_fX, m_v3Center.m_fZ - p.m_fZ, m_fRadius - r);
}

void xCCylinder::ImDraw(xCMatrix4 const& m, xCImRenderer const& renderer, xCImDrawOpt const& opt) const
{
    renderer.DrawCylinder(*this, m, opt);
}

// ---------------------------------------------------------------------------
// Reflection: the four members, unlabelled. The class stays a plain value.

static_assert(!std::is_polymorphic_v<xCCylinder> && sizeof(xCCylinder) == 24);

xREGISTER_CLASS(xCCylinder);

void xCCylinder::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    xMETA_ATTRIBUTE(oClass, 0x0284991D, m_v3Center);
    xMETA_ATTRIBUTE(oClass, 0x0284991E, m_fRadius);
    xMETA_ATTRIBUTE(oClass, 0x0284991F, m_fTop);
    xMETA_ATTRIBUTE(oClass, 0x02849920, m_fBottom);
}
