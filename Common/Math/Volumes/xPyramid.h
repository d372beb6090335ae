// The open four-sided pyramid for box tests: an apex, four base corners in
// order around the base, and side planes through the apex and each pair of
// neighbouring corners (normals into the volume for the usual turn).
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Math/Volumes/xPlane.h"

class xCBox3;
class xCOBox3;

class xCPyramid
{
public:
    xCPyramid(xCVec3 const& apex, xCVec3 const& c1, xCVec3 const& c2, xCVec3 const& c3, xCVec3 const& c4);

    // Against the infinite pyramid: there is no base plane.
    xBool Intersects(xCBox3 const& b) const;
    // On the oriented box's world-space bounds.
    xBool Intersects(xCOBox3 const& ob) const;

    xCVec3 m_v3Apex;
    xCVec3 m_av3Corners[4];
    xCPlane m_aSides[4];
};
