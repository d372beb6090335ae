// The physics scene context: publishing the world to the scene and driving it
// from the scene's hooks.
#include "Common/Physics/World/xPhysicSceneContext.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Physics/World/xPhysicWorld.h"

xREGISTER_CLASS(xIPhysicSceneContext);

void xIPhysicSceneContext::StaticConstructor(xCMetaClass&) {}

xIMetaClass* xIPhysicSceneContext::GetMetaClass() const
{
    return xCTRegisterClass<xIPhysicSceneContext>::ms_pMetaClass;
}

xUInt32 xIPhysicSceneContext::GetClassId() const { return c_u32MetaClassId; }

xIPhysicSceneContext::~xIPhysicSceneContext()
{
    // Unlinked silently by the base, the scene would keep a dead world.
    if (xIGameScene* const pScene = GetScene(); pScene && IsInList())
        pScene->RemoveSceneContext(*this);
}

void xIPhysicSceneContext::AddToScene(xIGameScene& scene)
{
    xIGameSceneContext::AddToScene(scene);
    scene.SetPhysicWorld(GetWorld());
}

void xIPhysicSceneContext::RemoveFromScene(xIGameScene& scene)
{
    scene.SetPhysicWorld(nullptr);
    xIGameSceneContext::RemoveFromScene(scene);
}

void xIPhysicSceneContext::PreGameStart() { GetWorld()->GameStart(); }

void xIPhysicSceneContext::PostGameUpdate(xSTime const& time) { GetWorld()->Update(time); }

void xIPhysicSceneContext::PreGameStop() { GetWorld()->GameStop(); }
