// The self rotation effector: registration, stored form and update.
#include "Common/Effects/Effectors/Orient/x3dParticleEffectorSelfRotate.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Effects/Effect/xPartEffectorCtx.h"
#include "Common/Kernel/Locale/xUnit.h"
#include "Common/Render/Geometry/xParticleTank.h"

// Turns particles at a constant speed and changes their own spin speed over time. Edits go through
// the UiSet methods into the settings, OnSettingsChanged copies both numbers into the effector,
// and UpdateTank works from those copies alone. A change written to the settings therefore has no
// effect on the particles until OnSettingsChanged runs.
xREGISTER_CLASS(xC3dParticleEffectorSelfRotateSettings);
xREGISTER_CLASS(xC3dParticleEffectorSelfRotate);

void xC3dParticleEffectorSelfRotateSettings::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Self rotation"_xs).Version(1, 0).Icon("Editor/Icon/16-mod-selfrot.png"_xs);
    auto& rMember1 = xMETA_PROPERTY(oClass, 0x04BF37D4, GetSpeed, UiSetSpeed);
    rMember1.SetLabel("Speed"_xs);
    rMember1.SetUnit(xCUnit::Rad_S);
    auto& rMember2 = xMETA_PROPERTY(oClass, 0x04BF386E, GetAcceleration, UiSetAcceleration);
    rMember2.SetLabel("Acceleration"_xs);
    rMember2.SetUnit(xCUnit::Rad_S2);
}

bool xC3dParticleEffectorSelfRotateSettings::Serialize(xISerializer& serializer)
{
    return xI3dParticleEffectorSetting::Serialize(serializer) && serializer.Serialize(m_fSpeed, "") &&
           serializer.Serialize(m_fAcceleration, "");
}

xIMetaClass* xC3dParticleEffectorSelfRotateSettings::GetRuntimeClass() const
{
    return xCTRegisterClass<xC3dParticleEffectorSelfRotate>::MetaClass();
}

void xC3dParticleEffectorSelfRotateSettings::UiSetSpeed(float value)
{
    // The value is stored before the notification, so whoever reacts to it reads the new speed.
    m_fSpeed = value;
    NotifyValueModified();
}

void xC3dParticleEffectorSelfRotateSettings::UiSetAcceleration(float value)
{
    m_fAcceleration = value;
    NotifyValueModified();
}

void xC3dParticleEffectorSelfRotate::UpdateTank(xCParticleTank& tank, xIPartEffectorCtx const& context)
{
    float const fAngle = m_fSpeed * context.m_oTime.m_fDelta;
    // The acceleration goes into each particle's m_fRotSpeed, not into the effector's m_fSpeed, so
    // fAngle depends only on the setting and the frame time. With speed 3.0 and a delta of 0.5 s,
    // each angle grows by 1.5 rad.
    float const fSpin = m_fAcceleration * context.m_oTime.m_fDelta;
    xCParticleTankSprite* const pParticles = tank.GrabParticles();
    unsigned const uCount = tank.m_uLivingCount;
    for (unsigned i = 0; i < uCount; ++i)
    {
        xCParticleTankSprite& r = pParticles[i];
        r.m_fRotAngle += fAngle;
        r.m_fRotSpeed += fSpin;
    }
}

void xC3dParticleEffectorSelfRotate::OnSettingsChanged()
{
    // The base call copies the active flag, which would otherwise keep its old value. Without
    // settings the earlier speed and acceleration stay in use.
    xI3dParticleEffector::OnSettingsChanged();
    if (!m_pSettings)
        return;
    auto const& rSettings = *static_cast<xC3dParticleEffectorSelfRotateSettings const*>(m_pSettings);
    m_fSpeed = rSettings.m_fSpeed;
    m_fAcceleration = rSettings.m_fAcceleration;
}
