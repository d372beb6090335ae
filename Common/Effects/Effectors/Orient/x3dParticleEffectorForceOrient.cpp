// The force orientation effector: registration, stored form and update.
#include "Common/Effects/Effectors/Orient/x3dParticleEffectorForceOrient.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Effects/Effect/xPartEffectorCtx.h"
#include "Common/Effects/Effectors/xParticleEffectorLife.h"

#include <cmath>

// Writes the two sprite axes of living particles from an orientation, each axis scaled by a half
// size. In the plain mode all of them are rewritten on every update; in the local mode the axes
// are turned by the effect's transform at birth and afterwards only rescaled. OnSettingsChanged
// caches the orientation, while UpdateTank reads the mode flag straight from the settings, so a
// new orientation takes effect only after that call.
xREGISTER_CLASS(xC3dParticleEffectorForceOrientSettings);
xREGISTER_CLASS(xC3dParticleEffectorForceOrient);

void xC3dParticleEffectorForceOrientSettings::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Force orientation"_xs).Version(1, 1);
    xMETA_ATTRIBUTE(oClass, 0x06133ADB, m_bLocalOnInit);
    xMETA_PROPERTY(oClass, 0x06133ADA, GetOrientation, UiSetOrientation).SetLabel("Orientation"_xs);
}

bool xC3dParticleEffectorForceOrientSettings::Serialize(xISerializer& serializer)
{
    xUInt32 const uMinor = _GetMinor(serializer, c_u32MetaClassId, 1);
    if (!xI3dParticleEffectorSetting::Serialize(serializer) || !m_qOrientation.Serialize(serializer, ""))
        return false;
    // Minor 0 ends after the orientation, which leaves the flag at false in a fresh object.
    return uMinor < 1 || serializer.Serialize(m_bLocalOnInit, "");
}

xIMetaClass* xC3dParticleEffectorForceOrientSettings::GetRuntimeClass() const
{
    return xCTRegisterClass<xC3dParticleEffectorForceOrient>::MetaClass();
}

void xC3dParticleEffectorForceOrientSettings::UiSetOrientation(xCQuaternion const& value)
{
    // Stored before the notification, so whoever reacts to it reads the new value.
    m_qOrientation = value;
    NotifyValueModified();
}

void xC3dParticleEffectorForceOrient::UpdateTank(xCParticleTank& tank, xIPartEffectorCtx const& context)
{
    (void)context;
    if (!m_pSettings)
        return;
    auto const& rSettings = *static_cast<xC3dParticleEffectorForceOrientSettings const*>(m_pSettings);
    xCVec3 const R = -m_qOrientation.ComputeRight();
    xCVec3 const A = m_qOrientation.ComputeAt();
    xCParticleTankSprite* const pParticles = tank.GrabParticles();
    unsigned const uCount = tank.m_uLivingCount;
    if (!rSettings.m_bLocalOnInit)
    {
        for (unsigned i = 0; i < uCount; ++i)
        {
            xCParticleTankSprite& r = pParticles[i];
            r.m_uOrientMode = 2;
            r.m_v3Axis1 = R * r.m_v2HalfSize.m_fX;
            r.m_v3Axis0 = A * r.m_v2HalfSize.m_fY;
        }
        return;
    }
    // Only particles born in this update use the result, so later turns of the effect do not reach
    // older ones.
    xCVec3 const RL = m_m4Transform.TransformVector(R);
    xCVec3 const AL = m_m4Transform.TransformVector(A);
    for (unsigned i = 0; i < uCount; ++i)
    {
        xCParticleTankSprite& r = pParticles[i];
        // The update must run while a particle still counts as newly born, since this branch alone
        // sets its mode and direction in local mode.
        if (xIsParticleNewlyBorn(r))
        {
            r.m_uOrientMode = 2;
            r.m_v3Axis1 = RL * r.m_v2HalfSize.m_fX;
            r.m_v3Axis0 = AL * r.m_v2HalfSize.m_fY;
            continue;
        }
        float const fL1 = r.m_v3Axis1.GetSquareNorm();
        // Brings the length to the current half size and keeps the direction: (0.5, 0, 0) with a
        // half size of 0.25 is scaled by 0.5. An axis too short to give a direction is left alone.
        if (fL1 > 3e-6f)
            r.m_v3Axis1 = r.m_v3Axis1 * (r.m_v2HalfSize.m_fX / std::sqrt(fL1));
        float const fL0 = r.m_v3Axis0.GetSquareNorm();
        if (fL0 > 3e-6f)
            r.m_v3Axis0 = r.m_v3Axis0 * (r.m_v2HalfSize.m_fY / std::sqrt(fL0));
    }
}

void xC3dParticleEffectorForceOrient::OnSettingsChanged()
{
    xI3dParticleEffector::OnSettingsChanged();
    if (!m_pSettings)
        return;
    auto const& rSettings = *static_cast<xC3dParticleEffectorForceOrientSettings const*>(m_pSettings);
    m_qOrientation = rSettings.m_qOrientation;
}
