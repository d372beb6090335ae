// The dynamic sphere: stored form, position and agent, contacts and reactions.
#include "Common/Physics/xDynamicSphere.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Math/Volumes/xPartitioning.h"
#include "Common/Physics/xCollisionInfo.h"
#include "Common/Physics/xPhysicEngine.h"

#include <algorithm>

// Implements the sphere that the engine moves and tests against everything else. Each position
// change goes through SetPosition so that the partitioning agent stays in step with the sphere. A
// contact arrives in Collide, which runs the user's callback first; that callback can pick one of
// the bounce or repulse reactions, which change only speed or only position.
xREGISTER_CLASS(xCDynamicSphere);

void xCDynamicSphere::StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Version(1, 2); }

xCDynamicSphere::~xCDynamicSphere()
{
    // Unregistering clears the engine and agent pointers, and the engine's list no longer points
    // at a dead sphere.
    if (m_pEngine)
        m_pEngine->UnregisterObject(*this);
}

bool xCDynamicSphere::Serialize(xISerializer& serializer)
{
    // Calls the physical object's form directly, passing over xIDynamicObject, so speed, mass and
    // the sleep values are not part of a stored sphere.
    if (!xIPhysicalObject::Serialize(serializer) || !m_v3Position.Serialize(serializer, "") ||
        !serializer.Serialize(m_fRadius, ""))
        return false;
    return !serializer.GetSerializeState() || serializer.Serialize(m_bFreeFlight, "");
}

void xCDynamicSphere::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const&) const
{
    if (!m_bEnabled)
        return;
    xCColor oColor = m_cDebugColor;
    if (m_pEngine && m_pEngine->HasStateImRDraw())
        oColor = IsAsleep() ? xCPhysicEngine::mc_oFrozenDynamicImRDrawColor : xCPhysicEngine::mc_oDynamicImRDrawColor;
    renderer.DrawSphere(m_v3Position, m_fRadius, xCImDrawOpt(oColor));
}

void xCDynamicSphere::SetPosition(xCVec3 const& position)
{
    m_v3Position = position;
    UpdatePartitioningAgent();
}

void xCDynamicSphere::UpdatePartitioningAgent()
{
    if (m_pAgent)
        m_pAgent->UpdateBoundingSphere(m_v3Position, m_fRadius);
}

void xCDynamicSphere::Collide(xCCollisionInfo& info)
{
    if (HasCollisionCall())
        m_oCollisionCall(info);
    // Cleared after the callback, which can therefore still see whether this is the first contact
    // since the update began.
    m_bFreeFlight = false;
    if (!HasCollisionCall())
        return;
    // Measured after the callback, so a sphere that the callback already moved out is not pushed
    // again. With radius 0.5 and distance 0.3 it moves 0.2 along the normal.
    float const fDistance = (m_v3Position - info.m_v3ContactPoint).GetNorm();
    if (fDistance < m_fRadius)
        SetPosition(m_v3Position + info.m_v3Normal * (m_fRadius - fDistance));
}

void xCDynamicSphere::BounceFromCollision(xCCollisionInfo const& info)
{
    xCSurface const& oOther = info.m_pOther->m_oSurface;
    // Adhesions multiply and are scaled by the step time, so friction is a rate per second: 0.5
    // and 0.8 over 0.02 seconds give 0.008.
    float const fFriction =
        std::clamp(m_oSurface.GetAdhesion() * oOther.GetAdhesion(), 0.0f, 1.0f) * info.m_oTime.m_fDelta;
    // Bounces add up instead, without the time factor, because a rebound happens at once.
    float const fBounce = std::clamp(m_oSurface.GetBounce() + oOther.GetBounce(), 0.0f, 1.0f);
    BounceFromCollision(info, fFriction, fBounce);
}

void xCDynamicSphere::BounceFromCollision(xCCollisionInfo const& info, float friction, float bounce)
{
    // A speed that already leads away from the contact is kept, otherwise a second contact in the
    // same step would turn the sphere back inwards.
    float const fNormalSpeed = m_v3Speed.Dot(info.m_v3Normal);
    if (fNormalSpeed >= 0.0f)
        return;
    // For speed (3, -4, 0), normal (0, 1, 0), friction 0.1 and bounce 0.5, the normal part is (0,
    // -4, 0), the tangent (3, 0, 0) and the new speed (2.7, 2, 0).
    xCVec3 const v3Normal = info.m_v3Normal * (fNormalSpeed / info.m_v3Normal.GetNorm());
    xCVec3 const v3Tangent = m_v3Speed - v3Normal;
    SetSpeed(v3Tangent * (1.0f - friction) - v3Normal * bounce);
}

void xCDynamicSphere::RepulseFromCollision(xCCollisionInfo const& info, float factor)
{
    float const fDistance = (m_v3Position - info.m_v3ContactPoint).GetNorm();
    // A factor of 1 removes the whole overlap; smaller ones leave part of it for later contacts.
    if (fDistance < m_fRadius)
        SetPosition(m_v3Position + info.m_v3Normal * ((m_fRadius - fDistance) * factor));
}

void xCDynamicSphere::RepulseXZFromCollision(xCCollisionInfo const& info, float factor)
{
    float const fDistance = (m_v3Position - info.m_v3ContactPoint).GetNorm();
    if (fDistance >= m_fRadius)
        return;
    xCVec3 v3Position = m_v3Position + info.m_v3Normal * ((m_fRadius - fDistance) * factor);
    v3Position.m_fY = m_v3Position.m_fY;
    SetPosition(v3Position);
}
