// The gravity point effector: registration, stored form and update.
#include "Common/Effects/Effectors/Motion/x3dParticleEffectorGravityPoint.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Effects/Effect/xPartEffectorCtx.h"
#include "Common/Math/Drawing/xImDrawOpt.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Render/Geometry/xParticleTank.h"

#include <cmath>

// Accelerates each living particle towards a point, then limits its speed. The point is the
// translation cached by SetTransform plus the settings' offset. Force and offset are read from the
// settings on each update, so edits need no cached copy, and without settings UpdateTank changes
// nothing.
xREGISTER_CLASS(xC3dParticleEffectorGravityPointSettings);
xREGISTER_CLASS(xC3dParticleEffectorGravityPoint);

void xC3dParticleEffectorGravityPointSettings::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Gravity point"_xs).Version(1, 0);
    xMETA_ATTRIBUTE(oClass, 0x0E41CF9C, m_v3PointPosition);
    xMETA_ATTRIBUTE(oClass, 0x016CFB29, m_fForce);
}

bool xC3dParticleEffectorGravityPointSettings::Serialize(xISerializer& serializer)
{
    // The force is stored before the point.
    return xI3dParticleEffectorSetting::Serialize(serializer) && serializer.Serialize(m_fForce, "") &&
           m_v3PointPosition.Serialize(serializer, "");
}

xIMetaClass* xC3dParticleEffectorGravityPointSettings::GetRuntimeClass() const
{
    return xCTRegisterClass<xC3dParticleEffectorGravityPoint>::MetaClass();
}

void xC3dParticleEffectorGravityPoint::UpdateTank(xCParticleTank& tank, xIPartEffectorCtx const& context)
{
    if (!m_pSettings)
        return;
    auto const& rSettings = *static_cast<xC3dParticleEffectorGravityPointSettings const*>(m_pSettings);
    xCVec3 const p = m_v3Origin + rSettings.m_v3PointPosition;
    // The time step is folded in once, as it is the same for the whole tank. A negative force
    // turns the pull into a push.
    float const fForceDt = rSettings.m_fForce * context.m_oTime.m_fDelta;
    float const fMax = m_fMaxSpeed;
    xCParticleTankSprite* const pParticles = tank.GrabParticles();
    unsigned const uCount = tank.m_uLivingCount;
    for (unsigned i = 0; i < uCount; ++i)
    {
        xCParticleTankSprite& r = pParticles[i];
        xCVec3 const d = r.m_v3Pos - p;
        // d is not normalised, so the change grows with the cube of the distance and is zero at
        // the point, with no division to guard. For d = (2, 0, 0) and fForceDt = 0.1 the factor is
        // 0.4 and the speed changes by (-0.8, 0, 0).
        r.m_v3Speed = r.m_v3Speed - d * (fForceDt * d.GetSquareNorm());
        float const fL2 = r.m_v3Speed.GetSquareNorm();
        // Comparing squares keeps the square root for particles over the cap. At the default cap
        // of 100, a speed of 200 is scaled by 0.5.
        if (fL2 > fMax * fMax)
            r.m_v3Speed = r.m_v3Speed * (fMax / std::sqrt(fL2));
    }
}

void xC3dParticleEffectorGravityPoint::SetTransform(xCMatrix4 const& transform)
{
    m_v3Origin = transform.GetTranslation();
}

void xC3dParticleEffectorGravityPoint::DebugDraw(xCImRenderer& renderer, xCDebugDrawInfo const&,
                                                 xI3dGraphNode const*) const
{
    renderer.DrawLightStar(m_v3Origin, xCColor(1.0f, 1.0f, 1.0f, 1.0f), 0.1f, 0.2f, xCImDrawOpt());
}
