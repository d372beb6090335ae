// The force particles position effector: registration, stored form and update.
#include "Common/Effects/Effectors/Motion/x3dParticleEffectorForcePosition.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Effects/Effect/xPartEffectorCtx.h"
#include "Common/Math/Drawing/xImDrawOpt.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Render/Geometry/xParticleTank.h"

// Writes one shared point into the position of each living particle on each update that has
// settings. SetTransform caches the effect's translation and UpdateTank adds the settings' offset
// to it, so a new transform must arrive before the update that should use it. The flag in the
// settings chooses whether life is reset as well.
xREGISTER_CLASS(xC3dParticleEffectorForcePositionSettings);
xREGISTER_CLASS(xC3dParticleEffectorForcePosition);

void xC3dParticleEffectorForcePositionSettings::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Force Particles Position"_xs).Version(1, 1);
    xMETA_ATTRIBUTE(oClass, 0x06ED09D4, m_v3PointPosition);
    xMETA_ATTRIBUTE(oClass, 0x06ED09D5, m_bHealWhileUpdated);
}

bool xC3dParticleEffectorForcePositionSettings::Serialize(xISerializer& serializer)
{
    xUInt32 const uMinor = _GetMinor(serializer, c_u32MetaClassId, 1);
    if (!xI3dParticleEffectorSetting::Serialize(serializer) || !m_v3PointPosition.Serialize(serializer, ""))
        return false;
    // Minor 0 ends after the point; the flag then keeps its current value, which is true in a
    // fresh object.
    return uMinor < 1 || serializer.Serialize(m_bHealWhileUpdated, "");
}

xIMetaClass* xC3dParticleEffectorForcePositionSettings::GetRuntimeClass() const
{
    return xCTRegisterClass<xC3dParticleEffectorForcePosition>::MetaClass();
}

void xC3dParticleEffectorForcePosition::UpdateTank(xCParticleTank& tank, xIPartEffectorCtx const& context)
{
    if (!m_pSettings)
        return;
    auto const& rSettings = *static_cast<xC3dParticleEffectorForcePositionSettings const*>(m_pSettings);
    (void)context;
    // Only the translation was kept, so the offset is added along fixed axes and does not turn
    // with the effect. An origin of (1, 0, 0) and an offset of (0, 2, 0) give (1, 2, 0).
    xCVec3 const p = m_v3Origin + rSettings.m_v3PointPosition;
    // True leaves life alone; false sets it back to the full lifetime on each pass.
    bool const bHeal = rSettings.m_bHealWhileUpdated;
    xCParticleTankSprite* const pParticles = tank.GrabParticles();
    unsigned const uCount = tank.m_uLivingCount;
    for (unsigned i = 0; i < uCount; ++i)
    {
        xCParticleTankSprite& r = pParticles[i];
        r.m_v3Pos = p;
        if (!bHeal)
            r.m_fLife = r.m_fLifeTime;
    }
}

void xC3dParticleEffectorForcePosition::SetTransform(xCMatrix4 const& transform)
{
    m_v3Origin = transform.GetTranslation();
}

void xC3dParticleEffectorForcePosition::DebugDraw(xCImRenderer& renderer, xCDebugDrawInfo const&,
                                                  xI3dGraphNode const*) const
{
    renderer.DrawLightStar(m_v3Origin, xCColor(1.0f, 1.0f, 1.0f, 1.0f), 0.1f, 0.2f, xCImDrawOpt());
}
