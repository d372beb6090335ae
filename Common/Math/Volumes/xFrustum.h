// The plane set of a camera: six planes built from a view-projection matrix
// or a camera basis, in the slot order left, right, top, bottom, near, far.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Math/Volumes/xPlaneSet.h"

class xCFrustum : public xCPlaneSet
{
public:
    enum EPlane
    {
        Left = 0,
        Right,
        Top,
        Bottom,
        Near,
        Far
    };

    xCFrustum() { SetCount(c_uMaxPlanes); }

    // m in the row-vector convention (clip = (p, 1) × m), depth 0 at the near
    // plane to 1 at the far plane. The count is not written.
    void ComputePlanesFromMatrix(xCMatrix4 const& m);
    // The near rectangle is centred at eye + at × nearDist with corners at
    // ± axisA × halfA ± axisB × halfB; the last two floats are not used.
    void ComputePlanesFromCamera(xCVec3 const& axisA, xCVec3 const& axisB, xCVec3 const& at, xCVec3 const& eye,
                                 xFloat nearDist, xFloat halfA, xFloat halfB, xFloat farDist, xFloat, xFloat);
};
