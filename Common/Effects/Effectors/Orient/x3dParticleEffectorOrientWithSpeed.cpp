// The orient with speed effector: registration, stored form and update.
#include "Common/Effects/Effectors/Orient/x3dParticleEffectorOrientWithSpeed.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Effects/Effect/xPartEffectorCtx.h"
#include "Common/Render/Geometry/xParticleTank.h"

#include <cmath>

// Aligns m_v3Axis1 of living particles with their velocity and scales their half sizes, the X one
// by speed and the Y one by a fixed aspect ratio. The setters store and notify, OnSettingsChanged
// copies both ratios into the effector, and UpdateTank works from those copies alone. Edited
// ratios therefore reach the particles only after OnSettingsChanged.
xREGISTER_CLASS(xC3dParticleEffectorOrientWithSpeedSettings);
xREGISTER_CLASS(xC3dParticleEffectorOrientWithSpeed);

void xC3dParticleEffectorOrientWithSpeedSettings::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Orient with speed"_xs).Version(1, 0);
    xMETA_PROPERTY(oClass, 0x0E41CFBA, GetSpeedRatio, UiSetSpeedRatio).SetLabel("Speed ratio"_xs);
    xMETA_PROPERTY(oClass, 0x0E41CFBB, GetAspectRatio, UiSetAspectRatio).SetLabel("Aspect ratio"_xs);
}

bool xC3dParticleEffectorOrientWithSpeedSettings::Serialize(xISerializer& serializer)
{
    return xI3dParticleEffectorSetting::Serialize(serializer) && serializer.Serialize(m_fSpeedRatio, "") &&
           serializer.Serialize(m_fAspectRatio, "");
}

xIMetaClass* xC3dParticleEffectorOrientWithSpeedSettings::GetRuntimeClass() const
{
    return xCTRegisterClass<xC3dParticleEffectorOrientWithSpeed>::MetaClass();
}

void xC3dParticleEffectorOrientWithSpeedSettings::UiSetSpeedRatio(float value)
{
    m_fSpeedRatio = value;
    NotifyValueModified();
}

void xC3dParticleEffectorOrientWithSpeedSettings::UiSetAspectRatio(float value)
{
    m_fAspectRatio = value;
    NotifyValueModified();
}

void xC3dParticleEffectorOrientWithSpeed::UpdateTank(xCParticleTank& tank, xIPartEffectorCtx const& context)
{
    (void)context;
    float const fRatio = m_fSpeedRatio;
    float const fAspect = m_fAspectRatio;
    // Zero, negative and NaN ratios all fail this test and leave the particles as they are.
    if (!(fRatio > 0.0f))
        return;
    xCParticleTankSprite* const pParticles = tank.GrabParticles();
    unsigned const uCount = tank.m_uLivingCount;
    for (unsigned i = 0; i < uCount; ++i)
    {
        xCParticleTankSprite& r = pParticles[i];
        r.m_uOrientMode = 1;
        float const s = std::sqrt(r.m_v3Speed.GetSquareNorm());
        // A particle too slow to give a direction keeps its old axis, and the length of 0 makes
        // its X half size 0.
        float fL = 0.0f;
        if (s > 3e-6f)
        {
            r.m_v3Axis1 = r.m_v3Speed / s;
            fL = s;
        }
        // Both sizes are scaled in place, so a second pass over unchanged sizes multiplies them
        // again. A speed of (0, 3, 4) has length 5; with a ratio of 0.5, an X half size of 0.1
        // becomes 0.25.
        r.m_v2HalfSize.m_fX *= fL * fRatio;
        r.m_v2HalfSize.m_fY *= fAspect;
    }
}

void xC3dParticleEffectorOrientWithSpeed::OnSettingsChanged()
{
    xI3dParticleEffector::OnSettingsChanged();
    // Without settings the earlier copies stay in use.
    if (!m_pSettings)
        return;
    auto const& rSettings = *static_cast<xC3dParticleEffectorOrientWithSpeedSettings const*>(m_pSettings);
    m_fSpeedRatio = rSettings.m_fSpeedRatio;
    m_fAspectRatio = rSettings.m_fAspectRatio;
}
