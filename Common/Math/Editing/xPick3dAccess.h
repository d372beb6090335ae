// The access interface through which a 3-D editor picks a subject by ray or
// frustum, the function-backed implementation, the adapter that refuses
// picking, and the bounding box of a whole selection.
#pragma once

#include "Common/Basis/Editing/xAccess.h"
#include "Common/Basis/Editing/xMetaAdapterImpl.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Kernel/Containers/xBuffer.h"
#include "Common/Math/Values/xVec3.h"

class xCFrustum;
class xCOBox3;

class xIPick3dAccess : public xIAccess
{
    xMETA_ABSTRACT_CLASS(xIPick3dAccess, xIAccess, 0x001F70A2);
    _xACCESS_SUB_INTERFACE()
    // The answers of the two intersection tests.
    static constexpr int c_iHit = 0;
    static constexpr int c_iMiss = 1;
    static constexpr int c_iNoBox = 2;

    // Whether the segment from start to end enters the subject's box (the
    // entry fraction is written to t on a hit).
    virtual int IntersectsRay(xCSubject const& subject, xCVec3 const& start, xCVec3 const& end, float& t) const;
    virtual int IntersectsFrustum(xCSubject const& subject, xCFrustum const& frustum) const;
    virtual void GetBoundingBox(xCSubject const& subject, xCOBox3& box) const = 0;
    virtual bool IsAccessibleForUser(xCSubject const& subject) const;
    // Whether the subject can be selected by dragging a rectangle.
    virtual bool IsRectSelectable() const;

    // The box of a whole selection.
    static void GetBoundingBox(xCTBuffer<xCSubject const> const& selection, xCOBox3& box);
};

// Bounds a subject through a stored function (none: leaves the box).
class xCFuncPick3dAccess : public xIPick3dAccess
{
    xMETA_CLASS(xCFuncPick3dAccess, xIPick3dAccess, 0x001F70A3);

public:
    using xTBoxFunction = void (*)(xCSubject const& subject, xCOBox3& box);

    explicit xCFuncPick3dAccess(xTBoxFunction function = nullptr) : m_pfBox(function) {}

    using xIPick3dAccess::GetBoundingBox;
    void GetBoundingBox(xCSubject const& subject, xCOBox3& box) const override;
    xTBoxFunction GetFunction() const { return m_pfBox; }
    void SetFunction(xTBoxFunction function) { m_pfBox = function; }

private:
    xTBoxFunction m_pfBox;
};

// Offered by classes whose objects must never be picked.
class xCNoPick3dAdapter : public xCTMetaAdapterImpl<xIPick3dAccess, xIPick3dAccess>
{
public:
    int IntersectsRay(xCSubject const& subject, xCVec3 const& start, xCVec3 const& end, float& t) const override;
    int IntersectsFrustum(xCSubject const& subject, xCFrustum const& frustum) const override;
    using xIPick3dAccess::GetBoundingBox;
    // The inverted box; the transform is left as given.
    void GetBoundingBox(xCSubject const& subject, xCOBox3& box) const override;
};
