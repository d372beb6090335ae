// The poly-line: point list, measures, nearest points, ground-plane
// containment, builders, and movement along the line by distance.
#include "Common/Math/PolyLines/xLine3d.h"

#include "Common/Basis/Editing/xMetaAspect.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Reflection/xMetaProperty.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Basis/Values/xSubject.h"
#include "Common/Basis/Values/xVariant.h"
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Math/PolyLines/xLine3dDraw3dAdapter.h"
#include "Common/Math/PolyLines/xLine3dMove3dAdapter.h"
#include "Common/Math/PolyLines/xLine3dPick3dAdapter.h"
#include "Common/Math/PolyLines/xLine3dPtDeleteAdapter.h"
#include "Common/Math/PolyLines/xLine3dPtDraw3dAdapter.h"
#include "Common/Math/PolyLines/xLine3dPtDuplicateAdapter.h"
#include "Common/Math/PolyLines/xLine3dPtMove3dAdapter.h"
#include "Common/Math/PolyLines/xLine3dPtPick3dAdapter.h"
#include "Common/Math/PolyLines/xLine3dSegmentDeleteAdapter.h"
#include "Common/Math/PolyLines/xLine3dSegmentDraw3dAdapter.h"
#include "Common/Math/PolyLines/xLine3dSegmentDuplicateAdapter.h"
#include "Common/Math/PolyLines/xLine3dSegmentMove3dAdapter.h"
#include "Common/Math/PolyLines/xLine3dSegmentPick3dAdapter.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Values/xQuaternion.h"

#include <cfloat>
#include <cmath>

// Keeps a poly-line as one list of points and measures, builds, moves and edits it, segment i
// running from point i to point i + 1. A place on the line is a segment index plus a fraction from
// 0 to 1: the nearest-point search yields that pair, and the position, tangent and movement code
// takes it up. The static constructor registers the point property and the editing adapters, and
// stores the two aspects that are handed out later. Editing subjects lead back to the line through
// their value, with the adapter index picking the point or segment.
xREGISTER_CLASS(xCLine3d);

namespace
{
constexpr xFloat c_fTwoPi = 6.2831855f;
constexpr xFloat c_fPi = 3.1415927f;
// Below this squared length a tangent difference counts as no direction.
constexpr xFloat c_fTangentMinSquareNorm = 3e-6f;

// Nearest point of segment a-b to p; returns the fraction.
xFloat _xNearestOnSegment(xCVec3 const& a, xCVec3 const& b, xCVec3 const& p, xCVec3& out)
{
    xCVec3 const v3Ab = b - a;
    xFloat const fDot = v3Ab.Dot(p - a);
    xFloat const fSquare = v3Ab.GetSquareNorm();
    // A zero-length segment has a dot of 0 and leaves here, before the division below. For a = (0,
    // 0, 0), b = (4, 0, 0) and p = (3, 2, 0) the dot is 12 and the square 16, so the fraction is
    // 0.75 and the point (3, 0, 0).
    if (fDot <= 0.0f)
    {
        out = a;
        return 0.0f;
    }
    if (fDot > fSquare)
    {
        out = b;
        return 1.0f;
    }
    xFloat const u = fDot / fSquare;
    out = a + v3Ab * u;
    return u;
}

xCVec3 _xDirectionOrZero(xCVec3 const& v)
{
    // The limit applies to the squared length, so a difference shorter than about 0.0017 gives
    // zero rather than a direction made of rounding noise.
    return v.GetSquareNorm() > c_fTangentMinSquareNorm ? v.GetNormalized() : xCVec3(0.0f, 0.0f, 0.0f);
}

// The points as an indexed property: one element per point, none past the
// last one.
class xCLine3dPointProperty : public xCTFunctionsMetaProperty<xCLine3d, xCVec3>
{
public:
    xCLine3dPointProperty() : xCTFunctionsMetaProperty(&_xCLine3d_GetPtPos, &_xCLine3d_SetPtPos) {}

    bool _IsIndexed() const override { return true; }
    xUInt32 _GetIndexMax(void const* object) const override
    {
        // A null object counts as having no points, which lets the two accessors below use this
        // bound as their null check too.
        return object ? static_cast<xCLine3d const*>(object)->GetPointsCount() : 0;
    }
    void _GetValue(void* object, xCVariant& value, xUInt32 index, xUInt32 adapterIndex) const override
    {
        // An index past the end leaves value as the caller passed it; the setter reports the same
        // case with false.
        if (index < _GetIndexMax(object))
            xCTFunctionsMetaProperty::_GetValue(object, value, index, adapterIndex);
    }
    bool _SetValue(void* object, xCVariant const& value, xUInt32 index, xUInt32 adapterIndex) const override
    {
        return index < _GetIndexMax(object) && xCTFunctionsMetaProperty::_SetValue(object, value, index, adapterIndex);
    }
};
} // namespace

