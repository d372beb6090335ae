// The move to origin effector: registration, stored form and update.
#include "Common/Effects/Effectors/Motion/x3dParticleEffectorMoveToOrigin.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Effects/Effect/xPartEffectorCtx.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Render/Geometry/xParticleTank.h"

// Sets the position of each living particle to the translation cached by SetTransform. The
// settings object adds no data of its own: it supplies a label, an icon and the runtime class.
// UpdateTank does not read the settings, so it also works without them.
xREGISTER_CLASS(xC3dParticleEffectorMoveToOriginSettings);
xREGISTER_CLASS(xC3dParticleEffectorMoveToOrigin);

void xC3dParticleEffectorMoveToOriginSettings::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Move to origin"_xs).Version(1, 0).Icon(xIcons::Particle);
}

bool xC3dParticleEffectorMoveToOriginSettings::Serialize(xISerializer& serializer)
{
    // Only the base part is stored; a field added here would need a new version and a test of it,
    // as older data would not hold it.
    return xI3dParticleEffectorSetting::Serialize(serializer);
}

xIMetaClass* xC3dParticleEffectorMoveToOriginSettings::GetRuntimeClass() const
{
    return xCTRegisterClass<xC3dParticleEffectorMoveToOrigin>::MetaClass();
}

void xC3dParticleEffectorMoveToOrigin::UpdateTank(xCParticleTank& tank, xIPartEffectorCtx const& context)
{
    (void)context;
    xCVec3 const v3Origin = m_v3Origin;
    xCParticleTankSprite* const pParticles = tank.GrabParticles();
    unsigned const uCount = tank.m_uLivingCount;
    for (unsigned i = 0; i < uCount; ++i)
    {
        xCParticleTankSprite& r = pParticles[i];
        // Speed and life stay as they are; only the position is overwritten.
        r.m_v3Pos = v3Origin;
    }
}

void xC3dParticleEffectorMoveToOrigin::SetTransform(xCMatrix4 const& transform)
{
    m_v3Origin = transform.GetTranslation();
}
