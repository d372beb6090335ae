// The pyramid's side planes and box tests.
#include "Common/Math/Volumes/xPyramid.h"

#include "Common/Math/Volumes/xBox3.h"
#include "Common/Math/Volumes/xOBox3.h"

// Builds four planes through the apex, then rejects a box once its highest corner along one side's
// normal lies below that plane.
xCPyramid::xCPyramid(xCVec3 const& apex, xCVec3 const& c1, xCVec3 const& c2, xCVec3 const& c3, xCVec3 const& c4)
    : m_v3Apex(apex), m_av3Corners{c1, c2, c3, c4}
{
    for (xUInt i = 0; i < 4; ++i)
    {
        // Reversing the corner order flips every normal; i = 3 wraps round to corner 0.
        xCVec3 const vNormal = (m_av3Corners[i] - apex).Cross(m_av3Corners[(i + 1) % 4] - apex).GetNormalized();
        m_aSides[i] = xCPlane(vNormal, vNormal.Dot(apex));
    }
}

xBool xCPyramid::Intersects(xCBox3 const& b) const
{
    for (xCPlane const& oSide : m_aSides)
        if (oSide.m_v3Normal.Dot(oSide.GetBoxHighestCorner(b)) < oSide.m_fDistance)
            return false;
    // Also reached by a box outside near an edge, if no single plane excludes it.
    return true;
}

xBool xCPyramid::Intersects(xCOBox3 const& ob) const
{
    xCBox3 oWorld;
    ob.ComputeWorldBox(oWorld);
    return Intersects(oWorld);
}