xCCustomMetaAspect* xCLine3d::ms_pPointsAspect = nullptr;
xCCustomMetaAspect* xCLine3d::ms_pSegmentsAspect = nullptr;

void xCLine3d::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Line 3D"_xs).Icon("Editor/Icon/icon_line3d_64_line.png"_xs);
    oClass.Property(new xCLine3dPointProperty(), 0, "_xCLine3d_GetPtPos/_xCLine3d_SetPtPos"_xs);

    oClass.Adapter(new xCLine3dPick3dAdapter(), nullptr, 0, "xCLine3dPick3dAdapter"_xs);
    oClass.Adapter(new xCLine3dDraw3dAdapter(), nullptr, 0, "xCLine3dDraw3dAdapter"_xs);
    oClass.Adapter(new xCLine3dMove3dAdapter(), nullptr, 0, "xCLine3dMove3dAdapter"_xs);

    // Each aspect is created and stored before its adapters, because they are registered with that
    // pointer. The getter takes the count from the line whenever it is called, so it follows
    // edits.
    ms_pPointsAspect = &oClass.Aspect(new xCCustomMetaAspect(), 0, "Points"_xs);
    ms_pPointsAspect->SetAdaptersCountGetter(&PointsCount);
    oClass.Adapter(new xCLine3dPtPick3dAdapter(), ms_pPointsAspect, 0, "xCLine3dPtPick3dAdapter"_xs);
    oClass.Adapter(new xCLine3dPtDraw3dAdapter(), ms_pPointsAspect, 0, "xCLine3dPtDraw3dAdapter"_xs);
    oClass.Adapter(new xCLine3dPtMove3dAdapter(), ms_pPointsAspect, 0, "xCLine3dPtMove3dAdapter"_xs);
    oClass.Adapter(new xCLine3dPtDeleteAdapter(), ms_pPointsAspect, 0, "xCLine3dPtDeleteAdapter"_xs);
    oClass.Adapter(new xCLine3dPtDuplicateAdapter(), ms_pPointsAspect, 0, "xCLine3dPtDuplicateAdapter"_xs);

    ms_pSegmentsAspect = &oClass.Aspect(new xCCustomMetaAspect(), 0, "Segments"_xs);
    ms_pSegmentsAspect->SetAdaptersCountGetter(&SegmentsCount);
    oClass.Adapter(new xCLine3dSegmentPick3dAdapter(), ms_pSegmentsAspect, 0, "xCLine3dSegmentPick3dAdapter"_xs);
    oClass.Adapter(new xCLine3dSegmentDraw3dAdapter(), ms_pSegmentsAspect, 0, "xCLine3dSegmentDraw3dAdapter"_xs);
    oClass.Adapter(new xCLine3dSegmentMove3dAdapter(), ms_pSegmentsAspect, 0, "xCLine3dSegmentMove3dAdapter"_xs);
    oClass.Adapter(new xCLine3dSegmentDeleteAdapter(), ms_pSegmentsAspect, 0, "xCLine3dSegmentDeleteAdapter"_xs);
    oClass.Adapter(new xCLine3dSegmentDuplicateAdapter(), ms_pSegmentsAspect, 0, "xCLine3dSegmentDuplicateAdapter"_xs);
}

// Null until StaticConstructor has run.
xIMetaAspect const* xCLine3d::GetPointsAspect() { return ms_pPointsAspect; }
xIMetaAspect const* xCLine3d::GetSegmentsAspect() { return ms_pSegmentsAspect; }

xCLine3d* xCLine3d::_GetSubjectLine(xCSubject const& subject)
{
    // The cast checks no type: the subject's value has to hold an xCLine3d.
    return static_cast<xCLine3d*>(subject.GetSubjectValue().GetData());
}

