// The axis-aligned box's editing, growing, transform, corners, tests and
// text form.
#include "Common/Math/Volumes/xBox3.h"

#include "Common/Kernel/Strings/xStringFormat.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Math/Volumes/xBox2.h"
#include "Common/Math/Volumes/xGeometry.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Volumes/xPlane.h"

#include <cmath>

// Edits, grows, transforms and tests an axis-aligned box that is stored as nothing but its two
// corners. Centre and extent are derived from the corners, so their setters move both corners and
// keep the other quantity. Growing by points, by boxes or by transformed boxes all ends in
// Extend(xCBox3 const&), which merges axis by axis. Segment and half-space tests are passed on to
// xGeometry, while the cone test is done here. The end of the code registers the corners and the
// derived values for reflection.
void xCBox3::SetCenter(xCVec3 const& c)
{
    for (xUInt i = 0; i < 3; ++i)
        _SetCenter(i, c[i]);
}

void xCBox3::_SetCenter(xUInt axis, xFloat c)
{
    // Both corners move by the same amount: with min 2 and max 6, a centre of 10 gives d = 6 and
    // the range 8 to 12.
    xFloat const d = c - (m_v3Min[axis] + m_v3Max[axis]) / 2.0f;
    m_v3Min[axis] += d;
    m_v3Max[axis] += d;
}

void xCBox3::SetExtent(xCVec3 const& e)
{
    for (xUInt i = 0; i < 3; ++i)
        _SetExtent(i, e[i]);
}

void xCBox3::_SetExtent(xUInt axis, xFloat e)
{
    // Each side takes half of the change: min 2 and max 6 with e = 10 give h = 3 and the range -1
    // to 9. A negative e leaves min above max.
    xFloat const h = (e - (m_v3Max[axis] - m_v3Min[axis])) / 2.0f;
    m_v3Min[axis] -= h;
    m_v3Max[axis] += h;
}

void xCBox3::ScaleFromCenter(xCVec3 const& s)
{
    for (xUInt i = 0; i < 3; ++i)
    {
        // With min 2 and max 6, a scale of 1.5 gives h = 1 and the range 1 to 7; a scale of 0
        // gives h = -2 and collapses the axis onto its centre, 4.
        xFloat const h = (m_v3Max[i] - m_v3Min[i]) * (s[i] - 1.0f) / 2.0f;
        m_v3Min[i] -= h;
        m_v3Max[i] += h;
    }
}

void xCBox3::Extend(xCBox3 const& other)
{
    // std::fmin and std::fmax, NaN rule included, without their library calls.
    for (xUInt i = 0; i < 3; ++i)
    {
        xFloat const fMin = m_v3Min[i], fMax = m_v3Max[i];
        // fMin != fMin holds only for NaN, so a NaN bound is replaced by the other box's. A NaN in
        // the other box fails the comparison and leaves this bound alone.
        m_v3Min[i] = (other.m_v3Min[i] < fMin || fMin != fMin) ? other.m_v3Min[i] : fMin;
        m_v3Max[i] = (other.m_v3Max[i] > fMax || fMax != fMax) ? other.m_v3Max[i] : fMax;
    }
}

void xCBox3::Extend(xCVec3 const& p)
{
    Extend(xCBox3(p, p));
}

void xCBox3::Extend(xCVec3 const& a, xCVec3 const& b)
{
    // The two are taken as plain points, so they need not be sorted into min and max.
    Extend(a);
    Extend(b);
}

void xCBox3::Set(xCVec3 const* points, xUInt count)
{
    *this = Inverted;
    // The inverted start lets the first point set both corners; starting from the all-zero box
    // would always keep the origin inside.
    for (xUInt i = 0; i < count; ++i)
        Extend(points[i]);
}

