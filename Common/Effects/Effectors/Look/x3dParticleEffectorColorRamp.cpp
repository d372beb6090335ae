// The color ramp effector: registration, stored form and update.
#include "Common/Effects/Effectors/Look/x3dParticleEffectorColorRamp.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Effects/Effect/xPartEffectorCtx.h"
#include "Common/Effects/Effectors/xParticleEffectorLife.h"

// Recolours living particles from a ramp read at their life fraction. The settings class holds and
// stores the ramp and names the effector class through GetRuntimeClass; the effector's UpdateTank
// casts m_pSettings back to that settings type and evaluates the ramp per particle. The ramp's 0
// to 1 range is set in the constructor and again after serialization, to match the life fraction
// used as its input.
xREGISTER_CLASS(xC3dParticleEffectorColorRampSettings);
xREGISTER_CLASS(xC3dParticleEffectorColorRamp);

void xC3dParticleEffectorColorRampSettings::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Color ramp"_xs).Version(1, 0).Icon("Editor/Icon/16-mod-colorramp.png"_xs);
    xMETA_ATTRIBUTE(oClass, 0x04BF3CE0, m_oColorOverTime).SetLabel("Color over time"_xs);
}

bool xC3dParticleEffectorColorRampSettings::Serialize(xISerializer& serializer)
{
    // The base part goes first, and a failure there skips the ramp.
    bool const bDone = xI3dParticleEffectorSetting::Serialize(serializer) && m_oColorOverTime.Serialize(serializer, "");
    // Runs even when serialization failed, so the ramp leaves here with the range the constructor
    // gives it.
    m_oColorOverTime.SetValidRange(0.0f, 1.0f);
    return bDone;
}

xIMetaClass* xC3dParticleEffectorColorRampSettings::GetRuntimeClass() const
{
    return xCTRegisterClass<xC3dParticleEffectorColorRamp>::MetaClass();
}

void xC3dParticleEffectorColorRamp::UpdateTank(xCParticleTank& tank, xIPartEffectorCtx const& context)
{
    (void)context;
    if (!m_pSettings)
        return;
    auto const& rSettings = *static_cast<xC3dParticleEffectorColorRampSettings const*>(m_pSettings);
    xCParticleTankSprite* const pParticles = tank.GrabParticles();
    unsigned const uCount = tank.m_uLivingCount;
    for (unsigned i = 0; i < uCount; ++i)
    {
        xCParticleTankSprite& r = pParticles[i];
        // Replaces all four channels, so alpha set on the particle before this update is lost.
        r.m_cColor = rSettings.ColorAtLife(xParticleLifeFraction(r));
    }
}

xC3dParticleEffectorColorRampSettings::xC3dParticleEffectorColorRampSettings()
{
    m_oColorOverTime.SetOrInsertAt(0.0f, xCColor(1.0f, 0.0f, 0.0f, 1.0f));
    m_oColorOverTime.SetOrInsertAt(1.0f, xCColor(0.0f, 0.0f, 0.0f, 0.0f));
    m_oColorOverTime.SetValidRange(0.0f, 1.0f);
}