// Makes the subject for another point or segment of the line: the aspect carries over and the
// adapter index becomes index. An empty or untyped value yields a default subject.
xCSubject xCLine3d::_MakeSubject(xCSubject const& subject, xUInt index)
{
    xCVariant const& rValue = subject.GetSubjectValue();
    if (rValue.IsEmpty() || !rValue.GetType())
        return xCSubject();
    // An owned line goes with its subject: the answer takes its own copy.
    if (rValue.IsOwned())
        return xCSubject(rValue, subject.GetAspect(), index);
    xCVariant oSame;
    oSame.Construct(rValue.GetData(), *rValue.GetType(), false);
    return xCSubject(oSame, subject.GetAspect(), index);
}

// Gives the line only if span consecutive points exist from the adapter index on. With 4 points
// and a span of 2, index 2 passes (2 + 2 = 4) and index 3 gives null (5 > 4).
xCLine3d* xCLine3d::_GetSubjectLine(xCSubject const& subject, xUInt span)
{
    xCLine3d* const pLine = _GetSubjectLine(subject);
    // Compared in 64 bits: an index near the top must not wrap past the count.
    if (!pLine || xUInt64(subject.GetAdapterIndex()) + span > pLine->GetPointsCount())
        return nullptr;
    return pLine;
}

xIMetaClass* xCLine3d::GetMetaClass() const
{
    return xCMetaClassLister::GrabInstance().TryFindMetaClassByType(typeid(*this));
}

xUInt32 xCLine3d::GetClassId() const
{
    xIMetaClass const* pMeta = GetMetaClass();
    // An id of 0 means that the lister found no meta class for the type.
    return pMeta ? pMeta->GetId() : 0;
}

bool xCLine3d::Serialize(xISerializer& serializer)
{
    // The points are all that is stored; lengths are worked out from them on demand.
    return xSTSerialize<xCTVector<xCVec3>>::Serialize(serializer, m_vv3Points, nullptr);
}

void xCLine3d::CopyFrom(xCLine3d const& other)
{
    m_vv3Points = other.m_vv3Points;
}

void xCLine3d::Clear()
{
    m_vv3Points.Clear();
}

void xCLine3d::AddPoint(xCVec3 const& point)
{
    m_vv3Points.AddCopy(point);
}

void xCLine3d::InsertPoint(xUInt index, xCVec3 const& point)
{
    m_vv3Points.InsertCopy(index, point);
}

void xCLine3d::RemovePoint(xUInt index)
{
    m_vv3Points.Remove(index);
}

void xCLine3d::ComputeBoundingBox(xCBox3& box) const
{
    // An empty line gets a box of no size at the origin, so the box alone cannot tell it from a
    // single point there.
    if (m_vv3Points.IsEmpty())
        box = xCBox3(xCVec3(0.0f, 0.0f, 0.0f), xCVec3(0.0f, 0.0f, 0.0f));
    else
        box.Set(m_vv3Points.GetData(), m_vv3Points.GetCount());
}

void xCLine3d::ComputeSegment(xUInt index, xCVec3& segment) const
{
    // The caller must ensure that index + 1 is a valid point; the same holds for the two norm
    // methods that build on this one.
    segment = m_vv3Points[index + 1] - m_vv3Points[index];
}

xFloat xCLine3d::ComputeSegmentNorm(xUInt index) const
{
    return std::sqrt(ComputeSegmentSquareNorm(index));
}

xFloat xCLine3d::ComputeSegmentSquareNorm(xUInt index) const
{
    xCVec3 v3Segment;
    ComputeSegment(index, v3Segment);
    return v3Segment.GetSquareNorm();
}

xFloat xCLine3d::ComputeTotalLength() const
{
    xFloat fLength = 0.0f;
    for (xUInt i = 0; i < GetSegmentsCount(); ++i)
        fLength += ComputeSegmentNorm(i);
    return fLength;
}

// Adds up segment lengths until the sum reaches length, then goes back from that segment's end.
// With points at x = 0, 4 and 10 and a length of 7, the sum stops at 10, u is 3 / 6 = 0.5 and the
// result is x = 7. A length beyond the end gives the last point.
xCVec3 xCLine3d::ComputePositionAtLength(xFloat length) const
{
    xUInt const uCount = m_vv3Points.GetCount();
    if (uCount == 0)
        return xCVec3(0.0f, 0.0f, 0.0f);
    // Has to precede the loop: if the first segment had no length, a length of 0 would stop there
    // and divide 0 by 0. A positive length cannot stop at such a segment, since the sum does not
    // grow on it.
    if (length == 0.0f)
        return m_vv3Points[0];
    xFloat fSum = 0.0f;
    for (xUInt i = 0; i + 1 < uCount; ++i)
    {
        xFloat const fSegment = ComputeSegmentNorm(i);
        fSum += fSegment;
        if (length <= fSum)
        {
            xFloat const u = (fSum - length) / fSegment;
            return m_vv3Points[i + 1] * (1.0f - u) + m_vv3Points[i] * u;
        }
    }
    return m_vv3Points[uCount - 1];
}

