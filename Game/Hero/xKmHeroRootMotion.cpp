// The hero's move from his animations' root motion, when the animation logic
// plays with it: the animation's own step replaces the walking speed.
#include "Common/Physics/World/xPhysicCharacter.h"
#include "Common/Render/Scene/xBasic3dGraphNode.h"
#include "Game/Hero/xKmHeroGo.h"
#include "Game/Hero/xKmHeroMath.h"

xCQuaternion xCKmHeroGo::_GetBodyWorldRotation() const
{
    xCBasic3dGraphNode const* const pNode = m_oBody.GetNode();
    if (!pNode)
        return m_qCurRot;
    xCQuaternion q;
    q.SetFromMatrix(pNode->GetWorldMatrix());
    return q;
}

xCKmHeroGo::xSRootMotionMove xCKmHeroGo::_ApplyRootMotion(float dt, xCVec3 const& base, xCVec3 const& translation,
                                                          xCQuaternion const& rotation, float& yaw)
{
    xSRootMotionMove oMove;
    xCVec3 v3Displacement = xCVec3::Null;
    // Stashed, dead or locked by a panel or the journal: the animation plays in place.
    if (!HasRootMotionApplicationDisabled())
    {
        v3Displacement = _GetBodyWorldRotation().TransformVector(translation);
        yaw = xKmWrapAngle(yaw + xKmAngleXZ(rotation.ComputeAt()));
    }
    float const fLimit = c_fRootMotionMaxSpeed * dt;
    if (v3Displacement.GetSquareNorm() <= fLimit * fLimit)
    {
        oMove.m_v3NewPos = base + v3Displacement;
        oMove.m_v3Velocity = dt > 0.0f ? v3Displacement * (1.0f / dt) : xCVec3::Null;
        return oMove;
    }
    // A jump: no velocity, and the character goes there at once.
    oMove.m_v3NewPos = m_v3CurPos + v3Displacement;
    oMove.m_v3Velocity = xCVec3::Null;
    oMove.m_bJumped = true;
    if (m_pPhysicCharacter)
        m_pPhysicCharacter->SetPosition(oMove.m_v3NewPos);
    return oMove;
}
