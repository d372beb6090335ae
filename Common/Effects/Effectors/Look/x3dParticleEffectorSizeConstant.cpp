// The size constant effector: registration, stored form and update.
#include "Common/Effects/Effectors/Look/x3dParticleEffectorSizeConstant.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Effects/Effect/xPartEffectorCtx.h"
#include "Common/Render/Geometry/xParticleTank.h"

// Makes particles square, with a half size taken from one stored number and the particle's own
// scale. The settings describe and store that number and lead to the effector class through
// GetRuntimeClass. UpdateTank reads it once per call and writes the result over the living
// particles.
xREGISTER_CLASS(xC3dParticleEffectorSizeConstantSettings);
xREGISTER_CLASS(xC3dParticleEffectorSizeConstant);

void xC3dParticleEffectorSizeConstantSettings::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Size constant"_xs).Version(1, 0).Icon("Editor/Icon/16-mod-sizeramp.png"_xs);
    xMETA_ATTRIBUTE(oClass, 0x081D643B, m_fSize);
}

bool xC3dParticleEffectorSizeConstantSettings::Serialize(xISerializer& serializer)
{
    // The size is serialized only after the base part succeeds, so a failure there leaves it
    // unchanged.
    return xI3dParticleEffectorSetting::Serialize(serializer) && serializer.Serialize(m_fSize, "");
}

xIMetaClass* xC3dParticleEffectorSizeConstantSettings::GetRuntimeClass() const
{
    return xCTRegisterClass<xC3dParticleEffectorSizeConstant>::MetaClass();
}

void xC3dParticleEffectorSizeConstant::UpdateTank(xCParticleTank& tank, xIPartEffectorCtx const& context)
{
    (void)context;
    if (!m_pSettings)
        return;
    auto const& rSettings = *static_cast<xC3dParticleEffectorSizeConstantSettings const*>(m_pSettings);
    float const fSize = rSettings.m_fSize;
    xCParticleTankSprite* const pParticles = tank.GrabParticles();
    unsigned const uCount = tank.m_uLivingCount;
    for (unsigned i = 0; i < uCount; ++i)
    {
        xCParticleTankSprite& r = pParticles[i];
        // Starts from the setting and not from the current half size, so repeated updates do not
        // accumulate: size 2 with scale 0.5 gives a half size of 1 on both axes each time.
        float const s = fSize * r.m_fSizeScale;
        r.m_v2HalfSize = xCVec2(s, s);
    }
}