xCVec3 xCLine3d::ComputePosition(xCLine3dPosition const& position) const
{
    xUInt const i = position.m_u32Segment;
    xFloat const t = position.m_fFraction;
    // The fraction weighs the segment's end point, so 0 gives its start and 1 its end.
    return m_vv3Points[i] * (1.0f - t) + m_vv3Points[i + 1] * t;
}

// Blends a direction for the segment's start with one for its end. An inner point uses the chord
// between its two neighbours, so adjoining segments agree at the point they share; the line's ends
// lack a neighbour and use their only segment. Needs at least two points.
xCVec3 xCLine3d::ComputeTangentLerp(xCLine3dPosition const& position) const
{
    xUInt const n = m_vv3Points.GetCount();
    xUInt const i = position.m_u32Segment;
    xCTVector<xCVec3> const& p = m_vv3Points;
    xCVec3 v3A;
    xCVec3 v3B;
    // Tested first because the case for segment 0 reads p[2].
    if (n == 2)
        v3A = v3B = p[1] - p[0];
    else if (i == 0)
    {
        v3A = p[1] - p[0];
        v3B = p[2] - p[0];
    }
    else
    {
        v3A = p[i + 1] - p[i - 1];
        v3B = i + 2 < n ? p[i + 2] - p[i] : p[i + 1] - p[i];
    }
    xFloat const t = position.m_fFraction;
    // Both directions have unit length or are zero, but the blend is not normalised again. For (0,
    // 0, 0), (1, 0, 0), (1, 0, 1), halfway along segment 0, it is about (0.85, 0, 0.35), with a
    // length of 0.92.
    return _xDirectionOrZero(v3B) * t + _xDirectionOrZero(v3A) * (1.0f - t);
}

xFloat xCLine3d::GetNearestPoint(xCVec3 const& p, xCVec3& out) const
{
    xUInt uSegment = 0;
    xFloat fFraction = 0.0f;
    return GetNearestPoint(p, out, uSegment, fFraction);
}

// Tries each segment and returns the squared distance, not the distance. Without segments the
// result is FLT_MAX and out, segment and fraction stay untouched.
xFloat xCLine3d::GetNearestPoint(xCVec3 const& p, xCVec3& out, xUInt& segment, xFloat& fraction) const
{
    xFloat fBest = FLT_MAX;
    for (xUInt i = 0; i < GetSegmentsCount(); ++i)
    {
        xCVec3 v3Point;
        xFloat const u = _xNearestOnSegment(m_vv3Points[i], m_vv3Points[i + 1], p, v3Point);
        xFloat const fSquare = (v3Point - p).GetSquareNorm();
        // The strict test keeps the earlier segment on a tie: where a shared point is nearest, the
        // answer is segment i with fraction 1, not i + 1 with fraction 0.
        if (fSquare < fBest)
        {
            fBest = fSquare;
            out = v3Point;
            segment = i;
            fraction = u;
        }
    }
    return fBest;
}

xFloat xCLine3d::GetNearestPoint(xCVec3 const& p, xCLine3dPosition& position) const
{
    xCVec3 v3Out;
    // Seeded from the incoming position, so that a line without segments writes the same values
    // back.
    xUInt uSegment = position.m_u32Segment;
    xFloat fFraction = position.m_fFraction;
    xFloat const fResult = GetNearestPoint(p, v3Out, uSegment, fFraction);
    position.m_u32Segment = uSegment;
    position.m_fFraction = fFraction;
    return fResult;
}

// Looks at the points alone, so a line of one point has an answer too. The result is a squared
// distance; an empty line gives FLT_MAX and leaves index as it was.
xFloat xCLine3d::GetNearestControlPoint(xCVec3 const& p, xUInt& index) const
{
    xFloat fBest = FLT_MAX;
    for (xUInt i = 0; i < m_vv3Points.GetCount(); ++i)
    {
        xFloat const fSquare = (m_vv3Points[i] - p).GetSquareNorm();
        if (fSquare < fBest)
        {
            fBest = fSquare;
            index = i;
        }
    }
    return fBest;
}

