// The subimage index effector: registration, stored form and update.
#include "Common/Effects/Effectors/Look/x3dParticleEffectorSubImageIndex.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Effects/Effect/xPartEffectorCtx.h"
#include "Common/Effects/Effectors/xParticleEffectorLife.h"

// Animates the sprite cell of particles as they age. The settings own a float ramp from life
// fraction to cell index, store it, and name the effector class that uses it. UpdateTank looks up
// the index for the living particles and writes it to them, replacing the previous one.
xREGISTER_CLASS(xC3dParticleEffectorSubImageIndexSettings);
xREGISTER_CLASS(xC3dParticleEffectorSubImageIndex);

void xC3dParticleEffectorSubImageIndexSettings::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("SubImage index"_xs).Version(1, 0);
    xMETA_ATTRIBUTE(oClass, 0x0E41CFDF, m_oIndexOverTime).SetLabel("Index over time"_xs);
}

bool xC3dParticleEffectorSubImageIndexSettings::Serialize(xISerializer& serializer)
{
    bool const bDone = xI3dParticleEffectorSetting::Serialize(serializer) && m_oIndexOverTime.Serialize(serializer, "");
    // The range limits the ramp's input, the life fraction, and not the index, which goes up to 7
    // by default. It is set again even after a failed load.
    m_oIndexOverTime.SetValidRange(0.0f, 1.0f);
    return bDone;
}

xIMetaClass* xC3dParticleEffectorSubImageIndexSettings::GetRuntimeClass() const
{
    return xCTRegisterClass<xC3dParticleEffectorSubImageIndex>::MetaClass();
}

void xC3dParticleEffectorSubImageIndex::UpdateTank(xCParticleTank& tank, xIPartEffectorCtx const& context)
{
    (void)context;
    if (!m_pSettings)
        return;
    auto const& rSettings = *static_cast<xC3dParticleEffectorSubImageIndexSettings const*>(m_pSettings);
    xCParticleTankSprite* const pParticles = tank.GrabParticles();
    unsigned const uCount = tank.m_uLivingCount;
    for (unsigned i = 0; i < uCount; ++i)
    {
        xCParticleTankSprite& r = pParticles[i];
        // The ramp's value is passed on as a float with no rounding here, so it can lie between
        // two cells.
        r.m_fSubImage = rSettings.GetIndexAtLife(xParticleLifeFraction(r));
    }
}

xC3dParticleEffectorSubImageIndexSettings::xC3dParticleEffectorSubImageIndexSettings()
{
    m_oIndexOverTime.SetOrInsertAt(0.0f, 0.0f);
    // A new setting runs from index 0 at birth to 7 at the end of life, a span of eight cells.
    m_oIndexOverTime.SetOrInsertAt(1.0f, 7.0f);
    m_oIndexOverTime.SetValidRange(0.0f, 1.0f);
}
