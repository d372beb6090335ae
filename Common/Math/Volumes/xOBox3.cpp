// The oriented box's world-space results, tests and changes.
#include "Common/Math/Volumes/xOBox3.h"

#include "Common/Math/Volumes/xBox2.h"

#include <cmath>
#include <utility>

namespace
{
// Works in the box's local space. On an inverted axis it yields the max bound, and a NaN
// coordinate becomes the min bound.
xCVec3 Clamp(xCVec3 const& p, xCBox3 const& b)
{
    xCVec3 q;
    for (xUInt i = 0; i < 3; ++i)
        q[i] = std::fmin(std::fmax(p[i], b.m_v3Min[i]), b.m_v3Max[i]);
    return q;
}

// min + lo <= p <= max - hi on all three axes.
xBool IsWithin(xCVec3 const& p, xCBox3 const& b, xFloat lo, xFloat hi)
{
    for (xUInt i = 0; i < 3; ++i)
        if (!(p[i] >= b.m_v3Min[i] + lo && p[i] <= b.m_v3Max[i] - hi))
            return false;
    return true;
}

// Boxes that only share a face, edge or corner count as overlapping.
xBool Overlap(xCBox3 const& a, xCBox3 const& b)
{
    for (xUInt i = 0; i < 3; ++i)
        if (!(b.m_v3Max[i] >= a.m_v3Min[i] && a.m_v3Max[i] >= b.m_v3Min[i]))
            return false;
    return true;
}
} // namespace

void xCOBox3::ComputeWorldBox(xCBox3& out) const
{
    out.Transform(m_m4Transform, m_b3Box.m_v3Min, m_b3Box.m_v3Max);
}

xCVec3 xCOBox3::ComputeWorldCenter() const
{
    return m_m4Transform.TransformPoint(m_b3Box.GetCenter());
}

void xCOBox3::GetWorldCorners(xCVec3* out) const
{
    // out must hold 8 points: the local corners are written first, then transformed in place.
    m_b3Box.GetCorners(out);
    m_m4Transform.TransformPoints(out, out, 8);
}

void xCOBox3::GetWorldFaceCenters(xCVec3* out) const
{
    // Same in-place scheme, with room for 6 points needed.
    m_b3Box.GetFaceCenters(out);
    m_m4Transform.TransformPoints(out, out, 6);
}

void xCOBox3::GetWorldXZ(xCBox2& out) const
{
    xCBox3 oWorld;
    ComputeWorldBox(oWorld);
    oWorld.GetXZ(out);
}

xCVec3 xCOBox3::GetWorldExtent() const
{
    xCVec3 const v = m_m4Transform.TransformVector(m_b3Box.GetExtent());
    return xCVec3(std::fabs(v.m_fX), std::fabs(v.m_fY), std::fabs(v.m_fZ));
}

xBool xCOBox3::ContainsPoint(xCVec3 const& p) const
{
    return IsWithin(m_m4Transform.OrthoInvTransformPoint(p), m_b3Box, 0.0f, 0.0f);
}

xBool xCOBox3::ContainsSphere(xCVec3 const& c, xFloat r) const
{
    // The test runs in local units, so a radius of 1 under scale 2 becomes 0.5. A single factor
    // fits only a transform scaled equally on all axes.
    xFloat const fLocalR = r / _GetScale();
    return IsWithin(m_m4Transform.OrthoInvTransformPoint(c), m_b3Box, fLocalR, fLocalR);
}

xBool xCOBox3::GetProximity(xCVec3 const& p, xFloat margin) const
{
    xFloat const fLocalMargin = margin / _GetScale();
    xCVec3 const vLocal = m_m4Transform.OrthoInvTransformPoint(p);
    // Negative insets grow the box by the margin, a cheap rejection before the exact distance.
    if (!IsWithin(vLocal, m_b3Box, -fLocalMargin, -fLocalMargin))
        return false;
    // Rounds off the grown box's corners: with margin 1, a point 0.9 past the box in both x and y
    // passes the first test, but 1.62 > 1 fails here.
    return (Clamp(vLocal, m_b3Box) - vLocal).GetSquareNorm() <= fLocalMargin * fLocalMargin;
}

void xCOBox3::ComputeNearestPoint(xCVec3 const& p, xCVec3& out) const
{
    // Clamped in local space, where the faces are axis-aligned, then brought back. A point inside
    // the box maps to itself, up to rounding.
    out = m_m4Transform.TransformPoint(Clamp(m_m4Transform.OrthoInvTransformPoint(p), m_b3Box));
}

xBool xCOBox3::IntersectsSegment(xCVec3 const& a, xCVec3 const& b, xFloat* t) const
{
    // t needs no conversion: the transform keeps ratios along a line, so the local parameter is
    // also the world one.
    return m_b3Box.IntersectsSegment(m_m4Transform.OrthoInvTransformPoint(a), m_m4Transform.OrthoInvTransformPoint(b),
                                     t);
}

xBool xCOBox3::Intersects(xCBox3 const& b) const
{
    xCBox3 oWorld;
    ComputeWorldBox(oWorld);
    // Tests the world-aligned box around this one, so a rotated box can report contact through the
    // empty space at its corners.
    return Overlap(oWorld, b);
}

xBool xCOBox3::Intersects(xCOBox3 const& o) const
{
    xCBox3 oOther;
    o.ComputeWorldBox(oOther);
    // Both boxes are replaced by their world-aligned bounds, so true may be a near miss.
    return Intersects(oOther);
}

void xCOBox3::FixInverted()
{
    // An axis with min above max would make ContainsPoint fail for every point; each axis is
    // swapped separately.
    for (xUInt i = 0; i < 3; ++i)
        if (m_b3Box.m_v3Min[i] > m_b3Box.m_v3Max[i])
            std::swap(m_b3Box.m_v3Min[i], m_b3Box.m_v3Max[i]);
}

void xCOBox3::InflateWorld(xFloat d)
{
    xCVec3 const v = m_m4Transform.OrthoInvTransformVector(xCVec3(d));
    // Rotation can turn components negative; the absolute values keep both corners moving
    // outwards.
    xCVec3 const vAbs(std::fabs(v.m_fX), std::fabs(v.m_fY), std::fabs(v.m_fZ));
    m_b3Box.m_v3Min -= vAbs;
    m_b3Box.m_v3Max += vAbs;
}

// ---------------------------------------------------------------------------
// Reflection: the transform and the local box. The class stays a plain value.

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"

// A virtual method or an added field stops the build here. The 88 bytes are the 64-byte transform
// and the 24-byte box.
static_assert(!std::is_polymorphic_v<xCOBox3> && sizeof(xCOBox3) == 88);

xREGISTER_CLASS(xCOBox3);

void xCOBox3::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    // The labels differ from the members: Orientation is the whole transform, Size the local box
    // with its two corners.
    xMETA_ATTRIBUTE(oClass, 0x0820AC05, m_m4Transform).SetLabel("Orientation"_xs);
    xMETA_ATTRIBUTE(oClass, 0x0820ABFE, m_b3Box).SetLabel("Size"_xs);
}
