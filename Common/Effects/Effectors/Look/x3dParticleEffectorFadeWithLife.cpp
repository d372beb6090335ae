// The fade with life effector: registration, stored form and update.
#include "Common/Effects/Effectors/Look/x3dParticleEffectorFadeWithLife.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Effects/Effect/xPartEffectorCtx.h"
#include "Common/Effects/Effectors/xParticleEffectorLife.h"

// Makes particles more transparent as they age. The settings carry no values of their own: they
// store just the base part and name the effector class to run. UpdateTank then works from the
// particle's life fraction alone.
xREGISTER_CLASS(xC3dParticleEffectorFadeWithLifeSettings);
xREGISTER_CLASS(xC3dParticleEffectorFadeWithLife);

void xC3dParticleEffectorFadeWithLifeSettings::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Fade with life"_xs).Version(1, 0).Icon("Editor/Icon/16-mod-fadelife.png"_xs);
}

bool xC3dParticleEffectorFadeWithLifeSettings::Serialize(xISerializer& serializer)
{
    return xI3dParticleEffectorSetting::Serialize(serializer);
}

xIMetaClass* xC3dParticleEffectorFadeWithLifeSettings::GetRuntimeClass() const
{
    return xCTRegisterClass<xC3dParticleEffectorFadeWithLife>::MetaClass();
}

// Does not test m_pSettings, unlike effectors that read values from it, because nothing here
// depends on the settings.
void xC3dParticleEffectorFadeWithLife::UpdateTank(xCParticleTank& tank, xIPartEffectorCtx const& context)
{
    (void)context;
    xCParticleTankSprite* const pParticles = tank.GrabParticles();
    unsigned const uCount = tank.m_uLivingCount;
    for (unsigned i = 0; i < uCount; ++i)
    {
        xCParticleTankSprite& r = pParticles[i];
        // Alpha is assigned, not multiplied: at life fraction 0.25 it becomes 0.75 whatever it was
        // before, so repeated updates do not compound.
        r.m_cColor.m_fA = 1.0f - xParticleLifeFraction(r);
    }
}
