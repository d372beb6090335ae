// Pixels back to world points through the inverted view × projection.
#include "Common/Math/Volumes/xScreenProjection.h"

xCVec3 xCScreenProjection::ProjectScreenPoint(xFloat x, xFloat y, xFloat depth) const
{
    xFloat const fNx = 2.0f * x * m_fInvWidth - 1.0f;
    xFloat const fNy = 1.0f - 2.0f * y * m_fInvHeight;
    return m_oInvViewProjection.TransformPointH(xCVec3(fNx, fNy, depth));
}
