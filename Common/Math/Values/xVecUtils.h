// Free helpers on vectors: nearest points on segments, dead zones for stick
// input and time-based smoothing.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Math/Values/xVec2.h"
#include "Common/Math/Values/xVec3.h"

// Which part of a segment holds the point nearest to another.
struct xSSegmentPart
{
    enum EType
    {
        Start = 0,
        End = 1,
        Interior = 2
    };
};

// The parameter (0 at a, 1 at b) of the point of segment ab nearest to p.
xFloat xGetSegmentNearestPointLerp(xCVec3 const& a, xCVec3 const& b, xCVec3 const& p);
// That point in out; answers the part of the segment that holds it.
xSSegmentPart::EType xGetSegmentNearestPoint(xCVec3 const& a, xCVec3 const& b, xCVec3 const& p, xCVec3& out);

// Components of magnitude at most r become 0; the others are kept, not rescaled.
xCVec2 xDeadZone0(xCVec2 const& v, xFloat r);
xCVec2 xDeadZone0(xCVec2 const& v, xCVec2 const& r);

// The scalar xSmoothTimeLerp per component, with one rate or a rate per component.
xCVec2 xSmoothTimeLerp(xCVec2 const& from, xCVec2 const& to, xFloat rate, xFloat dt, xFloat eps);
xCVec3 xSmoothTimeLerp(xCVec3 const& from, xCVec3 const& to, xFloat rate, xFloat dt, xFloat eps);
xCVec2 xSmoothTimeLerp(xCVec2 const& from, xCVec2 const& to, xCVec2 const& rates, xFloat dt, xFloat eps);
xCVec3 xSmoothTimeLerp(xCVec3 const& from, xCVec3 const& to, xCVec3 const& rates, xFloat dt, xFloat eps);
