// The force speed norm effector: registration, stored form and update.
#include "Common/Effects/Effectors/Motion/x3dParticleEffectorForceSpeedNorm.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Effects/Effect/xPartEffectorCtx.h"
#include "Common/Kernel/Locale/xUnit.h"
#include "Common/Render/Geometry/xParticleTank.h"

#include <cmath>

// Rescales each living particle's velocity to the length held in the settings, read afresh on each
// update. The effector caches nothing, so it needs no OnSettingsChanged or SetTransform of its
// own, and without settings it leaves the tank untouched.
xREGISTER_CLASS(xC3dParticleEffectorForceSpeedNormSettings);
xREGISTER_CLASS(xC3dParticleEffectorForceSpeedNorm);

void xC3dParticleEffectorForceSpeedNormSettings::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Force Speed Norm"_xs).Version(1, 0);
    auto& rNorm = xMETA_ATTRIBUTE(oClass, 0x04BF3C6A, m_fNorm);
    rNorm.SetLabel("Speed"_xs);
    rNorm.SetUnit(xCUnit::M_S);
    rNorm.SetMin(0.01f);
}

bool xC3dParticleEffectorForceSpeedNormSettings::Serialize(xISerializer& serializer)
{
    return xI3dParticleEffectorSetting::Serialize(serializer) && serializer.Serialize(m_fNorm, "");
}

xIMetaClass* xC3dParticleEffectorForceSpeedNormSettings::GetRuntimeClass() const
{
    return xCTRegisterClass<xC3dParticleEffectorForceSpeedNorm>::MetaClass();
}

void xC3dParticleEffectorForceSpeedNorm::UpdateTank(xCParticleTank& tank, xIPartEffectorCtx const& context)
{
    (void)context;
    if (!m_pSettings)
        return;
    auto const& rSettings = *static_cast<xC3dParticleEffectorForceSpeedNormSettings const*>(m_pSettings);
    float const fNorm = rSettings.m_fNorm;
    xCParticleTankSprite* const pParticles = tank.GrabParticles();
    unsigned const uCount = tank.m_uLivingCount;
    for (unsigned i = 0; i < uCount; ++i)
    {
        xCParticleTankSprite& r = pParticles[i];
        float const fL2 = r.m_v3Speed.GetSquareNorm();
        // The limit is on the squared length, so a speed below about 0.0017 counts as having no
        // direction and is replaced by UnitZ times the norm, which also avoids dividing by zero.
        // With a norm of 10, (3, 0, 4) has a squared length of 25 and a factor of 2, giving (6, 0,
        // 8).
        r.m_v3Speed = fL2 > 3e-6f ? r.m_v3Speed * (fNorm / std::sqrt(fL2)) : xCVec3::UnitZ * fNorm;
    }
}
