/*
 * Answers the questions asked of a light zone: whether it repels now, how far to push a point out,
 * whether it lights a point, and what bounds it. The answers come from the extent and the frame
 * that places it, both held in m_oExtent. Containment and pushes treat that frame as orthonormal,
 * so its axis rows must be made unit length first.
 */
#include "Game/World/xKmLightZone.h"

#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Math/Volumes/xBox3.h"
#include "Game/World/xKmZoneBox.h"

#include <algorithm>
#include <cmath>

bool xCKmLightZone::GetRepelActive(float time) const
{
    if (!m_bEnabled)
        return false;
    // A move at time 10.0 gives false at 10.1 and true at 10.3. The last move time starts at 0, so
    // the first 0.2 of scene time is held back too.
    if (m_eRepelMode == eRepelWhenStill)
        return !(time - m_fLastMoveTime < c_fStillDelay);
    return m_eRepelMode != eRepelNever;
}

float xCKmLightZone::RepelPosition(xCVec3& position, float margin) const
{
    xCVec3 vNormal;
    float const fPush = m_oExtent.ComputePenetrationAndNormalOrthonormal(position, vNormal) + margin;
    // A depth of 0.5 with a margin of 0.1 pushes 0.6 along the normal.
    if (fPush > 0.0f)
    {
        // Ghosts walk on the floor: the height never changes.
        position.m_fX += fPush * vNormal.m_fX;
        position.m_fZ += fPush * vNormal.m_fZ;
    }
    return fPush;
}

xCVec3 xCKmLightZone::RepelPosition(xCVec3 const& position, float margin) const
{
    xCVec3 vPushed = position;
    RepelPosition(vPushed, margin);
    return vPushed;
}

bool xCKmLightZone::ContainsPosition(xCVec3 const& position) const
{
    return m_bEnabled &&
           m_oExtent.m_oExtent.ContainsPoint(m_oExtent.m_m4Transform.OrthoInvTransformPoint(position));
}

float xCKmLightZone::GetBoundingSphere(xCVec3& center) const
{
    xCBox3 oBox;
    m_oExtent.m_oExtent.ComputeBounding(oBox);
    xCMatrix4 const& rTransform = m_oExtent.m_m4Transform;
    center = rTransform.TransformPoint((oBox.m_v3Min + oBox.m_v3Max) * 0.5f);
    // The frame's longest axis row scales the half diagonal (rows are unit
    // once the zone starts; not before).
    float fScale = 0.0f;
    // Rows of length 1, 2 and 1 give a scale of 2, so a half diagonal of 3 becomes a radius of 6.
    for (xUInt uRow = 0; uRow < 3; ++uRow)
        fScale = std::max(fScale, rTransform.GetRow(uRow).GetNorm());
    float const fRadius = ((oBox.m_v3Max - oBox.m_v3Min) * 0.5f).GetNorm() * fScale;
    // A zone the extent cannot bound (or bounds with no finite size) is always asked.
    return std::isfinite(fRadius) && std::isfinite(center.m_fX) && std::isfinite(center.m_fY) &&
                   std::isfinite(center.m_fZ)
               ? fRadius
               : -1.0f;
}

bool xCKmLightZone::GetBoundingBox(xCBox3& box) const
{
    return xKmComputeZoneBox(m_oExtent.m_oExtent, m_oExtent.m_m4Transform, box);
}

bool xCKmLightZone::Serialize(xISerializer& serializer, char const* name)
{
    (void)name;
    // The enabled flag, repel mode and last move time are not stored here.
    return m_oExtent.Serialize(serializer, "") && serializer.Serialize(m_fSanityFlow, "");
}
