// The alpha ramp effector: registration, stored form and update.
#include "Common/Effects/Effectors/Look/x3dParticleEffectorAlphaRamp.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Effects/Effect/xPartEffectorCtx.h"
#include "Common/Effects/Effectors/xParticleEffectorLife.h"

// Drives particle alpha from a ramp that the setting owns and stores. The runtime reads the ramp
// through its setting on every update and keeps no copy, so a change to the ramp shows at the next
// update.
xREGISTER_CLASS(xC3dParticleEffectorAlphaRampSettings);
xREGISTER_CLASS(xC3dParticleEffectorAlphaRamp);

void xC3dParticleEffectorAlphaRampSettings::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Alpha ramp"_xs).Version(1, 0);
    xMETA_ATTRIBUTE(oClass, 0x0E41CFDE, m_oAlphaOverTime).SetLabel("Alpha over time"_xs);
}

bool xC3dParticleEffectorAlphaRampSettings::Serialize(xISerializer& serializer)
{
    bool const bDone = xI3dParticleEffectorSetting::Serialize(serializer) && m_oAlphaOverTime.Serialize(serializer, "");
    // This runs after reading, and also when reading failed, so the ramp leaves this method with
    // the 0 to 1 range in either case.
    m_oAlphaOverTime.SetValidRange(0.0f, 1.0f);
    return bDone;
}

xIMetaClass* xC3dParticleEffectorAlphaRampSettings::GetRuntimeClass() const
{
    return xCTRegisterClass<xC3dParticleEffectorAlphaRamp>::MetaClass();
}

void xC3dParticleEffectorAlphaRamp::UpdateTank(xCParticleTank& tank, xIPartEffectorCtx const& context)
{
    (void)context;
    if (!m_pSettings)
        return;
    // The unchecked cast relies on the pairing made by GetRuntimeClass: this runtime must only be
    // bound to an alpha ramp setting.
    auto const& rSettings = *static_cast<xC3dParticleEffectorAlphaRampSettings const*>(m_pSettings);
    xCParticleTankSprite* const pParticles = tank.GrabParticles();
    unsigned const uCount = tank.m_uLivingCount;
    for (unsigned i = 0; i < uCount; ++i)
    {
        xCParticleTankSprite& r = pParticles[i];
        // Alpha is replaced, not multiplied, so a value written by an effector that ran earlier is
        // lost; red, green and blue stay untouched.
        r.m_cColor.m_fA = rSettings.GetAlphaAtLife(xParticleLifeFraction(r));
    }
}

xC3dParticleEffectorAlphaRampSettings::xC3dParticleEffectorAlphaRampSettings()
{
    // Equal keys at both ends make a new setting write an alpha of 1 until the ramp is edited.
    m_oAlphaOverTime.SetOrInsertAt(0.0f, 1.0f);
    m_oAlphaOverTime.SetOrInsertAt(1.0f, 1.0f);
    m_oAlphaOverTime.SetValidRange(0.0f, 1.0f);
}
