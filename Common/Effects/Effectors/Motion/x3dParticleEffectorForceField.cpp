// The force field effector: registration, stored form and update.
#include "Common/Effects/Effectors/Motion/x3dParticleEffectorForceField.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Effects/Effect/xPartEffectorCtx.h"
#include "Common/Math/Curves/xRamp.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Render/Geometry/xParticleTank.h"

// Adds the same velocity change to each living particle in an update, taken from one cached vector
// and the time step. The settings object stores the force and a flag for local mode, and names the
// effector class through GetRuntimeClass. OnSettingsChanged copies the force unturned and
// SetTransform copies it again, turned when the flag is set, so the last of the two to run decides
// what UpdateTank applies.
xREGISTER_CLASS(xC3dParticleEffectorForceFieldSettings);
xREGISTER_CLASS(xC3dParticleEffectorForceField);

void xC3dParticleEffectorForceFieldSettings::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Force field"_xs).Version(1, 1).Icon("Editor/Icon/16-mod-force.png"_xs);
    xMETA_PROPERTY(oClass, 0x04BC3F0A, GetForceDir, UiSetForceDir).SetLabel("Force"_xs);
    xMETA_ATTRIBUTE(oClass, 0x088C36DB, m_bLocal).SetLabel("Local"_xs);
}

bool xC3dParticleEffectorForceFieldSettings::Serialize(xISerializer& serializer)
{
    xUInt32 const uMinor = _GetMinor(serializer, c_u32MetaClassId, 1);
    if (!xI3dParticleEffectorSetting::Serialize(serializer) || !m_v3Force.Serialize(serializer, ""))
        return false;
    // Minor 0 carries no local flag, so m_bLocal keeps the value it had before the read.
    if (uMinor < 1)
    {
        // The oldest form holds a ramp here, read and dropped.
        xCFloatRamp oDropped;
        return serializer.IsSaving() || oDropped.Serialize(serializer, "");
    }
    return serializer.Serialize(m_bLocal, "");
}

xIMetaClass* xC3dParticleEffectorForceFieldSettings::GetRuntimeClass() const
{
    return xCTRegisterClass<xC3dParticleEffectorForceField>::MetaClass();
}

void xC3dParticleEffectorForceFieldSettings::UiSetForceDir(xCVec3 const& force)
{
    m_v3Force = force;
    NotifyValueModified();
}

// No settings test is needed, since the step comes from m_v3ForceInUse, which has its own starting
// value. With a force of (0, 5, 0) and a delta of 0.1, each living particle gains 0.5 on Y.
void xC3dParticleEffectorForceField::UpdateTank(xCParticleTank& tank, xIPartEffectorCtx const& context)
{
    xCVec3 const v3Step = m_v3ForceInUse * context.m_oTime.m_fDelta;
    xCParticleTankSprite* const pParticles = tank.GrabParticles();
    unsigned const uCount = tank.m_uLivingCount;
    for (unsigned i = 0; i < uCount; ++i)
    {
        xCParticleTankSprite& r = pParticles[i];
        r.m_v3Speed = r.m_v3Speed + v3Step;
    }
}

void xC3dParticleEffectorForceField::OnSettingsChanged()
{
    xI3dParticleEffector::OnSettingsChanged();
    // Without settings the last force stays in use.
    if (m_pSettings)
        m_v3ForceInUse = static_cast<xC3dParticleEffectorForceFieldSettings const*>(m_pSettings)->m_v3Force;
}

void xC3dParticleEffectorForceField::SetTransform(xCMatrix4 const& transform)
{
    if (!m_pSettings)
        return;
    auto const& rSettings = *static_cast<xC3dParticleEffectorForceFieldSettings const*>(m_pSettings);
    m_v3ForceInUse = rSettings.m_bLocal ? transform.TransformVector(rSettings.m_v3Force) : rSettings.m_v3Force;
}
