// Points of the arc placed in space.
#include "Common/Math/Volumes/xOArc3.h"

#include <cmath>

xCVec3 xCOArc3::_ComputePoint(xFloat angle, xFloat scale) const
{
    xFloat const r = m_fRadius * scale;
    return m_v3Center + m_v3SinAxis * (r * std::sin(angle)) + m_v3CosAxis * (r * std::cos(angle));
}
