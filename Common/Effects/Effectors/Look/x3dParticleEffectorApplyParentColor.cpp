// The apply parent color effector: registration, stored form and update.
#include "Common/Effects/Effectors/Look/x3dParticleEffectorApplyParentColor.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Effects/Effect/xPartEffectorCtx.h"
#include "Common/Render/Geometry/xParticleTank.h"

// Tints the living particles of a sub-effect with the colour of the particle it plays on. The
// parent comes with the context of each update, so a change of its colour is followed at once. The
// setting holds no values, and the runtime never reads it.
xREGISTER_CLASS(xC3dParticleEffectorApplyParentColorSettings);
xREGISTER_CLASS(xC3dParticleEffectorApplyParentColor);

void xC3dParticleEffectorApplyParentColorSettings::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Apply parent color"_xs).Version(1, 0).Icon(xIcons::Particle);
}

bool xC3dParticleEffectorApplyParentColorSettings::Serialize(xISerializer& serializer)
{
    // There are no fields to add, so the stored form is exactly that of the base class.
    return xI3dParticleEffectorSetting::Serialize(serializer);
}

xIMetaClass* xC3dParticleEffectorApplyParentColorSettings::GetRuntimeClass() const
{
    return xCTRegisterClass<xC3dParticleEffectorApplyParentColor>::MetaClass();
}

void xC3dParticleEffectorApplyParentColor::UpdateTank(xCParticleTank& tank, xIPartEffectorCtx const& context)
{
    if (!context.m_pParentParticle)
        return;
    // One copy taken ahead of the loop gives all particles the same factor.
    xCColor const c = context.m_pParentParticle->m_cColor;
    xCParticleTankSprite* const pParticles = tank.GrabParticles();
    unsigned const uCount = tank.m_uLivingCount;
    for (unsigned i = 0; i < uCount; ++i)
    {
        xCParticleTankSprite& r = pParticles[i];
        // The product stays in the particle, so the tint builds up unless something sets the
        // colour again between updates. A parent alpha of 0.5 turns 1 into 0.5, and a second pass
        // turns that into 0.25.
        r.m_cColor.m_fR *= c.m_fR;
        r.m_cColor.m_fG *= c.m_fG;
        r.m_cColor.m_fB *= c.m_fB;
        r.m_cColor.m_fA *= c.m_fA;
    }
}
