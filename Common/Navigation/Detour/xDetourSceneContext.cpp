// The navigation context: its identity and the one rebuild per frame.
#include "Common/Navigation/Detour/xDetourSceneContext.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Game/Scene/xGameScene.h"

xREGISTER_CLASS(xCDetourSceneContext);

void xCDetourSceneContext::StaticConstructor(xCMetaClass&) {}

xIMetaClass* xCDetourSceneContext::GetMetaClass() const
{
    return xCTRegisterClass<xCDetourSceneContext>::ms_pMetaClass;
}

xUInt32 xCDetourSceneContext::GetClassId() const { return c_u32MetaClassId; }

xCDetourSceneContext::~xCDetourSceneContext()
{
    // Leave the scene while the world still lives.
    if (xIGameScene* const pScene = GetScene(); pScene && IsInList())
        pScene->RemoveSceneContext(*this);
}

void xCDetourSceneContext::PostGameUpdate(xSTime const&) { m_oWorld.RebuildTilesWithinInvalidatedBounds(false); }
