// The random orientation effector: registration, stored form and update.
#include "Common/Effects/Effectors/Orient/x3dParticleEffectorRandomOrient.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Effects/Effect/xPartEffectorCtx.h"
#include "Common/Effects/Effectors/xParticleEffectorLife.h"
#include "Common/Kernel/Locale/xUnit.h"
#include "Common/Kernel/Values/xRandom.h"
#include "Common/Math/Values/xQuaternion.h"

// Gives particles a random facing by drawing three Euler angles between a lower and an upper bound
// and storing two axes of the resulting rotation. The settings class holds the bounds and the
// start-only flag, and GetRuntimeClass ties it to the effector class. UpdateTank reads the
// settings directly on each call, so it keeps no copy that could go stale. Without settings it
// leaves the tank untouched.
xREGISTER_CLASS(xC3dParticleEffectorRandomOrientSettings);
xREGISTER_CLASS(xC3dParticleEffectorRandomOrient);

void xC3dParticleEffectorRandomOrientSettings::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Random orientation"_xs).Version(1, 0);
    xMETA_ATTRIBUTE(oClass, 0x0BCE58F4, m_v3AngleMin).SetUnit(xCUnit::Rad);
    xMETA_ATTRIBUTE(oClass, 0x0BCE58F5, m_v3AngleMax).SetUnit(xCUnit::Rad);
    xMETA_ATTRIBUTE(oClass, 0x0BCE58F6, m_bOnStartOnly);
}

bool xC3dParticleEffectorRandomOrientSettings::Serialize(xISerializer& serializer)
{
    return xI3dParticleEffectorSetting::Serialize(serializer) && m_v3AngleMin.Serialize(serializer, "") &&
           m_v3AngleMax.Serialize(serializer, "");
}

xIMetaClass* xC3dParticleEffectorRandomOrientSettings::GetRuntimeClass() const
{
    return xCTRegisterClass<xC3dParticleEffectorRandomOrient>::MetaClass();
}

void xC3dParticleEffectorRandomOrient::UpdateTank(xCParticleTank& tank, xIPartEffectorCtx const& context)
{
    (void)context;
    if (!m_pSettings)
        return;
    auto const& rSettings = *static_cast<xC3dParticleEffectorRandomOrientSettings const*>(m_pSettings);
    xCVec3 const lo = rSettings.m_v3AngleMin;
    xCVec3 const& rMax = rSettings.m_v3AngleMax;
    // An upper bound below the lower one is raised to it, axis by axis, so GetFloat gets an
    // ordered range. With min 0.5 and max 0.2, hi becomes 0.5 and that angle is fixed at 0.5 rad.
    xCVec3 const hi(rMax.m_fX > lo.m_fX ? rMax.m_fX : lo.m_fX, rMax.m_fY > lo.m_fY ? rMax.m_fY : lo.m_fY,
                    rMax.m_fZ > lo.m_fZ ? rMax.m_fZ : lo.m_fZ);
    bool const bStartOnly = rSettings.m_bOnStartOnly;
    xCRandom& rRandom = *m_pRandom;
    xCParticleTankSprite* const pParticles = tank.GrabParticles();
    unsigned const uCount = tank.m_uLivingCount;
    for (unsigned i = 0; i < uCount; ++i)
    {
        xCParticleTankSprite& r = pParticles[i];
        // Skipped particles draw no random numbers. With the flag off, each living particle gets a
        // new orientation on every update.
        if (bStartOnly && !xIsParticleNewlyBorn(r))
            continue;
        // Separate statements fix the draw order as x, y, z; as constructor arguments their order
        // would be unspecified.
        float const x = rRandom.GetFloat(lo.m_fX, hi.m_fX);
        float const y = rRandom.GetFloat(lo.m_fY, hi.m_fY);
        float const z = rRandom.GetFloat(lo.m_fZ, hi.m_fZ);
        xCQuaternion q;
        q.SetFromEuler(xCVec3(x, y, z));
        r.m_v3Axis1 = -q.ComputeRight();
        r.m_v3Axis0 = q.ComputeUp();
    }
}
