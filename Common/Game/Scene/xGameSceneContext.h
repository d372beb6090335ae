// The scene context: a per-scene service (physics, navigation, cameras, the
// game layer) plugged into a game scene, told of the scene's start, update
// and stop. A scene lists its contexts newest first.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Kernel/Containers/xNodeList.h"
#include "Common/Kernel/xTypes/xTypes.h"

class xCDebugDrawInfo;
class xCImRenderer;
class xCMetaClass;
class xIGameScene;
class xIMetaClass;
struct xSTime;

class xIGameSceneContext : public xCTNodeListNode<xIGameSceneContext, 0u>
{
    xMETA_ABSTRACT_CLASS(xIGameSceneContext, xCNullClass, 0x03641989u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xIGameSceneContext() = default;
    xIGameSceneContext(xIGameSceneContext const&) = delete;
    xIGameSceneContext& operator=(xIGameSceneContext const&) = delete;

    virtual xIMetaClass* GetMetaClass() const;
    virtual xUInt32 GetClassId() const;
    // A context still in a scene leaves it first.
    virtual ~xIGameSceneContext();
    // Keeps the scene; called before the context is linked.
    virtual void AddToScene(xIGameScene& scene) { m_pScene = &scene; }
    // Forgets the scene; called after the context is unlinked.
    virtual void RemoveFromScene(xIGameScene&) { m_pScene = nullptr; }
    virtual void PreGameStart() {}
    virtual void PostGameStart() {}
    virtual void PreGameUpdate(xSTime const&) {}
    virtual void PostGameUpdate(xSTime const&) {}
    virtual void PreGameStop() {}
    virtual void PostGameStop() {}
    virtual void DebugDraw(xCImRenderer const&, xCDebugDrawInfo const&) const {}

    // Null while the context is in no scene.
    xIGameScene* GetScene() const { return m_pScene; }

private:
    xIGameScene* m_pScene = nullptr;
};
