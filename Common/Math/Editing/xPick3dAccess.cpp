// Default picking from the subject's oriented box, and selection bounds.
#include "Common/Math/Editing/xPick3dAccess.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Values/xSubject.h"
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Math/Volumes/xFrustum.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Volumes/xOBox3.h"

#include <algorithm>

// Decides picking from one oriented box per subject: the ray and frustum tests both ask the
// virtual GetBoundingBox for it, so an implementation that supplies only the box gets both tests.
// The static GetBoundingBox looks up the access of each selected subject and merges their boxes in
// world axes. The function-backed access forwards to its stored function, while the refusing
// adapter answers c_iNoBox to both tests.
xREGISTER_CLASS(xIPick3dAccess);
xREGISTER_CLASS(xCFuncPick3dAccess);

namespace
{
bool IsEmptyBox(xCBox3 const& box)
{
    // One axis with its minimum above its maximum makes the box empty. Equal limits do not, so a
    // flat box from (0, 0, 0) to (2, 0, 2) still counts.
    return box.m_v3Min.m_fX > box.m_v3Max.m_fX || box.m_v3Min.m_fY > box.m_v3Max.m_fY ||
           box.m_v3Min.m_fZ > box.m_v3Max.m_fZ;
}

bool IsZeroBox(xCBox3 const& box)
{
    xCVec3 const v3Zero(0.0f, 0.0f, 0.0f);
    return box.m_v3Min == v3Zero && box.m_v3Max == v3Zero;
}
} // namespace

int xIPick3dAccess::IntersectsRay(xCSubject const& subject, xCVec3 const& start, xCVec3 const& end, float& t) const
{
    // The box needs a defined start, because GetBoundingBox may leave it untouched, as
    // xCFuncPick3dAccess does without a function.
    xCOBox3 oBox(xCMatrix4::Identity, xCBox3());
    GetBoundingBox(subject, oBox);
    if (IsZeroBox(oBox.m_b3Box) || IsEmptyBox(oBox.m_b3Box))
        return c_iNoBox;
    return oBox.IntersectsSegment(start, end, &t) ? c_iHit : c_iMiss;
}

int xIPick3dAccess::IntersectsFrustum(xCSubject const& subject, xCFrustum const& frustum) const
{
    xCOBox3 oBox(xCMatrix4::Identity, xCBox3());
    GetBoundingBox(subject, oBox);
    // An all-zero box is tested as a point at its origin.
    if (IsEmptyBox(oBox.m_b3Box))
        return c_iNoBox;
    return frustum.IsBoxOutside(oBox) ? c_iMiss : c_iHit;
}

bool xIPick3dAccess::IsAccessibleForUser(xCSubject const&) const { return true; }
bool xIPick3dAccess::IsRectSelectable() const { return false; }

void xIPick3dAccess::GetBoundingBox(xCTBuffer<xCSubject const> const& selection, xCOBox3& box)
{
    xIMetaClass const& rApiClass = *xCTRegisterClass<xIPick3dAccess>::MetaClass();
    if (selection.GetCount() == 0)
    {
        box = xCOBox3(xCMatrix4::Identity, xCBox3::Inverted);
        return;
    }
    // A single subject keeps its own oriented box, which the merge below would widen to world
    // axes. Without an access the caller's box stays as passed.
    if (selection.GetCount() == 1)
    {
        auto const* pApi = static_cast<xIPick3dAccess const*>(selection[0].FindApi(rApiClass, true));
        if (pApi)
            pApi->GetBoundingBox(selection[0], box);
        return;
    }
    xCBox3 oSum;
    for (unsigned i = 0; i < selection.GetCount(); ++i)
    {
        auto const* pApi = static_cast<xIPick3dAccess const*>(selection[i].FindApi(rApiClass, true));
        if (!pApi)
            continue;
        xCOBox3 oBox(xCMatrix4::Identity, xCBox3());
        pApi->GetBoundingBox(selection[i], oBox);
        // An empty box bounds nothing and must not enter the sum.
        if (IsEmptyBox(oBox.m_b3Box))
            continue;
        xCBox3 oWorld;
        oBox.ComputeWorldBox(oWorld);
        // An all-zero sum stands for nothing gathered yet, so the first box replaces it. Merging
        // instead would pull in the origin: a first box from (2, 2, 2) to (3, 3, 3) would grow to
        // start at (0, 0, 0).
        if (IsZeroBox(oSum))
            oSum = oWorld;
        else
            oSum = xCBox3(xCVec3(std::min(oSum.m_v3Min.m_fX, oWorld.m_v3Min.m_fX),
                                 std::min(oSum.m_v3Min.m_fY, oWorld.m_v3Min.m_fY),
                                 std::min(oSum.m_v3Min.m_fZ, oWorld.m_v3Min.m_fZ)),
                          xCVec3(std::max(oSum.m_v3Max.m_fX, oWorld.m_v3Max.m_fX),
                                 std::max(oSum.m_v3Max.m_fY, oWorld.m_v3Max.m_fY),
                                 std::max(oSum.m_v3Max.m_fZ, oWorld.m_v3Max.m_fZ)));
    }
    box.m_b3Box = oSum;
}

void xCFuncPick3dAccess::GetBoundingBox(xCSubject const& subject, xCOBox3& box) const
{
    if (m_pfBox)
        m_pfBox(subject, box);
}

int xCNoPick3dAdapter::IntersectsRay(xCSubject const&, xCVec3 const&, xCVec3 const&, float&) const
{
    return c_iNoBox;
}
int xCNoPick3dAdapter::IntersectsFrustum(xCSubject const&, xCFrustum const&) const { return c_iNoBox; }
void xCNoPick3dAdapter::GetBoundingBox(xCSubject const&, xCOBox3& box) const { box.m_b3Box = xCBox3::Inverted; }
