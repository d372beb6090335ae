// The size ramp effector: registration, stored form and update.
#include "Common/Effects/Effectors/Look/x3dParticleEffectorSizeRamp.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Effects/Effect/xPartEffectorCtx.h"
#include "Common/Effects/Effectors/xParticleEffectorLife.h"

// Sizes particles over their life from a float ramp, with a separate height to width ratio. The
// settings own the ramp and the ratio, and also report a half size margin derived from both.
// UpdateTank evaluates the ramp at the life fraction, applies the particle's own scale, and
// stretches the y axis only. Stored data has two forms, with and without the ratio.
xREGISTER_CLASS(xC3dParticleEffectorSizeRampSettings);
xREGISTER_CLASS(xC3dParticleEffectorSizeRamp);

void xC3dParticleEffectorSizeRampSettings::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    // The minor version 1 matches the number passed to _GetMinor in Serialize; change the two
    // together when the stored form grows.
    oClass.Label("Size ramp"_xs).Version(1, 1).Icon("Editor/Icon/16-mod-sizeramp.png"_xs);
    xMETA_ATTRIBUTE(oClass, 0x0E41CFDC, m_oSizeOverTime).SetLabel("Size over time"_xs);
    xMETA_ATTRIBUTE(oClass, 0x0E41CFDD, m_fAspectRatio).SetLabel("Aspect Ratio"_xs);
}

bool xC3dParticleEffectorSizeRampSettings::Serialize(xISerializer& serializer)
{
    xUInt32 const uMinor = _GetMinor(serializer, c_u32MetaClassId, 1);
    bool const bDone = xI3dParticleEffectorSetting::Serialize(serializer) &&
                       m_oSizeOverTime.Serialize(serializer, "") &&
                       (uMinor < 1 || serializer.Serialize(m_fAspectRatio, ""));
    // Applied on failure too, so the ramp's range still fits the life fraction.
    m_oSizeOverTime.SetValidRange(0.0f, 1.0f);
    return bDone;
}

xIMetaClass* xC3dParticleEffectorSizeRampSettings::GetRuntimeClass() const
{
    return xCTRegisterClass<xC3dParticleEffectorSizeRamp>::MetaClass();
}

void xC3dParticleEffectorSizeRamp::UpdateTank(xCParticleTank& tank, xIPartEffectorCtx const& context)
{
    (void)context;
    if (!m_pSettings)
        return;
    auto const& rSettings = *static_cast<xC3dParticleEffectorSizeRampSettings const*>(m_pSettings);
    float const fAspect = rSettings.m_fAspectRatio;
    xCParticleTankSprite* const pParticles = tank.GrabParticles();
    unsigned const uCount = tank.m_uLivingCount;
    for (unsigned i = 0; i < uCount; ++i)
    {
        xCParticleTankSprite& r = pParticles[i];
        float const s = rSettings.GetSizeAtLife(xParticleLifeFraction(r)) * r.m_fSizeScale;
        // With a ramp value of 2, scale 0.5 and aspect 1.5, s is 1 and the half size becomes (1,
        // 1.5).
        r.m_v2HalfSize = xCVec2(s, s * fAspect);
    }
}

xC3dParticleEffectorSizeRampSettings::xC3dParticleEffectorSizeRampSettings()
{
    m_oSizeOverTime.SetOrInsertAt(0.0f, 1.0f);
    // Equal values at both ends give a new setting size 1 at birth and at death.
    m_oSizeOverTime.SetOrInsertAt(1.0f, 1.0f);
    m_oSizeOverTime.SetValidRange(0.0f, 1.0f);
}

float xC3dParticleEffectorSizeRampSettings::ModifyParticlesHalfSizeMargin(float) const
{
    float const fMax = m_oSizeOverTime.GetValueMax();
    float const fMargin = fMax < 0.0f ? -fMax : fMax;
    // Only y is multiplied by the aspect, so a ratio up to 1 leaves x as the larger side. A
    // maximum of 2 gives 3 at aspect 1.5, but stays 2 at aspect 0.5.
    return m_fAspectRatio > 1.0f ? fMargin * m_fAspectRatio : fMargin;
}
