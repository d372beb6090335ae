// Camera placement and its flat directions.
#include "Common/Game/Cameras/xCamera.h"

xCCamera::xCCamera() : m_vLookAt(0.0f, 0.0f, 0.0f), m_vPos(0.0f, 0.0f, -1.0f), m_vRequiredUp(0.0f, 1.0f, 0.0f) {}

void xCCamera::SetLookAt(xCVec3 const& lookAt, bool recomputeDistance)
{
    m_vLookAt = lookAt;
    if (recomputeDistance)
    {
        float const fDistance = (m_vLookAt - m_vPos).GetNorm();
        m_fTargetDistance = fDistance < 1e-7f ? 1e-7f : fDistance;
    }
}

xCVec3 xCCamera::GetAtDirFlat() const
{
    xCVec3 vAt = m_vLookAt - m_vPos;
    vAt.m_fY = 0.0f;
    return vAt.GetNormalizedOr(1e-12f, xCVec3(0.0f, 0.0f, 1.0f));
}

xCVec3 xCCamera::GetLeftDirFlat() const
{
    xCVec3 const vAt = GetAtDirFlat();
    // Up × at: right-handed with +Y up, so +Z forward has +X on its left.
    return xCVec3(vAt.m_fZ, 0.0f, -vAt.m_fX);
}