void xCBox3::Transform(xCMatrix4 const& m, xCVec3 const& min, xCVec3 const& max)
{
    // Copies first, so that this box's own corners may be passed.
    xFloat const afMin[3] = {min.m_fX, min.m_fY, min.m_fZ};
    xFloat const afMax[3] = {max.m_fX, max.m_fY, max.m_fZ};
    xFloat afOutMin[3], afOutMax[3];
    for (xUInt j = 0; j < 3; ++j)
    {
        // Points are rows here, so row 3 of the matrix holds the translation and is the starting
        // value of both bounds.
        afOutMin[j] = afOutMax[j] = m.m_aafM[3][j];
        for (xUInt i = 0; i < 3; ++i)
        {
            xFloat const e = m.m_aafM[i][j] * afMin[i];
            xFloat const f = m.m_aafM[i][j] * afMax[i];
            // Each product adds its smaller value to the minimum and its larger one to the
            // maximum, which gives the bounds without transforming eight corners. A factor of -2
            // on the range 1 to 3 gives -2 and -6, so -6 goes to the minimum. This sorting also
            // turns an inverted box into a huge ordinary one, so empty boxes must be kept out by
            // the caller.
            afOutMin[j] += e < f ? e : f;
            afOutMax[j] += e < f ? f : e;
        }
    }
    m_v3Min.Set(afOutMin[0], afOutMin[1], afOutMin[2]);
    m_v3Max.Set(afOutMax[0], afOutMax[1], afOutMax[2]);
}

void xCBox3::Extend(xCMatrix4 const& m, xCVec3 const& min, xCVec3 const& max)
{
    xCBox3 oBox;
    oBox.Transform(m, min, max);
    Extend(oBox);
}

void xCBox3::Extend(xCMatrix4 const& m, xCBox3 const& box)
{
    Extend(m, box.m_v3Min, box.m_v3Max);
}

void xCBox3::GetCorners(xCVec3* out) const
{
    // out needs room for eight points. Index 5 is (max, min, max) here but (max, max, min) in
    // GetVertices, so the two orders cannot be swapped for each other.
    for (xUInt i = 0; i < 8; ++i)
        out[i] = xCVec3((i & 4) ? m_v3Max.m_fX : m_v3Min.m_fX, (i & 2) ? m_v3Max.m_fY : m_v3Min.m_fY,
                        (i & 1) ? m_v3Max.m_fZ : m_v3Min.m_fZ);
}

void xCBox3::GetVertices(xCVec3* out) const
{
    for (xUInt i = 0; i < 8; ++i)
        out[i] = xCVec3((i & 4) ? m_v3Max.m_fX : m_v3Min.m_fX, (i & 1) ? m_v3Max.m_fY : m_v3Min.m_fY,
                        (i & 2) ? m_v3Max.m_fZ : m_v3Min.m_fZ);
}

void xCBox3::GetFaceCenters(xCVec3* out) const
{
    xCVec3 const c = GetCenter();
    for (xUInt i = 0; i < 3; ++i)
    {
        // Each face centre is the box's centre with one coordinate replaced by that face's; out
        // needs room for six points.
        out[2 * i] = c;
        out[2 * i][i] = m_v3Min[i];
        out[2 * i + 1] = c;
        out[2 * i + 1][i] = m_v3Max[i];
    }
}

void xCBox3::GetXZ(xCBox2& out) const
{
    out.Set(m_v3Min.m_fX, m_v3Min.m_fZ, m_v3Max.m_fX, m_v3Max.m_fZ);
}

xBool xCBox3::IntersectsSegment(xCVec3 const& a, xCVec3 const& b, xFloat* t) const
{
    return xGeometry::SegmentIntersectsAABox(a, b, m_v3Min, m_v3Max, t);
}

xBool xCBox3::IntersectsHalfSpace(xCVec3 const& p0, xCVec3 const& p1, xCVec3 const& p2) const
{
    return xGeometry::AABoxIntersectsHalfSpace(m_v3Min, m_v3Max, p0, p1, p2);
}

xBool xCBox3::IntersectsHalfSpace(xCPlane const& plane) const
{
    return xGeometry::AABoxIntersectsHalfSpace(m_v3Min, m_v3Max, plane.m_v3Normal, plane.m_fDistance);
}

