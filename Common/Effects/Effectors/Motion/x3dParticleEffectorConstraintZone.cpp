// The constraint zone effector: registration, stored form and update.
#include "Common/Effects/Effectors/Motion/x3dParticleEffectorConstraintZone.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Effects/Effect/xPartEffectorCtx.h"
#include "Common/Math/Drawing/xImDrawOpt.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Render/Geometry/xParticleTank.h"

// Turns particles around when they are found outside a volume. The settings hold the volume in the
// effect's frame, and the effector holds the matrix that places it. UpdateTank takes particle
// positions back through that matrix for the containment test, and DebugDraw draws the volume with
// the same matrix.
xREGISTER_CLASS(xC3dParticleEffectorConstraintZoneSettings);
xREGISTER_CLASS(xC3dParticleEffectorConstraintZone);

void xC3dParticleEffectorConstraintZoneSettings::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Constraint Zone"_xs).Version(1, 0);
    xMETA_ATTRIBUTE(oClass, 0x06D5057A, m_oExtent);
    // Edits of the force go through UiSetForce, so they raise a notification; the extent is
    // exposed as a plain member.
    xMETA_PROPERTY(oClass, 0x06D50DE5, GetForce, UiSetForce).SetLabel("Force"_xs);
}

bool xC3dParticleEffectorConstraintZoneSettings::Serialize(xISerializer& serializer)
{
    // The force is serialized directly on the member, so this path does not go through UiSetForce.
    return xI3dParticleEffectorSetting::Serialize(serializer) && m_oExtent.Serialize(serializer, "") &&
           serializer.Serialize(m_fForce, "");
}

xIMetaClass* xC3dParticleEffectorConstraintZoneSettings::GetRuntimeClass() const
{
    return xCTRegisterClass<xC3dParticleEffectorConstraintZone>::MetaClass();
}

void xC3dParticleEffectorConstraintZoneSettings::UiSetForce(float force)
{
    m_fForce = force;
    // Notifies after the assignment, so that whoever responds reads the new force.
    NotifyValueModified();
}

void xC3dParticleEffectorConstraintZone::UpdateTank(xCParticleTank& tank, xIPartEffectorCtx const& context)
{
    if (!m_pSettings)
        return;
    auto const& rSettings = *static_cast<xC3dParticleEffectorConstraintZoneSettings const*>(m_pSettings);
    float const fDt = context.m_oTime.m_fDelta;
    xCParticleTankSprite* const pParticles = tank.GrabParticles();
    unsigned const uCount = tank.m_uLivingCount;
    for (unsigned i = 0; i < uCount; ++i)
    {
        xCParticleTankSprite& r = pParticles[i];
        // The extent stays in its own frame and the particle is brought to it; particles inside
        // are left alone.
        if (rSettings.m_oExtent.ContainsPoint(m_m4Transform.OrthoInvTransformPoint(r.m_v3Pos)))
            continue;
        // The step back must use the speed before it is reversed, or it would push the particle
        // further along its old path. At x 1.1 with speed 2 and a delta of 0.1, it returns to 0.9
        // and leaves with speed -2.
        r.m_v3Pos = r.m_v3Pos - r.m_v3Speed * fDt;
        r.m_v3Speed = -r.m_v3Speed;
    }
}

// The matrix is kept until the next call and is the identity before the first.
void xC3dParticleEffectorConstraintZone::SetTransform(xCMatrix4 const& transform) { m_m4Transform = transform; }

void xC3dParticleEffectorConstraintZone::DebugDraw(xCImRenderer& renderer, xCDebugDrawInfo const&,
                                                   xI3dGraphNode const*) const
{
    if (m_pSettings)
        static_cast<xC3dParticleEffectorConstraintZoneSettings const*>(m_pSettings)
            ->m_oExtent.DebugDraw3d(renderer, m_m4Transform, xCImDrawOpt());
}
