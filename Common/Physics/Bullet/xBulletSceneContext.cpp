// The Bullet scene context's identity and debug drawing.
#include "Common/Physics/Bullet/xBulletSceneContext.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"

// Registers the Bullet scene context with the reflection system, answers for its class identity
// and passes debug drawing on to the base and then to the context's own world.
xREGISTER_CLASS(xCBulletSceneContext);

void xCBulletSceneContext::StaticConstructor(xCMetaClass&) {}

xIMetaClass* xCBulletSceneContext::GetMetaClass() const
{
    return xCTRegisterClass<xCBulletSceneContext>::ms_pMetaClass;
}

xUInt32 xCBulletSceneContext::GetClassId() const { return c_u32MetaClassId; }

void xCBulletSceneContext::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const
{
    xIPhysicSceneContext::DebugDraw(renderer, info);
    m_oWorld.DebugDraw(renderer, info);
}
