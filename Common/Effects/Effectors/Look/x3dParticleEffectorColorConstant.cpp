// The color constant effector: registration, stored form and update.
#include "Common/Effects/Effectors/Look/x3dParticleEffectorColorConstant.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Effects/Effect/xPartEffectorCtx.h"
#include "Common/Render/Geometry/xParticleTank.h"

// Paints every living particle with the colour held in the runtime. OnSettingsChanged fills that
// colour from the setting, and the traverser may overwrite it on a running effect. UpdateTank
// reads only the runtime's copy, so whichever of the two wrote last decides.
xREGISTER_CLASS(xC3dParticleEffectorColorConstantSettings);
xREGISTER_CLASS(xC3dParticleEffectorColorConstant);

void xC3dParticleEffectorColorConstantSettings::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Color constant"_xs).Version(1, 0);
    xMETA_ATTRIBUTE(oClass, 0x081D643C, m_oColor);
}

bool xC3dParticleEffectorColorConstantSettings::Serialize(xISerializer& serializer)
{
    return xI3dParticleEffectorSetting::Serialize(serializer) &&
           xSTSerialize<xCColor>::Serialize(serializer, m_oColor, "");
}

xIMetaClass* xC3dParticleEffectorColorConstantSettings::GetRuntimeClass() const
{
    return xCTRegisterClass<xC3dParticleEffectorColorConstant>::MetaClass();
}

void xC3dParticleEffectorColorConstant::UpdateTank(xCParticleTank& tank, xIPartEffectorCtx const& context)
{
    (void)context;
    xCColor const c = m_cColorInUse;
    xCParticleTankSprite* const pParticles = tank.GrabParticles();
    unsigned const uCount = tank.m_uLivingCount;
    for (unsigned i = 0; i < uCount; ++i)
    {
        xCParticleTankSprite& r = pParticles[i];
        // All four channels are replaced, so an effector that changes colour or alpha has to run
        // after this one to have an effect.
        r.m_cColor = c;
    }
}

void xC3dParticleEffectorColorConstant::OnSettingsChanged()
{
    xI3dParticleEffector::OnSettingsChanged();
    // Without a setting the last colour stays in use, which is white on a new runtime.
    if (m_pSettings)
        m_cColorInUse = static_cast<xC3dParticleEffectorColorConstantSettings const*>(m_pSettings)->m_oColor;
}

bool xC3dParticleEffectorConstantColorTraverser::Traverse(xIRsRuntime& runtime)
{
    // The class id is compared before the cast because the traversal also meets other kinds of
    // runtime; those are passed over unchanged.
    if (runtime.GetClassId() == xC3dParticleEffectorColorConstant::c_u32MetaClassId)
        static_cast<xC3dParticleEffectorColorConstant&>(runtime).m_cColorInUse = m_cColor;
    return true;
}
