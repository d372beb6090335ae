// The water-level effector: its settings' class and stored form, and the update.
#include "Game/Touch/xKmWaterLevelEffector.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Effects/Effect/xPartEffectorCtx.h"
#include "Common/Render/Geometry/xParticleTank.h"
#include "Game/Scene/xKmGameScene.h"

// Sets the height of particles to the scene's water level plus a configured offset. The settings
// class stores the offset and names the effector as its runtime class; the effector then reads
// those settings back in UpdateTank.
xREGISTER_CLASS(xCKm3dParticleEffectorWaterLevelSettings);
xREGISTER_CLASS(xCKm3dParticleEffectorWaterLevel);

void xCKm3dParticleEffectorWaterLevelSettings::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Set as Water level"_xs).Version(1, 0);
    xMETA_ATTRIBUTE(oClass, 137002035, m_fHeightOverWater).SetUnit(xCUnit::M);
}

bool xCKm3dParticleEffectorWaterLevelSettings::Serialize(xISerializer& serializer)
{
    return xI3dParticleEffectorSetting::Serialize(serializer) && serializer.Serialize(m_fHeightOverWater, "");
}

xIMetaClass* xCKm3dParticleEffectorWaterLevelSettings::GetRuntimeClass() const
{
    // This pairing is what the unchecked cast in UpdateTank relies on.
    return xCTRegisterClass<xCKm3dParticleEffectorWaterLevel>::MetaClass();
}

void xCKm3dParticleEffectorWaterLevel::UpdateTank(xCParticleTank& tank, xIPartEffectorCtx const& context)
{
    if (!m_pSettings)
        return;
    auto const& rSettings = *static_cast<xCKm3dParticleEffectorWaterLevelSettings const*>(m_pSettings);
    xCKmGameScene const* const pScene = dynamic_cast<xCKmGameScene const*>(context.m_pScene);
    // A water level of 1.5 with an offset of 0.1 gives 1.6; outside a game scene the level counts
    // as 0.
    float const fHeight = (pScene ? pScene->GetWaterLevel() : 0.0f) + rSettings.m_fHeightOverWater;
    xCParticleTankSprite* const pParticles = tank.GrabParticles();
    unsigned const uCount = tank.m_uLivingCount;
    for (unsigned i = 0; i < uCount; ++i)
        if (pParticles[i].m_fLife == pParticles[i].m_fLifeTime)
            pParticles[i].m_v3Pos.m_fY = fHeight;
}
