// The sphere's constructions and random points.
#include "Common/Math/Volumes/xSphere.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Values/xSpherical.h"

#include <cmath>
#include <cstdlib>

// Fits a sphere around a segment or a cone, picks random points in it, draws it and registers the
// class for reflection. The radius and its square are stored side by side and must change
// together: SetContains writes both, while SetContainsCone and the reflected radius go through
// SetRadius.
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
    // Apex and rim are equally far from the centre at this radius, provided axis has unit length.
    // A half angle of 45 degrees and a length of 2 give t = 1 and r = 2, so the centre falls on
    // the middle of the base.
    xFloat const r = 0.5f * length * (t * t + 1.0f);
    m_v3Center = apex + axis * r;
    SetRadius(r);
}

xCVec3 xCSphere::ComputeRandomPoint() const
{
    constexpr xFloat c_fPi = 3.14159265f;
    // The remainder gives steps of 0.001 from 0 to 0.999, so 1 is not reached.
    xFloat const fU = static_cast<xFloat>(lrand48() % 1000) * 0.001f;
    xFloat const fV = static_cast<xFloat>(lrand48() % 1000) * 0.001f;
    xFloat const fW = static_cast<xFloat>(lrand48() % 1000) * 0.001f;
    // The cube root turns a share of the volume into a distance: fU = 0.125 gives half the radius,
    // whose ball holds an eighth of the volume.
    xFloat const fDistance = m_fRadius * static_cast<xFloat>(std::pow(static_cast<double>(fU), 0.3333333432674408));
    xCVec3 vOffset;
    vOffset.Set(xCSpherical(2.0f * c_fPi * fV, c_fPi * fW - c_fPi / 2.0f, fDistance));
    return m_v3Center + vOffset;
}

void xCSphere::ImDraw(xCMatrix4 const& m, xCImRenderer const& renderer, xCImDrawOpt const& opt) const
{
    xCMatrix4 oAtCentre = m;
    oAtCentre.LocalTranslate(m_v3Center);
    renderer.DrawSphere(oAtCentre, m_fRadius, opt);
}

// ---------------------------------------------------------------------------
// Reflection. The class stays a plain value: no vtable, layout unchanged.

static_assert(!std::is_polymorphic_v<xCSphere> && sizeof(xCSphere) == 20);

xREGISTER_CLASS(xCSphere);

void xCSphere::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Sphere"_xs);
    xMETA_ATTRIBUTE(oClass, 0x001CBACF, m_v3Center).SetLabel("Center"_xs);
    xMETA_PROPERTY(oClass, 0x001CBAD0, GetRadius, SetRadius).SetLabel("Radius"_xs);
}
