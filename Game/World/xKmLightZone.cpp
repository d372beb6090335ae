#include "Game/World/xKmLightZone.h"

#include "Common/Basis/Serialization/xSerializer.h"

bool xCKmLightZone::GetRepelActive(float time) const
{
    if (!m_bEnabled)
        return false;
    if (m_eRepelMode == eRepelWhenStill)
        return !(time - m_fLastMoveTime < c_fStillDelay);
    return m_eRepelMode != eRepelNever;
}

float xCKmLightZone::RepelPosition(xCVec3& position, float margin) const
{
    xCVec3 vNormal;
    float const fPush = m_oExtent.ComputePenetrationAndNormalOrthonormal(position, vNormal) + margin;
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

bool xCKmLightZone::Serialize(xISerializer& serializer, char const* name)
{
    (void)name;
    return m_oExtent.Serialize(serializer, "") && serializer.Serialize(m_fSanityFlow, "");
}
