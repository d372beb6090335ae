// An arc placed in space: the point at angle a is centre + sine axis ×
// radius sin a + cosine axis × radius cos a, the axes perpendicular unit
// vectors spanning the arc's plane.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Math/Volumes/xArc.h"
#include "Common/Math/Values/xVec3.h"

class xCOArc3 : public xCArc
{
public:
    xCOArc3() = default;
    // Mind the order: the cosine axis comes first here, second in memory.
    xCOArc3(xCVec3 const& centre, xCVec3 const& cosineAxis, xCVec3 const& sineAxis, xFloat radius, xFloat startAngle,
            xFloat endAngle)
        : xCArc(radius, startAngle, endAngle), m_v3Center(centre), m_v3SinAxis(sineAxis), m_v3CosAxis(cosineAxis)
    {
    }

    // The point at the angle (1 - t) × start + t × end.
    xCVec3 ComputePoint(xFloat t) const { return ComputePoint(t, 1.0f); }
    xCVec3 ComputePoint(xFloat t, xFloat scale) const
    {
        return _ComputePoint((1.0f - t) * m_fStartAngle + t * m_fEndAngle, scale);
    }
    xCVec3 _ComputePoint(xFloat angle) const { return _ComputePoint(angle, 1.0f); }
    // With the radius multiplied by scale.
    xCVec3 _ComputePoint(xFloat angle, xFloat scale) const;

    xCVec3 m_v3Center;
    xCVec3 m_v3SinAxis;
    xCVec3 m_v3CosAxis;
};
