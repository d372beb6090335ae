// The random force effector: registration, stored form and update.
#include "Common/Effects/Effectors/Motion/x3dParticleEffectorRandomForce.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Effects/Effect/xPartEffectorCtx.h"
#include "Common/Kernel/Locale/xUnit.h"
#include "Common/Kernel/Values/xRandom.h"
#include "Common/Math/Values/xRandVec.h"
#include "Common/Render/Geometry/xParticleTank.h"

// Gives living particles a sudden change of velocity and spin at random, with a chance per update
// that follows from the time step and the average time. UpdateTank turns the chance into an
// integer threshold, draws one raw number per particle and, below the threshold, asks the settings
// for a force and a rotation. The draws all come from m_pRandom, so their order decides the
// results.
xREGISTER_CLASS(xC3dParticleEffectorRandomForceSettings);
xREGISTER_CLASS(xC3dParticleEffectorRandomForce);

void xC3dParticleEffectorRandomForceSettings::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Random force"_xs).Version(1, 1);
    auto& rTime = xMETA_ATTRIBUTE(oClass, 0x088C3933, m_fAverageTime);
    rTime.SetUnit(xCUnit::S);
    rTime.SetMin(0.1f);
    xMETA_ATTRIBUTE(oClass, 0x088C393F, m_v3Force);
    xMETA_PROPERTY(oClass, 0x088C3940, _UiGetForceBias, _UiSetForceBias).SetLabel("Force bias"_xs);
    xMETA_ATTRIBUTE(oClass, 0x088C3941, m_fRotationSpeed).SetUnit(xCUnit::Rad_S);
    auto& rBias = xMETA_ATTRIBUTE(oClass, 0x088C3942, m_fRotationSpeedBias);
    rBias.SetUnit(xCUnit::Rad_S);
    rBias.SetMin(0.0f);
}

bool xC3dParticleEffectorRandomForceSettings::Serialize(xISerializer& serializer)
{
    xUInt32 const uMinor = _GetMinor(serializer, c_u32MetaClassId, 1);
    if (!xI3dParticleEffectorSetting::Serialize(serializer) || !serializer.Serialize(m_fAverageTime, "") ||
        !m_v3Force.Serialize(serializer, "") || !m_v3ForceBias.Serialize(serializer, ""))
        return false;
    // Minor 0 ends after the force bias, so both rotation fields keep their values, which are 0 in
    // a fresh object.
    return uMinor < 1 || (serializer.Serialize(m_fRotationSpeed, "") && serializer.Serialize(m_fRotationSpeedBias, ""));
}

xIMetaClass* xC3dParticleEffectorRandomForceSettings::GetRuntimeClass() const
{
    return xCTRegisterClass<xC3dParticleEffectorRandomForce>::MetaClass();
}

xCVec3 xC3dParticleEffectorRandomForceSettings::ComputeForce(xCRandom& random) const
{
    // Clamped again because Serialize fills the bias directly, without going through
    // _UiSetForceBias.
    xCVec3 const v3Bias(m_v3ForceBias.m_fX > 0.0f ? m_v3ForceBias.m_fX : 0.0f,
                        m_v3ForceBias.m_fY > 0.0f ? m_v3ForceBias.m_fY : 0.0f,
                        m_v3ForceBias.m_fZ > 0.0f ? m_v3ForceBias.m_fZ : 0.0f);
    return xCRandVec3::GetAround(random, m_v3Force, v3Bias);
}

float xC3dParticleEffectorRandomForceSettings::ComputeRotation(xCRandom& random) const
{
    return random.GetFloatAround(m_fRotationSpeed, m_fRotationSpeedBias > 0.0f ? m_fRotationSpeedBias : 0.0f);
}

void xC3dParticleEffectorRandomForceSettings::_UiSetForceBias(xCVec3 bias)
{
    m_v3ForceBias = xCVec3(bias.m_fX > 0.0f ? bias.m_fX : 0.0f, bias.m_fY > 0.0f ? bias.m_fY : 0.0f,
                           bias.m_fZ > 0.0f ? bias.m_fZ : 0.0f);
}

void xC3dParticleEffectorRandomForce::UpdateTank(xCParticleTank& tank, xIPartEffectorCtx const& context)
{
    if (!m_pSettings)
        return;
    auto const& rSettings = *static_cast<xC3dParticleEffectorRandomForceSettings const*>(m_pSettings);
    // Clamped before the conversion: a zero or tiny average time, or a
    // non-finite one, must not overflow the integer.
    float fT = context.m_oTime.m_fDelta / rSettings.m_fAverageTime * 32767.0f;
    // Written as a negated test so that NaN, from a zero step over a zero average, also becomes 0.
    // A threshold of 0 lets no particle through to a kick.
    if (!(fT > 0.0f))
        fT = 0.0f;
    else if (fT > 32768.0f)
        fT = 32768.0f;
    // A step of 0.025 s and an average of 0.25 s give 0.1 * 32767, cut to 3276. A step of 0.5 s
    // gives 65534, held to 32768, and a particle still gets at most one kick per update.
    xUInt32 const uThreshold = xUInt32(fT);
    xCRandom& rRandom = *m_pRandom;
    xCParticleTankSprite* const pParticles = tank.GrabParticles();
    unsigned const uCount = tank.m_uLivingCount;
    for (unsigned i = 0; i < uCount; ++i)
    {
        xCParticleTankSprite& r = pParticles[i];
        if (rRandom.GetRaw() >= uThreshold)
            continue;
        // The kick is not scaled by the time step, which has already set how often kicks come.
        r.m_v3Speed = r.m_v3Speed + rSettings.ComputeForce(rRandom);
        r.m_fRotSpeed += rSettings.ComputeRotation(rRandom);
    }
}
