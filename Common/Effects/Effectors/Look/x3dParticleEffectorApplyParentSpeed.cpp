// The apply parent speed (on spawn) effector: registration, stored form and update.
#include "Common/Effects/Effectors/Look/x3dParticleEffectorApplyParentSpeed.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Effects/Effect/xPartEffectorCtx.h"
#include "Common/Effects/Effectors/xParticleEffectorLife.h"
#include "Common/Kernel/Locale/xUnit.h"

// Hands the velocity of a parent particle to the particles born in a sub-effect, scaled and either
// added to their own or put in its place. The setting supplies the factor and the mode, and the
// context supplies the parent. Particles past their birth are left alone.
xREGISTER_CLASS(xC3dParticleEffectorApplyParentSpeedSettings);
xREGISTER_CLASS(xC3dParticleEffectorApplyParentSpeed);

void xC3dParticleEffectorApplyParentSpeedSettings::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Apply parent speed (on spawn)"_xs).Version(1, 1).Icon(xIcons::Particle);
    xMETA_ATTRIBUTE(oClass, 0x04BF3C69, m_bAdd).SetLabel("Add to init value (otherwise reset)"_xs);
    auto& rMember1 = xMETA_ATTRIBUTE(oClass, 0x0E41D43E, m_fFactor);
    rMember1.SetLabel("Speed conservation"_xs);
    rMember1.SetUnit(xCUnit::Ratio);
}

bool xC3dParticleEffectorApplyParentSpeedSettings::Serialize(xISerializer& serializer)
{
    // The 1 repeats the minor given to Version(1, 1); both have to change together when a field is
    // added.
    xUInt32 const uMinor = _GetMinor(serializer, c_u32MetaClassId, 1);
    if (!xI3dParticleEffectorSetting::Serialize(serializer))
        return false;
    // Data of minor 0 ends with the base part. Loading it succeeds, and a fresh setting keeps its
    // defaults, with which the parent's full velocity replaces the particle's own.
    return uMinor < 1 || (serializer.Serialize(m_bAdd, "") && serializer.Serialize(m_fFactor, ""));
}

xIMetaClass* xC3dParticleEffectorApplyParentSpeedSettings::GetRuntimeClass() const
{
    return xCTRegisterClass<xC3dParticleEffectorApplyParentSpeed>::MetaClass();
}

void xC3dParticleEffectorApplyParentSpeed::UpdateTank(xCParticleTank& tank, xIPartEffectorCtx const& context)
{
    if (!m_pSettings)
        return;
    auto const& rSettings = *static_cast<xC3dParticleEffectorApplyParentSpeedSettings const*>(m_pSettings);
    // Without a parent even the replacing mode changes nothing, so particles keep the velocity
    // they were emitted with.
    if (!context.m_pParentParticle)
        return;
    xCVec3 const v3Speed = context.m_pParentParticle->m_v3Speed * rSettings.m_fFactor;
    bool const bAdd = rSettings.m_bAdd;
    xCParticleTankSprite* const pParticles = tank.GrabParticles();
    unsigned const uCount = tank.m_uLivingCount;
    for (unsigned i = 0; i < uCount; ++i)
    {
        xCParticleTankSprite& r = pParticles[i];
        // The birth test keeps the adding mode from piling up on every update. With a factor of
        // 0.5, a parent velocity of (0, 0, 4) and an own velocity of (1, 0, 0), adding gives (1,
        // 0, 2) and replacing gives (0, 0, 2).
        if (xIsParticleNewlyBorn(r))
            r.m_v3Speed = bAdd ? r.m_v3Speed + v3Speed : v3Speed;
    }
}
