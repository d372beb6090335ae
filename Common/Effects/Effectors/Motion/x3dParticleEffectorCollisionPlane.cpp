// The stop plane effector: registration, stored form and update.
#include "Common/Effects/Effectors/Motion/x3dParticleEffectorCollisionPlane.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Effects/Effect/xPartEffectorCtx.h"
#include "Common/Math/Drawing/xImDrawOpt.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Render/Geometry/xParticleTank.h"

// Halts particles that are on or behind a plane. The settings hold a point and an orientation in
// the effect's frame; the effector holds the matrix given to SetTransform. UpdateTank and
// DebugDraw combine the two in the same way, so the arrow drawn matches the plane tested. Until
// SetTransform is called the matrix is the identity.
xREGISTER_CLASS(xC3dParticleEffectorCollisionPlaneSettings);
xREGISTER_CLASS(xC3dParticleEffectorCollisionPlane);

void xC3dParticleEffectorCollisionPlaneSettings::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Stop plane"_xs).Version(1, 0);
    xMETA_ATTRIBUTE(oClass, 0x081D3087, m_v3Position);
    xMETA_ATTRIBUTE(oClass, 0x081D30E6, m_qOrientation);
}

bool xC3dParticleEffectorCollisionPlaneSettings::Serialize(xISerializer& serializer)
{
    // Position comes before orientation in the stored form, and the first failure stops the rest.
    return xI3dParticleEffectorSetting::Serialize(serializer) && m_v3Position.Serialize(serializer, "") &&
           m_qOrientation.Serialize(serializer, "");
}

xIMetaClass* xC3dParticleEffectorCollisionPlaneSettings::GetRuntimeClass() const
{
    return xCTRegisterClass<xC3dParticleEffectorCollisionPlane>::MetaClass();
}

void xC3dParticleEffectorCollisionPlane::UpdateTank(xCParticleTank& tank, xIPartEffectorCtx const& context)
{
    (void)context;
    if (!m_pSettings)
        return;
    auto const& rSettings = *static_cast<xC3dParticleEffectorCollisionPlaneSettings const*>(m_pSettings);
    // The point takes the full transform, while the normal below goes through as a direction.
    xCVec3 const P = m_m4Transform.TransformPoint(rSettings.m_v3Position);
    xCVec3 const n = m_m4Transform.TransformVector(rSettings.m_qOrientation.ComputeAt());
    // The plane's offset along n, computed once per call. Both sides of the later test use the
    // same n, so its length does not affect the outcome.
    float const d0 = n.Dot(P);
    xCParticleTankSprite* const pParticles = tank.GrabParticles();
    unsigned const uCount = tank.m_uLivingCount;
    for (unsigned i = 0; i < uCount; ++i)
    {
        xCParticleTankSprite& r = pParticles[i];
        // With P at (0, 0, 2) and n = (0, 0, 1), d0 is 2: a particle at z 1.5 or exactly 2 stops,
        // one at 2.5 moves on.
        if (n.Dot(r.m_v3Pos) <= d0)
        {
            // Only the motion is cleared; the particle stays where it is and is not moved back
            // onto the plane.
            r.m_v3Speed = xCVec3(0.0f, 0.0f, 0.0f);
            r.m_fRotSpeed = 0.0f;
        }
    }
}

void xC3dParticleEffectorCollisionPlane::SetTransform(xCMatrix4 const& transform) { m_m4Transform = transform; }

void xC3dParticleEffectorCollisionPlane::DebugDraw(xCImRenderer& renderer, xCDebugDrawInfo const&,
                                                   xI3dGraphNode const*) const
{
    if (!m_pSettings)
        return;
    auto const& rSettings = *static_cast<xC3dParticleEffectorCollisionPlaneSettings const*>(m_pSettings);
    xCVec3 const P = m_m4Transform.TransformPoint(rSettings.m_v3Position);
    xCVec3 const n = m_m4Transform.TransformVector(rSettings.m_qOrientation.ComputeAt());
    // The arrow starts on the plane and points to the side where particles move freely.
    renderer.DrawArrow(P, P + n, 0.3f, xCImDrawOpt());
}
