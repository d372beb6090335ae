// The scene context's identity and its leaving the scene on destruction.
#include "Common/Game/Scene/xGameSceneContext.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Game/Scene/xGameScene.h"

xREGISTER_CLASS(xIGameSceneContext);

void xIGameSceneContext::StaticConstructor(xCMetaClass&) {}

xIMetaClass* xIGameSceneContext::GetMetaClass() const { return xCTRegisterClass<xIGameSceneContext>::ms_pMetaClass; }

xUInt32 xIGameSceneContext::GetClassId() const { return c_u32MetaClassId; }

xIGameSceneContext::~xIGameSceneContext()
{
    // A scene must not keep a destroyed context in its list.
    if (m_pScene && IsInList())
        m_pScene->_UnlinkSceneContext(*this);
}
