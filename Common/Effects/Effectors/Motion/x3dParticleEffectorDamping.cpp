// The damping effector: registration, stored form and update.
#include "Common/Effects/Effectors/Motion/x3dParticleEffectorDamping.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Effects/Effect/xPartEffectorCtx.h"
#include "Common/Render/Geometry/xParticleTank.h"

// Slows particles by scaling their velocity on the chosen axes. The settings hold the strength and
// three axis flags, stored in two forms of which the older has no flags. UpdateTank turns strength
// and frame time into one factor, then uses either that factor or 1 for each axis.
xREGISTER_CLASS(xC3dParticleEffectorDampingSettings);
xREGISTER_CLASS(xC3dParticleEffectorDamping);

void xC3dParticleEffectorDampingSettings::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Damping"_xs).Version(1, 1);
    xMETA_ATTRIBUTE(oClass, 0x06ED09CB, m_fForce);
    xMETA_ATTRIBUTE(oClass, 0x06ED09EA, m_bApplyX);
    xMETA_ATTRIBUTE(oClass, 0x06ED09EB, m_bApplyY);
    xMETA_ATTRIBUTE(oClass, 0x06ED09EC, m_bApplyZ);
}

bool xC3dParticleEffectorDampingSettings::Serialize(xISerializer& serializer)
{
    // The 1 is the minor version registered in StaticConstructor, the one that includes the axis
    // flags.
    xUInt32 const uMinor = _GetMinor(serializer, c_u32MetaClassId, 1);
    if (!xI3dParticleEffectorSetting::Serialize(serializer) || !serializer.Serialize(m_fForce, ""))
        return false;
    // With minor version 0 the flags are not serialized and keep their values, all true in a new
    // setting.
    return uMinor < 1 || (serializer.Serialize(m_bApplyX, "") && serializer.Serialize(m_bApplyY, "") &&
                          serializer.Serialize(m_bApplyZ, ""));
}

xIMetaClass* xC3dParticleEffectorDampingSettings::GetRuntimeClass() const
{
    return xCTRegisterClass<xC3dParticleEffectorDamping>::MetaClass();
}

void xC3dParticleEffectorDamping::UpdateTank(xCParticleTank& tank, xIPartEffectorCtx const& context)
{
    if (!m_pSettings)
        return;
    auto const& rSettings = *static_cast<xC3dParticleEffectorDampingSettings const*>(m_pSettings);
    float const k = rSettings.m_fForce * context.m_oTime.m_fDelta;
    // With no strength or no elapsed time the factor would be 1, so the loop is skipped.
    if (k == 0.0f)
        return;
    // Strength 1 over 0.1 seconds keeps 0.9 of the speed. Strength 20 over the same time gives k =
    // 2, and the floor at 0 stops the particle where 1 - k = -1 would reverse it.
    float const f = 1.0f - k < 0.0f ? 0.0f : 1.0f - k;
    // An axis that is switched off gets the factor 1, which lets the loop multiply all three
    // without testing flags per particle.
    float const fX = rSettings.m_bApplyX ? f : 1.0f;
    float const fY = rSettings.m_bApplyY ? f : 1.0f;
    float const fZ = rSettings.m_bApplyZ ? f : 1.0f;
    xCParticleTankSprite* const pParticles = tank.GrabParticles();
    unsigned const uCount = tank.m_uLivingCount;
    for (unsigned i = 0; i < uCount; ++i)
    {
        xCParticleTankSprite& r = pParticles[i];
        r.m_v3Speed.m_fX *= fX;
        r.m_v3Speed.m_fY *= fY;
        r.m_v3Speed.m_fZ *= fZ;
    }
}