xBool xCBox3::IntersectsCone(xCVec3 const& apex, xCVec3 const& direction, xFloat length, xFloat halfAngle) const
{
    constexpr xFloat c_fHalfPi = 1.57079633f;
    // This equals length * (1 + tan² halfAngle) / 2, the radius of the sphere through the apex and
    // the base rim. For a length of 3 and a half angle of 30 degrees it is 2. The centre lies r
    // along the axis, so direction must have unit length.
    xFloat const r = (1.0f - std::tan(halfAngle) * std::tan(c_fHalfPi - 2.0f * halfAngle)) * length;
    xCVec3 const c = apex + direction * r;
    xCVec3 q;
    // Clamping the centre to the box gives the box's nearest point, which is the centre itself
    // when that is inside.
    for (xUInt i = 0; i < 3; ++i)
        q[i] = std::fmin(std::fmax(c[i], m_v3Min[i]), m_v3Max[i]);
    xCVec3 const d = q - c;
    // An offset larger than r on one axis already settles the answer; the squared test below
    // decides the rest and counts touching as a hit.
    if (std::fabs(d.m_fX) > r || std::fabs(d.m_fY) > r || std::fabs(d.m_fZ) > r)
        return false;
    return d.GetSquareNorm() <= r * r;
}

void xCBox3::Format(xCTString<char>& out) const
{
    _xFormatMathValue(*this, out);
}

void xCBox3::Format(xCTString<wchar_t>& out) const
{
    _xFormatMathValue(*this, out);
}

template <class TChar>
void xSTStringFormat<xCBox3, TChar>::Format(xCBox3 const& b, xCTString<TChar>& out, xITypeFormatParam&)
{
    xStringBlindFormat(out, _xMathTextPattern<TChar>("Min{0}  Max{1}", L"Min{0}  Max{1}"), b.m_v3Min, b.m_v3Max);
}

// The template's body is in this source file, so both character types are instantiated here for
// other files to link against.
template struct xSTStringFormat<xCBox3, char>;
template struct xSTStringFormat<xCBox3, wchar_t>;

void xCBox3::ImDraw(xCMatrix4 const& m, xCImRenderer const& renderer, xCImDrawOpt const& opt) const
{
    renderer.DrawOBox(m_v3Min, m_v3Max, m, opt);
}

// ---------------------------------------------------------------------------
// Reflection. The class stays a plain value: no vtable, layout unchanged.

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"

// Six floats and nothing else: a virtual method or an extra field stops the build here.
static_assert(!std::is_polymorphic_v<xCBox3> && sizeof(xCBox3) == 24);

xREGISTER_CLASS(xCBox3);

void xCBox3::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    xMETA_ATTRIBUTE(oClass, 0x02849913, m_v3Min).SetLabel("Min"_xs);
    xMETA_ATTRIBUTE(oClass, 0x02849914, m_v3Max).SetLabel("Max"_xs);
    xMETA_PROPERTY(oClass, 0x02849915, GetCenter, SetCenter).SetLabel("Center"_xs);
    xMETA_PROPERTY(oClass, 0x02849916, GetExtent, SetExtent).SetLabel("Extent"_xs);
    // The per-axis forms lose the property's first flag.
    xIMetaField* const apScalars[] = {
        &xMETA_PROPERTY(oClass, 0x02849939, GetCenterX, SetCenterX), &xMETA_PROPERTY(oClass, 0x02849957, GetCenterY, SetCenterY),
        &xMETA_PROPERTY(oClass, 0x02849958, GetCenterZ, SetCenterZ), &xMETA_PROPERTY(oClass, 0x0284996B, GetExtentX, SetExtentX),
        &xMETA_PROPERTY(oClass, 0x0284996C, GetExtentY, SetExtentY), &xMETA_PROPERTY(oClass, 0x0284996D, GetExtentZ, SetExtentZ),
    };
    xCTStr<char> const aLabels[] = {"CenterX"_xs, "CenterY"_xs, "CenterZ"_xs, "ExtentX"_xs, "ExtentY"_xs, "ExtentZ"_xs};
    // Labels and fields are paired by index, so both arrays must keep the same order and the count
    // of six.
    for (xUInt i = 0; i < 6; ++i)
    {
        apScalars[i]->SetLabel(aLabels[i]);
        apScalars[i]->SetItemFlags(xSMetaItemFlag::eFirst, false);
    }
}
