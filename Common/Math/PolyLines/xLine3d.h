// An editable poly-line of 3-D points: paths followed by characters, routes
// placed in levels, circles and straight runs built in code, ground-plane
// outlines, and the positions that move along them by distance.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Kernel/Containers/xBuffer.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Math/Values/xVec3.h"

class xCBox3;
class xCMatrix4;
class xCCustomMetaAspect;
class xCQuaternion;
class xCSubject;
class xCVariant;
class xIMetaAspect;
class xISerializer;
class xCMetaClass;
struct xSMetaPropertyCall;

// A place on a poly-line: segment index and fraction along it (0 at its
// first point, 1 at its second).
class xCLine3dPosition
{
public:
    void ResetToBegin()
    {
        m_u32Segment = 0;
        m_fFraction = 0.0f;
    }

    xUInt32 m_u32Segment = 0;
    xFloat m_fFraction = 0.0f;
};

class xCLine3d
{
    xMETA_CLASS(xCLine3d, xCNullClass, 0x002442C7);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCLine3d() = default;
    xCLine3d(xCLine3d const& other) = default;
    xCLine3d& operator=(xCLine3d const& other) = default;

    virtual xIMetaClass* GetMetaClass() const;
    virtual xUInt32 GetClassId() const;
    virtual ~xCLine3d() = default;
    // The points as a vector; the flags are not stored.
    virtual bool Serialize(xISerializer& serializer);
    virtual void CopyFrom(xCLine3d const& other);
    virtual void Clear();
    virtual void SetVisible(xBool visible) { m_bVisible = visible; }
    virtual xBool IsVisible() const { return m_bVisible; }
    virtual void AddPoint(xCVec3 const& point);
    // Before point index.
    virtual void InsertPoint(xUInt index, xCVec3 const& point);
    virtual void RemovePoint(xUInt index);
    // All zero without points.
    virtual void ComputeBoundingBox(xCBox3& box) const;

    xUInt GetPointsCount() const { return m_vv3Points.GetCount(); }
    xUInt GetSegmentsCount() const { return m_vv3Points.GetCount() > 1 ? m_vv3Points.GetCount() - 1 : 0; }
    xCVec3 const& GetPoint(xUInt index) const { return m_vv3Points[index]; }
    xCTBuffer<xCVec3 const> GetPoints() const { return xCTBuffer<xCVec3 const>(m_vv3Points.GetData(), m_vv3Points.GetCount()); }
    xBool IsPickable() const { return m_bPickable; }

    // Segment i joins point i and point i + 1.
    void ComputeSegment(xUInt index, xCVec3& segment) const;
    xFloat ComputeSegmentNorm(xUInt index) const;
    xFloat ComputeSegmentSquareNorm(xUInt index) const;
    xFloat ComputeTotalLength() const;
    // The last point beyond the total length; a negative length extrapolates
    // before the first point.
    xCVec3 ComputePositionAtLength(xFloat length) const;
    xCVec3 ComputePosition(xCLine3dPosition const& position) const;
    // Blend of two central differences; not normalised.
    xCVec3 ComputeTangentLerp(xCLine3dPosition const& position) const;

    // Squared distance to the nearest point of the line; the largest float
    // (out untouched) below two points.
    xFloat GetNearestPoint(xCVec3 const& p, xCVec3& out) const;
    xFloat GetNearestPoint(xCVec3 const& p, xCVec3& out, xUInt& segment, xFloat& fraction) const;
    xFloat GetNearestPoint(xCVec3 const& p, xCLine3dPosition& position) const;
    // Squared distance to the nearest control point; the largest float
    // (index untouched) without points.
    xFloat GetNearestControlPoint(xCVec3 const& p, xUInt& index) const;

    static xFloat Angle2D(xFloat x1, xFloat y1, xFloat x2, xFloat y2);
    // The points as a closed polygon in XZ.
    xBool IsPointInsideClosedPolygon(xCVec3 const& p) const;

    // The circle builders append without clearing.
    void SetAsCircle(xFloat radius, xUInt count, xCVec3 const& centre, xCVec3 const& axisS, xCVec3 const& axisC,
                     xBool closed);
    // In m's XZ plane, starting on its Z axis.
    void SetAsCircle(xFloat radius, xUInt count, xCMatrix4 const& m, xBool closed);
    // The normal must not be parallel to (1, 1, 1).
    void SetAsCircle(xFloat radius, xUInt count, xCVec3 const& centre, xCVec3 const& normal, xBool closed);
    // Replaces the points (directly: a thick line's widths are not touched).
    void SetAsStraightLine(xCVec3 const& a, xCVec3 const& b, xUInt segments);

    void Translate(xCVec3 const& v);
    void Rotate(xCVec3 const& centre, xCQuaternion const& q);

    // True when an end of the line was reached. length <= 0 moves backward.
    xBool MoveLinear(xCLine3dPosition& position, xFloat length) const;
    // length <= 0 moves nothing and answers whether position is the very end.
    xBool MoveForwardLinear(xCLine3dPosition& position, xFloat length) const;
    xBool MoveBackwardLinear(xCLine3dPosition& position, xFloat length) const;

    static xUInt PointsCount(xCVariant const& value);
    static xUInt SegmentsCount(xCVariant const& value);

    // The editor's aspects: one subject per point, one per segment (the
    // subject's adapter index is the point or segment index). Null before
    // the class is registered.
    static xIMetaAspect const* GetPointsAspect();
    static xIMetaAspect const* GetSegmentsAspect();
    // The poly-line a subject holds, or null; with a span, null unless the
    // points from the subject's index to index + span - 1 exist.
    static xCLine3d* _GetSubjectLine(xCSubject const& subject);
    static xCLine3d* _GetSubjectLine(xCSubject const& subject, xUInt span);
    // A subject for the same object (referred to) and aspect, at another
    // index; a copy of it when the subject owns its object.
    static xCSubject _MakeSubject(xCSubject const& subject, xUInt index);

    xCTVector<xCVec3> m_vv3Points;
    xBool m_bVisible = true;
    xBool m_bPickable = true;

private:
    static xCCustomMetaAspect* ms_pPointsAspect;
    static xCCustomMetaAspect* ms_pSegmentsAspect;
};

// The indexed point property's accessors: the point at the call's element
// index (zero past the last point; a write there is ignored).
xCVec3 _xCLine3d_GetPtPos(xSMetaPropertyCall const& call, xCLine3d const& line);
void _xCLine3d_SetPtPos(xSMetaPropertyCall const& call, xCLine3d& line, xCVec3 const& point);