// The signed turn from the first vector to the second, brought between -pi and pi to take the
// shorter way round: from 170 to -170 degrees the raw difference of -340 becomes 20.
xFloat xCLine3d::Angle2D(xFloat x1, xFloat y1, xFloat x2, xFloat y2)
{
    xFloat const fTo = xFloat(std::atan2(double(y2), double(x2)));
    xFloat const fFrom = xFloat(std::atan2(double(y1), double(x1)));
    xFloat fAngle = fTo - fFrom;
    while (fAngle > c_fPi)
        fAngle -= c_fTwoPi;
    while (fAngle < -c_fPi)
        fAngle += c_fTwoPi;
    return fAngle;
}

// Sums the turns the edges make as seen from p, in the XZ plane with height ignored. For a simple
// polygon they come to about 2 pi in either sense around an inside point and about 0 for an
// outside one, so a limit of pi separates the two despite rounding.
xBool xCLine3d::IsPointInsideClosedPolygon(xCVec3 const& p) const
{
    xUInt const uCount = m_vv3Points.GetCount();
    double dSum = 0.0;
    for (xUInt i = 0; i < uCount; ++i)
    {
        xCVec3 const v3From = m_vv3Points[i] - p;
        // The modulo supplies the edge from the last point to the first. If the line already
        // repeats its first point, that edge has no length and adds a turn of 0.
        xCVec3 const v3To = m_vv3Points[(i + 1) % uCount] - p;
        dSum += Angle2D(v3From.m_fX, v3From.m_fZ, v3To.m_fX, v3To.m_fZ);
    }
    return std::fabs(dSum) >= double(c_fPi);
}

void xCLine3d::SetAsCircle(xFloat radius, xUInt count, xCVec3 const& centre, xCVec3 const& axisS,
                           xCVec3 const& axisC, xBool closed)
{
    xFloat fAngle = 0.0f;
    xFloat const fStep = c_fTwoPi / xFloat(count);
    for (xUInt k = 0; k < count; ++k)
    {
        // Starts at axisC and turns towards axisS: a count of 4 gives the directions axisC, axisS,
        // -axisC and -axisS. The axes are used as given, so their lengths scale the radius.
        AddPoint(centre + axisC * (radius * std::cos(fAngle)) + axisS * (radius * std::sin(fAngle)));
        fAngle += fStep;
    }
    // Computed without the summed angle, so the closing point carries none of its rounding and
    // meets the first one.
    if (closed)
        AddPoint(centre + axisC * radius);
}

void xCLine3d::SetAsCircle(xFloat radius, xUInt count, xCMatrix4 const& m, xBool closed)
{
    // Row 2 is the cosine axis, so the circle starts along it and turns towards row 0; scale in
    // these rows changes the radius.
    SetAsCircle(radius, count, m.GetTranslation(), m.GetRow(0), m.GetRow(2), closed);
}

void xCLine3d::SetAsCircle(xFloat radius, xUInt count, xCVec3 const& centre, xCVec3 const& normal, xBool closed)
{
    // The cross product with (1, 1, 1) finds a vector perpendicular to normal, which therefore
    // must not be parallel to (1, 1, 1) but may have another length than 1. For (0, 1, 0), v3U
    // lies along (1, 0, -1) and v3V along (1, 0, 1).
    xCVec3 const v3U = normal.Cross(xCVec3(1.0f, 1.0f, 1.0f)).GetNormalized() * radius;
    xCVec3 const v3V = v3U.Cross(normal).GetNormalized() * radius;
    xFloat fAngle = 0.0f;
    xFloat const fStep = c_fTwoPi / xFloat(count);
    for (xUInt k = 0; k < count; ++k)
    {
        AddPoint(centre + v3U * std::cos(fAngle) + v3V * std::sin(fAngle));
        fAngle += fStep;
    }
    if (closed)
        AddPoint(centre + v3U);
}

void xCLine3d::SetAsStraightLine(xCVec3 const& a, xCVec3 const& b, xUInt segments)
{
    m_vv3Points.Clear();
    // Needs at least one segment, as it divides by their number. From x = 0 to 8 in 4 segments the
    // step is 2, and the inclusive loop adds five points: 0, 2, 4, 6, 8.
    xCVec3 const v3Step = (b - a) / xFloat(segments);
    xCVec3 v3Point = a;
    for (xUInt k = 0; k <= segments; ++k)
    {
        m_vv3Points.AddCopy(v3Point);
        v3Point += v3Step;
    }
}

