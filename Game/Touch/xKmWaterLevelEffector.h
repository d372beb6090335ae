// The particle effector that starts every new particle at a set height above
// the scene's water surface, so that the splashes an effect zone plays at the
// hero's feet start on the water whatever his own height.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Effects/Effectors/x3dParticleEffector.h"
#include "Common/Effects/Effectors/x3dParticleEffectorSetting.h"
#include "Game/App/xKmClassTable.h"

class xCKm3dParticleEffectorWaterLevelSettings : public xI3dParticleEffectorSetting
{
    xMETA_CLASS(xCKm3dParticleEffectorWaterLevelSettings, xI3dParticleEffectorSetting,
                xKmClassId("xCKm3dParticleEffectorWaterLevelSettings"));

public:
    static void StaticConstructor(xCMetaClass& meta);

    bool Serialize(xISerializer& serializer) override;
    xIMetaClass* GetRuntimeClass() const override;

    float m_fHeightOverWater = 0.0f;
};

class xCKm3dParticleEffectorWaterLevel : public xI3dParticleEffector
{
    xMETA_CLASS(xCKm3dParticleEffectorWaterLevel, xI3dParticleEffector, xKmClassId("xCKm3dParticleEffectorWaterLevel"));

public:
    static void StaticConstructor(xCMetaClass&) {}
    // Only the particles emitted in this update (life still whole) move;
    // the level is the context scene's, 0 without one.
    void UpdateTank(xCParticleTank& tank, xIPartEffectorCtx const& context) override;
};