void xCLine3d::Translate(xCVec3 const& v)
{
    for (xCVec3& rPoint : m_vv3Points)
        rPoint += v;
}

void xCLine3d::Rotate(xCVec3 const& centre, xCQuaternion const& q)
{
    xCMatrix4 oRotation;
    oRotation.SetOrientation(q);
    // Turning the offset from centre, not the point itself, makes centre the pivot instead of the
    // origin.
    for (xCVec3& rPoint : m_vv3Points)
        rPoint = centre + oRotation.TransformVector(rPoint - centre);
}

xBool xCLine3d::MoveLinear(xCLine3dPosition& position, xFloat length) const
{
    // A length of 0 goes backward, so a position at the start of segment 2 may return as the end
    // of segment 1: the same place as another pair.
    return length > 0.0f ? MoveForwardLinear(position, length) : MoveBackwardLinear(position, -length);
}

xBool xCLine3d::MoveForwardLinear(xCLine3dPosition& position, xFloat length) const
{
    xUInt const n = m_vv3Points.GetCount();
    // Without a segment there is nowhere to go: both ends at once.
    if (n < 2)
        return true;
    // Nothing moves here; the answer only tells whether the position is already at the line's end.
    if (!(length > 0.0f))
        return position.m_u32Segment + 2 == n && position.m_fFraction == 1.0f;
    xFloat s = length;
    while (s > 0.0f)
    {
        xFloat const L = ComputeSegmentNorm(position.m_u32Segment);
        xFloat const fRest = L * (1.0f - position.m_fFraction);
        // A move ending exactly on a shared point passes to the next segment with fraction 0. With
        // segments of 4 and 6, a move of 7 from the start uses up 4, then 3 / 6 gives fraction 0.5
        // in segment 1. A zero-length segment has no rest and is stepped over without dividing by
        // L.
        if (s < fRest)
        {
            position.m_fFraction += s / L;
            return false;
        }
        // The last segment starts at point n - 2. Length left over is dropped, and true reports
        // that the end was reached.
        if (position.m_u32Segment + 2 == n)
        {
            position.m_fFraction = 1.0f;
            return true;
        }
        ++position.m_u32Segment;
        position.m_fFraction = 0.0f;
        s -= fRest;
    }
    return false;
}

// The mirror of the forward move: length is a distance of 0 or more, and true means that the
// line's start was reached.
xBool xCLine3d::MoveBackwardLinear(xCLine3dPosition& position, xFloat length) const
{
    if (m_vv3Points.GetCount() < 2)
        return true;
    xFloat s = length;
    for (;;)
    {
        xFloat const L = ComputeSegmentNorm(position.m_u32Segment);
        xFloat const fBack = L * position.m_fFraction;
        if (s < fBack)
        {
            position.m_fFraction -= s / L;
            return false;
        }
        if (position.m_u32Segment == 0)
        {
            position.m_fFraction = 0.0f;
            return true;
        }
        --position.m_u32Segment;
        // The previous segment is entered at its far end, the same place as fraction 0 of the one
        // just left.
        position.m_fFraction = 1.0f;
        s -= fBack;
    }
}

xUInt xCLine3d::PointsCount(xCVariant const& value)
{
    xCLine3d const* pLine = static_cast<xCLine3d const*>(value.GetData());
    // A value without data counts as no points, so its points aspect has no adapters.
    return pLine ? pLine->GetPointsCount() : 0;
}

xUInt xCLine3d::SegmentsCount(xCVariant const& value)
{
    xCLine3d const* pLine = static_cast<xCLine3d const*>(value.GetData());
    return pLine ? pLine->GetSegmentsCount() : 0;
}

xCVec3 _xCLine3d_GetPtPos(xSMetaPropertyCall const& call, xCLine3d const& line)
{
    // Reading past the last point gives the origin.
    return call.m_u32Index < line.GetPointsCount() ? line.GetPoint(call.m_u32Index) : xCVec3(0.0f, 0.0f, 0.0f);
}

void _xCLine3d_SetPtPos(xSMetaPropertyCall const& call, xCLine3d& line, xCVec3 const& point)
{
    // A write past the last point is dropped; setting a position never lengthens the line.
    if (call.m_u32Index < line.GetPointsCount())
        line.m_vv3Points[call.m_u32Index] = point;
}
